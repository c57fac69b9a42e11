#pragma once

#include "game/board_rules.h"
#include "tools/artgen/map_data.h"

#include <QImage>
#include <QString>

// Sizes are in logical pixels; `scale` 2 draws the same picture at twice the resolution, its
// device pixel ratio set to 2 (texts and lines drawn at that resolution, not scaled up).

// The smallest text sizes, in pixels, a drawn text may shrink to so as to fit its picture; a
// text that needs less stops the generator.
inline constexpr int kSmallestNameText = 10;
inline constexpr int kSmallestMenuText = 12;
inline constexpr int kSmallestOneLineMenuText = 14; // below, a menu button's text takes two lines
inline constexpr int kSmallestEraseText = 9;

// The board's name buttons, 155 x 19: plain, right (green, a tick) or wrong (red, a cross).
QImage drawNameButton(const QString &text, ButtonMark mark, int scale = 1);

// The menu's buttons, 132 x 42: raised when at rest, sunken while pressed.
QImage drawMenuButton(const QString &text, bool pressed, int scale = 1);

// The menu's language switch, 134 x 28, in the menu buttons' manner.
QImage drawLanguageSwitch(const QString &text, bool pressed, int scale = 1);

// The options' tick boxes, 20 x 20: an empty box, or the box with a white cross.
QImage drawTickBox(bool ticked, int scale = 1);

// The high-score window's erase buttons, 94 x 20: normal and highlighted.
// The three share one text size: the largest at which the longest of their texts fits.
QImage drawEraseButton(const QString &text, const QString &longestEraseText, bool highlighted,
                       int scale = 1);

// The board's strip under the asked name, 253 x 28.
QImage drawNameStrip(int scale = 1);

// The capital star, 10 x 9: gold with a dark outline on pure black, which the outline cuts away.
QImage drawStar(int scale = 1);

// The clock face, 172 x 50, and the lit digits, 24 x 35.
QImage drawClockFace(int scale = 1);
QImage drawDigit(int digit, int scale = 1);

// The menu's background, 609 x 472, and the two window icons, 32 x 32. The program's icon is
// drawn at any size in pixels (64 for its 2x picture), also at the desktop's icon sizes for the
// menu entry.
QImage drawMenuBackground(const MapData &data, int scale = 1);
QImage drawProgramIcon(const MapData &data, int size = 32);
inline constexpr int kDesktopIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
QImage drawHighScoresIcon(int scale = 1);

// The class view's icon (its window and its menu entry): the program icon's blue tile holding a
// small grid of pupils by provinces in the Progress window's mastery colours.
QImage drawClassIcon(int size = 32);
