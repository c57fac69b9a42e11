/*
 * A left press arms the tracker and any release disarms it; only a left release inside the area
 * counts as a click.
 */
#include "platform/release_click.h"

#include <QMouseEvent>

void ReleaseClick::press(const QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
}

bool ReleaseClick::release(const QMouseEvent *event, const QRect &area)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    return wasPressed && event->button() == Qt::LeftButton &&
           area.contains(event->position().toPoint());
}
