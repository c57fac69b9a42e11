/*
 * Carries out the board's play rules on GameState: shuffling and resetting the turn order, judging
 * clicks on shapes, stars and name buttons, hover and flash steps, and button placement. Each
 * answer function returns an AnswerOutcome for the window to apply and touches no widget.
 * turnOrder holds the items in play order, followed by an end marker equal to the item count,
 * which Find All moves forward as the unsolved list shrinks.
 */
#include "game/board_rules.h"

#include "game/game_modes.h"
#include "platform/random_source.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// Example: a uniform of 0.5 with 13 slots gives floor(6.5) = 6. The clamp keeps a draw that lands
// on count, such as from a uniform of 1.0, at count - 1.
int drawSlot(RandomSource &random, int count)
{
    const int slot = static_cast<int>(std::floor(random.uniform() * count));
    return std::clamp(slot, 0, count - 1);
}

void markRight(const GameState &state, int province, AnswerOutcome &out)
{
    out.right = true;
    if (state.optLeaveShapes)
        out.raisedShape = province;
    else
        out.shadedShape = province;
    if (state.optLeaveNames) {
        out.markedButton = province;
        out.mark = ButtonMark::Right;
    }
}

void markWrong(int target, AnswerOutcome &out)
{
    out.markedButton = target;
    out.mark = ButtonMark::Wrong;
}

// One turn of Pick Provinces or Pick Names: right or wrong against the asked province, then on
// to the next slot of the order; the thirteenth turn ends the game.
void judgeTurn(GameState &state, int clicked, AnswerOutcome &out)
{
    const int target = state.targetIndex;
    if (clicked == target) {
        markRight(state, clicked, out);
        state.provinceState[target] = true;
        ++state.rightCount;
    } else {
        markWrong(target, out);
        state.provinceState[target] = false;
    }
    ++state.turnPos;
    out.gameOver = state.turnPos == pastLastTurn(state);
}
} // namespace

void shuffleTurnOrder(GameState &state, RandomSource &random)
{
    const int count = itemCount(state);
    if (count < 2)
        return; // nothing to swap: a drawn pair would never differ
    // Both slots are redrawn together until they differ, so every one of the count swaps exchanges
    // two entries.
    for (int swap = 0; swap < count; ++swap) {
        int a = drawSlot(random, count);
        int b = drawSlot(random, count);
        while (a == b) {
            a = drawSlot(random, count);
            b = drawSlot(random, count);
        }
        std::swap(state.turnOrder[a], state.turnOrder[b]);
    }
}

void resetGameState(GameState &state, RandomSource &random)
{
    state.gameAborted = false;
    state.rightCount = 0;
    // The loop includes itemCount, writing the end marker turnOrder[count] = count after the last
    // item; the shuffle never moves it.
    for (int i = 0; i <= itemCount(state); ++i) {
        state.turnOrder[i] = static_cast<int16_t>(i);
        state.provinceState[i] = false;
    }
    shuffleTurnOrder(state, random);
    state.hoverIndex = kNoHover;
    state.turnPos = 0;
    state.targetIndex = state.turnOrder[0];
    if (const GameMode *mode = gameMode(state.gameType); mode != nullptr && mode->askedUntilFound)
        state.provincesLeft = static_cast<int16_t>(itemCount(state) - 1);
}

QPoint shapeBoxOffset(const GameMap &map, int province)
{
    return map.items.at(static_cast<std::size_t>(province)).shapeBox;
}

QPoint buttonSlotPosition(int slot, int count)
{
    constexpr int kPerRow = 4;
    // Example with 13 buttons: 13 % 4 == 1, so slot 12 stands alone at (235, 533), while slot 5
    // stands at (159, 495).
    if (slot == count - 1 && count % kPerRow == 1 && count > 1)
        return {235, 476 + kButtonHeight * (slot / kPerRow)}; // below the middle of the rows
    return {4 + kButtonWidth * (slot % kPerRow), 476 + kButtonHeight * (slot / kPerRow)};
}

bool allNameButtonsFit(int count)
{
    return count <= kMostNameButtons;
}

std::vector<int> nameChoice(const GameMap &map, int asked, RandomSource &random)
{
    // Nearness is the squared distance between label points, which gives the same order as the
    // true distance without a square root.
    const QPoint at = map.items.at(static_cast<std::size_t>(asked)).labelPoint;
    std::vector<int> others;
    for (int i = 0; i < map.itemCount(); ++i)
        if (i != asked)
            others.push_back(i);
    auto distance = [&](int i) {
        const QPoint d = map.items[static_cast<std::size_t>(i)].labelPoint - at;
        return d.x() * d.x() + d.y() * d.y();
    };
    // Ties go to the lower index, so the same map always gives the same neighbours.
    std::stable_sort(others.begin(), others.end(),
                     [&](int a, int b) { return distance(a) < distance(b); });
    // At most kChoiceNeighbours of the nearest are kept, and up to kChoiceSize - 1 are drawn from
    // them without repeats. A map of 4 items gives a choice of 4.
    others.resize(std::min<std::size_t>(others.size(), kChoiceNeighbours));

    std::vector<int> choice{asked};
    while (static_cast<int>(choice.size()) < kChoiceSize && !others.empty()) {
        const auto k = static_cast<std::size_t>(drawSlot(random, static_cast<int>(others.size())));
        choice.push_back(others[k]);
        others.erase(others.begin() + static_cast<std::ptrdiff_t>(k));
    }
    // A Fisher-Yates shuffle of the whole choice, so the asked item is not always in the first
    // slot.
    for (int k = static_cast<int>(choice.size()) - 1; k > 0; --k)
        std::swap(choice[static_cast<std::size_t>(k)],
                  choice[static_cast<std::size_t>(drawSlot(random, k + 1))]);
    return choice;
}

