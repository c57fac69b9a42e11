// The progress file: games and answers written and read back, the schema, and the files it
// cannot use (not a database, a newer program's file, a read-only file, no folder yet).
#include "progress/progress_store.h"
#include "support/temp_folder.h"
#include "support/test_maps.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace
{

// Gives empty bytes when the file cannot be opened, so a missing file compares equal to an empty
// one.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT here returns only from this helper; the calling test goes on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Runs one statement on the file through a connection of the test's own.
QVariant outsideValue(const QString &path, const QString &sql)
{
    QVariant value;
    {
        // The connection has its own name, so the store's connection is left alone. The block ends
        // the QSqlDatabase handle so that removeDatabase below finds the connection unused, as Qt
        // requires.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outside"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(sql) && query.next())
                value = query.value(0);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("outside"));
    return value;
}

QDateTime at(int minute)
{
    // The minute argument is the time's minute field, so it must stay under 60.
    return QDateTime(QDate(2026, 5, 4), QTime(10, minute), Qt::UTC);
}

class ProgressStoreTest : public ::testing::Test
{
protected:
    TempFolder folder;
    // Only the path is made here; each test builds its own ProgressStore on that path.
    QString path = folder.file(QString::fromLatin1(kProgressFileName));
};

} // namespace

TEST_F(ProgressStoreTest, GamesAndAnswersComeBackOldestFirstByMode)
{
    {
        // The end of this block destroys the store, so the second store below reads only what
        // reached the disk.
        ProgressStore store(path);
        const std::int64_t first =
            store.startGame({canadaMap().id, kProgressPickProvinces, false, true, false, at(0)});
        // startGame gives 0 when it records nothing, so a non-zero id shows that the game row was
        // made.
        ASSERT_NE(first, 0);
        store.recordAnswer(first, 4, 4, true, 1.5, at(1));
        store.recordAnswer(first, 7, 2, false, 3.25, at(2));
        store.endGame(first, 830, true);
        const std::int64_t capitals =
            store.startGame({canadaMap().id, kProgressPickNames, true, false, true, at(3)});
        store.recordAnswer(capitals, 9, 9, true, 0.75, at(4));
        const std::int64_t abandoned =
            store.startGame({canadaMap().id, kProgressFindAll, false, true, true, at(5)});
        store.recordAnswer(abandoned, 0, 12, false, 2.0, at(6));
        store.endGame(abandoned, -120, false);
        EXPECT_TRUE(store.takeMessage().isEmpty());
    }

    ProgressStore again(path); // everything was on disk
    // Answers are chosen by map and by the capitals flag, not by game type. The PickProvinces and
    // FindAll answers come back together, oldest first, while the capitals game's answer is kept
    // apart.
    const QList<ProgressAnswer> provinces = again.readAnswers(canadaMap().id, false);
    ASSERT_EQ(provinces.size(), 3);
    EXPECT_EQ(provinces[0].asked, 4);
    EXPECT_TRUE(provinces[0].right);
    EXPECT_EQ(provinces[0].gameType, kProgressPickProvinces);
    EXPECT_EQ(provinces[0].answeredAt, at(1));
    EXPECT_EQ(provinces[1].asked, 7);
    EXPECT_EQ(provinces[1].answered, 2);
    EXPECT_FALSE(provinces[1].right);
    EXPECT_DOUBLE_EQ(provinces[1].seconds, 3.25);
    // The abandoned game keeps the answer it had.
    EXPECT_EQ(provinces[2].gameType, kProgressFindAll);
    EXPECT_EQ(provinces[2].answered, 12);

    const QList<ProgressAnswer> capitals = again.readAnswers(canadaMap().id, true);
    ASSERT_EQ(capitals.size(), 1);
    EXPECT_EQ(capitals[0].asked, 9);
    EXPECT_TRUE(capitals[0].capitals);

    const QList<ProgressGame> games = again.readGames();
    // readGames returns all three games in start order, whether they ended or not.
    ASSERT_EQ(games.size(), 3);
    EXPECT_EQ(games[0].startedAt, at(0));
    EXPECT_TRUE(games[0].ended);
    EXPECT_TRUE(games[0].finished);
    EXPECT_EQ(games[0].score, 830);
    EXPECT_FALSE(games[0].leaveNames);
    EXPECT_TRUE(games[1].capitals);
    EXPECT_FALSE(games[1].ended); // never ended: the program stopped during it
    EXPECT_TRUE(games[2].ended);
    EXPECT_FALSE(games[2].finished);
    EXPECT_EQ(games[2].score, -120);

    // Read through the test's own connection, so the version is the one written in the file.
    EXPECT_EQ(outsideValue(path, QStringLiteral("PRAGMA user_version")).toInt(),
              kProgressSchemaVersion);
}

