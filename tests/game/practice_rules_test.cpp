// The Practice game's scheduling rule on plain data: what the estimate makes of a history, which
// items a session sets out to settle, when a missed item comes back, and when a session ends.
#include "game/board_rules.h"
#include "game/practice_report.h"
#include "game/practice_rules.h"
#include "platform/language.h"
#include "support/test_maps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <set>

namespace
{
// Builds a right answer to `item` at time `when`. Times are in milliseconds, as the recall tests
// below show: 601'000 is 600 s after a sighting at 1'000.
PastAnswer right(int item, int64_t when)
{
    return {item, true, when};
}
// Builds a missed answer to `item` at `when`, in milliseconds.
PastAnswer miss(int item, int64_t when)
{
    return {item, false, when};
}

} // namespace

// What the estimate makes of a history, item 0 unless said.
struct EstimateCase {
    const char *what;
    std::vector<PastAnswer> history;
    double halfLife; // seconds, at the default pace
    // Expected pace, 0.0 for the default pace; compared within 1e-3.
    double pace;
};

class Estimate : public ::testing::TestWithParam<EstimateCase>
{
};

// The model is sized to the count passed in, 13, whatever the history holds, so an empty history
// still gives 13 unseen items.
TEST_P(Estimate, HalfLifeAndPaceFromTheAnswersAndTheirTimes)
{
    const EstimateCase &c = GetParam();
    const MemoryModel m = memoryModel(c.history, 13);
    ASSERT_EQ(m.items.size(), 13u);
    EXPECT_NEAR(m.items[0].halfLife, c.halfLife, 0.05);
    EXPECT_NEAR(m.pace, c.pace, 1e-3);
}

