#pragma once

#include "game/game_state.h"

// The sea of the map picture. The map box shows it as its own background too, so the columns
// past the picture's right edge read as sea.
inline constexpr ColorRef kMapWater = packColor(0x4f, 0x86, 0xc6);
