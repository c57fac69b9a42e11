#include "tools/artgen/raised.h"

#include "tools/artgen/layout.h"
#include "tools/artgen/style.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{

constexpr double kBevel = 4.5;     // width of the sloping rim, in pixels
constexpr double kSteepness = 2.6; // how high the rim rises over that width

// For every pixel centre of the box near the province's edge: the distance to the nearest edge
// and the direction away from it.
struct EdgeField {
    int width, height;
    std::vector<double> distance;
    std::vector<QPointF> away;

    // Only the pixels of `inside` matter; the others are skipped. Distances up to `bevel`.
    EdgeField(int w, int h, double bevel, const std::vector<uint8_t> &inside)
        : width(w), height(h), distance(size_t(w) * h, bevel + 1), away(size_t(w) * h),
          m_bevel(bevel), m_inside(inside)
    {
    }

    // The shape's map pixels, shifted to the box and scaled to the picture's pixels.
    void addEdges(const Shape &shape, QPointF shift, int scale)
    {
        const QRectF box(0, 0, width, height);
        for (const Ring &ring : shape)
            for (qsizetype k = 0; k < ring.size(); ++k)
                addSegment((ring[k] - shift) * scale, (ring[(k + 1) % ring.size()] - shift) * scale,
                           box);
    }

private:
    double m_bevel;
    const std::vector<uint8_t> &m_inside;

    void addSegment(QPointF a, QPointF b, const QRectF &box)
    {
        const double reach = m_bevel + 1;
        const QRectF around = QRectF(a, b).normalized().adjusted(-reach, -reach, reach, reach);
        if (!around.intersects(box))
            return;
        const int x0 = std::max(0, int(std::floor(around.left())));
        const int x1 = std::min(width - 1, int(std::ceil(around.right())));
        const int y0 = std::max(0, int(std::floor(around.top())));
        const int y1 = std::min(height - 1, int(std::ceil(around.bottom())));
        const QPointF d = b - a;
        const double length2 = QPointF::dotProduct(d, d);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                if (!m_inside[size_t(y) * width + x])
                    continue;
                const QPointF p(x + 0.5, y + 0.5);
                double t = length2 > 0 ? QPointF::dotProduct(p - a, d) / length2 : 0;
                t = std::clamp(t, 0.0, 1.0);
                const QPointF v = p - (a + t * d);
                const double r2 = QPointF::dotProduct(v, v);
                const size_t k = size_t(y) * width + x;
                if (r2 < distance[k] * distance[k]) {
                    const double r = std::sqrt(r2);
                    distance[k] = r;
                    away[k] = r > 0 ? v / r : QPointF();
                }
            }
    }
};

} // namespace

QImage drawRaised(const Shape &province, const Shape &lakes, const Mask &outline, QPoint offset,
                  int scale)
{
    const int w = kShapeBox.width() * scale, h = kShapeBox.height() * scale;
    // At 2x the picture also covers a logical pixel around the outline, where the smooth edge of
    // the painted shape reaches.
    const int margin = scale > 1 ? 1 : 0;
    auto inOutline = [&](int x, int y) {
        const int ox = offset.x() + x / scale, oy = offset.y() + y / scale;
        for (int dy = -margin; dy <= margin; ++dy)
            for (int dx = -margin; dx <= margin; ++dx)
                if (outline.at(ox + dx, oy + dy))
                    return true;
        return false;
    };
    std::vector<uint8_t> inside(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            inside[size_t(y) * w + x] = inOutline(x, y);
    // The edge field works in the picture's own pixels.
    const double bevel = kBevel * scale;
    EdgeField edges(w, h, bevel, inside);
    edges.addEdges(province, QPointF(offset), scale);
    edges.addEdges(lakes, QPointF(offset), scale);

    // Light from the top left and above; a flat surface keeps the base colour.
    const double lx = -1, ly = -1, lz = 1.2;
    const double ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    const double flat = lz / ll;
    const QColor base = art::kRaised;

    // Outside the outline nothing shows; a plain dark colour keeps the file small.
    QImage image(w, h, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(base.darker(300));
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const size_t k = size_t(y) * w + x;
            if (edges.distance[k] > bevel && !inside[k])
                continue;
            // The rim's height rises as a smoothstep over the bevel; its slope points inland.
            double slope = 0;
            if (edges.distance[k] < bevel) {
                const double t = edges.distance[k] / bevel;
                slope = kSteepness * 6 * t * (1 - t) / kBevel;
            }
            const double hx = slope * edges.away[k].x(), hy = slope * edges.away[k].y();
            const double facing = (-hx * lx - hy * ly + lz) / std::sqrt(hx * hx + hy * hy + 1) / ll;
            // A faint wash from the top left, so broad shapes read as lit too.
            const double wash = 1.05 - 0.10 * (double(x) / w + double(y) / h) / 2;
            const double v = (0.42 + 0.58 * facing / flat) * wash;
            double r = base.red() * v, g = base.green() * v, b = base.blue() * v;
            if (v > 1) { // highlights go toward white
                const double s = std::min(1.0, (v - 1) * 1.3);
                r = base.red() + (255 - base.red()) * s;
                g = base.green() + (255 - base.green()) * s;
                b = base.blue() + (255 - base.blue()) * s;
            }
            line[x] = qRgb(std::clamp(int(r + 0.5), 0, 255), std::clamp(int(g + 0.5), 0, 255),
                           std::clamp(int(b + 0.5), 0, 255));
        }
    }
    return image;
}
