#pragma once

#include "game/game_state.h"
#include "game/practice_rules.h"

#include <QPoint>
#include <vector>

class RandomSource;

// The play rules of the board as plain functions on the shared state. Each answers what the
// window must show; the window turns that into pictures and colours.

// As many swaps as the map has items, each of two different item slots of turnOrder (the end
// slot is never touched), so with thirteen items the order played is always an odd permutation.
void shuffleTurnOrder(GameState &state, RandomSource &random);

// The state part of starting a game: clears the per-game variables, shuffles, asks the first
// province and, in Find All, opens the whole unsolved list.
void resetGameState(GameState &state, RandomSource &random);

// Where the name button in slot k (0..count-1) stands in the window, and which province's button
// stands there: by capital name in capital mode, else by province index. The buttons fill rows of
// four; a last button alone on its row stands below the middle of the rows above.
inline constexpr int kButtonWidth = 155;
inline constexpr int kButtonHeight = 19;
QPoint buttonSlotPosition(int slot, int count);
int buttonForSlot(const GameState &state, int slot);

// Below the map there is room for three full rows of 155-pixel buttons and one button on a
// fourth: narrower buttons would shrink the longest names below a readable size. A map with more
// items shows no row of every name; Pick Names offers a choice of a few buttons instead, the
// right one among its neighbours, and a last-answer button shows each answer's mark.
inline constexpr int kMostNameButtons = 13;
bool allNameButtonsFit(int count);

// How many names a choice offers, and from how many of the asked item's nearest neighbours the
// others are drawn, so that a choice is never the same fixed set for an item.
inline constexpr int kChoiceSize = 6;
inline constexpr int kChoiceNeighbours = 8;
// The choice for the asked item: it and kChoiceSize - 1 items drawn from its nearest neighbours
// by label point, in a shuffled order. Smaller maps give as many as they have.
std::vector<int> nameChoice(const GameMap &map, int asked, RandomSource &random);
// The choice's buttons stand in two rows of three; the last answer's button beside them.
QPoint choiceSlotPosition(int slot);
QPoint lastAnswerPosition();

// The top-left corner of province i's 430 x 330 shape box on the map; its outline file is in
// that box's own coordinates.
QPoint shapeBoxOffset(const GameMap &map, int province);

// Where the arrow keys see each province: its label point on the map (the capital's star), as
// the map gives it.
std::vector<QPoint> provinceFocusPoints(const GameMap &map);

enum class ButtonMark { None, Right, Wrong };

// What one answer changes on the board. -1 means "no such change".
struct AnswerOutcome {
    bool counted = false; // false when the answer belongs to another game: nothing changes
    bool right = false;
    int asked = -1;        // the province asked at this answer
    int raisedShape = -1;  // shows its raised picture (background colour left alone)
    int shadedShape = -1;  // back to its shade colour
    int markedButton = -1; // loads the marked picture given by mark
    ButtonMark mark = ButtonMark::None;
    bool gameOver = false;
    int revealed = -1; // Practice after a miss: shows raised, with its name, for a while
};

// A click on province shape or capital star i in Pick Provinces or Find All.
AnswerOutcome answerOnMap(GameState &state, int clicked);

// A click on province shape or capital star i in Practice: the session's rule decides, the
// board shows the marks as in Pick Provinces, and a miss reveals the asked province. now: the
// answer's time in milliseconds, as PastAnswer::when.
AnswerOutcome answerInPractice(GameState &state, PracticeSession &session, int clicked,
                               int64_t now);

// A click on the name button of province i in Pick Names.
AnswerOutcome answerByName(GameState &state, int clicked);

// The pointer entered shape i in a map game (Pick Provinces, Find All, Practice).
struct HoverOutcome {
    int restored = -1; // back to its shade colour
    bool clearRestoredPicture = false;
    int highlighted = -1; // turns white
};
HoverOutcome hoverOver(GameState &state, int index);

// One tick of the Pick Names flash timer. phase 1: the target shows white and goes back to its
// shade; phase 2: the reverse; any other phase changes nothing.
struct FlashStep {
    int shape = -1;
    bool white = false;
};
FlashStep flashTick(int16_t &flashPhase, int targetIndex, int count);

// The keypad brightness keys: the factor applied within the bounds, shades computed again.
inline constexpr double kDarkerStep = 0.95;
inline constexpr double kLighterStep = 1.05;
void changeBrightness(GameState &state, double factor);
