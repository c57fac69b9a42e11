#pragma once

#include <QString>

class SettingsStore;
enum class Language;
struct GameState;

// The three game options and their entries in the settings store. They are read when the menu
// loads and written through at each click on a tick box; nothing is written at load.

// Reads leavenames, leavestates and playcapitals, in that order (a value that is not a Boolean
// raises type mismatch).
void readOptions(GameState &state, const SettingsStore &store);

// Tick box 1: toggles Leave shapes and writes leavestates.
void toggleLeaveShapes(GameState &state, const SettingsStore &store);

// Tick boxes 2 and 3 (index 0 or 1 toggles Leave names, 2 or 3 Capitals); both entries of the
// pair are written, playcapitals first, whichever box was clicked.
void toggleNameOption(GameState &state, const SettingsStore &store, int index);

// The language chosen with the menu's switch: the stored text ("fr", "en"), empty when none is
// stored. Only the switch writes it, as "fr" or "en".
QString readLanguageChoice(const SettingsStore &store);
void storeLanguageChoice(const SettingsStore &store, Language language);