QPoint choiceSlotPosition(int slot)
{
    constexpr int kPerRow = 3;
    constexpr int kRowStep = kButtonHeight + 4;
    return {4 + kButtonWidth * (slot % kPerRow), 481 + kRowStep * (slot / kPerRow)};
}

QPoint lastAnswerPosition()
{
    // With 19-pixel buttons this is (469, 492), halfway between the tops of the two choice rows.
    return {4 + kButtonWidth * 3, 481 + (kButtonHeight + 4) / 2}; // beside both rows
}

std::vector<QPoint> provinceFocusPoints(const GameMap &map)
{
    std::vector<QPoint> points;
    for (const MapItem &item : map.items)
        points.push_back(item.labelPoint);
    return points;
}

int buttonForSlot(const GameState &state, int slot)
{
    // Capital mode orders the buttons by capital name through buttonProvince; otherwise slot and
    // province are the same.
    return state.optPlayCapitals ? state.buttonProvince.at(slot) : slot;
}

AnswerOutcome answerOnMap(GameState &state, int clicked)
{
    AnswerOutcome out;
    const GameMode *mode = gameMode(state.gameType);
    // Answers from Pick Names or Practice return an uncounted outcome and leave the state
    // unchanged.
    if (!answeredOnMap(state.gameType) || mode->practice)
        return out;
    out.counted = true;
    const int target = state.targetIndex;
    out.asked = target;

    if (!mode->askedUntilFound) {
        judgeTurn(state, clicked, out);
    } else {
        if (clicked == target) {
            markRight(state, clicked, out);
            // Take the front off the unsolved list; the end marker moves in from behind.
            const int last = state.provincesLeft;
            // Example with items 0-2, order [2,0,1,3] and provincesLeft 2: a right click on 2
            // gives [0,1,3,3] and provincesLeft 1.
            for (int k = 0; k <= last; ++k)
                state.turnOrder[k] = state.turnOrder[k + 1];
            --state.provincesLeft;
            state.provinceState[target] = true;
            ++state.rightCount;
        } else {
            // The missed province goes to the back; the last unsolved one is asked next.
            std::swap(state.turnOrder[0], state.turnOrder[state.provincesLeft]);
        }
        // The game ends when the right answer removed the last unsolved entry, leaving
        // provincesLeft at -1.
        out.gameOver = state.provincesLeft < 0;
    }
    // Find All never advances turnPos, so the front of the list is asked next, and the end marker
    // once all are found.
    state.targetIndex = state.turnOrder[state.turnPos];
    return out;
}

AnswerOutcome answerInPractice(GameState &state, PracticeSession &session, int clicked, int64_t now)
{
    AnswerOutcome out;
    if (const GameMode *mode = gameMode(state.gameType); mode == nullptr || !mode->practice)
        return out;
    const PracticeTurn turn = answerPractice(session, clicked, now);
    // An answer the session does not count leaves the board untouched.
    if (!turn.counted)
        return out;
    out.counted = true;
    out.asked = turn.asked;
    if (turn.right) {
        markRight(state, turn.asked, out);
        state.provinceState[turn.asked] = true;
        ++state.rightCount;
    } else {
        markWrong(turn.asked, out);
        state.provinceState[turn.asked] = false;
        out.revealed = turn.asked;
    }
    ++state.turnPos;
    out.gameOver = turn.over;
    const int next = askedItem(session);
    // When the session asks nothing more, the target is set past the last turn, as at the end of
    // the other games.
    state.targetIndex = static_cast<int16_t>(next < 0 ? pastLastTurn(state) : next);
    return out;
}

AnswerOutcome answerByName(GameState &state, int clicked)
{
    AnswerOutcome out;
    if (!answeredByName(state.gameType))
        return out;
    out.counted = true;
    const int target = state.targetIndex;
    out.asked = target;
    judgeTurn(state, clicked, out);
    if (!out.right)
        out.shadedShape = target; // the missed province stops flashing in its own colour
    state.targetIndex = state.turnOrder[state.turnPos];
    return out;
}

HoverOutcome hoverOver(GameState &state, int index)
{
    HoverOutcome out;
    if (!answeredOnMap(state.gameType))
        return out;
    if (index == state.hoverIndex)
        return out;
    // A solved province showing its raised shape is never highlighted.
    if (state.optLeaveShapes && state.provinceState[index])
        return out;
    if (state.hoverIndex != kNoHover) {
        out.restored = state.hoverIndex;
        // A solved province keeps its picture when the pointer leaves; an unsolved one has its
        // picture cleared.
        out.clearRestoredPicture = !state.provinceState[state.hoverIndex];
    }
    state.hoverIndex = static_cast<int16_t>(index);
    out.highlighted = index;
    return out;
}

FlashStep flashTick(int16_t &flashPhase, int targetIndex, int count)
{
    FlashStep step;
    if (flashPhase == 1) {
        // A target at or past count, as after the last turn, flashes nothing, but the phase still
        // alternates.
        if (targetIndex < count)
            step = {targetIndex, false};
        flashPhase = 2;
    } else if (flashPhase == 2) {
        if (targetIndex < count)
            step = {targetIndex, true};
        flashPhase = 1;
    }
    return step;
}

void changeBrightness(GameState &state, double factor)
{
    // Example: brightness 1.0 with kDarkerStep gives 0.95 before the bounds are applied; the shade
    // colours are then computed again from it.
    state.brightness = clampBrightness(state.brightness * factor);
    computeShadeColors(state);
}
