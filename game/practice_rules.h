#pragma once

#include "game/answer_replay.h"

#include <cstdint>
#include <vector>

// The Practice game's scheduling: which items (provinces, or capitals when capitals are played;
// an item is the province's index) a session asks, in which order, and when a missed item comes
// back. Everything is sized by the map's item count at run time.
//
// The estimate is a half-life per item and player (half-life regression, Settles and Meeder
// 2016) on a forgetting curve that slows with time, as FSRS's does: the chance of recalling an
// item now is 1 / sqrt(1 + 3 t / h), t the time since it was last seen and h its half-life, so a
// half after one half-life and a quarter after five. A right answer multiplies h by
// 1 + kGrowth (1 - p), p the recall expected at that moment: the harder the recall, the more it
// teaches (the spacing effect), and a repeat of what was just seen teaches next to nothing. A miss
// starts the item again from the first half-life, as Leitner's box 0 does, since the reveal has
// just shown it anew. One number per player, the pace, learned from their own answers as they
// come, says how much longer or shorter their memory holds than the default: a forgetful player is
// asked again sooner, a retentive one later.
//
// A session asks, each time, the item of its set most at risk (lowest recall), never the same
// twice in a row, and an item answered right in it only once it is at risk again (below
// kAskRecall); a new item joins instead while nothing seen is below kAskRecall, so new ones
// come a few at a time and a miss comes back once it has faded, then later as its half-life grows
// (Pimsleur's graduated intervals). It ends after kMaxSessionQuestions, or sooner once even the
// least sure item is above kDoneRecall and every miss of the session was answered right since:
// what is safely known is left until it fades.

inline constexpr double kAskRecall = 0.7;      // a new item waits while one seen is below this
inline constexpr double kDoneRecall = 0.97;    // a session stops once all are above this
inline constexpr double kFirstHalfLife = 60.0; // seconds: a new item just seen, a miss revealed
inline constexpr double kKnownFirstHalfLife = 600.0; // seconds: right at the first ask
inline constexpr double kGrowth = 6.0;
inline constexpr int kMaxSessionQuestions = 20; // a couple of minutes of play

// What the estimate holds of one item.
struct ItemMemory {
    bool seen = false;
    double halfLife = 0.0; // seconds at the player's default pace; 0 when never seen
    int64_t lastSeen = 0;  // milliseconds, like PastAnswer::when
    int asks = 0;
    int rights = 0;
    int rightInARow = 0;
};

struct MemoryModel {
    std::vector<ItemMemory> items;
    double pace = 0.0; // natural log of how much longer this player's half-lives are than default
};

// The estimate from the history (answers about items outside 0..itemCount-1 are left out),
// replayed in the order of when; answers of equal time in the order given.
MemoryModel memoryModel(const std::vector<PastAnswer> &history, int itemCount);

// Adds one answer to the estimate; answers out of time order count as given at lastSeen.
void learnFromAnswer(MemoryModel &memory, int item, bool right, int64_t when);

// The chance the player recalls the item at now (milliseconds); 0 for an item never seen.
double recallChance(const MemoryModel &memory, int item, int64_t now);
// The item's half-life in seconds at this player's pace; 0 for an item never seen.
double halfLifeSeconds(const MemoryModel &memory, int item);

// A session's set when none is given: every item, those seen from the least to the most sure,
// then those never seen in index order.
std::vector<int> sessionItems(const MemoryModel &memory, int64_t now);

// One session in play.
struct PracticeSession {
    MemoryModel start;      // what was believed when it began
    MemoryModel memory;     // with the session's answers added
    std::vector<int> items; // the items it may ask; new ones join in this order
    std::vector<int> asked; // in the order first asked
    std::vector<int> misses;
    int current = -1;      // the item asked now; -1 once over
    int questions = 0;     // answers given so far
    int64_t startedAt = 0; // as PastAnswer::when
};

// A session on the items given (in order; repeats and items outside the model left out),
// starting at now.
PracticeSession startPracticeSession(const MemoryModel &memory, const std::vector<int> &items,
                                     int64_t now);

// The item asked now; -1 once the session is over.
int askedItem(const PracticeSession &session);
bool sessionOver(const PracticeSession &session);

struct PracticeTurn {
    bool counted = false; // false once the session is over: nothing changes
    int asked = -1;
    bool right = false;
    bool over = false;
};

// The player answered with item clicked at now (milliseconds). The estimate learns the answer
// and the next item is chosen.
PracticeTurn answerPractice(PracticeSession &session, int clicked, int64_t now);

// The items the session left better known (answered right last, with a longer half-life than
// before), in the order first asked.
std::vector<int> betterKnownItems(const PracticeSession &session);
