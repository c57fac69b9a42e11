#include "platform/focus_ring.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

namespace
{
// The game's blue (the board's reveal label, the score windows) and white.
const QColor kRingBlue(75, 85, 190);
const QColor kRingWhite(255, 255, 255);
const char kOutlineProperty[] = "maploreRingOutline";
const char kRegionProperty[] = "maploreRingRegion";
} // namespace

void setRingOutline(QWidget *control, const QPainterPath &outline)
{
    control->setProperty(kOutlineProperty,
                         outline.isEmpty() ? QVariant() : QVariant::fromValue(outline));
}

QPainterPath ringOutlineOf(const QWidget *control)
{
    return control->property(kOutlineProperty).value<QPainterPath>();
}

void setRingRegion(QWidget *control, const QRegion &region)
{
    control->setProperty(kRegionProperty,
                         region.isEmpty() ? QVariant() : QVariant::fromValue(region));
}

QRegion ringRegionOf(const QWidget *control)
{
    return control->property(kRegionProperty).value<QRegion>();
}

FocusRing::FocusRing(QWidget *window) : QWidget(window)
{
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(window->rect());
}

QRegion FocusRing::outlineOf(const QWidget *control) const
{
    QRegion outline = ringRegionOf(control);
    if (outline.isEmpty())
        outline = control->mask().isEmpty() ? QRegion(control->rect()) : control->mask();
    return outline.translated(control->mapTo(parentWidget(), QPoint(0, 0)));
}

QPainterPath FocusRing::fineOutlineOf(const QWidget *control) const
{
    return ringOutlineOf(control).translated(control->mapTo(parentWidget(), QPoint(0, 0)));
}

QRect FocusRing::area() const
{
    if (!m_target || !m_target->isVisible())
        return {};
    const int reach = 2 * kBand + 1;
    const QRect box =
        outlineOf(m_target).boundingRect() | fineOutlineOf(m_target).boundingRect().toAlignedRect();
    return box.adjusted(-reach, -reach, reach, reach);
}

void FocusRing::setTarget(QWidget *control)
{
    m_target = control;
    setGeometry(parentWidget()->rect());
    raise();
    update(m_painted);
    m_painted = area();
    update(m_painted);
    setVisible(!m_painted.isEmpty());
}

void FocusRing::paintEvent(QPaintEvent *event)
{
    if (!m_target || !m_target->isVisible())
        return;
    QPainter painter(this);
    QPen pen(kRingBlue, 4 * kBand, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    const QPainterPath fine = fineOutlineOf(m_target);
    if (!fine.isEmpty()) {
        // Outside the fine outline only (odd-even: the window less the shape, lakes kept).
        QPainterPath outside = fine;
        outside.setFillRule(Qt::OddEvenFill);
        outside.addRect(rect());
        painter.setClipRegion(event->region());
        painter.setClipPath(outside, Qt::IntersectClip);
        painter.strokePath(fine, pen);
        pen.setColor(kRingWhite);
        pen.setWidth(2 * kBand);
        painter.strokePath(fine, pen);
        return;
    }
    const QRegion outline = outlineOf(m_target);
    // Outside the control only: the control itself looks as it always does.
    painter.setClipRegion(event->region() - outline);
    // Stroked along every rectangle of the outline: the strokes of the inner edges fall inside
    // the control and are clipped away, leaving bands that follow the outline's edge.
    QPainterPath path;
    path.addRegion(outline);
    painter.strokePath(path, pen);
    pen.setColor(kRingWhite);
    pen.setWidth(2 * kBand);
    painter.strokePath(path, pen);
}
