#pragma once

#include "game/game_state.h"

#include <QString>
#include <cstdint>

// The high-score window's rules: which list, the fade between lists, the blinking new row.
// The window keeps shownList; the other counters live in the shared state.

inline constexpr int16_t kNoNewRow = 18; // newEntryRow when no row is marked new
inline constexpr int kFadeLastStep = 10; // the tick after step 10 changes the list or ends the fade

// The title of a list in the map's words (none: the program's); any value other than 2 and 3
// shows the Pick Provinces list.
QString listTitle(int16_t list, const GameMap *map = nullptr);

// The list after this one in the rotation: +1, and 4 goes back to 1.
int16_t nextList(int16_t list);

// The colours of a fade step, s from 1 to 10: going out from near white to boardBlue,
// coming in from boardBlue towards white.
ColorRef fadeOutColor(int step);
ColorRef fadeInColor(int step);

// The start of a change of list (every six seconds).
void startListChange(GameState &state);

// What a fade tick asks of the window.
enum class FadeAction {
    ApplyColor, // apply fadeRed, fadeGreen, fadeBlue
    ChangeList, // the list was faded out: show shownList, now the next one, for viewing
    EndFade,    // the list was faded in: stop the fade, start the blinking
};
FadeAction fadeTick(GameState &state, int16_t &shownList);

// What a blink tick asks of the window.
enum class BlinkAction { Nothing, HideRow, ShowRow };
BlinkAction blinkTick(GameState &state, int16_t shownList);
