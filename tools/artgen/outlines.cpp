/*
 * Turns projected shapes into pixel masks and divides map pixels among items. rasterise fills
 * rings by pairing scanline crossings at pixel centres. findBorders finds the edges that items
 * share with each other or with a bordering country. provinceOutlines cuts lakes and a band along
 * inner borders out of each item's mask. ownPixels then gives every pixel one owner: first bands
 * around line items' courses, then areas' own pixels, then a reach beyond the areas' edges. It
 * also derives each item's look mask from those owners. clickAreas chains these two over kMapArea,
 * and strokeShape and drawnShape give line items a filled outline.
 */
#include "tools/artgen/outlines.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <utility>

int Mask::count() const
{
    // Counts the set pixels, since any nonzero byte is set.
    return int(std::count_if(bits.begin(), bits.end(), [](uint8_t b) { return b != 0; }));
}

// Pixels are only ever set, never cleared, so several shapes can be merged into one mask.
// Crossings from all rings share one list per row, which is what makes the pairing of sorted
// crossings an even-odd fill.
void rasterise(const Shape &shape, Mask &mask)
{
    const QRect area = mask.area;
    std::vector<std::vector<double>> crossings(size_t(area.height()));
    for (const Ring &ring : shape) {
        const qsizetype n = ring.size();
        for (qsizetype k = 0; k < n; ++k) {
            QPointF a = ring[k];
            QPointF b = ring[(k + 1) % n];
            // A horizontal edge never crosses a row's centre line, and the half-open rule below
            // keeps the crossings of its neighbouring edges even.
            if (a.y() == b.y())
                continue;
            // The same edge walked either way gives the same crossings, bit for bit.
            if (std::make_pair(a.y(), a.x()) > std::make_pair(b.y(), b.x()))
                std::swap(a, b);
            // Rows whose centre y + 0.5 lies in [a.y, b.y).
            const int first = std::max(area.top(), int(std::ceil(a.y() - 0.5)));
            // For an edge from y 2.0 to 5.0, first is ceil(1.5) = 2 and last is ceil(4.5) - 1 = 4,
            // so rows 2 to 4 with centres 2.5 to 4.5. An edge from 2.0 to 2.4 gives first 2 and
            // last 1, so it crosses no row. The half-open end counts a shared vertex once.
            const int last = std::min(area.bottom(), int(std::ceil(b.y() - 0.5)) - 1);
            for (int y = first; y <= last; ++y) {
                const double cy = y + 0.5;
                const double x = a.x() + (cy - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
                crossings[size_t(y - area.top())].push_back(x);
            }
        }
    }
    for (int row = 0; row < area.height(); ++row) {
        std::vector<double> &xs = crossings[size_t(row)];
        std::sort(xs.begin(), xs.end());
        // Crossings are paired in order, and an unpaired last crossing is ignored.
        for (size_t k = 0; k + 1 < xs.size(); k += 2) {
            // Pixels whose centre x + 0.5 lies in [xs[k], xs[k + 1]).
            const int from = std::max(area.left(), int(std::ceil(xs[k] - 0.5)));
            // For crossings 1.2 and 4.5, from is ceil(0.7) = 1 and to is ceil(4.0) - 1 = 3, giving
            // pixels 1 to 3 with centres 1.5 to 3.5.
            const int to = std::min(area.right(), int(std::ceil(xs[k + 1] - 0.5)) - 1);
            for (int x = from; x <= to; ++x)
                mask.set(x, area.top() + row, true);
        }
    }
}

namespace
{

using Point = std::pair<double, double>;
using Segment = std::pair<Point, Point>;

// Ordering the endpoints makes the same edge walked either way one key. The comparison is on exact
// doubles, so shared vertices must match bit for bit.
Segment canonical(QPointF a, QPointF b)
{
    Point p{a.x(), a.y()};
    Point q{b.x(), b.y()};
    return p < q ? Segment{p, q} : Segment{q, p};
}

// A set means an owner holding the same segment twice still counts once. The modulo joins each
// ring's last vertex to its first.
void collectSegments(const Shape &shape, int owner, std::map<Segment, std::set<int>> &owners)
{
    for (const Ring &ring : shape)
        for (qsizetype k = 0; k < ring.size(); ++k)
            owners[canonical(ring[k], ring[(k + 1) % ring.size()])].insert(owner);
}

// Projects p onto the segment, clamps t to [0, 1], and measures to that nearest point. A
// zero-length segment gives the distance to p1. For example, segment (0,0)-(10,0) and p (12,3)
// give t 1.2, clamped to 1, so the distance is hypot(2, 3) ≈ 3.61.
double distanceToSegment(QPointF p, const QLineF &s)
{
    const QPointF d = s.p2() - s.p1();
    const double length2 = QPointF::dotProduct(d, d);
    double t = length2 > 0 ? QPointF::dotProduct(p - s.p1(), d) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF nearest = s.p1() + t * d;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

} // namespace

Borders findBorders(const MapData &data)
{
    // Neighbours share their border vertices exactly, so a border is a segment that two owners
    // both have. Owners are the items and, past them, the neighbouring country.
    const int kNeighbour = data.map.itemCount();
    // Every bordering land area shares the one owner kNeighbour, so a segment shared only by two
    // such areas has one owner and is skipped. Land areas without border are not collected at all.
    std::map<Segment, std::set<int>> owners;
    for (int i = 0; i < data.map.itemCount(); ++i)
        collectSegments(data.provinces[size_t(i)], i, owners);
    for (const LandArea &land : data.land)
        if (land.border)
            collectSegments(land.shape, kNeighbour, owners);

    Borders borders;
    for (const auto &[segment, who] : owners) {
        // A segment with a single owner is coast, or an edge against land that is not a border.
        if (who.size() < 2)
            continue;
        const QLineF line(segment.first.first, segment.first.second, segment.second.first,
                          segment.second.second);
        // Any segment the neighbour holds counts as international, even if two items also share
        // it.
        if (who.count(kNeighbour) != 0)
            borders.international.push_back(line);
        else
            borders.betweenProvinces.push_back(line);
    }
    return borders;
}

// Each inner border clears every pixel whose centre lies within kBorderInset of it. This leaves a
// gap between neighbouring outlines. International borders and coasts are not cut.
std::vector<Mask> provinceOutlines(const MapData &data, const Borders &borders)
{
    Mask lakes(kMapArea);
    rasterise(data.lakes, lakes);

    Mask borderZone(kMapArea);
    for (const QLineF &line : borders.betweenProvinces) {
        // The segment's bounding box, padded by kBorderInset plus one pixel, holds every centre
        // that can fall within reach.
        const int x0 = int(std::floor(std::min(line.x1(), line.x2()) - kBorderInset - 1));
        const int x1 = int(std::ceil(std::max(line.x1(), line.x2()) + kBorderInset + 1));
        const int y0 = int(std::floor(std::min(line.y1(), line.y2()) - kBorderInset - 1));
        const int y1 = int(std::ceil(std::max(line.y1(), line.y2()) + kBorderInset + 1));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (distanceToSegment(QPointF(x + 0.5, y + 0.5), line) < kBorderInset)
                    borderZone.set(x, y, true);
    }

    std::vector<Mask> outlines;
    for (int i = 0; i < data.map.itemCount(); ++i) {
        Mask &mask = outlines.emplace_back(kMapArea);
        // A line item's provinces entry is empty apart from any marker disc, so its mask holds
        // only that disc.
        rasterise(data.provinces[size_t(i)], mask);
        // Index k refers to the same pixel in every mask because all of them cover kMapArea.
        for (size_t k = 0; k < mask.bits.size(); ++k)
            if (lakes.bits[k] != 0 || borderZone.bits[k] != 0)
                mask.bits[k] = 0;
    }
    return outlines;
}

namespace
{

// The pixels a polyline passes through, sampled finely enough to miss none it crosses squarely.
void markCourse(const QPolygonF &line, Mask &mask)
{
    if (line.size() == 1)
        mask.set(int(std::floor(line[0].x())), int(std::floor(line[0].y())), true);
    for (qsizetype k = 0; k + 1 < line.size(); ++k) {
        const QPointF a = line[k], b = line[k + 1];
        // Each segment gets eight samples per pixel of length, so neighbouring samples are at most
        // 1/8 pixel apart. For example, a segment of length 3 gives 24 steps and 25 samples
        // including both ends.
        const int steps = std::max(1, int(std::ceil(QLineF(a, b).length() * 8)));
        for (int s = 0; s <= steps; ++s) {
            const QPointF p = a + (b - a) * (double(s) / steps);
            mask.set(int(std::floor(p.x())), int(std::floor(p.y())), true);
        }
    }
}

} // namespace

// owner stays -1 for an unclaimed pixel, and the three passes run in a fixed priority. Bands never
// lose pixels to areas, and reach only fills pixels that both earlier passes left.
ClickAreas ownPixels(const std::vector<Mask> &areas,
                     const std::vector<std::vector<QPolygonF>> &lines, int reach, QRect area)
{
    const int count = int(areas.size());
    const int w = area.width();
    const auto at = [&](int x, int y) {
        return size_t(y - area.top()) * w + (x - area.left());
    };
    std::vector<int> owner(size_t(w) * area.height(), -1);
    std::vector<double> nearest(owner.size(), std::numeric_limits<double>::infinity());

    // The bands first: each pixel to the nearest line, the lower index on a tie.
    for (int i = 0; i < count; ++i)
        for (const QPolygonF &line : lines[size_t(i)])
            for (qsizetype k = 0; k < line.size(); ++k) {
                // The last k pairs the final vertex with itself, a zero-length segment, so a
                // one-point line still gets a round band.
                const QLineF segment(line[k], line[std::min(k + 1, line.size() - 1)]);
                // The box is padded by the half-width plus one and clipped to area, so at() stays
                // in range.
                const QRect around = QRectF(segment.p1(), segment.p2())
                                         .normalized()
                                         .adjusted(-kLineHalfWidth - 1, -kLineHalfWidth - 1,
                                                   kLineHalfWidth + 1, kLineHalfWidth + 1)
                                         .toAlignedRect() &
                                     area;
                for (int y = around.top(); y <= around.bottom(); ++y)
                    for (int x = around.left(); x <= around.right(); ++x) {
                        const double d = distanceToSegment(QPointF(x + 0.5, y + 0.5), segment);
                        const size_t p = at(x, y);
                        // The strict < keeps an earlier, lower-index item on an exact tie.
                        if (d <= kLineHalfWidth && d < nearest[p]) {
                            nearest[p] = d;
                            owner[p] = i;
                        }
                    }
            }
    // Then each area's own pixels that no band took.
    std::vector<bool> own(owner.size(), false);
    // Items run in ascending order and take only unowned pixels, so where area masks overlap the
    // lower index wins. own marks these pixels so that reach spreads only from areas, never from
    // bands.
    for (int i = 0; i < count; ++i) {
        const Mask &mask = areas[size_t(i)];
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (owner[at(x, y)] < 0 && mask.at(x, y)) {
                    owner[at(x, y)] = i;
                    own[at(x, y)] = true;
                }
    }
    // Then the reach: a pixel no item holds goes to the nearest area's own pixels within it. The
    // nearest own pixel is always on its area's edge, so only the edges spread.
    if (reach > 0) {
        // The offsets form a disc of radius reach without its centre. A reach of 1 gives 4
        // offsets, and a reach of 2 gives 12.
        std::vector<QPoint> offsets;
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (dx * dx + dy * dy <= reach * reach && (dx != 0 || dy != 0))
                    offsets.emplace_back(dx, dy);
        std::vector<int> reached(owner.size(), -1);
        std::vector<int> reachedDistance(owner.size(), std::numeric_limits<int>::max());
        const auto ownBy = [&](int x, int y, int i) {
            return area.contains(x, y) && own[at(x, y)] && owner[at(x, y)] == i;
        };
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const size_t p = at(x, y);
                if (!own[p])
                    continue;
                const int i = owner[p];
                if (ownBy(x - 1, y, i) && ownBy(x + 1, y, i) && ownBy(x, y - 1, i) &&
                    ownBy(x, y + 1, i))
                    continue;
                for (const QPoint d : offsets) {
                    const int qx = x + d.x(), qy = y + d.y();
                    if (!area.contains(qx, qy) || owner[at(qx, qy)] >= 0)
                        continue;
                    const size_t q = at(qx, qy);
                    const int distance = d.x() * d.x() + d.y() * d.y();
                    // The comparison is on squared distance, and the lower index wins a tie.
                    if (distance < reachedDistance[q] ||
                        (distance == reachedDistance[q] && i < reached[q])) {
                        reachedDistance[q] = distance;
                        reached[q] = i;
                    }
                }
            }
        // Pixels beyond every area's reach stay -1 and fall into no item's click mask.
        for (size_t p = 0; p < owner.size(); ++p)
            if (owner[p] < 0)
                owner[p] = reached[p];
    }

    // A line's look is its stroke: its course grown by one pixel, within its own band.
    ClickAreas result;
    Mask strokes(area);
    for (int i = 0; i < count; ++i) {
        Mask &click = result.click.emplace_back(area);
        Mask &look = result.look.emplace_back(area);
        Mask course(area);
        for (const QPolygonF &line : lines[size_t(i)])
            markCourse(line, course);
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const size_t p = at(x, y);
                if (owner[p] != i)
                    continue;
                click.set(x, y, true);
                bool shown = false;
                for (int dy = -1; dy <= 1 && !shown; ++dy)
                    for (int dx = -1; dx <= 1 && !shown; ++dx)
                        shown = course.at(x + dx, y + dy);
                // A line's owned pixel joins its look only when the pixel or one of its eight
                // neighbours holds the course.
                if (shown) {
                    look.set(x, y, true);
                    strokes.set(x, y, true);
                }
            }
    }
    // An area's look is all its own water, also where a river's band takes the clicks, less the
    // rivers' strokes: a river's mouth or its way through a lake leaves no notch of another
    // colour in the water around it. The board stacks lines above areas, so such a pixel's click
    // still goes to the river.
    for (int i = 0; i < count; ++i) {
        const Mask &mask = areas[size_t(i)];
        Mask &look = result.look[size_t(i)];
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (mask.at(x, y) && !strokes.at(x, y))
                    look.set(x, y, true);
    }
    return result;
}

