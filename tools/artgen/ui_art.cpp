/*
 * Draws the game's buttons, tick box, star, LED clock digits, menu background and icons as QImages
 * at 1x or 2x. Each picture starts from canvas, which sets the device pixel ratio so its painters
 * work in logical pixels; begin turns on antialiasing, and bevel draws hard rims on whole pixels.
 * Text is sized by largestFit and fitted, which shrink a font one pixel at a time; fitted throws
 * when a text cannot fit at its smallest size, so a label that is too long stops the build. Most
 * pictures end through opaque, while the program, class and high-scores icons keep their
 * transparency.
 */
#include "tools/artgen/ui_art.h"

#include "tools/artgen/layout.h"
#include "tools/artgen/map_art.h"
#include "tools/artgen/style.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace
{

// A picture of w x h logical pixels drawn at the scale: its painters work in logical pixels.
QImage canvas(int w, int h, const QColor &fill, int scale,
              QImage::Format format = QImage::Format_ARGB32_Premultiplied)
{
    // The size is multiplied by scale, and the device pixel ratio lets painters keep logical
    // coordinates: at scale 2 a 155 x 19 button becomes a 310 x 38 image that is still painted as
    // 155 x 19.
    QImage image(w * scale, h * scale, format);
    image.setDevicePixelRatio(scale);
    image.fill(fill);
    return image;
}

// Every picture's painter starts here; bevel turns Antialiasing off around its rims and then back
// on.
void begin(QPainter &painter)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
}

// The largest font of the family, up to its size in pixels, whose text fits `width`. A text
// that does not fit even at `smallest` pixels stops the build: shorten it.
QFont fitted(QFont font, const QString &text, double width, int smallest)
{
    // Shrinks from the font's own pixel size one pixel at a time and stops at smallest even if the
    // text is still too wide, so the check below throws in that case. Example: a text 140 pixels
    // wide at 12 and 130 wide at 11, in a 133-pixel area, returns the 11-pixel font.
    while (font.pixelSize() > smallest && QFontMetricsF(font).horizontalAdvance(text) > width)
        font.setPixelSize(font.pixelSize() - 1);
    if (QFontMetricsF(font).horizontalAdvance(text) > width)
        throw std::runtime_error("the text \"" + text.toStdString() + "\" does not fit its " +
                                 std::to_string(int(width)) + " pixels even at " +
                                 std::to_string(smallest) + " pixels high");
    return font;
}

// The largest size, up to the font's own, at which every line fits `width`.
int largestFit(QFont font, const QStringList &lines, double width)
{
    auto fits = [&] {
        for (const QString &line : lines)
            if (QFontMetricsF(font).horizontalAdvance(line) > width)
                return false;
        return true;
    };
    // Unlike fitted this never throws: it stops at 1 pixel, and callers compare the result with
    // their own minimum.
    while (font.pixelSize() > 1 && !fits())
        font.setPixelSize(font.pixelSize() - 1);
    return font.pixelSize();
}

// The text split at the blank nearest its middle.
QStringList twoLines(const QString &text)
{
    // A strict comparison keeps the earlier blank on a tie. For "ab cd ef" (size 8, middle 4) the
    // blanks at 2 and 5 lie 2 and 1 away, so the result is "ab cd" and "ef". With no blank, best
    // stays -1, and left(-1) and mid(0) both give the whole text; drawMenuButton checks for a
    // blank first.
    int best = -1;
    for (int i = 0; i < text.size(); ++i)
        if (text[i] == u' ' &&
            (best < 0 || std::abs(i - text.size() / 2) < std::abs(best - int(text.size()) / 2)))
            best = i;
    return {text.left(best), text.mid(best + 1)};
}

void centredText(QPainter &painter, const QRectF &area, const QString &text, const QFont &font,
                 const QColor &ink)
{
    const QFontMetricsF metrics(font);
    const double w = metrics.horizontalAdvance(text);
    // Centres vertically on ascent plus descent rather than the line height, and rounds the
    // baseline to a whole logical pixel. Example: area height 19, ascent 11, descent 3 gives top +
    // 2.5 + 11 = top + 13.5, which rounds to 14.
    const double baseline = area.top() +
                            (area.height() - (metrics.ascent() + metrics.descent())) / 2 +
                            metrics.ascent();
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QPointF(area.left() + (area.width() - w) / 2, std::round(baseline)), text);
}

