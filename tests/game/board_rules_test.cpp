/*
 * Checks the board's game rules without a window, on a GameState built from Canada's thirteen
 * provinces whose turnOrder carries a fourteenth sentinel entry, 13, after the last province.
 * Covered here are shuffling, resetting, button layout, name choices, answers in the three games,
 * hover, flashing and brightness. gameWithOrder fixes a known order so answer tests can predict
 * each next target. CountingRandom makes the number of draws visible and FixedRandom makes them
 * repeatable. The rule functions change the state and return outcome structs, which the tests
 * check field by field.
 */
#include "game/board_rules.h"
#include "platform/random_source.h"
#include "support/test_maps.h"

#include <QRect>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace
{
// Counts the draws it hands on, so a test can tell how many swaps were drawn.
class CountingRandom final : public RandomSource
{
public:
    // Holds the inner source by reference, so the inner source must outlive this wrapper.
    explicit CountingRandom(RandomSource &inner) : m_inner(inner) {}
    double uniform() override
    {
        // The count is taken before forwarding, so every draw the shuffle asks for is counted,
        // including rejected ones.
        ++draws;
        return m_inner.uniform();
    }
    int draws = 0;

private:
    RandomSource &m_inner;
};

int inversions(const GameState &s)
{
    // Counts out-of-order pairs among the 13 province slots only, leaving out the sentinel. The
    // parity is the permutation's sign: {1, 0, 2, ...} has one inversion, so it is odd.
    int count = 0;
    for (int i = 0; i < canadaItems(); ++i)
        for (int j = i + 1; j < canadaItems(); ++j)
            count += s.turnOrder[i] > s.turnOrder[j];
    return count;
}

// A game in progress with a known order: 4, 7, 0, 1, ... (the identity with 4 and 7 in front).
GameState gameWithOrder(GameType type)
{
    GameState s = canadaState();
    fillCatalogue(s);
    s.gameType = type;
    // 14 entries, 13 provinces plus the sentinel. targetIndex matches slot 0, and provincesLeft 12
    // is the index of the last unsolved slot.
    s.turnOrder = {4, 7, 0, 1, 2, 3, 5, 6, 8, 9, 10, 11, 12, 13};
    s.turnPos = 0;
    s.targetIndex = 4;
    s.provincesLeft = 12;
    return s;
}
} // namespace

