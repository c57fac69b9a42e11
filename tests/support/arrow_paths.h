#pragma once

#include "platform/direction_rule.h"

#include <QPoint>
#include <Qt>
#include <queue>
#include <utility>
#include <vector>

// The arrow keys and the directions they move the focus in.
inline const std::pair<Direction, Qt::Key> kArrows[] = {{Direction::Left, Qt::Key_Left},
                                                        {Direction::Right, Qt::Key_Right},
                                                        {Direction::Up, Qt::Key_Up},
                                                        {Direction::Down, Qt::Key_Down}};

// The arrows from points[from] to points[to] by the direction rule; empty when out of reach.
inline std::vector<Qt::Key> arrowsBetween(const std::vector<QPoint> &points, int from, int to)
{
    std::vector<std::vector<Qt::Key>> path(points.size());
    std::vector<bool> seen(points.size(), false);
    std::queue<int> next;
    next.push(from);
    seen[size_t(from)] = true;
    while (!next.empty()) {
        const int at = next.front();
        next.pop();
        for (const auto &[direction, key] : kArrows) {
            const int reached = nextInDirection(points, at, direction);
            if (reached >= 0 && !seen[size_t(reached)]) {
                seen[size_t(reached)] = true;
                path[size_t(reached)] = path[size_t(at)];
                path[size_t(reached)].push_back(key);
                next.push(reached);
            }
        }
    }
    return path[size_t(to)];
}