void bevel(QPainter &painter, const QRectF &r, const QColor &light, const QColor &dark,
           double width)
{
    // Whole logical pixels, so that the 2x bevel is the 1x bevel at twice the size.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Pass k draws a one-pixel ring k pixels in: top and left in light, bottom and right in dark.
    // The dark strips come last, so they win the top-right and bottom-left corners. QRectF right()
    // is left plus width, hence the -1 to reach the last column.
    for (int k = 0; k < int(width); ++k) {
        const double l = r.left() + k, t = r.top() + k;
        const double rr = r.right() - 1 - k, b = r.bottom() - 1 - k;
        painter.fillRect(QRectF(l, t, rr - l + 1, 1), light);
        painter.fillRect(QRectF(l, t, 1, b - t + 1), light);
        painter.fillRect(QRectF(l, b, rr - l + 1, 1), dark);
        painter.fillRect(QRectF(rr, t, 1, b - t + 1), dark);
    }
    // Restored to on, the state begin sets.
    painter.setRenderHint(QPainter::Antialiasing, true);
}

// Drops the alpha channel; every caller's canvas was first filled with an opaque colour.
QImage opaque(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

// A 155 x 19 name button: plain, or marked right or wrong, which gives it a green or orange face,
// white ink, a bold font and a white tick or cross in the 12-pixel box at the left.
QImage drawNameButton(const QString &text, ButtonMark mark, int scale)
{
    const int w = 155, h = 19;
    QColor face = art::kPlainFace, ink(0x1a, 0x1a, 0x1a), edge(0x8a, 0x87, 0x7d);
    if (mark == ButtonMark::Right) {
        face = QColor(0x00, 0x86, 0x5f);
        ink = Qt::white;
        edge = QColor(0x00, 0x4d, 0x36);
    } else if (mark == ButtonMark::Wrong) {
        face = QColor(0xc2, 0x4e, 0x00);
        ink = Qt::white;
        edge = QColor(0x6e, 0x2a, 0x00);
    }
    QImage image = canvas(w, h, face, scale);
    QPainter painter(&image);
    begin(painter);
    QLinearGradient shine(0, 0, 0, h);
    shine.setColorAt(0, face.lighter(112));
    shine.setColorAt(1, face.darker(106));
    painter.fillRect(QRectF(0, 0, w, h), shine);
    bevel(painter, QRectF(0, 0, w, h), face.lighter(135), edge, 1);

    const QRectF markBox(4, 3.5, 12, 12);
    painter.setBrush(Qt::NoBrush);
    if (mark == ButtonMark::Right) {
        painter.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(markBox.left() + 1, markBox.top() + 6.5);
        tick.lineTo(markBox.left() + 4.5, markBox.top() + 10);
        tick.lineTo(markBox.right() - 0.5, markBox.top() + 1.5);
        painter.drawPath(tick);
    } else if (mark == ButtonMark::Wrong) {
        painter.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
        const QRectF c = markBox.adjusted(1.5, 1.5, -1.5, -1.5);
        painter.drawLine(c.topLeft(), c.bottomRight());
        painter.drawLine(c.topRight(), c.bottomLeft());
    }
    // The text starts at 18, past the mark box that ends at 16, and keeps 4 pixels free at the
    // right, leaving 133 pixels.
    const QRectF textArea(18, 0, w - 22, h);
    // A name too long for the plain face at its smallest takes the narrow face.
    const QFont plainFace = art::sans(12, mark != ButtonMark::None);
    // largestFit only asks whether the plain face can reach kSmallestNameText at all. Only then is
    // that face fitted; otherwise the narrow face is fitted, which throws if even it is too wide.
    const QFont font = largestFit(plainFace, {text}, textArea.width()) >= kSmallestNameText
                           ? fitted(plainFace, text, textArea.width(), kSmallestNameText)
                           : fitted(art::narrow(12, mark != ButtonMark::None), text,
                                    textArea.width(), kSmallestNameText);
    centredText(painter, textArea, text, font, ink);
    return opaque(image);
}

// A 132 x 42 menu button. When pressed, the light and dark of its bevel swap and the text area
// moves one pixel right and down.
QImage drawMenuButton(const QString &text, bool pressed, int scale)
{
    const int w = 132, h = 42;
    const QColor top = pressed ? QColor(0xe0, 0xc2, 0x78) : QColor(0xff, 0xf1, 0xcf);
    const QColor bottom = pressed ? QColor(0xf0, 0xd8, 0x9e) : QColor(0xf2, 0xcf, 0x7c);
    QImage image = canvas(w, h, bottom, scale);
    QPainter painter(&image);
    begin(painter);
    QLinearGradient face(0, 0, 0, h);
    face.setColorAt(0, top);
    face.setColorAt(1, bottom);
    painter.fillRect(QRectF(0, 0, w, h), face);
    const QColor light(0xff, 0xfb, 0xee), dark(0x8a, 0x64, 0x1c);
    if (pressed)
        bevel(painter, QRectF(0, 0, w, h), dark, light, 2);
    else
        bevel(painter, QRectF(0, 0, w, h), light, dark, 2);
    const QRectF area = QRectF(4, 3, w - 8, h - 6).translated(pressed ? 1 : 0, pressed ? 1 : 0);
    const QColor ink(0x1d, 0x32, 0x60);
    const QFont letters = art::sans(17, true);
    // A text that one line could hold only in small letters takes two lines.
    if (largestFit(letters, {text}, area.width() - 4) >= kSmallestOneLineMenuText ||
        !text.contains(u' ')) {
        // This branch also takes a text without a blank, which cannot be split; fitted then throws
        // if it is too wide at kSmallestMenuText.
        centredText(painter, area, text, fitted(letters, text, area.width() - 4, kSmallestMenuText),
                    ink);
        return opaque(image);
    }
    const QStringList lines = twoLines(text);
    QFont font = letters;
    // Both lines share one size: the largest at which the longer line fits, which must still reach
    // kSmallestMenuText.
    font.setPixelSize(largestFit(letters, lines, area.width() - 4));
    if (font.pixelSize() < kSmallestMenuText)
        throw std::runtime_error("the menu text \"" + text.toStdString() +
                                 "\" does not fit its button even on two lines");
    const double lineHeight = QFontMetricsF(font).height() * 0.92;
    // The two lines meet at the area's centre. Unpressed, the area runs from 3 to 39 with its
    // centre at 21; a font height of 20 gives a lineHeight of 18.4, so the lines fill 2.6 to 21
    // and 21 to 39.4.
    const double firstTop = area.center().y() - lineHeight;
    centredText(painter, QRectF(area.left(), firstTop, area.width(), lineHeight), lines[0], font,
                ink);
    centredText(painter, QRectF(area.left(), firstTop + lineHeight, area.width(), lineHeight),
                lines[1], font, ink);
    return opaque(image);
}

// Built like the menu button, at 134 x 28 in blues, with a one-pixel bevel and always a single
// line of 14-pixel bold text.
QImage drawLanguageSwitch(const QString &text, bool pressed, int scale)
{
    const int w = 134, h = 28;
    const QColor top = pressed ? QColor(0xd8, 0xe2, 0xf6) : QColor(0xf4, 0xf7, 0xff);
    const QColor bottom = pressed ? QColor(0xe8, 0xee, 0xfa) : QColor(0xc8, 0xd6, 0xf2);
    QImage image = canvas(w, h, bottom, scale);
    QPainter painter(&image);
    begin(painter);
    QLinearGradient face(0, 0, 0, h);
    face.setColorAt(0, top);
    face.setColorAt(1, bottom);
    painter.fillRect(QRectF(0, 0, w, h), face);
    const QColor light(0xff, 0xff, 0xff), dark(0x2c, 0x3f, 0x7a);
    if (pressed)
        bevel(painter, QRectF(0, 0, w, h), dark, light, 1);
    else
        bevel(painter, QRectF(0, 0, w, h), light, dark, 1);
    const QRectF area = QRectF(4, 2, w - 8, h - 4).translated(pressed ? 1 : 0, pressed ? 1 : 0);
    centredText(painter, area, text,
                fitted(art::sans(14, true), text, area.width() - 4, kSmallestMenuText),
                QColor(0x1d, 0x32, 0x60));
    return opaque(image);
}

// A 20 x 20 picture: a dark rounded square with a white rim on frame blue; ticked adds a white
// cross from corner to corner of the inner 8 x 8.
QImage drawTickBox(bool ticked, int scale)
{
    QImage image = canvas(20, 20, art::kFrameBlue, scale);
    QPainter painter(&image);
    begin(painter);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(QColor(0x2c, 0x33, 0x8c));
    painter.drawRoundedRect(QRectF(2, 2, 16, 16), 2.5, 2.5);
    if (ticked) {
        painter.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(6, 6), QPointF(14, 14));
        painter.drawLine(QPointF(14, 6), QPointF(6, 14));
    }
    return opaque(image);
}

