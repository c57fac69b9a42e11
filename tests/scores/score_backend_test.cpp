// One table of store cases, run on both back ends: the local file and the class's server.
#include "interrupted_store.h"
#include "leaderboard_fixture.h"
#include "platform/error.h"
#include "scores/score_lists.h"
#include "scores/server_score_store.h"
#include "support/temp_folder.h"
#include "support/test_maps.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace
{

enum class Backend { File, Server };

class StoreCases : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Backend::Server) {
            REQUIRE_TEST_SERVER(server);
            config = server.teacher(); // who may erase the class's lists too
        } else {
            path = folder.file(QString::fromLatin1(kScoreFileName));
            createScoreDatabase(path);
        }
        store = open();
    }

    // A further store on the same lists; on the server another client when asked.
    std::unique_ptr<ScoreStore> open(bool otherClient = false)
    {
        if (GetParam() == Backend::File)
            return std::make_unique<FileScoreStore>(path);
        LeaderboardConfig c = config;
        if (otherClient)
            c.clientId = TestServer::uniqueName();
        return std::make_unique<ServerScoreStore>(c);
    }

    // A store on the same lists whose writing operations fail just before their commit.
    std::unique_ptr<ScoreStore> openFailing()
    {
        if (GetParam() == Backend::File)
            return std::make_unique<InterruptedStore<FileScoreStore>>(injectFailure, path);
        return std::make_unique<InterruptedStore<ServerScoreStore>>(injectFailure, config);
    }

    // Entries named n<score>, in the order given, not marked new.
    void addScores(int gameType, const QList<int> &scores)
    {
        for (int s : scores)
            store->add(gameType, QStringLiteral("n%1").arg(s), QStringLiteral("00:00:01"), s);
        store->clearMarks(gameType);
    }

    // Every entry of a list, also those past the 17th, without deleting any.
    int rowCount(int gameType)
    {
        return store->countAtLeast(gameType, std::numeric_limits<std::int32_t>::min());
    }

    static QList<int> scoresOf(const QList<ScoreEntry> &entries)
    {
        QList<int> result;
        for (const ScoreEntry &e : entries)
            result.append(e.score.toInt());
        return result;
    }
    static QList<QString> namesOf(const QList<ScoreEntry> &entries)
    {
        QList<QString> result;
        for (const ScoreEntry &e : entries)
            result.append(e.name);
        return result;
    }

    TestServer server;
    LeaderboardConfig config;
    TempFolder folder;
    QString path;
    std::unique_ptr<ScoreStore> store;
};

QList<int> descending(int from, int to) // from, from-1, ..., to
{
    QList<int> result;
    for (int s = from; s >= to; --s)
        result.append(s);
    return result;
}

} // namespace

TEST_P(StoreCases, EmptyListReadsNothingAndAdmitsAnything)
{
    EXPECT_TRUE(store->readTop(1).isEmpty());
    EXPECT_EQ(store->countAtLeast(1, std::numeric_limits<std::int32_t>::min()), 0);
    store->clearMarks(1);
    store->clearList(1);
    EXPECT_EQ(rowCount(1), 0);
}

TEST_P(StoreCases, CountsScoresAtLeastAsHigh)
{
    addScores(2, {5, 9, 9, 12, 0});
    EXPECT_EQ(store->countAtLeast(2, 9), 3);
    EXPECT_EQ(store->countAtLeast(2, 10), 1);
    EXPECT_EQ(store->countAtLeast(2, 0), 5);
    EXPECT_EQ(store->countAtLeast(2, 13), 0);
    EXPECT_EQ(store->countAtLeast(1, 0), 0); // another game's list
}

// The file deletes only the 18th at each reading; the server every entry past the 17th at once,
// so that no reading, however many run at the same time, leaves one behind.
TEST_P(StoreCases, AReadingReturnsTheBest17AndDeletesThe18thOrAllPastThe17th)
{
    const QList<int> shuffled{7,  19, 3,  12, 20, 1,  15, 9,  4, 18,
                              11, 6,  14, 2,  17, 10, 5,  16, 8, 13};
    addScores(1, shuffled);
    const bool all = GetParam() == Backend::Server;
    for (int reading = 1; reading <= 4; ++reading) {
        EXPECT_EQ(scoresOf(store->readTop(1)), descending(20, 4)) << reading;
        EXPECT_EQ(rowCount(1), all ? 17 : std::max(17, 20 - reading)) << reading;
        // In the file the 18th went each time: 3, then 2, then 1; lower ones wait their turn.
        EXPECT_EQ(store->countAtLeast(1, 1) - store->countAtLeast(1, 4),
                  all ? 0 : std::max(0, 3 - reading))
            << reading;
    }
}