TEST_F(ProgressStoreTest, ForgettingEmptiesBothListsAndRecordingGoesOn)
{
    ProgressStore store(path);
    const std::int64_t game = store.startGame(canadaGameStart());
    store.recordAnswer(game, 1, 1, true, 1.0);
    store.endGame(game, 100, true);
    // forgetAll clears both lists on this same store, and the store keeps taking new games
    // afterwards.
    store.forgetAll();
    EXPECT_TRUE(store.readAnswers(canadaMap().id, false).isEmpty());
    EXPECT_TRUE(store.readGames().isEmpty());
    const std::int64_t next = store.startGame(canadaGameStart());
    store.recordAnswer(next, 2, 2, true, 1.0);
    EXPECT_EQ(store.readAnswers(canadaMap().id, false).size(), 1);
}

TEST_F(ProgressStoreTest, MissingFoldersAreMade)
{
    // None of the folders a, b or c exists yet; the store makes all three before it creates the
    // file.
    const QString deep = folder.file(QStringLiteral("a/b/c/")) + kProgressFileName;
    ProgressStore store(deep);
    EXPECT_TRUE(store.open());
    EXPECT_NE(store.startGame(canadaGameStart()), 0);
    EXPECT_TRUE(QFile::exists(deep));
    EXPECT_TRUE(store.takeMessage().isEmpty());
}

TEST_F(ProgressStoreTest, NotADatabaseIsRenamedAsideOnceAndStartedAfresh)
{
    // Open still succeeds on 5000 bytes that cannot be a database, because the store moves them
    // aside and starts a new file.
    const QByteArray garbage(5000, 'x');
    writeBytes(path, garbage);
    ProgressStore store(path);
    EXPECT_TRUE(store.open());
    const QString message = store.takeMessage();
    // The aside name is the path followed by .damaged- and today's ISO date. The message must name
    // this file.
    const QString aside =
        path + QStringLiteral(".damaged-") + QDate::currentDate().toString(Qt::ISODate);
    EXPECT_TRUE(message.contains(QStringLiteral("damaged"))) << qPrintable(message);
    EXPECT_TRUE(message.contains(aside)) << qPrintable(message);
    // takeMessage hands the message over once and is empty afterwards.
    EXPECT_TRUE(store.takeMessage().isEmpty()); // once
    EXPECT_EQ(fileBytes(aside), garbage);       // nothing lost
    const std::int64_t game = store.startGame(canadaGameStart());
    store.recordAnswer(game, 3, 3, true, 1.0);
    EXPECT_EQ(store.readAnswers(canadaMap().id, false).size(), 1);

    // A second damage on the same day keeps the first one's copy.
    store.close();
    // Different garbage on the same day would clash with the first copy's name, so the store adds
    // -2. The first copy's bytes stay as they were.
    writeBytes(path, "still not a database, but longer than a header of one hundred bytes......"
                     "..........................................................................");
    ProgressStore later(path);
    EXPECT_TRUE(later.open());
    EXPECT_TRUE(later.takeMessage().contains(aside + QStringLiteral("-2")));
    EXPECT_EQ(fileBytes(aside), garbage);
}

