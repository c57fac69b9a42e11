#pragma once

#include "game/game_state.h"

#include <QString>
#include <QStringList>
#include <vector>

// The review of one timed game's mistakes: which provinces (or capitals) were missed, what was
// given for them, in which order. A plain function of the game's answers; the review window
// only draws it.

// One judged answer, as the board tells it: the province asked, the province clicked (or whose
// name button was chosen; -1 for none), right or not, seconds from the question to the answer.
struct GivenAnswer {
    int asked = -1;
    int clicked = -1;
    bool right = false;
    double seconds = 0.0;
};

// A game as the review sees it.
struct PlayedGame {
    int gameType = kNoGame; // kPickProvinces, kFindAll or kPickNames
    bool capitals = false;  // capitals were asked; an item is still the province index
    bool abandoned = false;
    std::vector<GivenAnswer> answers; // in the order given
};

enum class ItemResult { NotAsked, Right, Missed };

// One miss, numbered 1, 2, ... in the order the misses were made.
struct Miss {
    int number = 0;
    int asked = -1;
    int clicked = -1;
};

// What was given for a missed item, and how often.
struct GivenInstead {
    int clicked = -1;
    int times = 0;
};

// A missed item with everything given for it, in the order first given.
struct MissedItem {
    int item = -1;
    std::vector<GivenInstead> given;
};

struct GameReview {
    const GameMap *map = nullptr; // the map played on, which outlives the review
    int gameType = kNoGame;
    bool capitals = false;
    bool abandoned = false;
    std::vector<ItemResult> results; // one per item of the map
    std::vector<Miss> misses;
    std::vector<MissedItem> missedItems; // in the order of their first miss

    bool hasMisses() const { return !misses.empty(); }
    // The missed items, in the order of their first miss: what "Practise these now" asks.
    std::vector<int> practiceItems() const;
};

// Answers about items outside the map are left out; a clicked item outside it counts as none.
// An item missed at least once is missed, also when found later (Find All asks it again).
GameReview reviewGame(const GameMap &map, const PlayedGame &game);

// The short list, one line per missed item in the program's language:
// "Nunavut – you clicked Northwest Territories, twice" (map games),
// "Nunavut – you chose Yukon" (Pick Names); capitals are named in capital play.
QStringList mistakeLines(const GameReview &review);
