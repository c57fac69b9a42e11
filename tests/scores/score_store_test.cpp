// The table operations of the high-score store on a fresh file in a temporary folder.
#include "interrupted_store.h"
#include "platform/error.h"
#include "score_fixture.h"
#include "scores/file_score_store.h"
#include "support/temp_folder.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <limits>

namespace
{

const QString kPickStates = QStringLiteral("pickstates");
const QString kPickAll = QStringLiteral("pickall");
const QString kPickNames = QStringLiteral("picknames");
const QString kEmpty = QLatin1String("");

class FileStoreTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, folder, then path, then outside, so the folder
    // exists before path is taken from it, and outside gets the finished path; each test starts
    // with a newly created file.
    FileStoreTest() : path(folder.file(QString::fromLatin1(kScoreFileName))), outside(path)
    {
        createScoreDatabase(path);
    }

    QList<QString> names(const QList<ScoreEntry> &entries)
    {
        QList<QString> result;
        for (const ScoreEntry &e : entries)
            result.append(e.name);
        return result;
    }
    QList<int> shownScores(const QList<ScoreEntry> &entries)
    {
        QList<int> result;
        // Scores come back as text, and toInt turns them back for comparison.
        for (const ScoreEntry &e : entries)
            result.append(e.score.toInt());
        return result;
    }

    TempFolder folder;
    QString path;
    OutsideView outside;
};

QList<int> range(int from, int to) // from, from+1, ..., to
{
    QList<int> result;
    for (int s = from; s <= to; ++s)
        result.append(s);
    return result;
}

} // namespace

TEST_F(FileStoreTest, EmptyTableReadsNothingAdmitsAnythingAndStaysEmpty)
{
    FileScoreStore db(path);
    EXPECT_TRUE(db.readTop(1).isEmpty());
    // An empty table counts 0, which admits any result.
    EXPECT_EQ(db.countAtLeast(1, 0), 0);
    EXPECT_TRUE(entersScoreList(db.countAtLeast(1, 0)));
    db.clearMarks(1);
    db.clearList(1);
    // The clears on an empty table raise nothing, and closing ends the handle.
    db.close();
    EXPECT_FALSE(db.isOpen());
    EXPECT_TRUE(outside.rows(kPickStates).isEmpty());
}

struct AdmissionCase {
    const char *what;
    QList<int> existing;
    int result;
    int expectedCount;
};

class Admission : public FileStoreTest, public ::testing::WithParamInterface<AdmissionCase>
{
};

TEST_P(Admission, ResultEntersOnlyWhenFewerThan17ScoreTheSameOrHigher)
{
    const AdmissionCase &c = GetParam();
    // Game type 2 works on pickall.
    outside.insertScores(kPickAll, c.existing);
    FileScoreStore db(path);
    // The count takes in entries that score at least the result, equal ones included.
    const int count = db.countAtLeast(2, c.result);
    EXPECT_EQ(count, c.expectedCount);
    EXPECT_EQ(entersScoreList(count), c.expectedCount < 17);
    // Counting changes nothing.
    EXPECT_EQ(outside.scores(kPickAll), c.existing);
}

// Worked cases: 51..66 plus 50 is 17 entries at least 50, so 50 is refused; for 11 among 10..26,
// sixteen entries reach 11, so it enters; -3 and 0 are the two at least -4.
INSTANTIATE_TEST_SUITE_P(
    Cases, Admission,
    ::testing::Values(AdmissionCase{"empty list admits zero", {}, 0, 0},
                      AdmissionCase{"all 17 at least the result", QList<int>(17, 50), 50, 17},
                      AdmissionCase{"equal to the 17th", range(51, 66) << 50, 50, 17},
                      AdmissionCase{"above the lowest of 17", range(10, 26), 11, 16},
                      AdmissionCase{"below everything", range(10, 20), 9, 11},
                      AdmissionCase{"negative scores", {-5, -3, 0}, -4, 2}));