QImage drawEraseButton(const QString &text, const QString &longestEraseText, bool highlighted,
                       int scale)
{
    const int w = 94, h = 20;
    // Highlighted gives a yellow face with dark ink; otherwise the face is blue and the ink white.
    const QColor face = highlighted ? QColor(0xff, 0xd8, 0x4a) : QColor(0x65, 0x6f, 0xd6);
    QImage image = canvas(w, h, face, scale);
    QPainter painter(&image);
    begin(painter);
    QLinearGradient shine(0, 0, 0, h);
    shine.setColorAt(0, face.lighter(115));
    shine.setColorAt(1, face.darker(108));
    painter.fillRect(QRectF(0, 0, w, h), shine);
    bevel(painter, QRectF(0, 0, w, h), face.lighter(140), face.darker(170), 1);
    const QRectF area(3, 0, w - 6, h);
    // The three buttons share one size: the largest at which the longest text fits.
    const QFont font =
        fitted(art::narrow(12, true), longestEraseText, area.width() - 2, kSmallestEraseText);
    // The text drawn can differ from the one measured above; it is centred at that shared size.
    centredText(painter, area, text, font,
                highlighted ? QColor(0x1d, 0x22, 0x60) : QColor(Qt::white));
    return opaque(image);
}

// A plain 253 x 28 purple strip with a one-pixel bevel; no text is drawn on it.
QImage drawNameStrip(int scale)
{
    const int w = 253, h = 28;
    QImage image = canvas(w, h, art::kStripPurple, scale);
    QPainter painter(&image);
    begin(painter);
    bevel(painter, QRectF(0, 0, w, h), art::kStripPurple.lighter(140),
          art::kStripPurple.darker(150), 1);
    return opaque(image);
}

