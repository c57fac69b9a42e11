// The Progress window's rules without a display: records from answers, the mastery step, the
// colour scale and the chart's scale.
#include "progress/progress_rules.h"
#include "support/test_maps.h"

#include "game/practice_rules.h"

#include <QImage>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace
{

// Each minute offset is added to one fixed UTC moment, so history's k-th answer is at(k) and an
// item asked n times was last seen at at(n - 1).
QDateTime at(int minute)
{
    return QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC).addSecs(60 * minute);
}

// Answers to item 0, oldest first: 'r' right, 'w' wrong; the k-th takes k + 1 seconds.
QList<ProgressAnswer> history(const char *marks)
{
    QList<ProgressAnswer> answers;
    for (int k = 0; marks[k] != '\0'; ++k) {
        ProgressAnswer answer;
        answer.asked = 0;
        answer.right = marks[k] == 'r';
        // A wrong answer names item 1 instead of item 0, so every answer is still about item 0
        // through asked while answered differs.
        answer.answered = answer.right ? 0 : 1;
        // Seconds of 1, 2, 3 and so on by position let each typicalSeconds be checked by hand: in
        // "rwrrr" the right answers took 1, 3, 4 and 5 seconds, whose median is 3.5.
        answer.seconds = k + 1;
        answer.answeredAt = at(k);
        answers.append(answer);
    }
    return answers;
}

// The expected record and step for one history. typicalSeconds is -1.0 where no answer was right,
// as in "w". The rows put the step at 0 when the item was never asked, at 1 when the last answer
// was wrong, and otherwise at one more than rightInARow, up to 4.
struct HistoryCase {
    const char *marks;
    int asked;
    int right;
    int rightInARow;
    double typicalSeconds;
    int step;
};

class Histories : public ::testing::TestWithParam<HistoryCase>
{
};

} // namespace

TEST_P(Histories, GiveTheirRecordAndStep)
{
    const HistoryCase &c = GetParam();
    const ItemRecord record = itemRecords(history(c.marks), canadaItems())[0];
    EXPECT_EQ(record.asked, c.asked);
    EXPECT_EQ(record.right, c.right);
    EXPECT_EQ(record.rightInARow, c.rightInARow);
    EXPECT_DOUBLE_EQ(record.typicalSeconds, c.typicalSeconds);
    // lastSeen is set only once the item has been asked, and it holds the newest answer's time.
    EXPECT_EQ(record.lastSeen.isValid(), c.asked > 0);
    if (c.asked > 0) {
        EXPECT_EQ(record.lastSeen, at(c.asked - 1));
    }
    EXPECT_EQ(masteryStep(record), c.step);

    // Practice's estimate of the same answers stands where the step says.
    const ItemMemory m = memoryModel(pastAnswers(history(c.marks)), canadaItems()).items[0];
    // Practice's model marks the item seen exactly when the step is above 0, and it counts the
    // same run of right answers.
    EXPECT_EQ(m.seen, c.step > 0);
    EXPECT_EQ(m.rightInARow, c.rightInARow);
    // Step 1 means the last answer was wrong, so the same history without that answer shows what
    // the miss did. A seen item's half-life falls under half of what it was. For "w", the history
    // before is empty, which leaves the first half-life.
    if (c.step == 1) {
        const std::string before(c.marks, std::strlen(c.marks) - 1);
        const ItemMemory was =
            memoryModel(pastAnswers(history(before.c_str())), canadaItems()).items[0];
        if (was.seen)
            EXPECT_LT(m.halfLife, was.halfLife / 2) << "missed last: cut back near the start";
        else
            EXPECT_DOUBLE_EQ(m.halfLife, kFirstHalfLife) << "missed at the first ask";
    }
    if (c.step >= 2) {
        EXPECT_GT(m.halfLife, kFirstHalfLife);
    }
}