TEST_P(StoreCases, AnAddedEntryIsMarkedAndEqualScoresListTheEarlierFirst)
{
    addScores(3, QList<int>(16, 40));
    store->add(3, QStringLiteral("first"), QStringLiteral("00:00:05"), 30);
    store->add(3, QStringLiteral("second"), QStringLiteral("00:00:05"), 30);
    store->clearMarks(3);
    store->add(3, QStringLiteral("Ann"), QStringLiteral("00:41:07"), 40);

    const QList<ScoreEntry> list = store->readTop(3);
    ASSERT_EQ(list.size(), 17);
    EXPECT_EQ(list[15].name, QStringLiteral("n40"));
    EXPECT_EQ(list[16].name, QStringLiteral("Ann"));
    EXPECT_EQ(list[16].time, QStringLiteral("00:41:07"));
    for (int i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i].isNew, i == 16) << i;
    // "first" was 18th and went; in the file "second" waits as the 18th of the next reading,
    // the server deleted it too.
    const int left = GetParam() == Backend::Server ? 17 : 18;
    EXPECT_EQ(rowCount(3), left);
    EXPECT_EQ(store->countAtLeast(3, 30), left);
    store->readTop(3);
    EXPECT_EQ(rowCount(3), 17);

    store->clearMarks(3);
    for (const ScoreEntry &e : store->readTop(3))
        EXPECT_FALSE(e.isNew) << qPrintable(e.name);
}

TEST_P(StoreCases, ClearingTouchesOnlyItsOwnList)
{
    addScores(1, {1, 2, 3});
    addScores(2, {4});
    store->add(2, QStringLiteral("marked"), QStringLiteral("00:00:05"), 5);
    store->clearList(1);
    EXPECT_EQ(rowCount(1), 0);
    EXPECT_EQ(rowCount(2), 2);
    store->clearMarks(1);
    EXPECT_TRUE(store->readTop(2).at(0).isNew);
}

TEST_P(StoreCases, AMapsOwnListsLieBesideThePlainOnesAndKeepApart)
{
    // A map the server knows, as its administrator registers a new map.
    const ScoreListSet isles{QStringLiteral("three-isles"), QStringLiteral("_three_isles")};
    if (GetParam() == Backend::Server)
        AdminView(server).exec(QStringLiteral("INSERT INTO maplore.maps VALUES ('three-isles', 3) "
                                              "ON CONFLICT DO NOTHING"));
    addScores(1, {10, 20});
    std::unique_ptr<ScoreStore> other = open();
    other->useLists(isles);
    EXPECT_TRUE(other->readTop(1).isEmpty()) << "a new map's lists start empty";
    other->add(1, QStringLiteral("isle"), QStringLiteral("00:00:03"), 30);
    other->add(3, QStringLiteral("names"), QStringLiteral("00:00:04"), 40);
    EXPECT_EQ(other->countAtLeast(1, 0), 1);
    // The plain lists are untouched, and the map's hold only its own entries.
    EXPECT_EQ(rowCount(1), 2);
    EXPECT_EQ(rowCount(3), 0);
    const QList<ScoreEntry> top = other->readTop(1);
    ASSERT_EQ(top.size(), 1);
    EXPECT_EQ(top[0].name, QStringLiteral("isle"));
    // Erasing the map's list leaves the plain one.
    other->clearList(1);
    EXPECT_TRUE(other->readTop(1).isEmpty());
    EXPECT_EQ(store->readTop(1).size(), 2);
    if (GetParam() == Backend::File) {
        // Beside the plain three tables, with their columns, in the same file.
        FileScoreStore again(path);
        again.useLists(isles);
        EXPECT_EQ(again.readTop(3).size(), 1);
    }
}

TEST(ScoreLists, AMapsListsAreNamedByItsIdAndCanadasArePlain)
{
    EXPECT_TRUE(scoreListsOf(canadaMap()).isPlain());
    GameMap isles = sourceMap(QStringLiteral("tests/data/maps/three-isles"));
    const ScoreListSet set = scoreListsOf(isles);
    EXPECT_EQ(set.map, QStringLiteral("three-isles"));
    EXPECT_EQ(set.tableSuffix, QStringLiteral("_three_isles"));
    // Whatever its folder is called, a table name stays letters, digits and underscores.
    isles.id = QStringLiteral("x\"; DROP TABLE pickstates; --");
    EXPECT_EQ(scoreListsOf(isles).tableSuffix, QStringLiteral("_x___drop_table_pickstates____"));
}

