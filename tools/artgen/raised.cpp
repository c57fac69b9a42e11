#include "tools/artgen/raised.h"

#include "tools/artgen/layout.h"
#include "tools/artgen/style.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{

// Squared distance transform of one row or column (lower envelope of parabolas).
void distance1d(const std::vector<double> &f, std::vector<double> &d)
{
    const int n = int(f.size());
    std::vector<int> v(static_cast<size_t>(n));
    std::vector<double> z(size_t(n) + 1);
    auto meet = [&](int q, int p) {
        return ((f[size_t(q)] + double(q) * q) - (f[size_t(p)] + double(p) * p)) / (2.0 * (q - p));
    };
    int k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<double>::infinity();
    z[1] = std::numeric_limits<double>::infinity();
    for (int q = 1; q < n; ++q) {
        double s = meet(q, v[size_t(k)]);
        while (s <= z[size_t(k)]) {
            --k;
            s = meet(q, v[size_t(k)]);
        }
        ++k;
        v[size_t(k)] = q;
        z[size_t(k)] = s;
        z[size_t(k) + 1] = std::numeric_limits<double>::infinity();
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[size_t(k) + 1] < q)
            ++k;
        const int p = v[size_t(k)];
        d[size_t(q)] = double(q - p) * (q - p) + f[size_t(p)];
    }
}

// Euclidean distance from each set pixel to the nearest unset one (0 for unset pixels).
std::vector<double> distanceInside(const std::vector<uint8_t> &on, int w, int h)
{
    constexpr double far = 1e12;
    std::vector<double> grid(size_t(w) * h);
    for (size_t k = 0; k < grid.size(); ++k)
        grid[k] = on[k] ? far : 0.0;
    std::vector<double> f, d;
    f.resize(size_t(h));
    d.resize(size_t(h));
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y)
            f[size_t(y)] = grid[size_t(y) * w + x];
        distance1d(f, d);
        for (int y = 0; y < h; ++y)
            grid[size_t(y) * w + x] = d[size_t(y)];
    }
    f.resize(size_t(w));
    d.resize(size_t(w));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            f[size_t(x)] = grid[size_t(y) * w + x];
        distance1d(f, d);
        for (int x = 0; x < w; ++x)
            grid[size_t(y) * w + x] = std::sqrt(d[size_t(x)]);
    }
    return grid;
}

} // namespace

QImage drawRaised(const Mask &outline, QPoint offset)
{
    // A frame of unset pixels round the box, so the shape's edge at the box's edge is an edge.
    constexpr int margin = 2;
    const int w = kShapeBox.width() + 2 * margin;
    const int h = kShapeBox.height() + 2 * margin;
    std::vector<uint8_t> on(size_t(w) * h, 0);
    for (int y = 0; y < kShapeBox.height(); ++y)
        for (int x = 0; x < kShapeBox.width(); ++x)
            on[size_t(y + margin) * w + x + margin] = outline.at(offset.x() + x, offset.y() + y);
    const std::vector<double> distance = distanceInside(on, w, h);

    // Height rises over the bevel's width and is flat beyond it.
    constexpr double bevel = 4.5;
    std::vector<double> height(distance.size());
    for (size_t k = 0; k < height.size(); ++k) {
        const double t = std::clamp((distance[k] - 0.5) / bevel, 0.0, 1.0);
        height[k] = t * t * (3 - 2 * t);
    }
    auto heightAt = [&](int x, int y) {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return height[size_t(y) * w + x];
    };

    const double lx = -1, ly = -1, lz = 1.1;
    const double ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    const double flat = lz / ll;
    const QColor base = art::kRaised;

    // Outside the outline nothing shows; a plain dark colour keeps the file small.
    QImage image(kShapeBox, QImage::Format_RGB32);
    image.fill(base.darker(300));
    QRect lit;
    for (int y = 0; y < kShapeBox.height(); ++y)
        for (int x = 0; x < kShapeBox.width(); ++x)
            if (on[size_t(y + margin) * w + x + margin])
                lit |= QRect(x, y, 1, 1);
    lit = lit.adjusted(-2, -2, 2, 2) & QRect(QPoint(0, 0), kShapeBox);
    for (int y = lit.top(); y <= lit.bottom(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = lit.left(); x <= lit.right(); ++x) {
            const int gx = x + margin, gy = y + margin;
            // Sobel slopes of the height field, scaled to the bevel's steepness.
            const double hx =
                (heightAt(gx + 1, gy - 1) + 2 * heightAt(gx + 1, gy) + heightAt(gx + 1, gy + 1) -
                 heightAt(gx - 1, gy - 1) - 2 * heightAt(gx - 1, gy) - heightAt(gx - 1, gy + 1)) /
                8.0 * bevel * 0.9;
            const double hy =
                (heightAt(gx - 1, gy + 1) + 2 * heightAt(gx, gy + 1) + heightAt(gx + 1, gy + 1) -
                 heightAt(gx - 1, gy - 1) - 2 * heightAt(gx, gy - 1) - heightAt(gx + 1, gy - 1)) /
                8.0 * bevel * 0.9;
            const double nl = std::sqrt(hx * hx + hy * hy + 1);
            const double light = (-hx * lx - hy * ly + lz) / nl / ll / flat;
            // A faint wash from the top left, so broad shapes read as lit too.
            const double wash =
                1.06 - 0.12 * (double(x) / kShapeBox.width() + double(y) / kShapeBox.height()) / 2;
            const double v = light * wash;
            double r = base.red() * v, g = base.green() * v, b = base.blue() * v;
            if (v > 1) { // highlights go toward white
                const double t = std::min(1.0, (v - 1) * 1.4);
                r = base.red() + (255 - base.red()) * t;
                g = base.green() + (255 - base.green()) * t;
                b = base.blue() + (255 - base.blue()) * t;
            }
            line[x] = qRgb(std::clamp(int(r + 0.5), 0, 255), std::clamp(int(g + 0.5), 0, 255),
                           std::clamp(int(b + 0.5), 0, 255));
        }
    }
    return image;
}