// Passing data.map.clickReach lets the map's file decide how far past its edge each area takes
// stray clicks.
ClickAreas clickAreas(const MapData &data, const Borders &borders)
{
    return ownPixels(provinceOutlines(data, borders), data.lines, data.map.clickReach, kMapArea);
}

bool samePixels(const Mask &a, const Mask &b)
{
    // Two masks with equal bits over different areas still count as different.
    return a.area == b.area && a.bits == b.bits;
}

// Every polyline goes into one path as an open subpath, stroked with round caps and joins.
// simplified() merges overlapping strokes into one outline, without which the even-odd rule would
// punch holes where strokes cross.
Shape strokeShape(const std::vector<QPolygonF> &lines, double width)
{
    QPainterPath course;
    for (const QPolygonF &line : lines)
        course.addPolygon(line);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    Shape shape;
    for (const QPolygonF &ring : stroker.createStroke(course).simplified().toSubpathPolygons())
        shape.push_back(Ring(ring.begin(), ring.end()));
    return shape;
}

Shape drawnShape(const MapData &data, int item)
{
    const auto &lines = data.lines[size_t(item)];
    // An area item returns its own shape, including any marker ring. A line item returns its
    // courses stroked at kLineStroke.
    return lines.empty() ? data.provinces[size_t(item)] : strokeShape(lines, kLineStroke);
}
