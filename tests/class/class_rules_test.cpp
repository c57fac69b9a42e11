// The class view's rules on plain data: the periods, the grid built from the server's rows, the
// shares of pupils who know an item, the per-pupil lines and the CSV a spreadsheet reads.
#include "class/class_rules.h"
#include "support/test_maps.h"

#include <QDate>
#include <gtest/gtest.h>

namespace
{

// A record right three times of three, all in a row, last seen at 10:00 UTC on 1 December 2026
// with 2.5 typical seconds; the tests below count it as known, at step 4.
ItemRecord known()
{
    ItemRecord record;
    record.asked = 3;
    record.right = 3;
    record.rightInARow = 3;
    record.lastSeen = QDateTime(QDate(2026, 12, 1), QTime(10, 0), Qt::UTC);
    record.typicalSeconds = 2.5;
    return record;
}

// Builds a game from login, progress type, finished flag and score, played at 09:00 UTC on the
// given day of December 2026; the third field is false in every game made here.
ClassGame game(const QString &login, int type, bool finished, int score, int day)
{
    return {login,    type, false, QDateTime(QDate(2026, 12, day), QTime(9, 0), Qt::UTC),
            finished, score};
}

} // namespace

TEST(ClassRules, ThePeriodsStartOnMondayAndOnTheFirst)
{
    struct Case {
        QDate today;
        ClassPeriod period;
        QDate start;
    };
    // Each case gives an afternoon (15:30) and the midnight the period must start at: a week runs
    // Monday to Sunday, so a Sunday belongs to the week begun six days before, and 1 January 2027
    // still falls in the week begun on 28 December.
    const Case cases[] = {
        {QDate(2026, 12, 16), ClassPeriod::ThisWeek, QDate(2026, 12, 14)}, // a Wednesday
        {QDate(2026, 12, 13), ClassPeriod::ThisWeek, QDate(2026, 12, 7)},  // a Sunday
        {QDate(2026, 12, 14), ClassPeriod::ThisWeek, QDate(2026, 12, 14)}, // the Monday itself
        {QDate(2027, 1, 1), ClassPeriod::ThisWeek, QDate(2026, 12, 28)},   // across the year
        {QDate(2026, 12, 16), ClassPeriod::ThisMonth, QDate(2026, 12, 1)},
    };
    for (const Case &c : cases) {
        const QDateTime start = periodStart(c.period, QDateTime(c.today, QTime(15, 30)));
        EXPECT_EQ(start, QDateTime(c.start, QTime(0, 0))) << qPrintable(c.today.toString());
    }
    // The whole-history period has no start, returned as an invalid time.
    EXPECT_FALSE(periodStart(ClassPeriod::All, QDateTime::currentDateTime()).isValid());
}

TEST(ClassRules, TheGridKeepsTheListedPupilsAndAddsThoseOnlyTheRowsName)
{
    // Each row names a pupil, an item index and a record; indices outside the map's items, 13 and
    // -1 here, are dropped rather than clamped.
    const QList<PupilItemRecord> rows = {
        {QStringLiteral("ben"), 7, known()},
        {QStringLiteral("zoe"), 0, known()},  // sent games, not listed (moved class)
        {QStringLiteral("ana"), 13, known()}, // no such item: ignored
        {QStringLiteral("ana"), -1, known()},
    };
    const ClassGrid grid =
        classGrid(canadaMap(), {QStringLiteral("ana"), QStringLiteral("ben")}, rows);
    // Listed pupils keep their listed order, and a login known only from the rows is appended
    // after them.
    EXPECT_EQ(grid.pupils,
              (QStringList{QStringLiteral("ana"), QStringLiteral("ben"), QStringLiteral("zoe")}));
    ASSERT_EQ(grid.records.size(), 3);
    // Both of ana's rows were out of range, so her row keeps an empty record for every item.
    for (const ItemRecord &record : grid.records[0])
        EXPECT_EQ(record.asked, 0) << "ana's bad rows left her empty";
    EXPECT_EQ(grid.records[1][7].right, 3);
    EXPECT_EQ(grid.records[2][0].right, 3);
}