TEST_P(StoreCases, NamesTimesAndScoresRoundTripExactly)
{
    const QList<QString> texts{QStringLiteral("O'Brien"),
                               QStringLiteral("a, b;\"c\\d=e f"),
                               QStringLiteral("'); DROP TABLE pickstates; --"),
                               QStringLiteral("Zoë 北 \U0001F600"),
                               QLatin1String(""),
                               QStringLiteral("  blanks  ")};
    // The file keeps whatever it is given; the server only what the game can make: a time of
    // its clock, a Find All score from 0 to what its time allows (577 at best: 13 answers take
    // 2.35 s on the clock at least).
    const bool server = GetParam() == Backend::Server;
    const QList<QString> times =
        server ? QList<QString>{u"00:00:00"_qs, u"123:00:00"_qs, u"00:59:01"_qs,
                                u"01:59:99"_qs, u"00:02:35"_qs,  u"10:00:50"_qs}
               : QList<QString>(texts.rbegin(), texts.rend());
    const std::int32_t extremes[] = {server ? 577 : std::numeric_limits<std::int32_t>::max(), 0,
                                     server ? 1 : -1,
                                     server ? 0 : std::numeric_limits<std::int32_t>::min()};
    for (int i = 0; i < texts.size(); ++i)
        store->add(2, texts[i], times[i], extremes[i % 4]);
    // Null texts are stored as empty text.
    store->add(2, QString(), server ? u"00:00:07"_qs : QString(), 7);
    const QList<ScoreEntry> list = store->readTop(2);
    ASSERT_EQ(list.size(), texts.size() + 1);
    for (const ScoreEntry &e : list) {
        const qsizetype i = texts.indexOf(e.name);
        if (e.score == QLatin1String("7")) {
            EXPECT_EQ(e.name, QLatin1String(""));
            EXPECT_FALSE(e.name.isNull());
            EXPECT_EQ(e.time, server ? u"00:00:07"_qs : QLatin1String(""));
            continue;
        }
        ASSERT_GE(i, 0) << qPrintable(e.name);
        EXPECT_EQ(e.time, times[i]);
        EXPECT_EQ(e.score, QString::number(extremes[i % 4]));
    }
    EXPECT_EQ(list.front().score, QString::number(extremes[0]));
    EXPECT_EQ(list.back().score, QString::number(extremes[3]));
}

TEST_P(StoreCases, AFailureBeforeTheCommitLeavesTheListAsItWas)
{
    addScores(1, descending(18, 1));
    store->add(1, QStringLiteral("mine"), QStringLiteral("00:00:05"), 50);
    const QList<std::function<void(ScoreStore &)>> writes{
        [](ScoreStore &s) { s.add(1, QStringLiteral("x"), QStringLiteral("00:00:05"), 99); },
        [](ScoreStore &s) { s.readTop(1); },
        [](ScoreStore &s) { s.clearMarks(1); },
        [](ScoreStore &s) { s.clearList(1); },
    };
    for (int i = 0; i < writes.size(); ++i) {
        std::unique_ptr<ScoreStore> failing = openFailing();
        EXPECT_THROW(writes[i](*failing), MapError) << i;
        failing.reset();
        EXPECT_EQ(rowCount(1), 19) << i;
        EXPECT_EQ(store->countAtLeast(1, 99), 0) << i;
    }
    EXPECT_TRUE(store->readTop(1).at(0).isNew);
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreCases, ::testing::Values(Backend::File, Backend::Server),
                         [](const ::testing::TestParamInfo<Backend> &info) {
                             return info.param == Backend::File ? "File" : "Server";
                         });

// On the server each client's marks are its own and each class's lists are its own.
TEST(ServerStore, MarksBelongToTheClientThatAddedThemAndClassesAreApart)
{
    TestServer server;
    REQUIRE_TEST_SERVER(server);
    const LeaderboardConfig ann = server.pupil();
    LeaderboardConfig bob = ann;
    bob.clientId = TestServer::uniqueName();
    LeaderboardConfig otherClass = server.teacher(); // who may erase that class's lists
    ServerScoreStore annStore(ann), bobStore(bob), otherStore(otherClass);

    annStore.add(1, QStringLiteral("Ann"), QStringLiteral("00:00:05"), 10);
    bobStore.add(1, QStringLiteral("Bob"), QStringLiteral("00:00:05"), 20);
    otherStore.add(1, QStringLiteral("Cy"), QStringLiteral("00:00:05"), 30);
    const QList<ScoreEntry> seenByAnn = annStore.readTop(1);
    ASSERT_EQ(seenByAnn.size(), 2);
    EXPECT_EQ(seenByAnn[0].name, QStringLiteral("Bob"));
    EXPECT_FALSE(seenByAnn[0].isNew);
    EXPECT_TRUE(seenByAnn[1].isNew);

    // Bob's clearing before his next game leaves Ann's mark.
    bobStore.clearMarks(1);
    EXPECT_TRUE(annStore.readTop(1).at(1).isNew);
    EXPECT_FALSE(bobStore.readTop(1).at(0).isNew);

    otherStore.clearList(1);
    EXPECT_EQ(annStore.readTop(1).size(), 2);
    EXPECT_TRUE(otherStore.readTop(1).isEmpty());
}
