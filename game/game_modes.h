#pragma once

#include "game/game_state.h"

#include <QCoreApplication>
#include <array>

// The game modes, one row each: a new mode is a row here plus its rules.
struct GameMode {
    GameType id;
    const char *name;       // in English; French through the translation (context "GameModes")
    bool timed;             // a clock, a score and its summary
    bool answeredByName;    // by a name button; else by a click on the map
    bool askedUntilFound;   // a miss is asked again until every item is found
    bool hasHighScores;     // the lists after a finished game
    bool capitalsAllowed;   // may be played on capitals
    bool practice;          // Practice's own session and summary
    const char *scoreTable; // the high-score file's table, or nullptr
};

inline constexpr std::array<GameMode, 4> kGameModes{{
    // clang-format off
    //  id              name                                               timed  byName until  lists  capitals practice table
    {kPickProvinces, QT_TRANSLATE_NOOP("GameModes", "Pick Provinces"), true,  false, false, true,  true,    false,   "pickstates"},
    {kFindAll,       QT_TRANSLATE_NOOP("GameModes", "Find All"),       true,  false, true,  true,  true,    false,   "pickall"},
    {kPickNames,     QT_TRANSLATE_NOOP("GameModes", "Pick Names"),     true,  true,  false, true,  true,    false,   "picknames"},
    {kPractice,      QT_TRANSLATE_NOOP("GameModes", "Practice"),       false, false, false, false, true,    true,    nullptr},
    // clang-format on
}};

// The row of a mode; nullptr for kNoGame or a number of no mode.
constexpr const GameMode *gameMode(int id)
{
    for (const GameMode &mode : kGameModes)
        if (mode.id == id)
            return &mode;
    return nullptr;
}

// The mode's name in the program's language.
inline QString shownModeName(const GameMode &mode)
{
    return QCoreApplication::translate("GameModes", mode.name);
}

// The same in the map's words, where the name names the items (Pick Provinces; Pick Names in
// French).
inline QString shownModeName(const GameMode &mode, const GameMap *map)
{
    if (mode.id == kPickProvinces)
        return wordOr(map, MapWord::PickItems, shownModeName(mode));
    if (mode.id == kPickNames)
        return wordOr(map, MapWord::PickNames, shownModeName(mode));
    return shownModeName(mode);
}

// A mode played by clicks on the map's shapes (Pick Provinces, Find All, Practice).
constexpr bool answeredOnMap(int id)
{
    const GameMode *mode = gameMode(id);
    return mode != nullptr && !mode->answeredByName;
}

// A mode played by name buttons (Pick Names).
constexpr bool answeredByName(int id)
{
    const GameMode *mode = gameMode(id);
    return mode != nullptr && mode->answeredByName;
}
