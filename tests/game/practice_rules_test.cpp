// The Practice game's scheduling rule on plain data: which items a history gives, in which
// order, when a missed item comes back, and when a session ends.
#include "game/board_rules.h"
#include "game/practice_report.h"
#include "game/practice_rules.h"
#include "platform/language.h"
#include "support/test_maps.h"

#include <gtest/gtest.h>

namespace
{
PastAnswer right(int item, int64_t when)
{
    return {item, true, when};
}
PastAnswer miss(int item, int64_t when)
{
    return {item, false, when};
}

} // namespace

struct HistoryCase {
    const char *what;
    std::vector<PastAnswer> history;
    std::vector<int> front; // the first items of the session, in order
    std::vector<int> back;  // its last items, in order
};

class SessionChoice : public ::testing::TestWithParam<HistoryCase>
{
};

TEST_P(SessionChoice, LeastKnownFirst)
{
    const HistoryCase &c = GetParam();
    const std::vector<int> items = sessionItems(leitnerRecords(c.history, canadaItems()));
    ASSERT_EQ(items.size(), 13u);
    std::vector<int> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < canadaItems(); ++i)
        EXPECT_EQ(sorted[static_cast<size_t>(i)], i) << "every item once";
    EXPECT_EQ(std::vector<int>(items.begin(), items.begin() + static_cast<long>(c.front.size())),
              c.front);
    EXPECT_EQ(std::vector<int>(items.end() - static_cast<long>(c.back.size()), items.end()),
              c.back);
}

INSTANTIATE_TEST_SUITE_P(
    Histories, SessionChoice,
    ::testing::Values(
        HistoryCase{"nothing asked: catalogue order", {}, {0, 1, 2}, {11, 12}},
        HistoryCase{"known items go last, the best known last of all",
                    {right(0, 1), right(0, 2), right(5, 3)},
                    {1, 2, 3},
                    {5, 0}},
        HistoryCase{"a miss sends a well known item back to the first box, after the never asked",
                    {right(4, 1), right(4, 2), right(4, 3), miss(4, 4), right(7, 5)},
                    {0, 1, 2, 3, 5, 6, 8, 9, 10, 11, 12, 4},
                    {7}},
        HistoryCase{"in one box the longest unseen first",
                    {right(3, 10), right(9, 5), right(6, 7)},
                    {0},
                    {9, 6, 3}},
        HistoryCase{"answers replayed in time order, whatever the order given",
                    {miss(2, 9), right(2, 1), right(2, 2), right(8, 3)},
                    {0, 1, 3},
                    {2, 8}},
        HistoryCase{"the top box holds: six rights are five",
                    {right(1, 1), right(1, 2), right(1, 3), right(1, 4), right(1, 5), right(1, 6),
                     right(12, 7), right(12, 8), right(12, 9), right(12, 10), right(12, 11)},
                    {0},
                    {1, 12}},
        HistoryCase{
            "answers about no item are ignored", {right(-1, 1), right(13, 2)}, {0, 1}, {12}}),
    [](const auto &info) { return std::to_string(info.index); });

TEST(LeitnerRecords, CountAsksRightsAndLastSeen)
{
    const LeitnerRecords r =
        leitnerRecords({right(3, 4), miss(3, 9), right(3, 7), right(5, 2)}, canadaItems());
    EXPECT_EQ(r[3].asks, 3);
    EXPECT_EQ(r[3].rights, 2);
    EXPECT_EQ(r[3].lastSeen, 9);
    EXPECT_EQ(r[3].box, 0) << "the last answer, at 9, was a miss";
    EXPECT_EQ(r[5].box, 1);
    EXPECT_FALSE(r[0].asked);
    EXPECT_EQ(r[0].box, 0);
}

struct ComeBackCase {
    const char *what;
    std::vector<int> items;
    std::vector<bool> rights; // the answers, in order, to the end of the session
    std::vector<int> asked;   // the items asked
};

class ComeBack : public ::testing::TestWithParam<ComeBackCase>
{
};

TEST_P(ComeBack, AMissReturnsAFewTurnsLaterAndTheSessionEndsWhenAllAreRightSinceTheirLastMiss)
{
    const ComeBackCase &c = GetParam();
    PracticeSession s = startPracticeSession(c.items, canadaItems());
    std::vector<int> asked;
    for (bool isRight : c.rights) {
        ASSERT_FALSE(sessionOver(s)) << "ended after " << asked.size() << " answers";
        const int item = askedItem(s);
        asked.push_back(item);
        answerPractice(s, isRight ? item : (item + 1) % canadaItems());
    }
    EXPECT_EQ(asked, c.asked);
    EXPECT_TRUE(sessionOver(s));
    EXPECT_EQ(s.questions, static_cast<int>(c.rights.size()));
    for (int item : s.items)
        EXPECT_TRUE(s.settled[static_cast<size_t>(item)]) << item;
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, ComeBack,
    ::testing::Values(
        ComeBackCase{"right answers move on", {4, 2, 9}, {true, true, true}, {4, 2, 9}},
        ComeBackCase{"a miss comes back after two other questions",
                     {0, 1, 2, 3, 4},
                     {false, true, true, true, true, true},
                     {0, 1, 2, 0, 3, 4}},
        ComeBackCase{"missed again, it comes back again",
                     {0, 1, 2, 3, 4, 5},
                     {false, true, true, false, true, true, true, true},
                     {0, 1, 2, 0, 3, 4, 0, 5}},
        ComeBackCase{"near the end it comes back as soon as the rest allows",
                     {7, 8, 9},
                     {true, true, false, false, true},
                     {7, 8, 9, 9, 9}},
        ComeBackCase{"two misses in a row keep their order",
                     {0, 1, 2, 3, 4},
                     {false, false, true, true, true, true, true},
                     {0, 1, 2, 0, 1, 3, 4}},
        ComeBackCase{
            "repeated and unknown items are asked once", {3, 3, 14, -1, 5}, {true, true}, {3, 5}}),
    [](const auto &info) { return std::to_string(info.index); });

