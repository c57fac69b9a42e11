// The outline traced from a coverage picture: at the picture's own resolution (one screen pixel
// at 2x, where the 1x outline steps by two), lakes as holes, diagonal neighbours apart.
#include "game/shape_outline.h"

#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace
{
// A grey coverage picture of `size` logical pixels at `ratio`, `draw` painting in logical units.
template <typename Draw> QImage coverage(QSize size, int ratio, Draw draw)
{
    QImage image(size * ratio, QImage::Format_Grayscale8);
    image.fill(0);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    draw(painter);
    return image;
}

std::vector<QPointF> verticesOf(const QPainterPath &path)
{
    std::vector<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i)
        points.emplace_back(path.elementAt(i).x, path.elementAt(i).y);
    return points;
}
} // namespace

TEST(CoverageOutline, ADiagonalStepsByOneScreenPixelAtTwoX)
{
    // A right triangle whose long side runs at 45 degrees.
    const QImage image = coverage(QSize(40, 40), 2, [](QPainter &p) {
        p.drawPolygon(QPolygonF{{2, 2}, {38, 2}, {2, 38}});
    });
    const QPainterPath outline = coverageOutline(image);
    EXPECT_TRUE(outline.contains(QPointF(10, 10)));
    EXPECT_FALSE(outline.contains(QPointF(30, 30)));
    EXPECT_FALSE(outline.contains(QPointF(1, 20)));
    int odd = 0, onDiagonal = 0;
    const std::vector<QPointF> points = verticesOf(outline);
    for (size_t i = 0; i < points.size(); ++i) {
        const QPointF device = points[i] * 2;
        // On screen pixels' corners, and half a logical pixel is a step.
        ASSERT_EQ(device, QPointF(std::round(device.x()), std::round(device.y())));
        if (int(device.x()) % 2 != 0 || int(device.y()) % 2 != 0)
            ++odd;
        if (i + 1 < points.size() && std::abs(points[i].x() + points[i].y() - 40) < 3 &&
            points[i].x() > 4 && points[i].y() > 4) {
            ++onDiagonal;
            // Along the slant no run is two screen pixels long (a 1x outline scaled: all are).
            const QPointF run = points[i + 1] - points[i];
            EXPECT_LT(std::abs(run.x()) + std::abs(run.y()), 1.0)
                << points[i].x() << "," << points[i].y();
        }
    }
    EXPECT_GT(onDiagonal, 40);
    EXPECT_GT(odd, int(points.size()) / 3) << "steps of one screen pixel";
}

TEST(CoverageOutline, LakesAreHolesAndDiagonalNeighboursStayApart)
{
    const QImage lake = coverage(QSize(30, 30), 2, [](QPainter &p) {
        p.drawRect(QRectF(2, 2, 26, 26));
        p.setBrush(Qt::black);
        p.drawRect(QRectF(10, 10, 8, 8));
    });
    const QPainterPath withLake = coverageOutline(lake);
    EXPECT_TRUE(withLake.contains(QPointF(5, 5)));
    EXPECT_FALSE(withLake.contains(QPointF(14, 14)));
    EXPECT_EQ(withLake.boundingRect(), QRectF(2, 2, 26, 26));

    // Two pixels meeting at a corner, at 1x: two squares, nothing between them.
    QImage corner(4, 4, QImage::Format_Grayscale8);
    corner.fill(0);
    corner.scanLine(1)[1] = 255;
    corner.scanLine(2)[2] = 200;
    corner.scanLine(0)[3] = 100; // less than half covered: out
    const QPainterPath two = coverageOutline(corner);
    EXPECT_TRUE(two.contains(QPointF(1.5, 1.5)));
    EXPECT_TRUE(two.contains(QPointF(2.5, 2.5)));
    EXPECT_FALSE(two.contains(QPointF(2.5, 1.5)));
    EXPECT_FALSE(two.contains(QPointF(3.5, 0.5)));
    EXPECT_EQ(two.boundingRect(), QRectF(1, 1, 2, 2));

    QImage empty(8, 8, QImage::Format_Alpha8);
    empty.fill(0);
    EXPECT_TRUE(coverageOutline(empty).isEmpty());
}
