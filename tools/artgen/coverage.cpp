/*
 * Renders how much of each pixel a province covers, at device scale, for painting a shape through
 * it. The province is painted white with antialiasing into a transparent scaled image, and then
 * its lakes and the borders between provinces are erased. Each pixel's alpha is copied into a grey
 * image, but only where the pixel falls within one logical pixel of the outline mask. Everything
 * else stays 0.
 */
#include "tools/artgen/coverage.h"

#include "tools/artgen/layout.h"

#include <QPainter>

QImage drawCoverage(const Shape &province, const Shape &lakes, const Borders &borders,
                    const Mask &outline, QPoint offset, int scale)
{
    QImage area(kShapeBox * scale, QImage::Format_ARGB32_Premultiplied);
    // With the device pixel ratio set, the painter works in logical map pixels while the image
    // holds scale times as many pixels each way.
    area.setDevicePixelRatio(scale);
    area.fill(Qt::transparent);
    {
        QPainter painter(&area);
        painter.setRenderHint(QPainter::Antialiasing);
        // Moves map coordinates so that the box's corner at offset lands on the image's origin.
        painter.translate(-QPointF(offset));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawPath(toPath(province));
        // Clear mode stays on for the border stroke as well, so both the lakes and a band 2 *
        // kCoverageInset wide along each inner border are erased.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.drawPath(toPath(lakes));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(
            QPen(Qt::black, 2 * kCoverageInset, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath lines;
        for (const QLineF &line : borders.betweenProvinces) {
            lines.moveTo(line.p1());
            lines.lineTo(line.p2());
        }
        painter.drawPath(lines);
    }
    // The outline grown by a logical pixel: where the painted shape may show at all.
    Mask near(outline.area);
    // Grows the outline by one pixel in all eight directions, which is a 3 x 3 dilation.
    for (int y = outline.area.top(); y <= outline.area.bottom(); ++y)
        for (int x = outline.area.left(); x <= outline.area.right(); ++x)
            if (outline.at(x, y))
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        near.set(x + dx, y + dy, true);
    QImage grey(area.size(), QImage::Format_Grayscale8);
    grey.setDevicePixelRatio(scale);
    for (int y = 0; y < area.height(); ++y) {
        const QRgb *from = reinterpret_cast<const QRgb *>(area.constScanLine(y));
        uchar *to = grey.scanLine(y);
        for (int x = 0; x < area.width(); ++x)
            to[x] = near.at(offset.x() + x / scale, offset.y() + y / scale) ? uchar(qAlpha(from[x]))
                                                                            : 0;
    }
    return grey;
}
