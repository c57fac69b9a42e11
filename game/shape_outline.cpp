#include "game/shape_outline.h"

#include <vector>

namespace
{
constexpr int kHalf = 128;

// Every edge runs clockwise around the covered pixels (the covered side on its right), from
// one pixel corner to the next; corner (x, y) is numbered y * (width + 1) + x.
struct Edges {
    int stride = 0;
    // Up to two edges leave a corner (two covered pixels touching only at that corner).
    std::vector<int> next[2];
    std::vector<bool> used[2];

    void add(int from, int to)
    {
        const int slot = next[0][size_t(from)] < 0 ? 0 : 1;
        next[slot][size_t(from)] = to;
    }
};
} // namespace

QPainterPath coverageOutline(const QImage &coverage)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    const QImage grey =
        coverage.format() == QImage::Format_Alpha8 || coverage.format() == QImage::Format_Grayscale8
            ? coverage
            : coverage.convertToFormat(QImage::Format_Grayscale8);
    const int width = grey.width(), height = grey.height();
    if (width == 0 || height == 0)
        return path;
    auto covered = [&grey, width, height](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height && grey.constScanLine(y)[x] >= kHalf;
    };
    Edges edges;
    edges.stride = width + 1;
    const size_t corners = size_t(width + 1) * size_t(height + 1);
    for (int slot = 0; slot < 2; ++slot) {
        edges.next[slot].assign(corners, -1);
        edges.used[slot].assign(corners, false);
    }
    auto corner = [&edges](int x, int y) {
        return y * edges.stride + x;
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!covered(x, y))
                continue;
            if (!covered(x, y - 1))
                edges.add(corner(x, y), corner(x + 1, y));
            if (!covered(x + 1, y))
                edges.add(corner(x + 1, y), corner(x + 1, y + 1));
            if (!covered(x, y + 1))
                edges.add(corner(x + 1, y + 1), corner(x, y + 1));
            if (!covered(x - 1, y))
                edges.add(corner(x, y + 1), corner(x, y));
        }
    const qreal scale = 1.0 / grey.devicePixelRatio();
    auto pointOf = [&edges, scale](int c) {
        return QPointF(c % edges.stride, c / edges.stride) * scale;
    };
    // Each loop of edges becomes one closed polygon, its straight runs joined.
    for (size_t start = 0; start < corners; ++start)
        for (int slot = 0; slot < 2; ++slot) {
            if (edges.next[slot][start] < 0 || edges.used[slot][start])
                continue;
            QPolygonF loop;
            int at = int(start), leaving = slot;
            int direction = -1;
            while (!edges.used[size_t(leaving)][size_t(at)]) {
                edges.used[size_t(leaving)][size_t(at)] = true;
                const int to = edges.next[size_t(leaving)][size_t(at)];
                const int step = to - at;
                if (step != direction)
                    loop << pointOf(at);
                direction = step;
                at = to;
                // At a corner with two ways out, the first unused one.
                leaving = edges.next[1][size_t(at)] >= 0 && !edges.used[1][size_t(at)] &&
                                  edges.used[0][size_t(at)]
                              ? 1
                              : 0;
                if (edges.next[size_t(leaving)][size_t(at)] < 0)
                    break;
            }
            path.addPolygon(loop);
            path.closeSubpath();
        }
    return path;
}