TEST_F(ProgressStoreTest, DamageInsideADatabaseIsFoundToo)
{
    {
        ProgressStore store(path);
        const std::int64_t game = store.startGame(canadaGameStart());
        for (int i = 0; i < 400; ++i)
            store.recordAnswer(game, i % 13, i % 13, true, 1.0);
        store.close();
    }
    QByteArray bytes = fileBytes(path);
    // More than 8192 bytes means there is data past the first page to damage.
    ASSERT_GT(bytes.size(), 8192);
    // Past the first page: the header still reads as a database, the tables do not.
    for (qsizetype i = 4096 + 8; i < bytes.size(); i += 7)
        bytes[i] = static_cast<char>(0xA5);
    // The first page, and so the header, is left whole, so the file still opens as a database and
    // the damage shows only inside the tables.
    writeBytes(path, bytes);

    ProgressStore store(path);
    // Open succeeds because a fresh file replaces the damaged one. The old answers no longer read
    // back, and new games are recorded.
    EXPECT_TRUE(store.open());
    EXPECT_TRUE(store.takeMessage().contains(QStringLiteral("damaged")));
    EXPECT_TRUE(store.readAnswers(canadaMap().id, false).isEmpty());
    EXPECT_NE(store.startGame(canadaGameStart()), 0);
}

TEST_F(ProgressStoreTest, NewerSchemaIsLeftUntouchedAndRecordingIsOff)
{
    {
        ProgressStore store(path);
        store.recordAnswer(store.startGame(canadaGameStart()), 5, 5, true, 1.0);
        store.close();
    }
    // Sets the file's version one past the store's own, through the test's connection.
    outsideValue(path, QStringLiteral("PRAGMA user_version=%1").arg(kProgressSchemaVersion + 1));
    const QByteArray before = fileBytes(path);

    ProgressStore store(path);
    // Open fails and recording is off, and the message names both the reason and the file.
    EXPECT_FALSE(store.open());
    EXPECT_FALSE(store.isRecording());
    const QString message = store.takeMessage();
    EXPECT_TRUE(message.contains(QStringLiteral("newer version"))) << qPrintable(message);
    EXPECT_TRUE(message.contains(path)) << qPrintable(message);
    // Every write is refused without a further message: startGame gives 0, and recordAnswer,
    // endGame and forgetAll with game id 1 change nothing. The byte comparison at the end confirms
    // this.
    EXPECT_EQ(store.startGame(canadaGameStart()), 0);
    store.recordAnswer(1, 5, 5, true, 1.0);
    store.endGame(1, 10, true);
    store.forgetAll();
    // Unlike a read-only file, a file of a newer version is not read either.
    EXPECT_TRUE(store.readAnswers(canadaMap().id, false).isEmpty());
    EXPECT_TRUE(store.takeMessage().isEmpty()); // one message only
    store.close();
    EXPECT_EQ(fileBytes(path), before);
}

// Another program's database put in the file's place (its own "games" table), with no schema
// version, with this program's own, or with the first one and a column not quite ours: refused,
// told, and left byte for byte as it was (its journal mode too).
TEST_F(ProgressStoreTest, AnotherProgramsDatabaseIsLeftAsItWas)
{
    const QString foreignTables = QStringLiteral("CREATE TABLE games (name TEXT, owner TEXT)");
    const QString almostOurs = QStringLiteral(
        "CREATE TABLE games (id INTEGER PRIMARY KEY, game_type INTEGER, capitals INTEGER, "
        "leave_shapes INTEGER, leave_names INTEGER, started_at TEXT, ended INTEGER, "
        "finishd INTEGER, score INTEGER); CREATE TABLE answers (id INTEGER PRIMARY KEY, "
        "game_id INTEGER, asked INTEGER, answered INTEGER, is_right INTEGER, seconds REAL, "
        "answered_at TEXT)");
    // Three files are tried: a foreign games table at version 0, the same table at this program's
    // version, and both tables at version 1 with the finished column spelt finishd.
    const std::pair<QString, int> files[] = {
        {foreignTables, 0}, {foreignTables, kProgressSchemaVersion}, {almostOurs, 1}};
    for (const auto &[tables, version] : files) {
        QFile::remove(path);
        // Split on "; " so that almostOurs runs as two statements. Each call opens its own
        // connection, and the first call creates the file.
        for (const QString &table : tables.split(QStringLiteral("; ")))
            outsideValue(path, table);
        outsideValue(path, QStringLiteral("PRAGMA user_version=%1").arg(version));
        const QByteArray before = fileBytes(path);
        ASSERT_FALSE(before.isEmpty());

        ProgressStore store(path);
        EXPECT_FALSE(store.open()) << version;
        EXPECT_TRUE(store.takeMessage().contains(path)) << version;
        EXPECT_TRUE(store.readGames().isEmpty()) << version;
        store.close();
        EXPECT_EQ(fileBytes(path), before) << version;
        EXPECT_EQ(outsideValue(path, QStringLiteral("PRAGMA journal_mode")).toString(),
                  QStringLiteral("delete"))
            << version;
    }
}

