#pragma once

#include <QPoint>
#include <QSize>

// Every item's shape box; the board places each at its map's shapeBox corner.
inline constexpr QSize kShapeBox{430, 330};

// The map box shows 623 x 472 map pixels; its picture is 619 x 479 from map pixel (0, 0).
inline constexpr QSize kMapBox{623, 472};
inline constexpr QSize kMapPicture{619, 479};
// The names map lies one pixel right of and below the map, in a 622 x 477 box.
inline constexpr QSize kNamesMapPicture{620, 479};
inline constexpr QSize kNamesMapBox{622, 477};
inline constexpr QPoint kNamesMapShift{1, 1};

// The capital star: 10 x 9, its top-left corner at the province's label point.
inline constexpr QSize kStarSize{10, 9};
