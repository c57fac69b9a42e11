#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

// Assistive tools (screen readers) learn what a control is from its class. Our own drawn
// controls (picture buttons, tick boxes, frames) say it here instead: the role they play and
// their name. A described control that has a click() slot can also be pressed by the tool; the
// click follows the press's answer, from the event loop.
void describeControl(QWidget *control, QAccessible::Role role, const QString &name);

// A control array's copy is described as the element it copies.
void describeAsOriginal(QWidget *copy, const QWidget *original);

// A tick box: described as a check box, ticked or not.
void describeTickBox(QWidget *control, const QString &name, bool ticked);