TEST_F(ProgressStoreTest, ReadOnlyFileIsToldOnceReadButNeverWritten)
{
    {
        ProgressStore store(path);
        const std::int64_t game = store.startGame(canadaGameStart());
        store.recordAnswer(game, 6, 6, true, 1.0);
        store.endGame(game, 50, true);
        store.close();
    }
    // Owner and group may read and nobody may write, so the store can read the file but cannot
    // record to it.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    const QByteArray before = fileBytes(path);

    ProgressStore store(path);
    EXPECT_FALSE(store.open());
    const QString message = store.takeMessage();
    EXPECT_TRUE(message.contains(QStringLiteral("cannot be written"))) << qPrintable(message);
    EXPECT_EQ(store.startGame(canadaGameStart()), 0);
    store.forgetAll();
    // forgetAll deleted nothing: the game and the answer written earlier still read back.
    EXPECT_EQ(store.readAnswers(canadaMap().id, false).size(), 1); // what is there still shows
    EXPECT_EQ(store.readGames().size(), 1);
    EXPECT_TRUE(store.takeMessage().isEmpty());
    store.close();
    EXPECT_EQ(fileBytes(path), before);
    // Gives the owner back write permission before the test ends.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(ProgressStoreTest, AFileOfTheFirstVersionKeepsItsGamesHereOnly)
{
    {
        // The connection named v1 builds a first-version file holding one finished game with a
        // score of 870 and one answer.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "v1");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        for (const char *sql :
             {"CREATE TABLE games (id INTEGER PRIMARY KEY, game_type INTEGER NOT NULL, "
              "capitals INTEGER NOT NULL, leave_shapes INTEGER NOT NULL, leave_names INTEGER "
              "NOT NULL, started_at TEXT NOT NULL, ended INTEGER NOT NULL DEFAULT 0, finished "
              "INTEGER NOT NULL DEFAULT 0, score INTEGER NOT NULL DEFAULT 0)",
              "CREATE TABLE answers (id INTEGER PRIMARY KEY, game_id INTEGER NOT NULL "
              "REFERENCES games(id) ON DELETE CASCADE, asked INTEGER NOT NULL, answered INTEGER "
              "NOT NULL, is_right INTEGER NOT NULL, seconds REAL NOT NULL, answered_at TEXT NOT "
              "NULL)",
              "CREATE INDEX answers_by_game ON answers(game_id)",
              "INSERT INTO games VALUES (1, 1, 0, 1, 1, '2026-05-04T10:00:00.000Z', 1, 1, 870)",
              "INSERT INTO answers VALUES (1, 1, 5, 5, 1, 2.5, '2026-05-04T10:00:02.500Z')",
              "PRAGMA user_version=1"})
            ASSERT_TRUE(query.exec(QString::fromLatin1(sql))) << sql;
        db.close();
    }
    // Removed only after the block has destroyed the db handle.
    QSqlDatabase::removeDatabase(QStringLiteral("v1"));

    ProgressStore store(path);
    ASSERT_TRUE(store.open());
    // Open upgraded the file in place to the current schema version and kept its rows.
    EXPECT_EQ(outsideValue(path, QStringLiteral("PRAGMA user_version")).toInt(),
              kProgressSchemaVersion);
    ASSERT_EQ(store.readGames().size(), 1);
    EXPECT_EQ(store.readGames()[0].score, 870);
    EXPECT_EQ(store.readAnswers(canadaMap().id, false).size(), 1);
    // Games carried over from version 1 are never returned by unsentGames, and neither is a new
    // game while there is no class server.
    EXPECT_TRUE(store.unsentGames(true).isEmpty()) << "games from before a server stay here";
    const std::int64_t game = store.startGame(canadaGameStart());
    store.endGame(game, 10, true);
    EXPECT_TRUE(store.unsentGames(true).isEmpty()) << "no class server, nothing to send";
}

