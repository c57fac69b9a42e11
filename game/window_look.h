#pragma once

#include "game/game_state.h"

#include <QColor>
#include <QSize>

class QDialog;
class QFont;
class QLabel;
class QRect;
class QString;
class QWidget;

// The look our windows share: the blue of the score windows (the score and name windows, the
// high scores, the Practice summary, the Progress window) behind white text. The help window
// fills with its own blue the same way.

// Fills the widget's background with the colour.
void fillBackground(QWidget *widget, const QColor &color);

// The board's blue behind the window.
void giveBlueLook(QWidget *window);

// White text on the widget, and on its children that have no colour of their own.
void makeTextWhite(QWidget *widget);

// A label of the blue windows: plain text (what it shows may come from a player or a server),
// white, at the top left of geometry (left to the layout when geometry is null).
QLabel *whiteLabel(QWidget *parent, const QString &name, const QRect &geometry, const QFont &font);

// One of the blue windows of maps (the Progress window, the review of mistakes, the class view):
// its object name (its class's, as the tests find it), caption, icon (a built-in PNG's name,
// "icon.png") and fixed size, the blue look behind white text, and the bold title at its top
// left.
void setUpMapWindow(QDialog *window, const QString &name, const QString &caption,
                    const QString &icon, QSize size);
QLabel *mapWindowTitle(QWidget *window, const QRect &geometry, const QString &text);

// A legend's colour square: a framed label filled with color.
QLabel *legendSwatch(QWidget *parent, const QString &name, const QRect &geometry,
                     const QColor &color);
