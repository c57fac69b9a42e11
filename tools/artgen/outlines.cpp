#include "tools/artgen/outlines.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

int Mask::count() const
{
    return int(std::count_if(bits.begin(), bits.end(), [](uint8_t b) { return b != 0; }));
}

void rasterise(const Shape &shape, Mask &mask)
{
    const QRect area = mask.area;
    std::vector<std::vector<double>> crossings(size_t(area.height()));
    for (const Ring &ring : shape) {
        const qsizetype n = ring.size();
        for (qsizetype k = 0; k < n; ++k) {
            QPointF a = ring[k];
            QPointF b = ring[(k + 1) % n];
            if (a.y() == b.y())
                continue;
            // The same edge walked either way gives the same crossings, bit for bit.
            if (std::make_pair(a.y(), a.x()) > std::make_pair(b.y(), b.x()))
                std::swap(a, b);
            // Rows whose centre y + 0.5 lies in [a.y, b.y).
            const int first = std::max(area.top(), int(std::ceil(a.y() - 0.5)));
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
        for (size_t k = 0; k + 1 < xs.size(); k += 2) {
            // Pixels whose centre x + 0.5 lies in [xs[k], xs[k + 1]).
            const int from = std::max(area.left(), int(std::ceil(xs[k] - 0.5)));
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

Segment canonical(QPointF a, QPointF b)
{
    Point p{a.x(), a.y()};
    Point q{b.x(), b.y()};
    return p < q ? Segment{p, q} : Segment{q, p};
}

void collectSegments(const Shape &shape, int owner, std::map<Segment, std::set<int>> &owners)
{
    for (const Ring &ring : shape)
        for (qsizetype k = 0; k < ring.size(); ++k)
            owners[canonical(ring[k], ring[(k + 1) % ring.size()])].insert(owner);
}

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
    std::map<Segment, std::set<int>> owners;
    for (int i = 0; i < data.map.itemCount(); ++i)
        collectSegments(data.provinces[size_t(i)], i, owners);
    for (const LandArea &land : data.land)
        if (land.border)
            collectSegments(land.shape, kNeighbour, owners);

    Borders borders;
    for (const auto &[segment, who] : owners) {
        if (who.size() < 2)
            continue;
        const QLineF line(segment.first.first, segment.first.second, segment.second.first,
                          segment.second.second);
        if (who.count(kNeighbour) != 0)
            borders.international.push_back(line);
        else
            borders.betweenProvinces.push_back(line);
    }
    return borders;
}

std::vector<Mask> provinceOutlines(const MapData &data, const Borders &borders)
{
    Mask lakes(kMapArea);
    rasterise(data.lakes, lakes);

    Mask borderZone(kMapArea);
    for (const QLineF &line : borders.betweenProvinces) {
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
        rasterise(data.provinces[size_t(i)], mask);
        for (size_t k = 0; k < mask.bits.size(); ++k)
            if (lakes.bits[k] != 0 || borderZone.bits[k] != 0)
                mask.bits[k] = 0;
    }
    return outlines;
}