// A file of version 2 (before games knew their map): upgraded in place, its rows kept and played
// on Canada's provinces; one whose games table is not quite ours is refused and left as it was.
TEST_F(ProgressStoreTest, AFileOfTheSecondVersionLearnsTheMapOfItsGames)
{
    // A version-2 file: its games already have uuid, class and share columns, but no map column.
    const char *const v2[] = {
        "CREATE TABLE games (id INTEGER PRIMARY KEY, game_type INTEGER NOT NULL, capitals INTEGER "
        "NOT NULL, leave_shapes INTEGER NOT NULL, leave_names INTEGER NOT NULL, started_at TEXT "
        "NOT NULL, ended INTEGER NOT NULL DEFAULT 0, finished INTEGER NOT NULL DEFAULT 0, score "
        "INTEGER NOT NULL DEFAULT 0, uuid TEXT, class TEXT, share INTEGER NOT NULL DEFAULT 0)",
        "CREATE TABLE answers (id INTEGER PRIMARY KEY, game_id INTEGER NOT NULL REFERENCES "
        "games(id) ON DELETE CASCADE, asked INTEGER NOT NULL, answered INTEGER NOT NULL, "
        "is_right INTEGER NOT NULL, seconds REAL NOT NULL, answered_at TEXT NOT NULL)",
        "INSERT INTO games VALUES (1, 3, 1, 1, 1, '2026-05-04T10:00:00.000Z', 1, 1, 640, "
        "'0b6f8e4e-0000-4000-8000-000000000001', '7B', 2)",
        "INSERT INTO answers VALUES (1, 1, 9, 4, 0, 3.5, '2026-05-04T10:00:03.500Z')",
        "PRAGMA user_version=2"};
    for (const char *statement : v2)
        outsideValue(path, QString::fromLatin1(statement));

    {
        ProgressStore store(path);
        ASSERT_TRUE(store.open());
        const QList<ProgressGame> games = store.readGames();
        ASSERT_EQ(games.size(), 1);
        EXPECT_EQ(games[0].score, 640);
        EXPECT_TRUE(games[0].capitals);
        const QList<ProgressAnswer> answers = store.readAnswers(canadaMap().id, true);
        ASSERT_EQ(answers.size(), 1);
        EXPECT_EQ(answers[0].answered, 4);
        store.close();
    }
    // After the upgrade the file is at version 3, its one game has the map canada-provinces, and
    // its class value 7B is kept.
    EXPECT_EQ(outsideValue(path, QStringLiteral("PRAGMA user_version")).toInt(), 3);
    EXPECT_EQ(outsideValue(path, QStringLiteral("SELECT map FROM games WHERE id = 1")).toString(),
              QStringLiteral("canada-provinces"));
    EXPECT_EQ(outsideValue(path, QStringLiteral("SELECT class FROM games WHERE id = 1")).toString(),
              QStringLiteral("7B"));

    // The same version with a column misspelt: refused before anything is kept.
    QFile::remove(path);
    // The same file rebuilt with the share column named shared. Open refuses it, and the bytes
    // stay as they were.
    for (const char *statement : v2)
        outsideValue(path, QString::fromLatin1(statement).replace(
                               QStringLiteral("share INTEGER"), QStringLiteral("shared INTEGER")));
    const QByteArray before = fileBytes(path);
    ProgressStore store(path);
    EXPECT_FALSE(store.open());
    EXPECT_TRUE(store.takeMessage().contains(path));
    store.close();
    EXPECT_EQ(fileBytes(path), before);
}
