#pragma once

#include "game/game_state.h"

// The sea of the map picture. The map box shows it as its own background too, so the columns
// past the picture's right edge read as sea.
inline constexpr ColorRef kMapWater = packColor(0x4f, 0x86, 0xc6);

// The game's wrong colour: the vermilion face of a wrong name button (the generator's
// kWrongFace), which every kind of colour vision tells from the right buttons' green.
inline constexpr ColorRef kWrongColor = packColor(0xd5, 0x5e, 0x00);
