/*
 * Makes marked widgets playable from the keyboard: one dynamic property marks a keyboard control
 * and another holds its focus point. One application-wide event filter watches mouse presses,
 * mouse moves and key presses; arrows on a focused control move the focus through nextInDirection
 * over the window's controls, and Space or Return invoke its click slot. m_keyboard records
 * whether the keyboard was used last, and placeRing reads it on each focus change and each switch
 * to put one FocusRing over the focused control's window or clear it.
 */
#include "platform/keyboard_play.h"

#include "platform/direction_rule.h"
#include "platform/focus_ring.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <vector>

namespace
{
constexpr char kControlProperty[] = "maploreKeyboardControl";
constexpr char kPointProperty[] = "maploreFocusPoint";

// A non-widget, or a widget never marked, is no control; unmarking sets the property false, which
// reads the same.
bool isKeyboardControl(const QObject *object)
{
    return object != nullptr && object->isWidgetType() &&
           object->property(kControlProperty).toBool();
}

// Points are compared in window coordinates, so controls under different parents line up. Example:
// a 20x20 control at (100, 50) in the window gives (109, 59), as QRect::center rounds down on even
// sizes.
QPoint focusPointInWindow(const QWidget *control)
{
    const QVariant point = control->property(kPointProperty);
    const QPoint own = point.isValid() ? point.toPoint() : control->rect().center();
    return control->mapTo(control->window(), own);
}

// Any key but left, right or up gives Down; callers pass only arrows.
Direction directionOf(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return Direction::Left;
    case Qt::Key_Right:
        return Direction::Right;
    case Qt::Key_Up:
        return Direction::Up;
    default:
        return Direction::Down;
    }
}

bool isArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

bool isPress(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}
} // namespace

KeyboardPlay::KeyboardPlay(QObject *parent) : QObject(parent)
{
    // The filter sees every object's events; focusChanged re-places the ring whenever the focus
    // moves, by mouse too.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &KeyboardPlay::placeRing);
}

KeyboardPlay::~KeyboardPlay()
{
    qApp->removeEventFilter(this);
    // m_ring is a QPointer, so it is null here when its window has already deleted it.
    delete m_ring;
}

bool KeyboardPlay::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        setKeyboard(false);
        break;
    case QEvent::MouseMove: {
        // Windows appearing under a resting pointer send moves too: only a real move counts.
        const QPoint at = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        // The first move only records the position; later ones hide the ring only when it changed.
        if (m_pointerKnown && at != m_pointer)
            setKeyboard(false);
        m_pointer = at;
        m_pointerKnown = true;
        break;
    }
    case QEvent::KeyPress: {
        // Only the event as it reaches the focused control: the window's own copy came first.
        if (watched != QApplication::focusWidget())
            break;
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        const int key = keyEvent->key();
        // Tab and Shift+Tab show the ring on any focused widget but still go on to Qt, which moves
        // the focus.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            setKeyboard(true);
        if (!isKeyboardControl(watched))
            break;
        auto *control = static_cast<QWidget *>(watched);
        if (isArrow(key)) {
            setKeyboard(true);
            moveFocus(control, key);
            // Arrows are eaten even when no control lies that way, so the control itself never
            // sees them.
            return true;
        }
        if (isPress(key)) {
            // Holding Space or Return clicks once; the repeats are swallowed too.
            if (!keyEvent->isAutoRepeat())
                QMetaObject::invokeMethod(control, "click");
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void KeyboardPlay::setKeyboard(bool on)
{
    // Only a change of mode re-places the ring, so mouse moves cost nothing once it is hidden.
    if (on == m_keyboard)
        return;
    m_keyboard = on;
    placeRing();
}

void KeyboardPlay::placeRing()
{
    QWidget *focused = QApplication::focusWidget();
    // A window focused as a whole, with no control inside, gets no ring.
    if (!m_keyboard || focused == nullptr || focused->window() == focused) {
        if (m_ring)
            m_ring->setTarget(nullptr);
        return;
    }
    QWidget *window = focused->window();
    // One ring at a time: focus in another window deletes the old ring and makes a new one there.
    if (!m_ring || m_ring->parentWidget() != window) {
        delete m_ring;
        m_ring = new FocusRing(window);
    }
    m_ring->setTarget(focused);
}

// Gathers every visible, enabled, tab-focusable control of the window, plus the starting one
// whatever its state, with their points; a negative result means none lies that way and the focus
// stays.
bool KeyboardPlay::moveFocus(QWidget *from, int key)
{
    QWidget *window = from->window();
    std::vector<QWidget *> controls;
    std::vector<QPoint> points;
    int fromIndex = -1;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w != from && (!isKeyboardControl(w) || !w->isVisible() || !w->isEnabled() ||
                          !(w->focusPolicy() & Qt::TabFocus)))
            continue;
        if (w == from)
            fromIndex = static_cast<int>(controls.size());
        controls.push_back(w);
        points.push_back(focusPointInWindow(w));
    }
    const int next = nextInDirection(points, fromIndex, directionOf(key));
    if (next < 0)
        return false;
    controls[static_cast<std::size_t>(next)]->setFocus(Qt::TabFocusReason);
    return true;
}

void makeKeyboardControl(QWidget *control)
{
    control->setProperty(kControlProperty, true);
    // TabFocus alone means a mouse click does not focus the control.
    control->setFocusPolicy(Qt::TabFocus);
}

void removeKeyboardControl(QWidget *control)
{
    control->setProperty(kControlProperty, false);
    // NoFocus also takes it off the arrows' map, since moveFocus keeps only controls with
    // TabFocus.
    control->setFocusPolicy(Qt::NoFocus);
}

void setFocusPoint(QWidget *control, QPoint point)
{
    control->setProperty(kPointProperty, point);
}

void showInPlaceOf(QWidget *shown, QWidget *hidden)
{
    // The focus moves only if the hidden widget had it and the shown one can take it; showing
    // before hiding lets it move straight across.
    const bool focused = hidden->isVisible() && hidden->window()->focusWidget() == hidden;
    shown->show();
    if (focused && (shown->focusPolicy() & Qt::TabFocus))
        shown->setFocus(Qt::OtherFocusReason);
    hidden->hide();
}
