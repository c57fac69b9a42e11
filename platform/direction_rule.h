#pragma once

#include <QPoint>
#include <span>

// The arrow keys' rule for moving the focus among controls that stand at points (the board's
// provinces at their label points, the menu's buttons at their centres).
enum class Direction { Left, Right, Up, Down };

// Half-angles of the cones, in degrees, around the arrow's direction. The nearest point within
// the narrow cone wins: narrow enough that Up from Manitoba reaches Nunavut rather than the
// Northwest Territories, which lie nearer but further off to the side. When the narrow cone
// holds nothing, the nearest point within the wide cone wins, so an arrow still goes somewhere
// when something lies roughly that way.
inline constexpr double kNarrowCone = 35.0;
inline constexpr double kWideCone = 80.0;

// The index of the point the focus moves to from points[from] by the arrow, or -1 when no point
// lies that way. Points whose index is excluded (hidden controls) are passed over by giving
// usable[i] false; an empty usable means every point may be chosen.
int nextInDirection(std::span<const QPoint> points, int from, Direction direction,
                    std::span<const bool> usable = {});
