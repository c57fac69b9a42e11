/*
 * Checks the high-score window's rules without any widget: the titles and turn order of the three
 * lists, the ten-step fade colours between white and board blue, the actions a change of list
 * takes tick by tick, and when a new row blinks. Each rule runs on a GameState built from the
 * Canada map, whose fade and blink fields the tests set and read back directly.
 */
#include "game/game_state.h"
#include "scores/high_score_rules.h"
#include "support/test_maps.h"

#include <gtest/gtest.h>
#include <vector>

TEST(HighScoreRules, ListTitlesAndRotation)
{
    EXPECT_EQ(listTitle(1), QStringLiteral("Pick Provinces High Scores"));
    EXPECT_EQ(listTitle(2), QStringLiteral("Find All Provinces High Scores"));
    EXPECT_EQ(listTitle(3), QStringLiteral("Pick Names High Scores"));
    // Numbers outside 1 to 3 fall back to the Pick Provinces title.
    EXPECT_EQ(listTitle(0), QStringLiteral("Pick Provinces High Scores"));
    EXPECT_EQ(listTitle(7), QStringLiteral("Pick Provinces High Scores"));
    // Pick Provinces, Find All, Pick Names, then Pick Provinces again.
    EXPECT_EQ(nextList(1), 2);
    EXPECT_EQ(nextList(2), 3);
    EXPECT_EQ(nextList(3), 1);
}

TEST(HighScoreRules, FadeColoursAtTellingSteps)
{
    // Each step moves a tenth of the way between white and board blue. Red changes by 18 a step
    // and green by 17, so step 1 fades out to 237, 238 and fades in to 93, 102. Blue moves 6.5 a
    // step, and the commented cases show its halves rounded to the even number.
    const struct {
        int step;
        int outRed, outGreen, outBlue;
        int inRed, inGreen, inBlue;
    } cases[] = {
        {1, 237, 238, 249, 93, 102, 196},                                     // 6.5 rounds to 6
        {2, 219, 221, 242, 111, 119, 203}, {3, 201, 204, 235, 129, 136, 210}, // 19.5 rounds to 20
        {5, 165, 170, 223, 165, 170, 222},                                    // 32.5 rounds to 32
        {10, 75, 85, 190, 255, 255, 255}, // boardBlue, then white
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.step);
        const ColorRef out = fadeOutColor(c.step);
        EXPECT_EQ(redOf(out), c.outRed);
        EXPECT_EQ(greenOf(out), c.outGreen);
        EXPECT_EQ(blueOf(out), c.outBlue);
        const ColorRef in = fadeInColor(c.step);
        EXPECT_EQ(redOf(in), c.inRed);
        EXPECT_EQ(greenOf(in), c.inGreen);
        EXPECT_EQ(blueOf(in), c.inBlue);
    }
    EXPECT_EQ(fadeOutColor(10), kBoardBlue);
    EXPECT_EQ(fadeInColor(10), kWhite);
}

TEST(HighScoreRules, AChangeOfListFadesOutTenTicksChangesAndFadesInEleven)
{
    GameState s = canadaState();
    // Entry mode and a blink phase of 0 are set so the test can see the change of list reset both.
    s.highScoresViewOnly = 0;
    s.blinkPhase = 0;
    int16_t shown = kPickNames;
    startListChange(s);
    std::vector<FadeAction> actions;
    std::vector<ColorRef> colours;
    // 21 ticks cover the whole change: nine colours out, one change, ten colours in and one end,
    // which keeps 19 colours.
    for (int tick = 0; tick < 21; ++tick) {
        actions.push_back(fadeTick(s, shown));
        if (actions.back() == FadeAction::ApplyColor)
            colours.push_back(packColor(s.fadeRed, s.fadeGreen, s.fadeBlue));
    }
    // Out: steps 2 to 10; the 10th tick changes the list; in: steps 1 to 10; the 21st ends it.
    for (int tick = 0; tick < 9; ++tick)
        EXPECT_EQ(actions[tick], FadeAction::ApplyColor) << tick;
    EXPECT_EQ(actions[9], FadeAction::ChangeList);
    for (int tick = 10; tick < 20; ++tick)
        EXPECT_EQ(actions[tick], FadeAction::ApplyColor) << tick;
    EXPECT_EQ(actions[20], FadeAction::EndFade);
    ASSERT_EQ(colours.size(), 19u);
    EXPECT_EQ(colours.front(), fadeOutColor(2));
    // colours[8] is the last fade-out step, and colours[9] is the first fade-in step.
    EXPECT_EQ(colours[8], kBoardBlue);
    EXPECT_EQ(colours[9], packColor(93, 102, 196));
    EXPECT_EQ(colours.back(), kWhite);
    // The change of list turns to viewing and restarts the blinking with a hide.
    EXPECT_EQ(shown, kPickProvinces);
    EXPECT_EQ(s.highScoresViewOnly, 1);
    EXPECT_EQ(s.blinkPhase, -1);
    EXPECT_EQ(s.fadeOut, 0);
}

TEST(HighScoreRules, BlinkOnlyOnTheGamesListWithANewRow)
{
    GameState s = canadaState();
    s.gameType = kFindAll;
    s.newEntryRow = 4;
    s.blinkPhase = -1;
    // A tick at phase -1 hides the row, and the next tick shows it, so the row alternates. The
    // third tick leaves the phase at 0.
    EXPECT_EQ(blinkTick(s, kFindAll), BlinkAction::HideRow);
    EXPECT_EQ(blinkTick(s, kFindAll), BlinkAction::ShowRow);
    EXPECT_EQ(blinkTick(s, kFindAll), BlinkAction::HideRow);
    EXPECT_EQ(blinkTick(s, kPickNames), BlinkAction::Nothing);
    EXPECT_EQ(s.blinkPhase, 0); // untouched while another list is shown
    // Row 18 means there is no new row, so nothing blinks even on the game's own list.
    s.newEntryRow = 18;
    EXPECT_EQ(blinkTick(s, kFindAll), BlinkAction::Nothing);
}