QImage drawStar(int scale)
{
    // Drawn on transparency first, so that every pixel the star hardly touches can be made pure
    // black: those are the pixels the star's outline leaves out.
    QImage star = canvas(kStarSize.width(), kStarSize.height(), Qt::transparent, scale,
                         QImage::Format_ARGB32);
    {
        QPainter painter(&star);
        begin(painter);
        paintStar(painter, QPointF(5, 4.95), 4.9);
    }
    QImage image =
        canvas(kStarSize.width(), kStarSize.height(), Qt::black, scale, QImage::Format_RGB32);
    for (int y = 0; y < star.height(); ++y)
        for (int x = 0; x < star.width(); ++x) {
            const QRgb p = star.pixel(x, y);
            const double a = qAlpha(p) / 255.0;
            // Pixels under 35% coverage become pure black, the colour that marks the outside. The
            // rest take the star's colour times its coverage, with each channel at least 1, so
            // that no star pixel reads as black. Example: alpha 128 and red 255 give red 128. The
            // loop runs over device pixels, so at 2x it covers the doubled image.
            if (a < 0.35) {
                image.setPixel(x, y, qRgb(0, 0, 0));
            } else {
                // Blended with black, but never quite black itself.
                image.setPixel(x, y,
                               qRgb(std::max(1, int(qRed(p) * a)), std::max(1, int(qGreen(p) * a)),
                                    std::max(1, int(qBlue(p) * a))));
            }
        }
    return image;
}

