#pragma once

#include <cstdint>
#include <vector>

// The player's past answers replayed item by item (an item is a province, or its capital when
// capitals are played). The Progress window's mastery steps are read from this replay, and
// Practice's estimate from the same answers (game/practice_rules.h).

// One answer from the player's history. when orders the answers: any number that grows with
// time (milliseconds since the epoch in the program, a counter in tests).
struct PastAnswer {
    int item = 0;
    bool right = false;
    int64_t when = 0;
};

// What the history says of one item.
struct ItemReplay {
    int asks = 0;
    int rights = 0;
    int rightInARow = 0; // right answers since the last miss
    int lastAnswer = -1; // the index in the history of its latest answer; -1 when never asked
};
using ItemReplays = std::vector<ItemReplay>; // one per item of the map

// Replays the answers in the order given for a map of count items; answers about items outside
// 0..count-1 are left out.
ItemReplays replayAnswers(const std::vector<PastAnswer> &history, int count);
