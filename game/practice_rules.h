#pragma once

#include "game/answer_replay.h"
#include <cstdint>
#include <deque>
#include <vector>

// The Practice game's scheduling: which of the map's items (provinces, or capitals when
// capitals are played; the item is the province index) a session asks, in which order, and when
// a missed item comes back.
//
// The rule is a Leitner box system (Leitner, "So lernt man lernen", 1972): every item sits in a
// box from 0 (unknown) to kTopBox; a right answer moves it up one box, a miss sends it back to
// box 0, and an item never asked is in box 0. A session asks the items of the lowest boxes
// first; within a box the one not seen for longest comes first, since what was seen longest ago
// is the likeliest to be forgotten (the spacing effect). A missed item comes back after
// kComeBackGap other questions (a short, expanding retrieval interval in the sense of Landauer
// and Bjork, 1978), and the session ends when every one of its items has been answered right
// since its last miss.

inline constexpr int kTopBox = 5;
// Other questions asked between a miss and the missed item's return (fewer when fewer are left).
inline constexpr int kComeBackGap = 2;

// What the history says of one item.
struct LeitnerRecord {
    int box = 0;
    bool asked = false;
    int64_t lastSeen = 0; // meaningful only when asked
    int asks = 0;
    int rights = 0;
};
using LeitnerRecords = std::vector<LeitnerRecord>; // one per item of the map

// The boxes from the history replayed in the order of when (answers of equal time in the order
// given) for a map of count items: an item's box is its right answers since its last miss, at
// most kTopBox. Answers about items outside 0..count-1 are ignored.
LeitnerRecords leitnerRecords(const std::vector<PastAnswer> &history, int count);

// The session's items, every item of the records, least known first: lowest box, then never
// asked, then longest unseen, then by index.
std::vector<int> sessionItems(const LeitnerRecords &records);

// One session in play. Every item not yet answered right since its last miss is in the queue
// exactly once; the front is the item asked now.
struct PracticeSession {
    std::vector<int> items; // in the order first asked
    std::deque<int> queue;
    std::vector<int> misses;   // per item of the map
    std::vector<bool> settled; // answered right since its last miss
    int questions = 0;         // answers given so far
};

// A session of the given items of a map of count items; others and repeats are left out.
PracticeSession startPracticeSession(const std::vector<int> &items, int count);

// The item asked now; -1 once the session is over.
int askedItem(const PracticeSession &session);
bool sessionOver(const PracticeSession &session);

struct PracticeTurn {
    bool counted = false; // false once the session is over: nothing changes
    int asked = -1;
    bool right = false;
    bool over = false;
};

// The player answered with item clicked. A right answer settles the asked item; a miss puts it
// back kComeBackGap questions further on.
PracticeTurn answerPractice(PracticeSession &session, int clicked);

// The items whose box the session raised (before: the records when it started; after: with its
// answers added), in the session's order.
std::vector<int> betterKnownItems(const PracticeSession &session, const LeitnerRecords &before,
                                  const LeitnerRecords &after);
