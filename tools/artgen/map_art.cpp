#include "tools/artgen/map_art.h"

#include "game/game_state.h"
#include "platform/language.h"
#include "tools/artgen/layout.h"
#include "tools/artgen/style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPathStroker>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>

namespace
{

QPainterPath linesPath(const std::vector<QLineF> &lines)
{
    QPainterPath path;
    for (const QLineF &line : lines) {
        path.moveTo(line.p1());
        path.lineTo(line.p2());
    }
    return path;
}

QPainterPath graticule(const Projection &projection)
{
    const Graticule &g = projection.graticule;
    const Conic &conic = projection.main;
    QPainterPath path;
    // The parallels in half-degree steps, counted in tenths of a degree so that every map's
    // points are the same numbers each time.
    const int west10 = int(std::lround(g.west * 10)), east10 = int(std::lround(g.east * 10));
    for (double lat = g.parallelsFrom; lat <= g.parallelsTo; lat += g.parallelsStep) {
        for (int lon10 = west10; lon10 <= east10; lon10 += 5) {
            const QPointF p = conic.toMap(lon10 / 10.0, lat);
            if (lon10 == west10)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
    }
    for (double lon = g.meridiansFrom; lon <= g.meridiansTo; lon += g.meridiansStep) {
        path.moveTo(conic.toMap(lon, g.south));
        for (double lat = g.south + 1; lat <= g.north; lat += 1)
            path.lineTo(conic.toMap(lon, lat));
    }
    return path;
}

// A river's course as one path of open polylines.
QPainterPath coursePath(const std::vector<QPolygonF> &lines)
{
    QPainterPath path;
    for (const QPolygonF &line : lines) {
        if (line.isEmpty())
            continue;
        path.moveTo(line.first());
        for (qsizetype k = 1; k < line.size(); ++k)
            path.lineTo(line[k]);
    }
    return path;
}

// Everything both maps share; the provinces' fill colours differ, and so do the rivers': water
// on the map, the river's tint on the names map.
void paintMap(QPainter &painter, const MapData &data, const Borders &borders,
              const std::function<QColor(int)> &provinceColour,
              const std::function<QColor(int)> &riverColour)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(-20, -20, 700, 540), art::kWater);

    painter.setPen(QPen(art::kGraticule, 0.7));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(graticule(data.projection));

    const QPen shore(art::kShore, 0.7);
    const auto paintLand = [&](bool inInset) {
        for (const LandArea &land : data.land) {
            if ((land.inset >= 0) != inInset)
                continue;
            painter.setPen(shore);
            painter.setBrush(art::kNeighbourLand);
            painter.drawPath(toPath(land.shape));
        }
    };
    paintLand(false);
    // An inset is a framed box of sea over the main map, with its own land.
    for (const Inset &inset : data.projection.insets) {
        painter.setPen(QPen(art::kCountryBorder, 1.0));
        painter.setBrush(art::kWater);
        painter.drawRect(inset.frame);
    }
    paintLand(true);
    for (int i = 0; i < data.map.itemCount(); ++i) {
        painter.setPen(shore);
        painter.setBrush(provinceColour(i));
        painter.drawPath(toPath(data.provinces[size_t(i)]));
    }
    // Parts outside the shape boxes (Nunavut's islands in James Bay) have no shape over them on
    // the board: a plain shade there keeps them from shining out between the coloured shapes.
    painter.setBrush(provinceColour(-1));
    painter.drawPath(toPath(data.outsideBoxes));

    painter.setPen(shore);
    painter.setBrush(art::kWater);
    painter.drawPath(toPath(data.lakes));