TEST(ClassRules, TheSharesOfPupilsWhoKnowAnItemAndTheirColourSteps)
{
    ClassGrid grid = classGrid(
        canadaMap(),
        {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}, {});
    for (int p = 0; p < 3; ++p)
        grid.records[p][0] = known();
    // A record asked and answered right before but with no right answer in a row is not counted,
    // so item 0 is known by three of four pupils (0.75) and item 5 only by d (0.25).
    ItemRecord missedLast = known();
    missedLast.rightInARow = 0;
    grid.records[3][0] = missedLast; // asked, but not known now
    grid.records[3][5] = known();
    const std::vector<double> shares = knownShares(grid);
    EXPECT_DOUBLE_EQ(shares[0], 0.75);
    EXPECT_DOUBLE_EQ(shares[5], 0.25);
    EXPECT_DOUBLE_EQ(shares[1], 0.0);
    // With no pupils the share is 0 rather than a division by zero.
    EXPECT_EQ(knownShares(classGrid(canadaMap(), {}, {}))[0], 0.0) << "a class without pupils";

    // The table pins the step edges: 0 alone gives step 0, any share above it and below 0.25 gives
    // 1, from 0.25 gives 2, from 0.5 gives 3, and 0.75 up to 1.0 give 4.
    const std::pair<double, int> steps[] = {{0.0, 0},  {0.01, 1}, {0.2499, 1}, {0.25, 2},
                                            {0.49, 2}, {0.5, 3},  {0.75, 4},   {1.0, 4}};
    for (const auto &[share, step] : steps)
        EXPECT_EQ(shareStep(share), step) << share;
}

TEST(ClassRules, EachPupilsLineCountsGamesAndKeepsTheBestFinishedScores)
{
    const QList<ClassGame> games = {
        game(QStringLiteral("ana"), kProgressPickProvinces, true, 700, 1),
        game(QStringLiteral("ana"), kProgressPickProvinces, true, 900, 3),
        game(QStringLiteral("ana"), kProgressPickProvinces, false, 1000, 4), // abandoned
        game(QStringLiteral("ana"), kProgressPractice, true, 0, 5),
        game(QStringLiteral("ana"), kProgressPickNames, true, 400, 2),
        game(QStringLiteral("kim"), kProgressFindAll, true, 300, 6),
    };
    const QList<PupilLine> lines =
        pupilLines({QStringLiteral("ana"), QStringLiteral("ben")}, games);
    // Lines follow the listed logins, then kim, whom only the games name.
    ASSERT_EQ(lines.size(), 3);
    // All five of ana's games count, the abandoned and the practice game included, and the last
    // played is the practice game on day 5.
    EXPECT_EQ(lines[0].games, 5);
    EXPECT_EQ(lines[0].lastPlayed.date(), QDate(2026, 12, 5));
    // best holds Pick Provinces, Find All and Pick Names in that order, with -1 where no game of
    // that kind was finished; the abandoned 1000 is not kept.
    EXPECT_EQ(lines[0].best, (std::array<std::int32_t, 3>{900, -1, 400}));
    EXPECT_EQ(lines[0].history[0].size(), 2) << "finished games only on the chart";
    EXPECT_EQ(lines[1].games, 0);
    EXPECT_FALSE(lines[1].lastPlayed.isValid());
    EXPECT_EQ(lines[2].login, QStringLiteral("kim"));
    EXPECT_EQ(lines[2].best[1], 300);
}

TEST(ClassRules, TheCsvHasARowPerPupilAndItemAndKeepsLoginsAsText)
{
    ClassGrid grid =
        classGrid(canadaMap(), {QStringLiteral("=HYPERLINK(\"x\")"), QStringLiteral("lé,a")}, {});
    grid.records[1][12] = known();
    // Splitting on '\n' leaves each CRLF's '\r' at the end of its line, hence the expected '\r's.
    const QList<QByteArray> lines = classCsv(grid, false).split('\n');
    ASSERT_EQ(lines.size(), 1 + 2 * canadaItems() + 1); // the header, the rows, the last CRLF
    EXPECT_EQ(lines[0],
              "pupil,item,asked,right,right_in_a_row,step,last_seen,typical_seconds,map\r");
    // The login starting with '=' gets a leading apostrophe so a spreadsheet takes it as text,
    // then quotes with its inner quotes doubled; a never-asked record leaves last_seen and
    // typical_seconds empty.
    EXPECT_EQ(lines[1], "\"'=HYPERLINK(\"\"x\"\")\",Alberta,0,0,0,0,,,canada-provinces\r");
    // The last row is the second pupil at the last item; the comma forces quotes, the time prints
    // as ISO UTC ending in Z and the seconds with two decimals.
    EXPECT_EQ(lines[2 * canadaItems()],
              QStringLiteral("\"lé,a\",Yukon,3,3,3,4,2026-12-01T10:00:00Z,2.50,canada-provinces\r")
                  .toUtf8());
    EXPECT_TRUE(lines.last().isEmpty());
}

TEST(ClassRules, AConfusionReadsAsTheTeacherSaysIt)
{
    // The four numbers are the asked item, the clicked item, the times and the pupils; true names
    // the capitals, each with its item in brackets.
    EXPECT_EQ(confusionText(canadaMap(), {7, 5, 14, 9}, false),
              QStringLiteral("asked Nunavut, clicked Northwest Territories: 14 times by 9 pupils"));
    EXPECT_EQ(confusionText(canadaMap(), {7, 5, 2, 2}, true),
              QStringLiteral("asked Iqualuit (Nunavut), clicked Yellowknife (Northwest "
                             "Territories): 2 times by 2 pupils"));
}
