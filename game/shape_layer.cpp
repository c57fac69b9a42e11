/*
 * Paints the province shapes with smooth edges on high-density screens. The constructor loads each
 * item's coverage picture, crops it to whole logical pixels and turns its grey levels into alpha.
 * It then makes the box's ring follow the coverage edge, stops the box painting itself and watches
 * it. paintEvent draws each visible box's look, its back colour with its picture, faded by the
 * coverage. lookOf caches that look until the colour or the picture changes. Moves, shows, hides
 * and looksChanged signals trigger repaints.
 */
#include "game/shape_layer.h"

#include "game/board_files.h"
#include "game/shape_outline.h"
#include "platform/focus_ring.h"
#include "platform/picture_box.h"
#include "platform/picture_file.h"

#include <QEvent>
#include <QFileInfo>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace
{

// The smallest rectangle of whole logical pixels holding every covered pixel.
QRect coveredArea(const QImage &coverage, int ratio)
{
    QRect used;
    for (int y = 0; y < coverage.height(); ++y) {
        const uchar *line = coverage.constScanLine(y);
        int first = -1, last = -1;
        for (int x = 0; x < coverage.width(); ++x)
            if (line[x] != 0) {
                if (first < 0)
                    first = x;
                last = x;
            }
        if (first >= 0)
            used |= QRect(first, y, last - first + 1, 1);
    }
    // Nothing covered gives an empty rect, so the alpha crop is 0×0 and the shape paints nothing.
    if (used.isEmpty())
        return {};
    // Rounds outward to multiples of ratio. For example, at ratio 2 with covered x 5..8, the left
    // edge becomes 4 and the end becomes (8/2+1)*2 = 10, giving x 4..9. The crop's origin then
    // divides exactly into logical pixels.
    const QPoint topLeft(used.left() / ratio * ratio, used.top() / ratio * ratio);
    const QPoint end((used.right() / ratio + 1) * ratio, (used.bottom() / ratio + 1) * ratio);
    return QRect(topLeft, end - QPoint(1, 1)).intersected(coverage.rect());
}

} // namespace

bool ShapeLayer::coverageInstalled(const GameMap &gameMap)
{
    // Only the 2x file is checked; the first missing one gives false.
    for (int i = 0; i < gameMap.itemCount(); ++i)
        if (!QFileInfo::exists(pictureNameAt(coveragePath(gameMap, i), 2.0)))
            return false;
    return true;
}

ShapeLayer::ShapeLayer(QWidget *map, const GameMap &gameMap,
                       const std::vector<PictureBox *> &shapes)
    : QWidget(map), m_shapes(shapes.size())
{
    setObjectName(QStringLiteral("ShapeLayer"));
    // The layer sits under the boxes, and clicks pass through it to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The layer covers the whole map, so a box's pos() in the map is also its place in this layer,
    // and areaOf relies on that.
    setGeometry(map->rect());
    for (int i = 0; i < gameMap.itemCount(); ++i) {
        Shape &shape = m_shapes[size_t(i)];
        shape.box = shapes[size_t(i)];
        const QImage grey = loadPicture(coveragePath(gameMap, i), devicePixelRatioF())
                                .convertToFormat(QImage::Format_Grayscale8);
        // The ratio is read from the loaded picture itself, not the screen, and is truncated to a
        // whole number.
        const int ratio = int(grey.devicePixelRatio());
        const QRect used = coveredArea(grey, ratio);
        // The grey levels become the coverage's alpha.
        QImage alpha(used.size(), QImage::Format_Alpha8);
        for (int y = 0; y < used.height(); ++y)
            std::copy_n(grey.constScanLine(used.top() + y) + used.left(), used.width(),
                        alpha.scanLine(y));
        alpha.setDevicePixelRatio(ratio);
        shape.coverage = alpha;
        // This is exact in logical pixels because coveredArea rounded the crop to multiples of
        // ratio.
        shape.coverageAt = used.topLeft() / ratio;
        // The focus ring (and the review's outline) follow the coverage's own edge.
        setRingOutline(shape.box, coverageOutline(alpha).translated(shape.coverageAt));
        // From here the layer paints the box's look and the box paints nothing.
        shape.box->setDrawnElsewhere(true);
        shape.box->installEventFilter(this);
        // Only this shape's area is repainted; i is captured by value, so it stays valid after the
        // loop.
        connect(shape.box, &PictureBox::looksChanged, this,
                [this, i] { update(areaOf(m_shapes[size_t(i)])); });
    }
    // Beneath the lowest shape: the rivers' shapes were raised above the lakes and seas.
    for (QObject *child : map->children())
        if (std::find(shapes.begin(), shapes.end(), child) != shapes.end()) {
            // children() follows stacking order from bottom to top, so the first shape found is
            // the lowest. Stacking under it keeps the layer below every shape, including the
            // raised rivers.
            stackUnder(static_cast<QWidget *>(child));
            break;
        }
    show();
}

QRect ShapeLayer::areaOf(const Shape &shape) const
{
    // The QPointer turns null once the box is deleted, and such a shape then has no area.
    if (shape.box == nullptr)
        return {};
    return QRect(shape.box->pos() + shape.coverageAt,
                 shape.coverage.deviceIndependentSize().toSize());
}

const QImage &ShapeLayer::lookOf(Shape &shape)
{
    const QRgb back = shape.box->backColor().rgba();
    const QImage &picture = shape.box->picture();
    // The cached look is reused only while both the back colour and the picture's cache key match.
    if (!shape.look.isNull() && shape.lookBack == back && shape.lookPicture == picture.cacheKey())
        return shape.look;
    // What the box would paint, cut to the coverage's crop, then faded out by the coverage.
    QImage look(shape.coverage.size(), QImage::Format_ARGB32_Premultiplied);
    look.setDevicePixelRatio(shape.coverage.devicePixelRatio());
    look.fill(shape.box->backColor());
    QPainter painter(&look);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!picture.isNull())
        painter.drawImage(-shape.coverageAt, picture);
    // DestinationIn keeps the look's colour and scales its alpha by the coverage.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(QPoint(0, 0), shape.coverage);
    painter.end();
    shape.look = look;
    shape.lookBack = back;
    shape.lookPicture = picture.cacheKey();
    return shape.look;
}

void ShapeLayer::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The 2x coverage is scaled down smoothly on a 1.25x or 1.5x screen.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (Shape &shape : m_shapes) {
        // Hidden boxes, such as ones whose outline failed to load, are skipped.
        if (shape.box == nullptr || shape.box->isHidden())
            continue;
        const QRect area = areaOf(shape);
        if (!event->rect().intersects(area))
            continue;
        painter.drawImage(area.topLeft(), lookOf(shape));
    }
}

bool ShapeLayer::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
        // The whole layer is repainted, because after a move or hide the old area must be cleared
        // too.
        update();
        break;
    default:
        break;
    }
    // Returns the base result, so the box still receives the event.
    return QWidget::eventFilter(watched, event);
}
