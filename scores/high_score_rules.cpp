/*
 * Rule functions for the high-score window that work only on the shared GameState: choosing list
 * titles, stepping through the rotation of lists, and computing the fade and blink counters.
 * fadeTick runs in two phases, chosen by fadeOut: -1 fades out, then on the tick after
 * kFadeLastStep it switches to 0 and asks for the next list, which is then faded in. blinkTick
 * toggles blinkPhase only for the list that holds the marked new row.
 */
#include "scores/high_score_rules.h"

#include <QCoreApplication>

#include "platform/numeric.h"

namespace
{
int rounded(double v)
{
    // Halves round to even: 6.5 * 1 gives 6, and 6.5 * 3 = 19.5 gives 20.
    return static_cast<int>(roundHalfEven(v));
}

void setFade(GameState &state, ColorRef c)
{
    state.fadeRed = redOf(c);
    state.fadeGreen = greenOf(c);
    state.fadeBlue = blueOf(c);
}
} // namespace

QString listTitle(int16_t list, const GameMap *map)
{
    switch (list) {
    case kFindAll:
        return wordOr(map, MapWord::FindAllHighScores,
                      QCoreApplication::translate("HighScores", "Find All Provinces High Scores"));
    case kPickNames:
        return wordOr(map, MapWord::PickNamesHighScores,
                      QCoreApplication::translate("HighScores", "Pick Names High Scores"));
    default:
        return wordOr(map, MapWord::PickItemsHighScores,
                      QCoreApplication::translate("HighScores", "Pick Provinces High Scores"));
    }
}

int16_t nextList(int16_t list)
{
    int16_t next = static_cast<int16_t>(list + 1);
    // The rotation is 1, 2, 3, 1: for example, 3 gives 4, which wraps to 1.
    if (next == 4)
        next = 1;
    return next;
}

ColorRef fadeOutColor(int step)
{
    // Step 10 gives (255 - 180, 255 - 170, 255 - 65) = (75, 85, 190).
    return packColor(255 - rounded(18.0 * step), 255 - rounded(17.0 * step),
                     255 - rounded(6.5 * step));
}

ColorRef fadeInColor(int step)
{
    return packColor(rounded(18.0 * step) + redOf(kBoardBlue),
                     rounded(17.0 * step) + greenOf(kBoardBlue),
                     rounded(6.5 * step) + blueOf(kBoardBlue));
}

void startListChange(GameState &state)
{
    state.fadeOut = -1;
    state.fadeStep = 1;
}

FadeAction fadeTick(GameState &state, int16_t &shownList)
{
    // startListChange leaves fadeStep at 1, so the fade-out shows steps 2 to 10. The fade-in
    // restarts from 0 and shows steps 1 to 10.
    ++state.fadeStep;
    if (state.fadeOut == -1) {
        if (state.fadeStep == kFadeLastStep + 1) {
            state.fadeOut = 0;
            state.fadeStep = 0;
            // From the first change on, lists are only viewed, so showScoreList asks for no name.
            // blinkPhase -1 means the next blink hides the row.
            state.highScoresViewOnly = 1;
            state.blinkPhase = -1;
            shownList = nextList(shownList);
            return FadeAction::ChangeList;
        }
        setFade(state, fadeOutColor(state.fadeStep));
        return FadeAction::ApplyColor;
    }
    // EndFade leaves fadeOut at 0; the next startListChange sets it back to -1.
    if (state.fadeStep == kFadeLastStep + 1)
        return FadeAction::EndFade;
    setFade(state, fadeInColor(state.fadeStep));
    return FadeAction::ApplyColor;
}

BlinkAction blinkTick(GameState &state, int16_t shownList)
{
    // Blinks only when a row is marked new and the list shown is the one just played.
    if (state.newEntryRow == kNoNewRow || shownList != state.gameType)
        return BlinkAction::Nothing;
    if (state.blinkPhase == -1) {
        state.blinkPhase = 0;
        return BlinkAction::HideRow;
    }
    state.blinkPhase = -1;
    return BlinkAction::ShowRow;
}
