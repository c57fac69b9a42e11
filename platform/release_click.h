#pragma once

#include <QRect>

class QMouseEvent;

// A click as our drawn controls take it (picture boxes, the menu's web link): the left button
// pressed on the control and released over it. A release elsewhere, or of another button, is
// no click, so a player can still change their mind by moving off before letting go.
class ReleaseClick
{
public:
    void press(const QMouseEvent *event);
    // Whether this release ends a click on a control of the given area.
    bool release(const QMouseEvent *event, const QRect &area);

private:
    bool m_pressed = false;
};