// Half-lives must rise strictly along w, r, rr, rrr and rrrr. Before starts at 0, so the first one
// only needs to be positive.
TEST(ProgressRules, AHigherStepIsALongerHalfLifeInPracticesEstimate)
{
    double before = 0.0;
    for (const char *marks : {"w", "r", "rr", "rrr", "rrrr"}) {
        const double halfLife =
            memoryModel(pastAnswers(history(marks)), canadaItems()).items[0].halfLife;
        EXPECT_GT(halfLife, before) << marks;
        before = halfLife;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ProgressRules, Histories,
    ::testing::Values(HistoryCase{"", 0, 0, 0, -1.0, 0},       // never asked: unknown
                      HistoryCase{"w", 1, 0, 0, -1.0, 1},      // asked and missed
                      HistoryCase{"r", 1, 1, 1, 1.0, 2},       // a first right answer
                      HistoryCase{"rr", 2, 2, 2, 1.5, 3},      // median of two
                      HistoryCase{"rrr", 3, 3, 3, 2.0, 4},     // known
                      HistoryCase{"rrrrrr", 6, 6, 6, 3.5, 4},  // stays at the top
                      HistoryCase{"rrrw", 4, 3, 0, 2.0, 1},    // a miss drops it back
                      HistoryCase{"wwwr", 4, 1, 1, 4.0, 2},    // misses then a right one
                      HistoryCase{"rwrrr", 5, 4, 3, 3.5, 4},   // known again after a miss
                      HistoryCase{"rwwrw", 5, 2, 0, 2.5, 1})); // typical time: right only

TEST(ProgressRules, RecordsKeepItemsApartAndSkipItemsOutOfRange)
{
    QList<ProgressAnswer> answers = history("rr");
    ProgressAnswer other;
    other.asked = 12;
    other.right = false;
    other.answeredAt = at(30);
    answers.append(other);
    // Items -1, 13 and 99 are skipped rather than counted. The total over all records is therefore
    // 3: two answers for item 0 and one for item 12.
    for (int bad : {-1, 13, 99}) {
        ProgressAnswer stray;
        stray.asked = bad;
        stray.right = true;
        answers.append(stray);
    }
    const auto records = itemRecords(answers, canadaItems());
    EXPECT_EQ(records[0].asked, 2);
    EXPECT_EQ(records[12].asked, 1);
    EXPECT_EQ(masteryStep(records[12]), 1);
    int total = 0;
    for (const ItemRecord &record : records)
        total += record.asked;
    EXPECT_EQ(total, 3);
}

TEST(ProgressRules, ColourScaleIsFiveStepsOfRisingLightnessClampedAtItsEnds)
{
    const QColor expected[kMasterySteps] = {QColor(0x44, 0x01, 0x54), QColor(0x3b, 0x52, 0x8b),
                                            QColor(0x21, 0x91, 0x8c), QColor(0x5e, 0xc9, 0x62),
                                            QColor(0xfd, 0xe7, 0x25)};
    for (int step = 0; step < kMasterySteps; ++step)
        EXPECT_EQ(masteryColor(step), expected[step]) << step;
    // Steps outside the scale take the colour of the nearest end.
    EXPECT_EQ(masteryColor(-3), expected[0]);
    EXPECT_EQ(masteryColor(9), expected[4]);

    // Told apart in grey, as a reader without colour vision sees them: each step clearly
    // lighter than the one before.
    int previous = -1;
    // Previous starts at -1, so the first grey must exceed 19, and each later grey must beat the
    // one before by more than 20. Every step must also have a non-empty name.
    for (int step = 0; step < kMasterySteps; ++step) {
        const int grey = qGray(masteryColor(step).rgb());
        EXPECT_GT(grey, previous + 20) << step;
        previous = grey;
        EXPECT_FALSE(masteryName(step).isEmpty());
    }
}

TEST(ProgressRules, ScoreHistoryTakesFinishedGamesOfOneTypeInTimeOrder)
{
    auto game = [](int type, int minute, bool ended, bool finished, int score) {
        ProgressGame g;
        g.gameType = type;
        g.startedAt = at(minute);
        g.ended = ended;
        g.finished = finished;
        g.score = score;
        return g;
    };
    // Only ended and finished games of the asked type count, sorted by start. The minute-5 score
    // of 400 comes first even though it is listed after the minute-50 score of 900.
    const QList<ProgressGame> games{
        game(kProgressPickProvinces, 50, true, true, 900),
        game(kProgressFindAll, 10, true, true, 1),
        game(kProgressPickProvinces, 5, true, true, 400),
        game(kProgressPickProvinces, 20, true, false, -50), // abandoned
        game(kProgressPickProvinces, 30, false, false, 0),  // never ended
        game(kProgressPractice, 40, true, true, 0)};
    const QList<ScorePoint> points = scoreHistory(games, kProgressPickProvinces);
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(points[0].when, at(5));
    EXPECT_EQ(points[0].score, 400);
    EXPECT_EQ(points[1].score, 900);
    EXPECT_EQ(scoreHistory(games, kProgressPickNames).size(), 0);
}

TEST(ProgressRules, ChartPlacesTimeLeftToRightAndScoreBottomToTop)
{
    // The area spans x from 10 to 110 and y from 20 to 70. The middle point is 30 of 60 minutes
    // along, so x = 10 + 100 × 0.5 = 60. Its score is (150 + 100) / 500 = 0.5 of the range up from
    // y = 70, which gives 45.
    const QRectF area(10, 20, 100, 50);
    const QList<ScorePoint> points{{at(0), -100}, {at(30), 150}, {at(60), 400}};
    const ChartScale scale = chartScale(points);
    EXPECT_EQ(scale.low, -100);
    EXPECT_EQ(scale.high, 400);
    EXPECT_EQ(chartPosition(scale, points[0], area), QPointF(10, 70));
    EXPECT_EQ(chartPosition(scale, points[1], area), QPointF(60, 45));
    EXPECT_EQ(chartPosition(scale, points[2], area), QPointF(110, 20));

    // One game: in the middle both ways.
    const QList<ScorePoint> one{{at(7), 321}};
    // A single point has no spread of time or score, so it is placed at the centre of the area,
    // (60, 45).
    EXPECT_EQ(chartPosition(chartScale(one), one[0], area), QPointF(60, 45));
}