    // Rivers as the lakes are drawn: water between shore lines, about two pixels wide.
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < data.map.itemCount(); ++i) {
        const std::vector<QPolygonF> &lines = data.lines[size_t(i)];
        if (lines.empty())
            continue;
        const QPainterPath course = coursePath(lines);
        painter.setPen(
            QPen(art::kShore, kRiverWidth + 0.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(course);
        painter.setPen(
            QPen(riverColour(i), kRiverWidth - 0.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(course);
    }

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(art::kCountryBorder, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(linesPath(borders.international));
    painter.setPen(QPen(art::kProvinceBorder, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(linesPath(borders.betweenProvinces));

    // A marker's line from its disc's edge to its item.
    for (const MapItem &item : data.map.items) {
        if (!item.marker)
            continue;
        // The disc is centred on a pixel corner; the line ends on a pixel's centre.
        const QLineF line(QPointF(item.marker->centre),
                          QPointF(item.marker->leaderTo) + QPointF(0.5, 0.5));
        if (line.length() <= kMarkerRadius)
            continue;
        QLineF outside = line;
        outside.setP1(line.pointAt(kMarkerRadius / line.length()));
        painter.setPen(QPen(art::kCountryBorder, 0.9, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(outside);
        painter.setBrush(art::kCountryBorder);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(outside.p2(), 1.3, 1.3);
    }
}

} // namespace

QImage drawMap(const MapData &data, const Borders &borders, int scale)
{
    QImage image(kMapPicture * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    paintMap(
        painter, data, borders,
        [](int i) { return i < 0 ? art::kUncoveredLand : art::kProvinceLand; },
        [](int) { return art::kWater; });
    return image;
}

void paintStar(QPainter &painter, QPointF centre, double radius)
{
    QPolygonF star;
    for (int k = 0; k < 10; ++k) {
        const double angle = -M_PI / 2 + k * M_PI / 5;
        const double r = (k % 2 == 0) ? radius : radius * 0.45;
        star << centre + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    painter.setPen(
        QPen(QColor(0x5a, 0x3a, 0x00), radius * 0.17, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(0xff, 0xcc, 0x22));
    painter.drawPolygon(star);
}

namespace
{

struct Placement {
    QStringList nameLines;
    bool narrow = false;
    // Centre of the text block in map pixels; empty = the roomiest place inside the province.
    std::optional<QPointF> centre;
    // Where a leader line from the block ends, for provinces too small to hold their label.
    std::optional<QPointF> leaderTo;
    double angle = 0; // degrees clockwise about the centre: a label along a river
};

// The names map's label of an item as its map places it, in the program's language.
Placement placement(const MapItem &item)
{
    const NamesMapLabel &label = item.label;
    const QStringList lines = programLanguage() == Language::French ? label.linesFr : label.linesEn;
    switch (label.style) {
    case NamesMapLabel::Style::Callout:
        return {lines, true, label.centre, label.leaderTo};
    case NamesMapLabel::Style::Narrow:
        return {lines, true, label.centre, {}};
    case NamesMapLabel::Style::Along:
        return {lines, true, label.centre, {}, label.angle};
    case NamesMapLabel::Style::Inside:
        break;
    }
    return {lines, false, label.centre, {}};
}

// The capital stars as the names map draws them, in map pixels.
QRectF starBox(QPoint star)
{
    return QRectF(star.x(), star.y(), kStarSize.width(), kStarSize.height());
}

// The centre of the largest w x h rectangle position that lies wholly in the mask, nearest to
// the mask's centre of mass, and touches none of the keepClear boxes; the summed-area table makes
// each test constant time.
QPointF roomiestPlace(const Mask &mask, QSizeF size, const std::vector<QRectF> &keepClear)
{
    const QRect a = mask.area;
    const int w = a.width(), h = a.height();
    std::vector<int> sum(size_t(w + 1) * (h + 1), 0);
    double cx = 0, cy = 0;
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int on = mask.at(a.left() + x, a.top() + y) ? 1 : 0;
            sum[size_t(y + 1) * (w + 1) + x + 1] = on + sum[size_t(y) * (w + 1) + x + 1] +
                                                   sum[size_t(y + 1) * (w + 1) + x] -
                                                   sum[size_t(y) * (w + 1) + x];
            if (on) {
                cx += a.left() + x + 0.5;
                cy += a.top() + y + 0.5;
                ++n;
            }
        }
    cx /= std::max(n, 1);
    cy /= std::max(n, 1);
    const int bw = int(std::ceil(size.width())) + 4;
    const int bh = int(std::ceil(size.height())) + 4;
    double bestScore = -1;
    QPointF best(cx, cy);
    for (int y = 0; y + bh <= h; ++y)
        for (int x = 0; x + bw <= w; ++x) {
            const int inside = sum[size_t(y + bh) * (w + 1) + x + bw] -
                               sum[size_t(y) * (w + 1) + x + bw] -
                               sum[size_t(y + bh) * (w + 1) + x] + sum[size_t(y) * (w + 1) + x];
            const QPointF centre(a.left() + x + bw / 2.0, a.top() + y + bh / 2.0);
            const QRectF candidate(a.left() + x, a.top() + y, bw, bh);
            if (std::any_of(keepClear.begin(), keepClear.end(),
                            [&](const QRectF &box) { return box.intersects(candidate); }))
                continue;
            const double fill = double(inside) / (bw * bh);
            const double score = fill * 1000.0 - std::hypot(centre.x() - cx, centre.y() - cy);
            if (score > bestScore) {
                bestScore = score;
                best = centre;
            }
        }
    return best;
}

void haloText(QPainter &painter, QPointF baseline, const QString &text, const QFont &font,
              const QColor &ink)
{
    QPainterPath path;
    path.addText(baseline, font, text);
    painter.setPen(
        QPen(QColor(255, 255, 255, 190), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.setPen(ink);
    painter.setFont(font);
    painter.drawText(baseline, text);
}

} // namespace

NamesMap drawNamesMap(const MapData &data, const Borders &borders,
                      const std::vector<Mask> &outlines, int scale)
{
    NamesMap result;
    result.image = QImage(kNamesMapPicture * scale, QImage::Format_RGB32);
    result.image.setDevicePixelRatio(scale);
    QPainter painter(&result.image);
    painter.translate(-QPointF(kNamesMapShift));
    const std::vector<MapItem> &items = data.map.items;
    paintMap(
        painter, data, borders,
        [&](int i) {
            if (i >= 0)
                return items[size_t(i)].tint;
            return data.map.outsideBoxTint >= 0 ? items[size_t(data.map.outsideBoxTint)].tint
                                                : art::kUncoveredLand;
        },
        [&](int i) { return items[size_t(i)].tint; });
    painter.setRenderHint(QPainter::TextAntialiasing);

    // The capital stars; a map without capitals keeps its label points clear all the same.
    std::vector<QRectF> stars;
    for (const MapItem &item : items) {
        if (data.map.hasCapitals)
            paintStar(painter, QPointF(item.labelPoint.x() + 5.0, item.labelPoint.y() + 4.5), 4.2);
        stars.push_back(starBox(item.labelPoint));
    }

    const QColor nameInk(0x1a, 0x1a, 0x1a);
    const QColor capitalInk(0x5a, 0x2a, 0x00);
    for (int i = 0; i < data.map.itemCount(); ++i) {
        const MapItem &item = items[size_t(i)];
        const Placement place = placement(item);
        // Callouts at sea use the narrow face, a size smaller, to stay out of the way.
        const int size = data.map.namesMapTextSize;
        const QFont nameFont = place.leaderTo ? art::narrow(size, true)
                               : place.narrow ? art::narrow(size + 1, true)
                                              : art::sans(size, true);
        const QFont capitalFont = place.leaderTo ? art::narrow(size - 1)
                                  : place.narrow ? art::narrow(size)
                                                 : art::sans(size - 1);
        const QFontMetricsF nameMetrics(nameFont);
        const QFontMetricsF capitalMetrics(capitalFont);
        const QString capital = item.capital ? item.capital->shown() : QString();

        double nameWidth = 0;
        for (const QString &line : place.nameLines)
            nameWidth = std::max(nameWidth, nameMetrics.horizontalAdvance(line));
        const double nameHeight = nameMetrics.height() * place.nameLines.size();
        const double capitalWidth = capitalMetrics.horizontalAdvance(capital);
        const double capitalHeight = item.capital ? capitalMetrics.height() : 0.0;
        const QSizeF block(std::max(nameWidth, capitalWidth), nameHeight + capitalHeight);
        QPointF centre;
        if (place.centre) {
            centre = *place.centre;
        } else {
            // Keep the label off the capital stars.
            std::vector<QRectF> keepClear;
            for (const QRectF &star : stars)
                keepClear.push_back(star.adjusted(-2, -2, 2, 2));
            centre = roomiestPlace(outlines[size_t(i)], block, keepClear);
        }

        if (place.leaderTo) {
            // A callout: the leader line, then a light box the text stands on.
            const QRectF callout(centre.x() - block.width() / 2 - 2,
                                 centre.y() - block.height() / 2 - 1, block.width() + 4,
                                 block.height() + 2);
            const QPointF from(std::clamp(place.leaderTo->x(), callout.left(), callout.right()),
                               std::clamp(place.leaderTo->y(), callout.top(), callout.bottom()));
            painter.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.0));
            painter.drawLine(from, *place.leaderTo);
            painter.setBrush(QColor(0x20, 0x20, 0x20));
            painter.drawEllipse(*place.leaderTo, 1.6, 1.6);
            painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 0.8));
            painter.setBrush(QColor(255, 255, 255, 215));
            painter.drawRoundedRect(callout, 3, 3);
        }
        // A label along a river is drawn turned about its centre; its boxes are kept unturned
        // with their corners turned.
        const QTransform turn = QTransform()
                                    .translate(centre.x(), centre.y())
                                    .rotate(place.angle)
                                    .translate(-centre.x(), -centre.y());
        const bool turned = place.angle != 0;
        painter.save();
        if (turned)
            painter.setTransform(turn, true);
        double top = centre.y() - block.height() / 2;
        QRectF nameBox;
        for (const QString &line : place.nameLines) {
            const double w = nameMetrics.horizontalAdvance(line);
            const QPointF baseline(centre.x() - w / 2, top + nameMetrics.ascent());
            haloText(painter, baseline, line, nameFont, nameInk);
            nameBox |= QRectF(centre.x() - w / 2, top, w, nameMetrics.height());
            top += nameMetrics.height();
        }
        const QPointF capitalBaseline(centre.x() - capitalWidth / 2, top + capitalMetrics.ascent());
        if (item.capital)
            haloText(painter, capitalBaseline, capital, capitalFont, capitalInk);
        const QRectF capitalBox(centre.x() - capitalWidth / 2, top, capitalWidth, capitalHeight);
        painter.restore();
        const QPolygonF nameCorners = turn.map(QPolygonF(nameBox));
        const QPolygonF capitalCorners = turn.map(QPolygonF(capitalBox));

        // Every label stays whole on the picture.
        const QRectF picture{QPointF(kNamesMapShift), QSizeF(kNamesMapPicture)};
        if (!picture.contains(nameCorners.boundingRect()) ||
            (item.capital && !picture.contains(capitalCorners.boundingRect())))
            throw std::runtime_error("the names map's label of \"" +
                                     place.nameLines.join(u' ').toStdString() +
                                     "\" does not fit the picture");
        // No label covers a capital's star, in either language.
        for (std::size_t k = 0; k < stars.size(); ++k) {
            const bool covers =
                turned ? nameCorners.intersects(QPolygonF(stars[k])) ||
                             (item.capital && capitalCorners.intersects(QPolygonF(stars[k])))
                       : nameBox.intersects(stars[k]) || capitalBox.intersects(stars[k]);
            if (covers)
                throw std::runtime_error(
                    "the names map's label of \"" + place.nameLines.join(u' ').toStdString() +
                    "\" covers the label point of " + items[k].key.toStdString());
        }
        const QPointF shift(kNamesMapShift);
        result.boxes.push_back({i, false, nameBox.translated(-shift), bool(place.leaderTo),
                                nameCorners.translated(-shift)});
        if (item.capital)
            result.boxes.push_back({i, true, capitalBox.translated(-shift), bool(place.leaderTo),
                                    capitalCorners.translated(-shift)});
    }
    return result;
}