// Tests are named by index because the `what` texts contain spaces, which GoogleTest does not
// allow in parameter names.
INSTANTIATE_TEST_SUITE_P(
    Histories, Estimate,
    ::testing::Values(
        EstimateCase{"never asked", {}, 0.0, 0.0},
        EstimateCase{"right at the first ask: known already", {right(0, 0)}, 600.0, 0.0},
        EstimateCase{"missed at the first ask: seen once, in the reveal", {miss(0, 0)}, 60.0, 0.0},
        // recalled at p = 1/2: h grows by 1 + 6 * 1/2; the pace by 0.05 * d ln p / d pace, 3/8.
        EstimateCase{"a hard recall teaches much", {miss(0, 0), right(0, 60'000)}, 240.0, 0.01875},
        // p = 1 / sqrt(1 + 3 / 60) = 97.6 %: h grows by 1 + 6 * 2.4 %.
        EstimateCase{"a repeat of what was just seen teaches little",
                     {miss(0, 0), right(0, 1'000)},
                     68.68,
                     0.00119},
        // 600 s, then 2,400 s after a recall at 1/2; a miss keeps 60 * cbrt(2400 / 60).
        EstimateCase{"a miss cuts it back near the start, keeping a little",
                     {right(0, 0), right(0, 600'000), miss(0, 700'000)},
                     205.2,
                     // expected 94.4 % at 700 s: the miss takes 0.05 * 0.918 off the pace
                     -0.0271},
        EstimateCase{"answers replayed in time order, whatever the order given",
                     {right(0, 60'000), miss(0, 0)},
                     240.0,
                     0.01875},
        EstimateCase{"answers about no item are left out", {right(-1, 1), right(13, 2)}, 0.0, 0.0}),
    [](const auto &info) { return std::to_string(info.index); });

// A right first answer at 1'000 gives a 600 s half-life. Per the curve in the comments above, p =
// 1 / sqrt(1 + 3t / h): at t = h that is 1/sqrt(4) = 0.5, and at t = 5h, 3,000 s later, it is
// 1/sqrt(16) = 0.25.
TEST(Estimate, RecallIsAHalfAfterOneHalfLifeAQuarterAfterFiveAtThePlayersPace)
{
    MemoryModel m = memoryModel({right(2, 1'000)}, 5);
    EXPECT_DOUBLE_EQ(recallChance(m, 2, 1'000), 1.0);
    EXPECT_NEAR(recallChance(m, 2, 601'000), 0.5, 1e-9);
    EXPECT_NEAR(recallChance(m, 2, 3'001'000), 0.25, 1e-9) << "forgetting slows";
    EXPECT_EQ(recallChance(m, 0, 1'000), 0.0) << "never seen";
    EXPECT_EQ(recallChance(m, 7, 1'000), 0.0) << "no such item";
    EXPECT_EQ(recallChance(m, 2, 0), 1.0) << "a time before the last sighting counts as then";

    // A pace of ln 2 scales every half-life by e^ln2 = 2, so 600 s becomes 1,200 s, and recall
    // reaches a half 1,200 s after the sighting.
    m.pace = std::log(2.0); // this player keeps things twice as long
    EXPECT_DOUBLE_EQ(halfLifeSeconds(m, 2), 1200.0);
    EXPECT_NEAR(recallChance(m, 2, 1'201'000), 0.5, 1e-9);
}

// Two misses five seconds apart: the second is a surprise against a high expected recall, so the
// pace should move only slightly below zero.
TEST(Estimate, ThePaceFollowsThePlayersForgettingWithinLimits)
{
    // One surprise moves it a little.
    const double once = memoryModel({miss(0, 0), miss(0, 5'000)}, 1).pace;
    EXPECT_LT(once, 0.0);
    EXPECT_GT(once, -0.1);
    // Forgetful: every name missed five seconds after its reveal, where 89 % was expected.
    std::vector<PastAnswer> forgetful;
    // Each item has its own 10 s slot: a reveal at k * 10 s and a miss 5 s later, so no two items'
    // answers interleave.
    for (int item = 0; item < 13; ++item) {
        forgetful.push_back(miss(item, item * 10'000));
        forgetful.push_back(miss(item, item * 10'000 + 5'000));
    }
    EXPECT_LT(memoryModel(forgetful, 13).pace, -0.3);
    // Retentive: every name shown once and still known an hour, a day and a week later, each
    // time where under a third was expected; the pace stops at eight times.
    std::vector<PastAnswer> history;
    // Fifty items, each revealed at its own start and then answered right one hour, one day and
    // one week after that start.
    for (int item = 0; item < 50; ++item) {
        history.push_back(miss(item, item * 10'000));
        for (int64_t later : {3'600'000LL, 86'400'000LL, 604'800'000LL})
            history.push_back(right(item, later + item * 10'000));
    }
    const MemoryModel m = memoryModel(history, 50);
    // The pace is expected to stop exactly at ln 8, half-lives eight times the default, however
    // many surprises push it further.
    EXPECT_NEAR(m.pace, std::log(8.0), 1e-9);
    // Even with repeated growth from late right answers, the last item's half-life must stay a
    // finite number.
    EXPECT_TRUE(std::isfinite(m.items[49].halfLife));
}

namespace
{
// Items of a model made by hand: seen ones with a half-life (seconds) and a last sighting
// (seconds).
struct Seen {
    int item;
    double halfLife;
    double lastSeen;
};
// Builds a model by hand, converting the given seconds to milliseconds for `lastSeen`; items not
// listed keep their default, unseen state.
MemoryModel modelOf(int count, const std::vector<Seen> &seen)
{
    MemoryModel m;
    m.items.resize(static_cast<size_t>(count));
    for (const Seen &s : seen) {
        ItemMemory &item = m.items[static_cast<size_t>(s.item)];
        item.seen = true;
        item.halfLife = s.halfLife;
        item.lastSeen = static_cast<int64_t>(s.lastSeen * 1000);
    }
    return m;
}
} // namespace

struct ChoiceCase {
    const char *what;
    MemoryModel memory;
    // Given in seconds and converted to milliseconds by the test.
    double now; // seconds
    std::vector<int> items;
};

class SessionChoice : public ::testing::TestWithParam<ChoiceCase>
{
};

TEST_P(SessionChoice, MostAtRiskFirstThenTheNew)
{
    const ChoiceCase &c = GetParam();
    EXPECT_EQ(sessionItems(c.memory, static_cast<int64_t>(c.now * 1000)), c.items);
}

INSTANTIATE_TEST_SUITE_P(
    Models, SessionChoice,
    ::testing::Values(
        ChoiceCase{"nothing asked: every item, in order", modelOf(5, {}), 0, {0, 1, 2, 3, 4}},
        ChoiceCase{"any number of items", modelOf(50, {}), 0,
                   [] {
                       // Fifty unseen items are all expected back in index order, so session
                       // choice puts no cap on the count.
                       std::vector<int> all(50);
                       std::iota(all.begin(), all.end(), 0);
                       return all;
                   }()},
        // At 100 s: 1 is at 41 %, 3 at 89 %, 4 safe for days.
        ChoiceCase{"seen ones least sure first, then the new",
                   modelOf(5, {{1, 60, 0}, {3, 600, 0}, {4, 1e6, 0}}),
                   100,
                   {1, 3, 4, 0, 2}},
        ChoiceCase{"of equal half-lives, the one seen longest ago first",
                   modelOf(4, {{0, 1e6, 3}, {1, 1e6, 2}, {2, 1e6, 1}, {3, 1e6, 0}}),
                   10,
                   {3, 2, 1, 0}}),
    [](const auto &info) { return std::to_string(info.index); });

namespace
{
// Plays a session answering `rightAnswer(item, questionNumber)`, one answer every five seconds,
// at most `limit` answers; returns the items asked.
template <typename Answer>
std::vector<int> play(PracticeSession &s, Answer rightAnswer, int limit = 200)
{
    // Starts the clock at the session's start and advances it by 5 s before each answer, so the
    // n-th answer lands at startedAt + 5'000 * n.
    std::vector<int> asked;
    int64_t now = s.startedAt;
    // The `limit` stops the loop if a session never ends.
    while (!sessionOver(s) && static_cast<int>(asked.size()) < limit) {
        const int item = askedItem(s);
        now += 5'000;
        const bool isRight = rightAnswer(item, static_cast<int>(asked.size()));
        asked.push_back(item);
        // A wrong answer is sent as the next item index, wrapping around. It differs from the
        // asked item whenever the model has more than one item.
        answerPractice(s, isRight ? item : (item + 1) % static_cast<int>(s.memory.items.size()),
                       now);
    }
    return asked;
}

// Returns the ascending positions in `asked` where `item` appears.
std::vector<int> positionsOf(const std::vector<int> &asked, int item)
{
    std::vector<int> at;
    for (std::size_t i = 0; i < asked.size(); ++i)
        if (asked[i] == item)
            at.push_back(static_cast<int>(i));
    return at;
}
} // namespace

TEST(PracticeSession, ItemsKnownAtTheirFirstAskAreAskedOnce)
{
    // All items are new and every answer is right, so each is asked once, in the order given.
    PracticeSession s = startPracticeSession(modelOf(13, {}), {4, 2, 9}, 0);
    EXPECT_EQ(askedItem(s), 4);
    EXPECT_EQ(play(s, [](int, int) { return true; }), (std::vector<int>{4, 2, 9}));
    EXPECT_TRUE(sessionOver(s));
    // After the end, no item is asked (-1), and a late answer is neither counted nor added to
    // `questions`.
    EXPECT_EQ(askedItem(s), -1);
    EXPECT_EQ(s.asked, (std::vector<int>{4, 2, 9}));
    EXPECT_FALSE(answerPractice(s, 4, 100'000).counted) << "an ended session takes no answers";
    EXPECT_EQ(s.questions, 3);
}

namespace
{
// A new player who misses every name the first time and knows it from then on.
struct MissesEachOnce {
    // Items already missed once; any later ask of them is answered right.
    std::vector<int> missed;
    // The question number is ignored: only whether the item was missed before matters.
    bool operator()(int item, int)
    {
        if (std::find(missed.begin(), missed.end(), item) != missed.end())
            return true;
        missed.push_back(item);
        return false;
    }
};
} // namespace

TEST(PracticeSession, NewItemsJoinWhileNothingIsAtRiskAndAMissComesBackSoonThenLater)
{
    const MemoryModel fresh = modelOf(13, {});
    PracticeSession first = startPracticeSession(fresh, sessionItems(fresh, 0), 0);
    MissesEachOnce player;
    // `play` takes its answerer by value, so `std::ref` is needed. It lets the same `missed` list
    // carry over into the second session instead of a fresh copy missing everything again.
    std::vector<int> asked = play(first, std::ref(player));
    EXPECT_TRUE(sessionOver(first));
    EXPECT_EQ(first.questions, kMaxSessionQuestions) << "a session stays a few minutes long";
    // The next session, straight after.
    const int64_t next = first.startedAt + 5'000 * first.questions + 5'000;
    PracticeSession second =
        startPracticeSession(first.memory, sessionItems(first.memory, next), next);
    const std::vector<int> more = play(second, std::ref(player));
    asked.insert(asked.end(), more.begin(), more.end());

    const std::vector<int> at = positionsOf(asked, 0);
    // Item 0 is missed once and must then be asked at least twice more across both sessions.
    ASSERT_GE(at.size(), 3u) << "a missed item needs more than one right answer to hold";
    EXPECT_GT(at[1] - at[0], 2) << "not straight back: others joined meanwhile";
    EXPECT_LE(at[1] - at[0], 8) << "back soon, before it is forgotten: not all thirteen first";
    EXPECT_GT(at[2] - at[1], at[1] - at[0]) << "then later";
    EXPECT_GT(std::find(asked.begin(), asked.end(), 12) - asked.begin(), at[1])
        << "the last new name waits while missed ones are at risk";
    // Checked across both sessions joined, so this also holds at the boundary between them.
    for (std::size_t i = 1; i < asked.size(); ++i)
        EXPECT_NE(asked[i], asked[i - 1]) << "never twice in a row, at " << i;
}

TEST(PracticeSession, WhatIsSafelyKnownIsLeftUntilItFades)
{
    std::vector<Seen> seen;
    // Item 5 has a 60 s half-life and all others 1e6 s, all seen at 0. At 100 s item 5 is at
    // 1/sqrt(1 + 300/60) ≈ 41 %, while the others are at about 99.98 %.
    for (int item = 0; item < 13; ++item)
        seen.push_back({item, item == 5 ? 60.0 : 1e6, 0});
    const MemoryModel m = modelOf(13, seen);
    PracticeSession s = startPracticeSession(m, sessionItems(m, 100'000), 100'000);
    EXPECT_EQ(play(s, [](int, int) { return true; }), (std::vector<int>{5}))
        << "the one at 41 % and nothing that would teach next to nothing";

    // A new name missed among safe ones: back once it has faded a little, then over.
    std::vector<Seen> known(seen.begin(), seen.begin() + 12);
    // Only items 0 to 11 are seen, all safe, with item 5 raised to 1e6 s, so item 12 is the one
    // new item.
    known[5].halfLife = 1e6;
    const MemoryModel withNew = modelOf(13, known);
    PracticeSession missed = startPracticeSession(withNew, sessionItems(withNew, 100'000), 100'000);
    // Only the very first question is answered wrong, and only if it asks item 12.
    const std::vector<int> asked =
        play(missed, [](int item, int n) { return !(item == 12 && n == 0); });
    ASSERT_GE(asked.size(), 3u);
    EXPECT_EQ(asked.front(), 12);
    EXPECT_EQ(asked.back(), 12) << "the miss answered right ends it";
    EXPECT_EQ(std::count(asked.begin(), asked.end(), 12), 2);
    EXPECT_TRUE(sessionOver(missed));

    // Both items are safe at 100 s, yet exactly one question is expected before the session ends.
    PracticeSession review = startPracticeSession(m, {0, 1}, 100'000);
    EXPECT_EQ(play(review, [](int, int) { return true; }).size(), 1u)
        << "a session asks one question at least, then stops: both are safe";
}

TEST(PracticeSession, AForgetfulPlayerIsAskedAgainSoonerThanARetentiveOne)
{
    // Returns how many questions after the first ask item 0 comes back, when it is missed at
    // question 0. A pace of -1 scales half-lives by e^-1 and +1 by e, so the miss should return
    // sooner for -1.
    auto returnOfMiss = [](double pace) {
        MemoryModel m = modelOf(13, {});
        m.pace = pace;
        PracticeSession s = startPracticeSession(m, {0, 1, 2, 3, 4, 5, 6, 7}, 0);
        const std::vector<int> asked =
            play(s, [](int item, int n) { return !(item == 0 && n == 0); });
        // `at(1)` throws if item 0 is never asked again, failing the test rather than reading past
        // the end.
        return positionsOf(asked, 0).at(1);
    };
    EXPECT_LT(returnOfMiss(-1.0), returnOfMiss(1.0));
}

TEST(PracticeSession, RepeatedAndUnknownItemsAreLeftOut)
{
    // With 13 items, 14 and -1 are out of range and the second 3 is a repeat. The first
    // occurrences keep their order.
    const PracticeSession s = startPracticeSession(modelOf(13, {}), {3, 3, 14, -1, 5}, 0);
    EXPECT_EQ(s.items, (std::vector<int>{3, 5}));
}

TEST(PracticeOnTheBoard, AMissRevealsTheAskedProvinceAndMarksItsButton)
{
    GameState state = canadaState();
    fillCatalogue(state);
    state.gameType = kPractice;
    // The board's target is set by hand to 6 to match the session's first item.
    PracticeSession s = startPracticeSession(modelOf(canadaItems(), {}), {6, 2, 11}, 0);
    state.targetIndex = 6;

    // Province 9 is clicked while 6 is asked.
    AnswerOutcome out = answerInPractice(state, s, 9, 5'000);
    EXPECT_TRUE(out.counted);
    EXPECT_FALSE(out.right);
    EXPECT_EQ(out.revealed, 6);
    EXPECT_EQ(out.markedButton, 6);
    EXPECT_EQ(out.mark, ButtonMark::Wrong);
    EXPECT_EQ(state.targetIndex, 2) << "6 was just shown: a new one first";

    out = answerInPractice(state, s, 2, 10'000);
    EXPECT_TRUE(out.right);
    EXPECT_EQ(out.revealed, -1);
    EXPECT_EQ(out.raisedShape, 2) << "Leave shapes is on by default";
    EXPECT_TRUE(state.provinceState[2]);
    // Every later answer clicks the current target. The loop is capped at 40 answers in case the
    // game never ends.
    int64_t now = 10'000;
    for (int answers = 0; !out.gameOver && answers < 40; ++answers)
        out = answerInPractice(state, s, state.targetIndex, now += 5'000);
    EXPECT_TRUE(out.gameOver);
    // At the end the target moves one past the last item, the same end marker as the board's own
    // game.
    EXPECT_EQ(state.targetIndex, canadaItems());

    state.gameType = kPickProvinces;
    // With any game type other than Practice, the answer is refused as not counted.
    EXPECT_FALSE(answerInPractice(state, s, 6, now).counted) << "only Practice answers here";
}

TEST(PracticeReport, SaysWhatWasPractisedAndWhatIsBetterKnown)
{
    GameState state = canadaState();
    fillCatalogue(state);
    // Alberta (0) was well known; missed now, it ends with a shorter half-life than before.
    PracticeSession s =
        startPracticeSession(modelOf(canadaItems(), {{0, 1e5, 0}}), {2, 0, 1}, 3'600'000);
    // Every item is answered right except Alberta, item 0.
    play(s, [](int item, int) { return item != 0; });
    ASSERT_TRUE(sessionOver(s));
    // Alberta's half-life is 1e5 s, and at 3,600 s its recall is 1/sqrt(1 + 10,800/100,000) ≈ 95
    // %, so the two new items come first.
    EXPECT_EQ(s.asked, (std::vector<int>{2, 1, 0})) << "new ones first: Alberta is at 95 %";
    const PracticeReport report = practiceReport(state, s);
    EXPECT_EQ(report.heading, QStringLiteral("Practice done!"));
    EXPECT_EQ(report.practised,
              QStringLiteral("Practised 3 provinces in %1 questions").arg(s.questions));
    EXPECT_EQ(report.betterKnown, QStringLiteral("Now better known: Manitoba, British Columbia"));
    EXPECT_EQ(report.stillToLearn, QStringLiteral("Missed this time: Alberta"));
    // The better-known items follow the order asked, 2 then 1, leaving out the missed Alberta.
    EXPECT_EQ(betterKnownItems(s), (std::vector<int>{2, 1}));

    state.optPlayCapitals = true;
    // One of two items is answered and then the session is left, so the heading says stopped
    // rather than done.
    PracticeSession stopped = startPracticeSession(modelOf(canadaItems(), {}), {4, 5}, 0);
    answerPractice(stopped, 4, 5'000);
    const PracticeReport left = practiceReport(state, stopped);
    EXPECT_EQ(left.heading, QStringLiteral("Practice stopped"));
    EXPECT_EQ(left.practised, QStringLiteral("Practised 1 capital in 1 question"));
    // With capitals on, the name comes from the catalogue's capital list instead of the province
    // name.
    EXPECT_EQ(left.betterKnown, QStringLiteral("Now better known: ") + state.capitalNames[4]);
    EXPECT_EQ(left.stillToLearn, QStringLiteral("No misses: well done!"));
}

namespace
{
// A session of the given items answered right in order, stopped after `answers` of them.
PracticeReport reportAfter(GameState &state, std::vector<int> items, int answers)
{
    // A fresh model each time. Each answer is the item being asked, so all answers are right,
    // spaced 5 s apart.
    PracticeSession s = startPracticeSession(modelOf(canadaItems(), {}), items, 0);
    for (int i = 0; i < answers; ++i)
        answerPractice(s, askedItem(s), 5'000 * (i + 1));
    return practiceReport(state, s);
}

TEST(PracticeReport, CountsOfZeroOneAndTwoInBothLanguages)
{
    struct Case {
        Language language;
        bool capitals;
        int answers;
        const char *practised;
    };
    // French uses the singular for zero ("0 province", "0 question"), while English uses the
    // plural for zero.
    const Case cases[] = {
        {Language::English, false, 0, "Practised 0 provinces in 0 questions"},
        {Language::English, false, 1, "Practised 1 province in 1 question"},
        {Language::English, false, 2, "Practised 2 provinces in 2 questions"},
        {Language::English, true, 1, "Practised 1 capital in 1 question"},
        {Language::English, true, 2, "Practised 2 capitals in 2 questions"},
        {Language::French, false, 0, "Tu as révisé 0 province en 0 question"},
        {Language::French, false, 1, "Tu as révisé 1 province en 1 question"},
        {Language::French, false, 2, "Tu as révisé 2 provinces en 2 questions"},
        {Language::French, true, 0, "Tu as révisé 0 capitale en 0 question"},
        {Language::French, true, 2, "Tu as révisé 2 capitales en 2 questions"},
    };
    for (const Case &c : cases) {
        // The language is program-wide, so it is set before building each case's state and report.
        setProgramLanguage(c.language);
        GameState state = canadaState();
        fillCatalogue(state);
        state.optPlayCapitals = c.capitals;
        EXPECT_EQ(reportAfter(state, {3, 6, 9}, c.answers).practised,
                  QString::fromUtf8(c.practised));
    }
    setProgramLanguage(Language::French);
    GameState state = canadaState();
    fillCatalogue(state);
    const PracticeReport stopped = reportAfter(state, {3, 6, 9}, 0);
    EXPECT_EQ(stopped.heading, QStringLiteral("Exercice interrompu"));
    EXPECT_EQ(stopped.betterKnown, QStringLiteral("En progrès\u00a0: aucune pour l’instant"));
    // Restores English so tests run after this one see the language the others assume.
    setProgramLanguage(Language::English);
}
} // namespace
