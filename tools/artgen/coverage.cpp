#include "tools/artgen/coverage.h"

#include "tools/artgen/layout.h"

#include <QPainter>

QImage drawCoverage(const Shape &province, const Shape &lakes, const Borders &borders,
                    QPoint offset, int scale)
{
    QImage area(kShapeBox * scale, QImage::Format_ARGB32_Premultiplied);
    area.setDevicePixelRatio(scale);
    area.fill(Qt::transparent);
    {
        QPainter painter(&area);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(-QPointF(offset));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawPath(toPath(province));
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
    QImage grey(area.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < area.height(); ++y) {
        const QRgb *from = reinterpret_cast<const QRgb *>(area.constScanLine(y));
        uchar *to = grey.scanLine(y);
        for (int x = 0; x < area.width(); ++x)
            to[x] = uchar(qAlpha(from[x]));
    }
    return grey;
}