TEST_F(FileStoreTest, HigherResultAddedTo17ThenTheNextReadingDropsTheLowest)
{
    const QList<int> existing = range(1, 17); // 17 entries, lowest 1
    // picknames is game type 3's table.
    outside.insertScores(kPickNames, existing);
    FileScoreStore db(path);
    // 9..17 are nine entries at least 9, fewer than 17, so 9 enters.
    ASSERT_TRUE(entersScoreList(db.countAtLeast(3, 9)));
    db.add(3, QStringLiteral("Ann"), QStringLiteral("00:41:07"), 9);
    // Adding does not trim: there are 18 rows until the next reading.
    EXPECT_EQ(outside.rows(kPickNames).size(), 18);

    const QList<ScoreEntry> list = db.readTop(3);
    // The reading returns 17 entries and deletes the lowest, 1.
    ASSERT_EQ(list.size(), 17);
    EXPECT_EQ(outside.rows(kPickNames).size(), 17);
    EXPECT_FALSE(outside.scores(kPickNames).contains(1));
    // Best first; the new entry after the older 9 and marked, nothing else marked.
    EXPECT_EQ(shownScores(list),
              (QList<int>{17, 16, 15, 14, 13, 12, 11, 10, 9, 9, 8, 7, 6, 5, 4, 3, 2}));
    EXPECT_EQ(list[8].name, QStringLiteral("n9"));
    EXPECT_EQ(list[9].name, QStringLiteral("Ann"));
    EXPECT_EQ(list[9].time, QStringLiteral("00:41:07"));
    for (int i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i].isNew, i == 9) << i;
    // A further reading deletes nothing more.
    EXPECT_EQ(db.readTop(3).size(), 17);
    EXPECT_EQ(outside.rows(kPickNames).size(), 17);
}

TEST_F(FileStoreTest, EachReadingDeletesOnlyThe18thEntry)
{
    // Twenty entries written from outside in a shuffled order.
    const QList<int> existing{7,  19, 3,  12, 20, 1,  15, 9,  4, 18,
                              11, 6,  14, 2,  17, 10, 5,  16, 8, 13};
    outside.insertScores(kPickStates, existing);
    FileScoreStore db(path);
    for (int reading = 1; reading <= 4; ++reading) {
        const QList<ScoreEntry> list = db.readTop(1);
        const QList<int> best = range(4, 20);
        // The 17 best are 20 down to 4 on every reading, whatever was deleted below them.
        EXPECT_EQ(shownScores(list), QList<int>(best.crbegin(), best.crend())) << reading;
        const QList<int> left = outside.scores(kPickStates);
        // One deletion per reading gives 19, 18 and 17 rows, then 17 again on the fourth.
        EXPECT_EQ(left.size(), std::max(17, 20 - reading)) << reading;
        // The entry in 18th place went: after the first reading 3, then 2, then 1.
        for (int gone = 3; gone > 3 - reading && gone >= 1; --gone)
            EXPECT_FALSE(left.contains(gone)) << reading;
        // On reading 1, scores 1 and 2 must still be there.
        for (int kept = 1; kept <= 3 - reading; ++kept)
            EXPECT_TRUE(left.contains(kept)) << reading;
    }
}