TEST(PracticeSession, OneRightAnswerAfterTheLastMissSettlesAnItem)
{
    PracticeSession s = startPracticeSession({0, 1, 2}, canadaItems());
    answerPractice(s, 5); // 0 missed
    EXPECT_EQ(s.misses[0], 1);
    EXPECT_FALSE(s.settled[0]);
    answerPractice(s, 1);
    answerPractice(s, 2);
    ASSERT_EQ(askedItem(s), 0);
    EXPECT_FALSE(sessionOver(s)) << "0 not yet right since its miss";
    const PracticeTurn last = answerPractice(s, 0);
    EXPECT_TRUE(last.right);
    EXPECT_TRUE(last.over);
    EXPECT_TRUE(s.settled[0]);
    EXPECT_EQ(askedItem(s), -1);
    EXPECT_FALSE(answerPractice(s, 0).counted) << "an ended session takes no answers";
    EXPECT_EQ(s.questions, 4);
}

TEST(PracticeOnTheBoard, AMissRevealsTheAskedProvinceAndMarksItsButton)
{
    GameState state = canadaState();
    fillCatalogue(state);
    state.gameType = kPractice;
    PracticeSession s = startPracticeSession({6, 2, 11}, canadaItems());
    state.targetIndex = 6;

    AnswerOutcome out = answerInPractice(state, s, 9);
    EXPECT_TRUE(out.counted);
    EXPECT_FALSE(out.right);
    EXPECT_EQ(out.revealed, 6);
    EXPECT_EQ(out.markedButton, 6);
    EXPECT_EQ(out.mark, ButtonMark::Wrong);
    EXPECT_EQ(state.targetIndex, 2);

    out = answerInPractice(state, s, 2);
    EXPECT_TRUE(out.right);
    EXPECT_EQ(out.revealed, -1);
    EXPECT_EQ(out.raisedShape, 2) << "Leave shapes is on by default";
    EXPECT_TRUE(state.provinceState[2]);
    answerInPractice(state, s, 11);
    out = answerInPractice(state, s, 6);
    EXPECT_TRUE(out.gameOver);
    EXPECT_EQ(state.targetIndex, canadaItems());

    state.gameType = kPickProvinces;
    EXPECT_FALSE(answerInPractice(state, s, 6).counted) << "only Practice answers here";
}

TEST(PracticeReport, SaysWhatWasPractisedAndWhatIsBetterKnown)
{
    GameState state = canadaState();
    fillCatalogue(state);
    std::vector<PastAnswer> history{right(0, 1), right(1, 2), right(1, 3)};
    const LeitnerRecords before = leitnerRecords(history, canadaItems());
    PracticeSession s = startPracticeSession({2, 0, 1}, canadaItems());
    int64_t when = 10;
    for (int clicked : {2, 5, 1, 0}) {
        const int asked = askedItem(s);
        answerPractice(s, clicked);
        history.push_back({asked, asked == clicked, when++});
    }
    const PracticeReport report =
        practiceReport(state, s, before, leitnerRecords(history, canadaItems()));
    EXPECT_EQ(report.heading, QStringLiteral("Practice done!"));
    EXPECT_EQ(report.practised, QStringLiteral("Practised 3 provinces in 4 questions"));
    // Alberta (0) was missed: back to box 0, then right: box 1 as before. Manitoba (2) rose.
    EXPECT_EQ(report.betterKnown, QStringLiteral("Now better known: Manitoba, British Columbia"));
    EXPECT_EQ(report.stillToLearn, QStringLiteral("Missed this time: Alberta"));

    state.optPlayCapitals = true;
    PracticeSession stopped = startPracticeSession({4, 5}, canadaItems());
    answerPractice(stopped, 4);
    const PracticeReport left = practiceReport(state, stopped, LeitnerRecords{},
                                               leitnerRecords({right(4, 1)}, canadaItems()));
    EXPECT_EQ(left.heading, QStringLiteral("Practice stopped"));
    EXPECT_EQ(left.practised, QStringLiteral("Practised 1 capital in 1 question"));
    EXPECT_EQ(left.betterKnown, QStringLiteral("Now better known: ") + state.capitalNames[4]);
    EXPECT_EQ(left.stillToLearn, QStringLiteral("No misses: well done!"));
}

namespace
{
// A session of the given items answered right in order, stopped after `answers` of them.
PracticeReport reportAfter(GameState &state, std::vector<int> items, int answers)
{
    PracticeSession s = startPracticeSession(items, canadaItems());
    for (int i = 0; i < answers; ++i)
        answerPractice(s, askedItem(s));
    return practiceReport(state, s, LeitnerRecords{}, LeitnerRecords{});
}

TEST(PracticeReport, CountsOfZeroOneAndTwoInBothLanguages)
{
    struct Case {
        Language language;
        bool capitals;
        int answers;
        const char *practised;
    };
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
    setProgramLanguage(Language::English);
}
} // namespace