namespace
{

// The seven segments a to g of a digit place 24 x 35, as hexagons.
std::array<QPolygonF, 7> segments()
{
    // Verticals stand at x 4 and 20 and horizontals at y 3, 17.5 and 32. Each segment is 3.6 thick
    // with pointed ends and stops 0.7 short of each joint, so neighbouring segments stay apart.
    const double l = 4, r = 20, t = 3, m = 17.5, b = 32, th = 3.6, gap = 0.7;
    auto horizontal = [&](double y) {
        return QPolygonF({QPointF(l + gap, y), QPointF(l + gap + th / 2, y - th / 2),
                          QPointF(r - gap - th / 2, y - th / 2), QPointF(r - gap, y),
                          QPointF(r - gap - th / 2, y + th / 2),
                          QPointF(l + gap + th / 2, y + th / 2)});
    };
    auto vertical = [&](double x, double y0, double y1) {
        return QPolygonF({QPointF(x, y0 + gap), QPointF(x + th / 2, y0 + gap + th / 2),
                          QPointF(x + th / 2, y1 - gap - th / 2), QPointF(x, y1 - gap),
                          QPointF(x - th / 2, y1 - gap - th / 2),
                          QPointF(x - th / 2, y0 + gap + th / 2)});
    };
    // The order a to g is top, top right, bottom right, bottom, bottom left, top left, middle;
    // kLit's letters index this order.
    return {horizontal(t),     vertical(r, t, m), vertical(r, m, b), horizontal(b),
            vertical(l, m, b), vertical(l, t, m), horizontal(m)};
}

// The lit segments of the digits 0 to 9, as letters a to g. For example, 1 is "bc": the two
// right-hand verticals.
constexpr std::array<const char *, 10> kLit{"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                            "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};

void paintDigit(QPainter &painter, QPointF at, const char *lit)
{
    const std::array<QPolygonF, 7> all = segments();
    painter.setPen(Qt::NoPen);
    for (int s = 0; s < 7; ++s) {
        // A null list lights no segment, so all seven are painted in the dim colour, as in the
        // clock face's empty places.
        const bool on = lit != nullptr && std::strchr(lit, 'a' + s) != nullptr;
        painter.setBrush(on ? art::kLedOn : art::kLedOff);
        painter.drawPolygon(all[size_t(s)].translated(at));
    }
}

} // namespace

QImage drawClockFace(int scale)
{
    QImage image = canvas(172, 50, Qt::black, scale);
    QPainter painter(&image);
    begin(painter);
    // Six digit places in three pairs, 24 pixels apart within a pair, all unlit; the digits are
    // drawn as separate pictures.
    for (int x : {5, 29, 62, 85, 119, 143})
        paintDigit(painter, QPointF(x, 7), nullptr);
    painter.setPen(Qt::NoPen);
    painter.setBrush(art::kLedOn);
    // Two lit colons sit in the gaps between the pairs, with dots at y 18.5 and 31.5.
    for (double x : {57.5, 114.0})
        for (double y : {7 + 11.5, 7 + 24.5})
            painter.drawEllipse(QPointF(x, y), 2.1, 2.1);
    return opaque(image);
}

QImage drawDigit(int digit, int scale)
{
    QImage image = canvas(24, 35, Qt::black, scale);
    QPainter painter(&image);
    begin(painter);
    // The digit must be 0 to 9: kLit is indexed without a check.
    paintDigit(painter, QPointF(0, 0), kLit[size_t(digit)]);
    return opaque(image);
}

