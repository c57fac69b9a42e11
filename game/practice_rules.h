#pragma once

#include "game/answer_replay.h"

#include <cstdint>
#include <vector>

// The Practice game's scheduling: which items (provinces, or capitals when capitals are played;
// an item is the province's index) a session asks, in which order, and when a missed item comes
// back. Everything is sized by the map's item count at run time.
//
// The estimate is a half-life per item and player (half-life regression, Settles and Meeder
// 2016): the chance of recalling an item now is 2^(-t/h), t the time since it was last seen and
// h its half-life. A right answer multiplies h by 1 + kGrowth (1 - p), p the recall expected at
// that moment: the harder the recall, the more it teaches (the spacing effect, as in FSRS's
// stability update), and a repeat of what was just seen teaches next to nothing. A miss starts the
// item again from the first half-life, as Leitner's box 0 does, since the reveal has just shown it
// anew. One number per player, the pace, learned from their own answers as they come, says how
// much longer or shorter their memory holds than the default: a forgetful player is asked again
// sooner, a retentive one later.
//
// A session asks the item of its set whose recall is lowest once it falls below kAskRecall, never
// the same twice in a row; a new item joins, one at a time, only while nothing in play is at
// risk; an item is settled for the session once answered right with a half-life of at least
// kSessionHalfLife. So a miss comes back after a few questions, then after more (Pimsleur's
// graduated intervals fall out of the growing half-life), and known items stay out until due.

inline constexpr double kTargetRecall = 0.9;   // due once the recall would fall below this
inline constexpr double kLookAhead = 300.0;    // seconds: ... within this time (the next session)
inline constexpr double kAskRecall = 0.7;      // in a session: asked again once this low
inline constexpr double kFirstHalfLife = 60.0; // seconds: a new item just seen, a miss revealed
inline constexpr double kKnownFirstHalfLife = 600.0; // seconds: right at the first ask
inline constexpr double kSessionHalfLife = 600.0;    // seconds: settled for this session
inline constexpr double kGrowth = 6.0;
inline constexpr int kSessionItems = 8;         // due items a session sets out to settle
inline constexpr int kReviewItems = 4;          // a session when nothing is due or new
inline constexpr int kMaxSessionQuestions = 40; // a few minutes of play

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

// The items a session sets out to settle: those due (recall below kTargetRecall within
// kLookAhead), most at risk first, up to kSessionItems, then those never seen, in index order;
// when nothing is due and nothing is new, the kReviewItems least safe.
std::vector<int> sessionItems(const MemoryModel &memory, int64_t now);

// One session in play.
struct PracticeSession {
    MemoryModel start;      // what was believed when it began
    MemoryModel memory;     // with the session's answers added
    std::vector<int> items; // the items it sets out to settle, in their order of introduction
    std::vector<int> asked; // in the order first asked
    std::vector<int> misses;
    std::vector<char> settled; // answered right since its last miss, half-life long enough
    int current = -1;          // the item asked now; -1 once over
    int questions = 0;         // answers given so far
    int64_t startedAt = 0;     // as PastAnswer::when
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
