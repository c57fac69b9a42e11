/*
 * Chooses which point the focus moves to for an arrow key. nextInDirection first looks for the
 * nearest point inside the narrow cone around the arrow's direction, then falls back to the wide
 * cone. Both searches use nearestWithin, which skips the starting point, unusable points and
 * points outside the cone.
 */
#include "platform/direction_rule.h"

#include <cmath>
#include <numbers>

namespace
{
// The unit step of an arrow, in screen coordinates (y grows downwards).
QPoint stepOf(Direction direction)
{
    switch (direction) {
    case Direction::Left:
        return {-1, 0};
    case Direction::Right:
        return {1, 0};
    case Direction::Up:
        return {0, -1};
    case Direction::Down:
        return {0, 1};
    }
    // Reached only for a value outside the four listed.
    return {};
}

int nearestWithin(std::span<const QPoint> points, int from, QPoint step, double cone,
                  std::span<const bool> usable)
{
    // Tangent of the half-angle, so a point in the cone lies no further across than along times
    // the limit. For 35° that is about 0.70: a point 10 ahead may lie at most about 7 to the side.
    const double limit = std::tan(cone * std::numbers::pi / 180.0);
    int best = -1;
    double bestDistance = 0.0;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        // A non-empty usable must have at least one entry per point.
        if (i == from || (!usable.empty() && !usable[i]))
            continue;
        const QPoint d = points[i] - points[from];
        // along is the distance ahead in the arrow's direction. Because exactly one component of
        // step is non-zero, across is the sideways distance: |d.y| for Left or Right, |d.x| for Up
        // or Down.
        const double along = d.x() * step.x() + d.y() * step.y();
        const double across = std::abs(d.x() * step.y() + d.y() * step.x());
        // Points level with the start or behind it never count.
        if (along <= 0.0 || across > along * limit)
            continue;
        const double distance = std::hypot(along, across);
        // The strict comparison keeps the lower index when two points are equally near.
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}
} // namespace

int nextInDirection(std::span<const QPoint> points, int from, Direction direction,
                    std::span<const bool> usable)
{
    // An out-of-range start gives -1, the same as finding nothing.
    if (from < 0 || from >= static_cast<int>(points.size()))
        return -1;
    const QPoint step = stepOf(direction);
    const int narrow = nearestWithin(points, from, step, kNarrowCone, usable);
    return narrow >= 0 ? narrow : nearestWithin(points, from, step, kWideCone, usable);
}