QImage drawMenuBackground(const MapData &data, int scale)
{
    const int w = 609, h = 472;
    QImage image = canvas(w, h, art::kMenuBlue, scale);
    QPainter painter(&image);
    begin(painter);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, art::kMenuBlue.lighter(112));
    sky.setColorAt(0.5, art::kMenuBlue);
    sky.setColorAt(1, art::kMenuBlue.darker(112));
    painter.fillRect(QRectF(0, 0, w, h), sky);

    // The whole country faintly behind everything, fading out under the title.
    QImage country = canvas(w, h, Qt::transparent, scale);
    {
        QPainter layer(&country);
        begin(layer);
        // The map is moved 8 left and 6 down on the 609 x 472 background.
        layer.translate(-8, 6);
        layer.setPen(QPen(QColor(255, 255, 255, 60), 0.8));
        layer.setBrush(QColor(255, 255, 255, 26));
        for (std::size_t i = 0; i < data.provinces.size(); ++i) {
            // The land alone: a marker's disc is a click target at sea, not land.
            Shape land = data.provinces[i];
            // The marker's disc is taken to be the last ring of a province that has a marker.
            if (!data.markers[i].isEmpty())
                land.pop_back();
            layer.drawPath(toPath(land));
        }
        // DestinationOut with alpha 128 halves the layer's alpha where the lakes are, so lakes
        // show fainter rather than cut out.
        layer.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        layer.setPen(Qt::NoPen);
        layer.setBrush(QColor(0, 0, 0, 128));
        layer.drawPath(toPath(data.lakes));
        layer.resetTransform();
        // The transform is reset first so the gradient is in picture coordinates. DestinationIn
        // then keeps the layer only as far as the gradient's alpha: nothing above y 70, everything
        // below y 140, and a fade in between.
        layer.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QLinearGradient fade(0, 70, 0, 140);
        fade.setColorAt(0, QColor(0, 0, 0, 0));
        fade.setColorAt(1, QColor(0, 0, 0, 255));
        layer.fillRect(QRectF(0, 0, w, h), fade);
    }
    painter.drawImage(0, 0, country);

    const QString title = QStringLiteral("Maplore");
    QFont titleFont = art::sans(50, true);
    QPainterPath titlePath;
    const double tw = QFontMetricsF(titleFont).horizontalAdvance(title);
    // The title is a path so it can take a shadow offset by 2.5, 3, a gold gradient fill and a
    // dark outline; it is centred by advance width on a baseline at y 58.
    titlePath.addText(QPointF((w - tw) / 2, 58), titleFont, title);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(10, 30, 80, 110));
    painter.drawPath(titlePath.translated(2.5, 3));
    QLinearGradient gold(0, 14, 0, 60);
    gold.setColorAt(0, QColor(0xff, 0xf6, 0xd8));
    gold.setColorAt(1, QColor(0xff, 0xd2, 0x5a));
    painter.setBrush(gold);
    painter.setPen(QPen(QColor(0x1d, 0x32, 0x60), 1.4));
    painter.drawPath(titlePath);

    const QString heading =
        wordOr(&data.map, MapWord::MenuTagline,
               QCoreApplication::translate("Art", "Choose a game and find your way across Canada"));
    // fitted throws if the tagline does not fit 589 pixels at 16 pixels high.
    const QFont headingFont = fitted(art::sans(18, true), heading, w - 20, 16);
    // A dark, translucent copy drawn 1 pixel right and 1.5 lower than the white text forms its
    // drop shadow.
    centredText(painter, QRectF(0, 72, w, 30), heading, headingFont, QColor(0x10, 0x25, 0x55, 120));
    centredText(painter, QRectF(-1, 70.5, w, 30), heading, headingFont, Qt::white);
    return opaque(image);
}

QImage drawProgramIcon(const MapData &data, int size)
{
    // Always scale 1: size is the icon's size in pixels, and the 32-unit grid scales every drawing
    // into it.
    QImage image = canvas(size, size, Qt::transparent, 1);
    QPainter painter(&image);
    begin(painter);
    // Drawn on a 32-unit grid at any size, so each size is the same picture.
    const QTransform grid = QTransform::fromScale(size / 32.0, size / 32.0);
    painter.setTransform(grid);
    painter.setPen(QPen(QColor(0x1d, 0x32, 0x60), 1));
    painter.setBrush(art::kMenuBlue);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 6, 6);
    // The provinces fill the icon: map pixels 36..600 x 6..462 into 3..29.
    painter.translate(3, 4.5);
    // One factor for both axes keeps the map's proportions, so the 456-pixel height takes about 21
    // units, from 4.5 down to about 25.5.
    painter.scale(26.0 / 565, 26.0 / 565);
    painter.translate(-36, -6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    for (const Shape &province : data.provinces)
        painter.drawPath(toPath(province));
    // The grid is restored so the star is placed in icon units, at the lower right.
    painter.setTransform(grid);
    paintStar(painter, QPointF(23.5, 23), 5.5);
    return image;
}

