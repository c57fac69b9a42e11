#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class FocusRing;
class QWidget;

// Playing without a mouse. Our drawn controls (picture buttons, tick boxes, province shapes,
// capital stars, the link) are made keyboard controls: Tab reaches them, Space or Return
// presses them (their click() slot, as a mouse click does), and the arrow keys move the focus
// to the nearest keyboard control that way (platform/direction_rule.h), seen at its focus point.
//
// The focus ring (platform/focus_ring.h) shows once a key has moved the focus and goes when
// the mouse is used again, so a player who uses the mouse sees the windows as they always were.
//
// One object sits on the application, after the key gate, and sees the keys that reach a
// focused keyboard control before the control and its window do.
class KeyboardPlay : public QObject
{
    Q_OBJECT
public:
    explicit KeyboardPlay(QObject *parent = nullptr);
    ~KeyboardPlay() override;

    // True from a key that moves the focus (Tab, Shift+Tab, an arrow) until the mouse is used.
    bool ringShown() const { return m_keyboard; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setKeyboard(bool on);
    void placeRing();
    bool moveFocus(QWidget *from, int key);

    bool m_keyboard = false;
    bool m_pointerKnown = false;
    QPoint m_pointer;
    QPointer<FocusRing> m_ring;
};

// Tab reaches the control and the keys press it; it must have a click() slot.
void makeKeyboardControl(QWidget *control);
// Takes the control out of the keyboard's reach (and off the arrows' map).
void removeKeyboardControl(QWidget *control);
// Where the arrow keys see the control, in its own coordinates; its centre by default.
void setFocusPoint(QWidget *control, QPoint point);

// Shows one picture of a pair in place of the other: a pressed look, a ticked box. The keyboard
// player's focus goes with it.
void showInPlaceOf(QWidget *shown, QWidget *hidden);