TEST(Shuffle, EachSwapTakesTwoDifferentSlotsDrawnAsAPair)
{
    // Pairs alternate (0, 0), which is drawn again whole, and (0, 1): thirteen swaps of slots 0
    // and 1 need 52 draws and leave the two exchanged.
    FixedRandom fixed({0.0, 0.0, 0.0, 0.08});
    CountingRandom random(fixed);
    GameState s = canadaState();
    shuffleTurnOrder(s, random);
    EXPECT_EQ(random.draws, 52);
    const std::vector<int16_t> expected{1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    // Thirteen exchanges of the same two slots is an odd number, so they end up swapped while the
    // sentinel stays last.
    EXPECT_EQ(s.turnOrder, expected);
}

TEST(Shuffle, AlwaysAnOddPermutationOfTheThirteenWithTheSentinelLeft)
{
    SystemRandom random;
    for (int run = 0; run < 300; ++run) {
        GameState s = canadaState();
        s.gameType = kPickProvinces;
        resetGameState(s, random);
        std::vector<int16_t> sorted = s.turnOrder;
        // Only the first 13 are sorted, so the loop up to 13 inclusive checks that each province
        // appears once and that slot 13 still holds the sentinel.
        std::sort(sorted.begin(), sorted.begin() + canadaItems());
        for (int i = 0; i < (canadaItems() + 1); ++i)
            ASSERT_EQ(sorted[i], i) << "run " << run;
        // Thirteen swaps of two different slots each flip the parity, so an odd result holds in
        // every run; a slot swapped with itself would break it.
        ASSERT_EQ(inversions(s) % 2, 1) << "run " << run;
    }
}

TEST(Reset, ClearsTheGameAndAsksTheFirstOfTheOrder)
{
    SystemRandom random;
    for (GameType type : {kPickProvinces, kFindAll, kPickNames}) {
        GameState s = canadaState();
        s.gameType = type;
        // Every field is set to a value that reset must change, so each expectation below proves
        // reset wrote it.
        s.gameAborted = true;
        s.rightCount = 9;
        s.turnPos = 13;
        s.provincesLeft = 5;
        s.hoverIndex = 3;
        std::fill(s.provinceState.begin(), s.provinceState.end(), true);
        s.turnOrder = {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 13};
        resetGameState(s, random);
        EXPECT_FALSE(s.gameAborted);
        EXPECT_EQ(s.rightCount, 0);
        EXPECT_EQ(s.turnPos, 0);
        EXPECT_EQ(s.hoverIndex, kNoHover);
        EXPECT_EQ(s.targetIndex, s.turnOrder[0]);
        EXPECT_EQ(s.turnOrder[13], 13);
        // The loop includes index 13, so the sentinel's flag must be cleared too.
        for (int i = 0; i < (canadaItems() + 1); ++i)
            EXPECT_FALSE(s.provinceState[i]) << i;
        // Only Find All opens its unsolved list.
        EXPECT_EQ(s.provincesLeft, type == kFindAll ? 12 : 5) << type;
    }
}

struct SlotCase {
    int slot;
    int left;
    int top;
};

class ButtonSlots : public ::testing::TestWithParam<SlotCase>
{
};

TEST_P(ButtonSlots, StandInThreeRowsOfFourAndOneBelow)
{
    // Columns are 155 apart and rows 19 apart, with slots 0 to 11 in three rows of four; slot 12
    // sits alone on a fourth row at x 235.
    const SlotCase c = GetParam();
    EXPECT_EQ(buttonSlotPosition(c.slot, canadaItems()), QPoint(c.left, c.top));
}

INSTANTIATE_TEST_SUITE_P(Table, ButtonSlots,
                         ::testing::Values(SlotCase{0, 4, 476}, SlotCase{1, 159, 476},
                                           SlotCase{2, 314, 476}, SlotCase{3, 469, 476},
                                           SlotCase{4, 4, 495}, SlotCase{5, 159, 495},
                                           SlotCase{6, 314, 495}, SlotCase{7, 469, 495},
                                           SlotCase{8, 4, 514}, SlotCase{9, 159, 514},
                                           SlotCase{10, 314, 514}, SlotCase{11, 469, 514},
                                           SlotCase{12, 235, 533}));

TEST(NameChoice, OnlyMapsBeyondThirteenItemsChoose)
{
    // The limit lies between 13 items, where all buttons fit, and 14, where they don't.
    EXPECT_TRUE(allNameButtonsFit(3));
    EXPECT_TRUE(allNameButtonsFit(canadaItems()));
    EXPECT_FALSE(allNameButtonsFit(14));
    EXPECT_FALSE(allNameButtonsFit(sourceMap(QStringLiteral("maps/united-states")).itemCount()));
    EXPECT_FALSE(allNameButtonsFit(sourceMap(QStringLiteral("maps/north-america")).itemCount()));
}

namespace
{
// The distance between two items' label points, squared.
int apart(const GameMap &map, int a, int b)
{
    // Squared integer distances keep the same order as real distances without taking a square
    // root.
    const QPoint d = map.items[size_t(a)].labelPoint - map.items[size_t(b)].labelPoint;
    return d.x() * d.x() + d.y() * d.y();
}
} // namespace

TEST(NameChoice, TheAskedItemAmongFiveOfItsNearestNeighboursShuffled)
{
    const GameMap map = sourceMap(QStringLiteral("maps/united-states"));
    SystemRandom random;
    const int rhodeIsland = map.indexOf(QStringLiteral("RI"));
    const int hawaii = map.indexOf(QStringLiteral("HI"));
    for (const int asked : {rhodeIsland, hawaii, map.indexOf(QStringLiteral("KS"))}) {
        // The eighth nearest neighbour's distance bounds every other choice.
        std::vector<int> byDistance;
        for (int i = 0; i < map.itemCount(); ++i)
            if (i != asked)
                byDistance.push_back(i);
        // A stable sort keeps tied items in index order. The bound comes from the
        // kChoiceNeighbours-th nearest item, so an item tied with it also passes.
        std::stable_sort(byDistance.begin(), byDistance.end(),
                         [&](int a, int b) { return apart(map, a, asked) < apart(map, b, asked); });
        const int bound = apart(map, byDistance[kChoiceNeighbours - 1], asked);

        std::vector<int> firstSlots(size_t(map.itemCount()), 0);
        std::set<int> offered;
        for (int turn = 0; turn < 60; ++turn) {
            const std::vector<int> choice = nameChoice(map, asked, random);
            // Each choice has exactly kChoiceSize entries, holds the asked item exactly once and
            // has no duplicates.
            ASSERT_EQ(choice.size(), size_t(kChoiceSize));
            EXPECT_EQ(std::count(choice.begin(), choice.end(), asked), 1);
            EXPECT_EQ(std::set<int>(choice.begin(), choice.end()).size(), choice.size());
            for (int item : choice) {
                EXPECT_LE(apart(map, item, asked), bound)
                    << map.items[size_t(item)].key.toStdString();
                offered.insert(item);
            }
            // Counts which item leads each of the 60 choices.
            ++firstSlots[size_t(choice.front())];
        }
        // Drawn afresh each time: more than one set of neighbours, the asked one in any slot.
        EXPECT_GT(offered.size(), size_t(kChoiceSize));
        // Over 60 draws the asked item must lead at least once but not every time, which shows its
        // slot is shuffled.
        EXPECT_GT(firstSlots[size_t(asked)], 0);
        EXPECT_LT(firstSlots[size_t(asked)], 60);
    }
    // Rhode Island's neighbours are New England's, never the West's.
    for (int item : nameChoice(map, rhodeIsland, random))
        EXPECT_LT(map.items[size_t(item)].labelPoint.x(),
                  map.items[size_t(rhodeIsland)].labelPoint.x() + 60);
}

TEST(NameChoice, ASmallMapOffersAllItHas)
{
    const GameMap map = sourceMap(QStringLiteral("tests/data/maps/three-isles"));
    FixedRandom random({0.3, 0.9, 0.1});
    // With only three items the choice has fewer than kChoiceSize entries and holds all of them;
    // sorting removes the shuffled order before comparing.
    std::vector<int> choice = nameChoice(map, 1, random);
    std::sort(choice.begin(), choice.end());
    EXPECT_EQ(choice, (std::vector<int>{0, 1, 2}));
}

TEST(NameChoice, ButtonsInTwoRowsOfThreeTheLastAnswerBesideWithinTheWindow)
{
    const QRect window(0, 0, 625, 549);
    const QSize size(kButtonWidth, kButtonHeight);
    // places[0] is the last answer's button and places[1] onward are the choice slots in order.
    std::vector<QRect> places{QRect(lastAnswerPosition(), size)};
    for (int slot = 0; slot < kChoiceSize; ++slot)
        places.emplace_back(choiceSlotPosition(slot), size);
    // Slots 0 and 2 share a row. QRect's bottom is top + height − 1, so slot 3 being greater than
    // slot 0's bottom means the rows share no pixel line.
    EXPECT_EQ(places[1].top(), places[3].top());
    EXPECT_GT(places[4].top(), places[1].bottom());
    for (size_t a = 0; a < places.size(); ++a) {
        EXPECT_TRUE(window.contains(places[a])) << a;
        EXPECT_GE(places[a].top(), 473) << "below the map";
        for (size_t b = a + 1; b < places.size(); ++b)
            EXPECT_FALSE(places[a].intersects(places[b])) << a << " " << b;
    }
}

TEST(ButtonSlots, FollowCapitalsInCapitalModeElseTheProvinces)
{
    GameState s = canadaState();
    fillCatalogue(s);
    // Without capitals, each slot's button is the province of the same index.
    for (int k = 0; k < canadaItems(); ++k)
        EXPECT_EQ(buttonForSlot(s, k), k);
    s.optPlayCapitals = true;
    EXPECT_EQ(buttonForSlot(s, 0), 9);  // Charlottetown
    EXPECT_EQ(buttonForSlot(s, 12), 5); // Yellowknife
}

TEST(PickProvinces, RightAnswersGiveFeedbackByTheOptions)
{
    struct Case {
        bool leaveShapes;
        bool leaveNames;
        int raised;
        int shaded;
        int marked;
    };
    // leaveShapes chooses between a raised and a shaded shape, and leaveNames chooses between a
    // Right mark and none.
    for (const Case c : {Case{true, true, 4, -1, 4}, Case{false, true, -1, 4, 4},
                         Case{true, false, 4, -1, -1}, Case{false, false, -1, 4, -1}}) {
        GameState s = gameWithOrder(kPickProvinces);
        s.optLeaveShapes = c.leaveShapes;
        s.optLeaveNames = c.leaveNames;
        const AnswerOutcome out = answerOnMap(s, 4);
        EXPECT_TRUE(out.counted);
        EXPECT_TRUE(out.right);
        EXPECT_EQ(out.raisedShape, c.raised);
        EXPECT_EQ(out.shadedShape, c.shaded);
        EXPECT_EQ(out.markedButton, c.marked);
        EXPECT_EQ(out.mark, c.marked < 0 ? ButtonMark::None : ButtonMark::Right);
        EXPECT_TRUE(s.provinceState[4]);
        EXPECT_EQ(s.rightCount, 1);
        EXPECT_EQ(s.turnPos, 1);
        // The target moves on to 7, the next entry in the order.
        EXPECT_EQ(s.targetIndex, 7);
        EXPECT_FALSE(out.gameOver);
    }
}

TEST(PickProvinces, AWrongAnswerMarksTheAskedProvinceWhateverTheOptions)
{
    for (bool leaveNames : {true, false}) {
        GameState s = gameWithOrder(kPickProvinces);
        s.optLeaveNames = leaveNames;
        // Province 9 is clicked while 4 is asked.
        const AnswerOutcome out = answerOnMap(s, 9);
        EXPECT_FALSE(out.right);
        EXPECT_EQ(out.markedButton, 4); // the asked one, not the clicked 9
        EXPECT_EQ(out.mark, ButtonMark::Wrong);
        EXPECT_EQ(out.raisedShape, -1);
        EXPECT_EQ(out.shadedShape, -1);
        EXPECT_EQ(s.rightCount, 0);
        // A wrong answer still uses up the turn.
        EXPECT_EQ(s.turnPos, 1);
        EXPECT_FALSE(s.provinceState[4]);
    }
}

TEST(PickProvinces, AProvinceSolvedBeforeIsAWrongAnswerNow)
{
    GameState s = gameWithOrder(kPickProvinces);
    answerOnMap(s, 4);
    // After the first answer the target is 7, so clicking the solved 4 counts as a wrong answer
    // for 7.
    const AnswerOutcome out = answerOnMap(s, 4);
    EXPECT_FALSE(out.right);
    EXPECT_EQ(out.markedButton, 7);
    EXPECT_EQ(s.rightCount, 1);
    EXPECT_FALSE(s.provinceState[7]);
}

TEST(PickProvinces, ThirteenClicksEndTheGameRightOrWrong)
{
    for (bool allWrong : {false, true}) {
        GameState s = gameWithOrder(kPickProvinces);
        for (int turn = 0; turn < canadaItems(); ++turn) {
            const int target = s.targetIndex;
            // (target + 1) % 13 never equals the target, so the all-wrong run never scores.
            const int click = allWrong ? (target + 1) % canadaItems() : target;
            const AnswerOutcome out = answerOnMap(s, click);
            EXPECT_EQ(out.gameOver, turn == 12) << turn;
        }
        EXPECT_EQ(s.turnPos, 13);
        // After 13 turns the target reads the sentinel 13, which has no name.
        EXPECT_EQ(s.targetIndex, canadaItems());
        EXPECT_EQ(itemName(canadaMap(), s.targetIndex, s.optPlayCapitals), QString());
        EXPECT_EQ(s.rightCount, allWrong ? 0 : 13);
    }
}

TEST(FindAll, AMissGoesToTheBackAndTheLastUnsolvedIsAskedNext)
{
    GameState s = gameWithOrder(kFindAll);
    // Province 0 is clicked while 4 is asked. The miss swaps the front with slot provincesLeft
    // (12), which holds 12, so 12 is asked next and 4 waits at the back.
    const AnswerOutcome out = answerOnMap(s, 0);
    EXPECT_TRUE(out.counted);
    EXPECT_FALSE(out.right);
    EXPECT_EQ(out.markedButton, -1); // no mark, no picture in this game
    EXPECT_EQ(out.raisedShape, -1);
    EXPECT_EQ(out.shadedShape, -1);
    EXPECT_EQ(s.turnOrder[0], 12);
    EXPECT_EQ(s.turnOrder[12], 4);
    EXPECT_EQ(s.targetIndex, 12);
    EXPECT_EQ(s.provincesLeft, 12);
    // In Find All turnPos stays at 0 and the front slot always holds the target.
    EXPECT_EQ(s.turnPos, 0);
    EXPECT_FALSE(out.gameOver);
}

TEST(FindAll, ARightAnswerTakesTheFrontOffAndTheSentinelMovesIn)
{
    GameState s = gameWithOrder(kFindAll);
    // A right answer shifts the order left by one, the sentinel fills slot 12 and provincesLeft
    // drops from 12 to 11.
    const AnswerOutcome out = answerOnMap(s, 4);
    EXPECT_TRUE(out.right);
    EXPECT_EQ(out.raisedShape, 4);
    EXPECT_EQ(out.markedButton, 4);
    EXPECT_EQ(s.provincesLeft, 11);
    EXPECT_EQ(s.targetIndex, 7);
    const std::vector<int16_t> expected{7, 0, 1, 2, 3, 5, 6, 8, 9, 10, 11, 12, 13, 13};
    EXPECT_EQ(s.turnOrder, expected);
}

TEST(FindAll, MissesAndSolvedClicksUntilAllThirteenAreFound)
{
    GameState s = gameWithOrder(kFindAll);
    int clicks = 0;
    while (s.provincesLeft > 0) {
        // Stops the loop if the rules never finish the game.
        ASSERT_LT(++clicks, 100);
        // Every third click misses; a solved province counts as a miss like any other.
        const int target = s.targetIndex;
        // (target + 5) % 13 never equals the target, and any province other than the target counts
        // as a miss, solved or not.
        const int click = clicks % 3 == 0 ? (target + 5) % 13 : target;
        EXPECT_FALSE(answerOnMap(s, click).gameOver);
    }
    // provincesLeft 0 means one unsolved province remains in slot 0, so 12 have been found.
    EXPECT_EQ(s.rightCount, 12);

    // One left: a miss swaps slot 0 with itself and asks the same province again.
    const int last = s.targetIndex;
    const AnswerOutcome miss = answerOnMap(s, (last + 1) % 13);
    EXPECT_FALSE(miss.gameOver);
    EXPECT_EQ(s.targetIndex, last);
    EXPECT_EQ(s.provincesLeft, 0);

    EXPECT_TRUE(answerOnMap(s, last).gameOver);
    EXPECT_EQ(s.rightCount, 13);
    // The last right answer takes provincesLeft to −1 and sets the target to the sentinel.
    EXPECT_EQ(s.provincesLeft, -1);
    EXPECT_EQ(s.turnPos, 0);
    EXPECT_EQ(s.targetIndex, canadaItems());
    for (int i = 0; i < canadaItems(); ++i)
        EXPECT_TRUE(s.provinceState[i]) << i;
}

TEST(PickNames, RightAndWrongNames)
{
    GameState s = gameWithOrder(kPickNames);
    s.optLeaveShapes = true;
    AnswerOutcome out = answerByName(s, 4);
    EXPECT_TRUE(out.right);
    EXPECT_EQ(out.raisedShape, 4);
    EXPECT_EQ(out.markedButton, 4);
    EXPECT_EQ(out.mark, ButtonMark::Right);
    EXPECT_EQ(s.targetIndex, 7);

    // A wrong name (here the province solved just before) marks the flashing one and shades it.
    out = answerByName(s, 4);
    EXPECT_FALSE(out.right);
    EXPECT_EQ(out.markedButton, 7);
    EXPECT_EQ(out.mark, ButtonMark::Wrong);
    EXPECT_EQ(out.shadedShape, 7);
    EXPECT_EQ(out.raisedShape, -1);
    EXPECT_EQ(s.rightCount, 1);
    EXPECT_EQ(s.turnPos, 2);

    // Eleven more answers take turnPos from 2 to 13, and the game ends on the last one whether
    // they are right or not.
    for (int turn = 2; turn < 13; ++turn)
        out = answerByName(s, 0);
    EXPECT_TRUE(out.gameOver);
    EXPECT_EQ(s.targetIndex, canadaItems());
}

TEST(Answers, EachGameIgnoresTheOtherGamesAnswers)
{
    GameState names = gameWithOrder(kPickNames);
    // Pick Names ignores both map clicks and hovering, and hoverIndex stays kNoHover.
    EXPECT_FALSE(answerOnMap(names, 4).counted);
    EXPECT_EQ(hoverOver(names, 4).highlighted, -1);
    EXPECT_EQ(names.hoverIndex, kNoHover);
    // The other games, and no game at all, ignore name answers and leave the turn and score
    // unchanged.
    for (GameType type : {kNoGame, kPickProvinces, kFindAll}) {
        GameState s = gameWithOrder(type);
        EXPECT_FALSE(answerByName(s, 4).counted);
        EXPECT_EQ(s.turnPos, 0);
        EXPECT_EQ(s.rightCount, 0);
    }
    GameState none = gameWithOrder(kNoGame);
    EXPECT_FALSE(answerOnMap(none, 4).counted);
    EXPECT_EQ(none.turnPos, 0);
}

TEST(Hover, HighlightMovesAndSkipsRaisedShapes)
{
    GameState s = gameWithOrder(kPickProvinces);
    s.optLeaveShapes = true;

    HoverOutcome h = hoverOver(s, 2); // the first move highlights at once
    EXPECT_EQ(h.highlighted, 2);
    EXPECT_EQ(h.restored, -1);

    h = hoverOver(s, 2); // the same shape again: nothing
    EXPECT_EQ(h.highlighted, -1);
    EXPECT_EQ(h.restored, -1);

    // Moving to 5 restores 2 and clears its picture, because 2 is not solved.
    h = hoverOver(s, 5);
    EXPECT_EQ(h.restored, 2);
    EXPECT_TRUE(h.clearRestoredPicture);
    EXPECT_EQ(h.highlighted, 5);

    // A solved province showing its raised shape: nothing, and the highlight stays on 5.
    s.provinceState[8] = true;
    h = hoverOver(s, 8);
    EXPECT_EQ(h.highlighted, -1);
    EXPECT_EQ(h.restored, -1);
    EXPECT_EQ(s.hoverIndex, 5);

    // Leaving a solved province keeps its raised picture.
    s.provinceState[5] = true;
    h = hoverOver(s, 1);
    EXPECT_EQ(h.restored, 5);
    EXPECT_FALSE(h.clearRestoredPicture);

    // Without raised shapes a solved province highlights like any other.
    s.optLeaveShapes = false;
    h = hoverOver(s, 8);
    EXPECT_EQ(h.highlighted, 8);
    EXPECT_EQ(s.hoverIndex, 8);
}

TEST(Flash, AlternatesAndStaysHarmlessPastTheLastTurn)
{
    int16_t phase = 1;
    // Each tick toggles the phase: phase 1 draws the shape in colour and phase 2 draws it white.
    FlashStep step = flashTick(phase, 6, canadaItems());
    EXPECT_EQ(step.shape, 6);
    EXPECT_FALSE(step.white);
    EXPECT_EQ(phase, 2);
    step = flashTick(phase, 6, canadaItems());
    EXPECT_EQ(step.shape, 6);
    EXPECT_TRUE(step.white);
    EXPECT_EQ(phase, 1);

    // With the target at the sentinel nothing is drawn, but the phase still toggles.
    step = flashTick(phase, canadaItems(), canadaItems());
    EXPECT_EQ(step.shape, -1);
    EXPECT_EQ(phase, 2);

    int16_t before = 0;
    // Phase 0 means no flashing: nothing is drawn and the phase does not move.
    step = flashTick(before, 6, canadaItems());
    EXPECT_EQ(step.shape, -1);
    EXPECT_EQ(before, 0);
}

TEST(Brightness, StepsMultiplyWithinTheBoundsAndRecolour)
{
    GameState s = canadaState();
    // Ten darker steps give 0.95^10 ≈ 0.5987. That turns 150, 125, 120 into 89.8, 74.8, 71.9,
    // which round to 90, 75, 72; truncating would give 89, 74, 71.
    s.baseColors[0] = packColor(150, 125, 120);
    s.brightness = 1.0;
    for (int i = 0; i < 10; ++i)
        changeBrightness(s, kDarkerStep);
    EXPECT_NEAR(s.brightness, std::pow(0.95, 10), 1e-12);
    EXPECT_EQ(s.shadeColors[0], packColor(90, 75, 72));

    changeBrightness(s, kLighterStep);
    // A lighter step multiplies by 1.05 rather than undoing a 0.95 step.
    EXPECT_NEAR(s.brightness, std::pow(0.95, 10) * 1.05, 1e-12);

    // 200 steps go past either bound, the brightness settles exactly on the bound, and every
    // channel saturates at 255.
    for (int i = 0; i < 200; ++i)
        changeBrightness(s, kLighterStep);
    EXPECT_EQ(s.brightness, kMaxBrightness);
    EXPECT_EQ(s.shadeColors[0], packColor(255, 255, 255));
    for (int i = 0; i < 200; ++i)
        changeBrightness(s, kDarkerStep);
    EXPECT_EQ(s.brightness, kMinBrightness);
}