// Uses the same rounded blue square as the program icon, with a 4 x 4 grid of coloured cells on
// it.
QImage drawClassIcon(int size)
{
    QImage image = canvas(size, size, Qt::transparent, 1);
    QPainter painter(&image);
    begin(painter);
    painter.setTransform(QTransform::fromScale(size / 32.0, size / 32.0));
    painter.setPen(QPen(QColor(0x1d, 0x32, 0x60), 1));
    painter.setBrush(art::kMenuBlue);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 6, 6);
    // The mastery scale's dark purple to yellow, as a class's grid would show it.
    static const QColor kSteps[5] = {QColor(0x44, 0x01, 0x54), QColor(0x3b, 0x52, 0x8b),
                                     QColor(0x21, 0x91, 0x8c), QColor(0x5e, 0xc9, 0x62),
                                     QColor(0xfd, 0xe7, 0x25)};
    // Each entry, 0 to 4, picks a colour of kSteps. Cells 5.25 units wide on a 5.75 pitch leave
    // 0.5 between them and span 5 to 27.5.
    static const int kCells[4][4] = {{4, 4, 3, 2}, {4, 2, 1, 3}, {3, 4, 4, 0}, {1, 3, 2, 4}};
    painter.setPen(QPen(QColor(0x1d, 0x32, 0x60), 0.6));
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            painter.setBrush(kSteps[kCells[row][col]]);
            painter.drawRect(QRectF(5 + col * 5.75, 5 + row * 5.75, 5.25, 5.25));
        }
    return image;
}

// Unlike the other two icons it takes a scale, not a size: 32 x 32 logical pixels at 1x or 2x,
// with transparency kept.
QImage drawHighScoresIcon(int scale)
{
    QImage image = canvas(32, 32, Qt::transparent, scale);
    QPainter painter(&image);
    begin(painter);
    QLinearGradient gold(6, 0, 26, 0);
    gold.setColorAt(0, QColor(0xff, 0xe8, 0x8a));
    gold.setColorAt(0.5, QColor(0xf5, 0xc0, 0x2a));
    gold.setColorAt(1, QColor(0xc0, 0x85, 0x10));
    const QPen outline(QColor(0x5a, 0x3a, 0x00), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Handles, cup, stem and foot.
    painter.setPen(QPen(QColor(0x5a, 0x3a, 0x00), 3.2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Each handle is drawn twice, first as a thick dark arc and then as a thin gold one over it,
    // giving a gold handle with a dark rim. Angles are in sixteenths of a degree: the left arc
    // turns 180 degrees from the top through the left, and the right arc from the bottom through
    // the right.
    painter.drawArc(QRectF(2.5, 5, 9, 10), 90 * 16, 180 * 16);
    painter.drawArc(QRectF(20.5, 5, 9, 10), -90 * 16, 180 * 16);
    painter.setPen(QPen(QColor(0xf5, 0xc0, 0x2a), 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRectF(2.5, 5, 9, 10), 90 * 16, 180 * 16);
    painter.drawArc(QRectF(20.5, 5, 9, 10), -90 * 16, 180 * 16);
    QPainterPath cup;
    // A flat rim from (6, 3) to (26, 3), closed by two curves that meet at (16, 20), where the
    // stem starts.
    cup.moveTo(6, 3);
    cup.lineTo(26, 3);
    cup.cubicTo(26, 14, 22, 19, 16, 20);
    cup.cubicTo(10, 19, 6, 14, 6, 3);
    painter.setPen(outline);
    painter.setBrush(gold);
    painter.drawPath(cup);
    painter.drawRect(QRectF(14, 20, 4, 5));
    painter.drawRoundedRect(QRectF(9, 25, 14, 4.5), 1.5, 1.5);
    // The star sits inside the cup, above the stem.
    paintStar(painter, QPointF(16, 10.5), 4.2);
    return image;
}