TEST_F(FileStoreTest, EqualScoresListTheEarlierEntryFirstAndLoseTheLatest)
{
    outside.insertScores(kPickStates, QList<int>(16, 40));
    outside.insert(kPickStates, {QStringLiteral("first"), QStringLiteral("t"), 30, false});
    outside.insert(kPickStates, {QStringLiteral("second"), QStringLiteral("t"), 30, false});
    FileScoreStore db(path);
    db.add(1, QStringLiteral("third"), QStringLiteral("t"), 30);
    db.add(1, QStringLiteral("top"), QStringLiteral("t"), 40);

    // 20 entries: sixteen 40s, the added 40 after them, then the 30s in the order written.
    QList<ScoreEntry> list = db.readTop(1);
    ASSERT_EQ(list.size(), 17);
    EXPECT_EQ(list[15].name, QStringLiteral("n40"));
    // The added 40 ranks after the sixteen older 40s, in 17th place.
    EXPECT_EQ(list[16].name, QStringLiteral("top"));
    // The 18th place, "first", is the one deleted.
    QList<QVariant> left;
    for (const RawRow &row : outside.rows(kPickStates))
        left.append(row.name);
    EXPECT_FALSE(left.contains(QStringLiteral("first")));
    EXPECT_TRUE(left.contains(QStringLiteral("second")));
    EXPECT_TRUE(left.contains(QStringLiteral("third")));

    // After the clear, three 5s written as n5, a, b come back in that order.
    db.clearList(1);
    outside.insertScores(kPickStates, {5});
    outside.insert(kPickStates, {QStringLiteral("a"), QStringLiteral("t"), 5, false});
    db.add(1, QStringLiteral("b"), QStringLiteral("t"), 5);
    EXPECT_EQ(names(db.readTop(1)),
              (QList<QString>{QStringLiteral("n5"), QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_F(FileStoreTest, MarksFromOutsideAreAllReportedAndResetClearsOnlyItsTable)
{
    outside.insert(kPickAll, {QStringLiteral("a"), QStringLiteral("t"), 3, true});
    outside.insert(kPickAll, {QStringLiteral("b"), QStringLiteral("t"), 2, false});
    outside.insert(kPickAll, {QStringLiteral("c"), QStringLiteral("t"), 1, true});
    // This mark belongs to another game type's table and must survive clearMarks(2).
    outside.insert(kPickNames, {QStringLiteral("d"), QStringLiteral("t"), 1, true});
    FileScoreStore db(path);
    QList<ScoreEntry> list = db.readTop(2);
    // Best first: a (3), b (2), c (1), with their marks as written.
    ASSERT_EQ(list.size(), 3);
    EXPECT_TRUE(list[0].isNew);
    EXPECT_FALSE(list[1].isNew);
    EXPECT_TRUE(list[2].isNew);

    db.clearMarks(2);
    for (const ScoreEntry &e : db.readTop(2))
        EXPECT_FALSE(e.isNew) << qPrintable(e.name);
    EXPECT_TRUE(db.readTop(3).at(0).isNew);
    // The mark is written as the Boolean False, not Null.
    for (const RawRow &row : outside.rows(kPickAll))
        EXPECT_EQ(row.newscore, QVariant(0));
}

TEST_F(FileStoreTest, ClearEmptiesOnlyItsTable)
{
    outside.insertScores(kPickStates, range(1, 18));
    outside.insertScores(kPickAll, {4});
    FileScoreStore db(path);
    db.clearList(1);
    EXPECT_TRUE(outside.rows(kPickStates).isEmpty());
    EXPECT_EQ(outside.scores(kPickAll), QList<int>{4});
    // Clearing a table that is already empty is allowed.
    db.clearList(1);
    EXPECT_TRUE(db.readTop(1).isEmpty());
}

struct GameTypeCase {
    int gameType;
    const char *table;
};

class GameTypes : public FileStoreTest, public ::testing::WithParamInterface<GameTypeCase>
{
};

TEST_P(GameTypes, EachOperationWorksOnTheGamesTable)
{
    const GameTypeCase &c = GetParam();
    const QString table = QString::fromLatin1(c.table);
    EXPECT_EQ(scoreTableName(c.gameType), table);
    for (const QString &t : {kPickStates, kPickAll, kPickNames})
        outside.insertScores(t, {100});
    FileScoreStore db(path);
    db.add(c.gameType, QStringLiteral("x"), QStringLiteral("t"), 200);
    for (const QString &t : {kPickStates, kPickAll, kPickNames})
        EXPECT_EQ(outside.rows(t).size(), t == table ? 2 : 1) << qPrintable(t);
    // Only the added 200 reaches 150.
    EXPECT_EQ(db.countAtLeast(c.gameType, 150), 1);
    EXPECT_EQ(db.readTop(c.gameType).at(0).name, QStringLiteral("x"));
    db.clearList(c.gameType);
    for (const QString &t : {kPickStates, kPickAll, kPickNames})
        EXPECT_EQ(outside.rows(t).size(), t == table ? 0 : 1) << qPrintable(t);
}

// Game types 2 and 3 have their own tables; every other value here, including 0, a negative and
// 32767, maps to pickstates.
INSTANTIATE_TEST_SUITE_P(Cases, GameTypes,
                         ::testing::Values(GameTypeCase{0, "pickstates"},
                                           GameTypeCase{1, "pickstates"},
                                           GameTypeCase{2, "pickall"}, GameTypeCase{3, "picknames"},
                                           GameTypeCase{4, "pickstates"},
                                           GameTypeCase{-2, "pickstates"},
                                           GameTypeCase{32767, "pickstates"}));

TEST_F(FileStoreTest, NamesAndTimesRoundTripExactly)
{
    const QList<QString> hostile{
        QString(),
        QStringLiteral(""),
        QStringLiteral("  leading and trailing  "),
        QStringLiteral("O'Brien \"the\" `quick`"),
        QStringLiteral("x'); DELETE FROM pickstates; --"),
        QStringLiteral("; DROP TABLE pickall;"),
        QStringLiteral("?1 :name @p $v %s \\ \t\n"),
        QString::fromUtf8("Qu\xc3\xa9"
                          "bec \xe5\x8c\x97\xe4\xba\xac \xf0\x9f\x8d\x81 \xd7\xa9\xd7\x9c"),
        QStringLiteral("before") + QChar(0) + QStringLiteral("after"),
        QString(100000, QChar(u'\u00e9')),
    };
    FileScoreStore db(path);
    for (int i = 0; i < hostile.size(); ++i)
        db.add(1, hostile[i], hostile[hostile.size() - 1 - i], 1000 - i);
    const QList<ScoreEntry> list = db.readTop(1);
    ASSERT_EQ(list.size(), hostile.size());
    for (int i = 0; i < hostile.size(); ++i) {
        // A null QString comes back as empty text.
        EXPECT_EQ(list[i].name, hostile[i].isNull() ? kEmpty : hostile[i]) << i;
        // The length is compared first, so a string cut at the embedded zero character shows as a
        // size mismatch.
        EXPECT_EQ(list[i].time.size(), hostile[hostile.size() - 1 - i].size()) << i;
        EXPECT_EQ(list[i].time, hostile[hostile.size() - 1 - i]) << i;
    }
    // An empty name is stored as empty text, not as Null.
    EXPECT_EQ(outside.single(QStringLiteral("SELECT COUNT(*) FROM pickstates WHERE Name = '' "
                                            "AND typeof(Name) = 'text'")),
              QVariant(2));
    EXPECT_EQ(outside.rows(kPickAll).size(), 0); // still there, and untouched
}

TEST_F(FileStoreTest, ScoresShowAsDecimalTextAcrossTheWholeRange)
{
    const std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    const std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    FileScoreStore db(path);
    for (std::int32_t s : {highest, 1234567, 0, -45, lowest})
        db.add(2, QStringLiteral("p"), QStringLiteral("t"), s);
    QList<QString> shown;
    for (const ScoreEntry &e : db.readTop(2))
        shown.append(e.score);
    // Decimal text, best first, including both ends of the int32 range.
    EXPECT_EQ(shown, (QList<QString>{QStringLiteral("2147483647"), QStringLiteral("1234567"),
                                     QStringLiteral("0"), QStringLiteral("-45"),
                                     QStringLiteral("-2147483648")}));
    // Every score is at least the lowest int32, and only the highest is at least itself.
    EXPECT_EQ(db.countAtLeast(2, lowest), 5);
    EXPECT_EQ(db.countAtLeast(2, highest), 1);
}

TEST_F(FileStoreTest, NullColumnsFromOutsideShowAsEmptyText)
{
    outside.insert(kPickStates, {QVariant(), QStringLiteral("00:01:00"), 10, QVariant()});
    outside.insert(kPickStates, {QStringLiteral("no time"), QVariant(), 20, true});
    outside.insert(kPickStates, {QStringLiteral("no score"), QStringLiteral("t"), QVariant(), 0});
    FileScoreStore db(path);
    const QList<ScoreEntry> list = db.readTop(1);
    // Ordered by score: 20 ("no time"), then 10 (Null name), then the row with no score, last.
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].time, kEmpty);
    EXPECT_TRUE(list[0].isNew);
    EXPECT_EQ(list[1].name, kEmpty);
    // The Null mark on the 10 reads as not new.
    EXPECT_FALSE(list[1].isNew);
    // No score ranks last and is never counted.
    EXPECT_EQ(list[2].name, QStringLiteral("no score"));
    EXPECT_EQ(list[2].score, kEmpty);
    // A Null score is neither higher than nor equal to anything, so even the lowest int32 counts
    // only the two rows that have scores.
    EXPECT_EQ(db.countAtLeast(1, std::numeric_limits<std::int32_t>::min()), 2);
}

TEST_F(FileStoreTest, NoLockIsHeldBetweenOperations)
{
    // The after-game sequence keeps its file open while the name dialog waits; a second copy
    // of the program must still be able to write meanwhile.
    outside.insertScores(kPickStates, {5});
    // This store stays open across the other store's whole add and reading.
    FileScoreStore waiting(path);
    ASSERT_TRUE(entersScoreList(waiting.countAtLeast(1, 7)));
    {
        FileScoreStore other(path);
        // This add can succeed only if waiting holds no lock from its count.
        other.add(1, QStringLiteral("other"), QStringLiteral("t"), 6);
        EXPECT_EQ(other.readTop(1).size(), 2);
    }
    waiting.add(1, QStringLiteral("me"), QStringLiteral("t"), 7);
    // me (7), other (6), n5 (5): both writers' entries survive.
    EXPECT_EQ(
        names(waiting.readTop(1)),
        (QList<QString>{QStringLiteral("me"), QStringLiteral("other"), QStringLiteral("n5")}));
}

TEST_F(FileStoreTest, AClosedHandleRaisesAndMovingHandsTheConnectionOver)
{
    ScoreDatabase first = openScoreDatabase(path);
    // Moving the ScoreDatabase into the store leaves first closed.
    FileScoreStore second(std::move(first));
    EXPECT_FALSE(first.isOpen());
    EXPECT_TRUE(second.isOpen());
    EXPECT_EQ(second.place(), path);
    second.add(1, QStringLiteral("a"), QStringLiteral("t"), 1);
    // The moved-from handle makes a store that is not open, and using it throws.
    EXPECT_THROW(FileScoreStore(std::move(first)).readTop(1), MapError);
    second.close();
    // A second close is allowed.
    second.close();
    EXPECT_THROW(second.add(1, QStringLiteral("a"), QStringLiteral("t"), 1), MapError);
    // Only the add made before closing reached the table.
    EXPECT_EQ(outside.rows(kPickStates).size(), 1);
}

struct FaultCase {
    const char *operation;
    std::function<void(FileScoreStore &)> run;
};

class InjectedFault : public FileStoreTest, public ::testing::WithParamInterface<FaultCase>
{
};

TEST_P(InjectedFault, LeavesTheTableAsItWas)
{
    const FaultCase &c = GetParam();
    // 18 entries, two of them marked: every writing operation has something to change.
    outside.insertScores(kPickStates, range(1, 16));
    outside.insert(kPickStates, {QStringLiteral("m1"), QStringLiteral("t"), 17, true});
    outside.insert(kPickStates, {QStringLiteral("m2"), QStringLiteral("t"), 0, true});
    const QByteArray before = fileBytes(path);
    QString failedIn;
    {
        InterruptedStore<FileScoreStore> db(
            [&failedIn](const char *operation) {
                // The hook records which operation reached it and then makes that operation fail
                // there.
                failedIn = QString::fromLatin1(operation);
                injectFailure(operation);
            },
            path);
        EXPECT_THROW(c.run(db), MapError);
        // Later calls on the same handle run without the hook.
        db.stopInterrupting();
        // The same connection goes on working after the failure.
        EXPECT_EQ(db.readTop(2).size(), 0);
    }
    EXPECT_EQ(failedIn, QString::fromLatin1(c.operation));
    // Identical bytes show that the failed operation left no trace in the file, not even the
    // deletion a reading would make.
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(outside.rows(kPickStates).size(), 18);
    EXPECT_EQ(outside.single(QStringLiteral("SELECT COUNT(*) FROM pickstates WHERE Newscore")),
              QVariant(2));
}

// There is one case per writing operation, each naming the operation in which the hook must fire.
INSTANTIATE_TEST_SUITE_P(Cases, InjectedFault,
                         ::testing::Values(FaultCase{"readTop",
                                                     [](FileScoreStore &db) {
                                                         db.readTop(1);
                                                     }},
                                           FaultCase{"clearMarks",
                                                     [](FileScoreStore &db) {
                                                         db.clearMarks(1);
                                                     }},
                                           FaultCase{"add",
                                                     [](FileScoreStore &db) {
                                                         db.add(1, u"x"_qs, u"t"_qs, 99);
                                                     }},
                                           FaultCase{"clearList", [](FileScoreStore &db) {
                                                         db.clearList(1);
                                                     }}));
