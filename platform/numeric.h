#pragma once

#include <cmath>

// Rounds to the nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
// The program never changes the floating-point rounding mode, so nearbyint rounds that way.
inline double roundHalfEven(double v)
{
    return std::nearbyint(v);
}
