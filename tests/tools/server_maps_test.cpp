// maplore-server-maps on the test server of tests/support/pg_server.sh: every installed map
// folder becomes the server's row of that map (its id, items and bonus seconds), on a new server
// and on an upgraded one; a second run changes nothing, a changed map file changes its row, and
// a map the program or the server refuses leaves every row as it was. Each test has a database
// of its own, set up as the README tells the administrator.
#include "scores/leaderboard_fixture.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>
#include <optional>

namespace
{

const QString kSource = QStringLiteral(MAPLORE_SOURCE_DIR);

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

Outcome
runProgram(const QString &program, const QStringList &arguments,
           const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Outcome run;
    if (process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// A copy of a map folder of the sources under a name of its own (the map file's id made that
// name), with "scoring": {"bonusSeconds": bonus} when one is given.
void copyMap(const QString &source, const QString &mapsFolder, const QString &name,
             std::optional<QJsonValue> bonus = std::nullopt)
{
    const QDir from(kSource + QStringLiteral("/maps/") + source);
    const QString to = QDir(mapsFolder).filePath(name);
    ASSERT_TRUE(QDir().mkpath(to));
    for (const QString &file : from.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(from.filePath(file), QDir(to).filePath(file))) << qPrintable(file);
    QFile mapFile(QDir(to).filePath(QStringLiteral("map.json")));
    ASSERT_TRUE(mapFile.open(QIODevice::ReadOnly));
    QJsonObject root = QJsonDocument::fromJson(mapFile.readAll()).object();
    mapFile.close();
    root[QStringLiteral("id")] = name;
    if (bonus)
        root[QStringLiteral("scoring")] = QJsonObject{{QStringLiteral("bonusSeconds"), *bonus}};
    ASSERT_TRUE(mapFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    mapFile.write(QJsonDocument(root).toJson());
}

// How the test's database was made: the set-up files run by psql, in order.
struct SetUpCase {
    const char *what;
    std::vector<QStringList> psqlRuns; // each a psql's own arguments
};

class ServerMaps : public ::testing::TestWithParam<SetUpCase>
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_SERVER(server);
        const Outcome made =
            psql(QStringLiteral("postgres"),
                 {QStringLiteral("-c"), QStringLiteral("CREATE DATABASE ") + database});
        ASSERT_EQ(made.exitCode, 0) << qPrintable(made.err);
        for (const QStringList &arguments : GetParam().psqlRuns) {
            const Outcome setUp = psql(database, arguments);
            ASSERT_EQ(setUp.exitCode, 0) << qPrintable(setUp.err);
        }
    }
    void TearDown() override
    {
        if (server.present())
            psql(QStringLiteral("postgres"),
                 {QStringLiteral("-c"), QStringLiteral("DROP DATABASE IF EXISTS ") + database});
    }

    Outcome psql(const QString &db, const QStringList &arguments) const
    {
        return runProgram(
            QStringLiteral("psql"),
            QStringList{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                        QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"),
                        server.socketFolder, QStringLiteral("-p"), QString::number(server.port),
                        QStringLiteral("-U"), server.admin, QStringLiteral("-d"), db} +
                arguments);
    }

    // The tool as the administrator runs it: libpq's variables name the server and the login.
    Outcome serverMaps() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PGHOST"), server.socketFolder);
        environment.insert(QStringLiteral("PGPORT"), QString::number(server.port));
        environment.insert(QStringLiteral("PGUSER"), server.admin);
        return runProgram(QStringLiteral(SERVER_MAPS),
                          {QStringLiteral("--maps"), maps.path(), database}, environment);
    }

    // The server's map rows, "id items bonus_seconds" one a line.
    QString rows() const
    {
        return psql(database, {QStringLiteral("-A"), QStringLiteral("-t"), QStringLiteral("-c"),
                               QStringLiteral("SELECT string_agg(format('%s %s %s', map, items, "
                                              "bonus_seconds), E'\\n' ORDER BY map) "
                                              "FROM maplore.maps")})
            .out.trimmed();
    }

    TestServer server;
    QString database = QStringLiteral("maps_") + TestServer::uniqueName().left(8);
    TempFolder maps;
};

} // namespace

TEST_P(ServerMaps, EveryMapFolderBecomesItsRowAndASecondRunChangesNothing)
{
    copyMap(QStringLiteral("canada-provinces"), maps.path(), QStringLiteral("canada-provinces"));
    copyMap(QStringLiteral("united-states"), maps.path(), QStringLiteral("united-states"), 231);
    copyMap(QStringLiteral("north-america"), maps.path(), QStringLiteral("north-america"), 106);
    // The waters as installed, with their own bonus.
    copyMap(QStringLiteral("canada-waters"), maps.path(), QStringLiteral("canada-waters"));

    Outcome run = serverMaps();
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    EXPECT_EQ(run.out, QStringLiteral("canada-provinces: unchanged (13 items, 60 bonus seconds)\n"
                                      "canada-waters: added (32 items, 148 bonus seconds)\n"
                                      "north-america: added (23 items, 106 bonus seconds)\n"
                                      "united-states: added (50 items, 231 bonus seconds)\n"));
    const QString expected = QStringLiteral("canada-provinces 13 60\n"
                                            "canada-waters 32 148\n"
                                            "north-america 23 106\n"
                                            "united-states 50 231");
    EXPECT_EQ(rows(), expected);

    run = serverMaps();
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    EXPECT_EQ(run.out.count(QStringLiteral(": unchanged")), 4) << qPrintable(run.out);
    EXPECT_EQ(rows(), expected);

    // A map file's new bonus reaches its row; the others stay.
    QDir(maps.file(QStringLiteral("united-states"))).removeRecursively();
    copyMap(QStringLiteral("united-states"), maps.path(), QStringLiteral("united-states"), 240);
    run = serverMaps();
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    EXPECT_TRUE(run.out.contains(QStringLiteral("united-states: changed (50 items, 240 bonus")))
        << qPrintable(run.out);
    EXPECT_EQ(rows(), QStringLiteral("canada-provinces 13 60\ncanada-waters 32 148\n"
                                     "north-america 23 106\nunited-states 50 240"));
}

INSTANTIATE_TEST_SUITE_P(
    SetUps, ServerMaps,
    ::testing::Values(
        SetUpCase{"NewServer",
                  {{QStringLiteral("-1"), QStringLiteral("-f"),
                    kSource + QStringLiteral("/scores/leaderboard.sql")}}},
        // A server of the release before maps, upgraded as the README says.
        SetUpCase{
            "UpgradedServer",
            {{QStringLiteral("-1"), QStringLiteral("-f"),
              kSource + QStringLiteral("/tests/scores/data/before_maps/leaderboard.sql")},
             {QStringLiteral("-f"), kSource + QStringLiteral("/scores/leaderboard_upgrade.sql")}}}),
    [](const ::testing::TestParamInfo<SetUpCase> &info) { return info.param.what; });

namespace
{

struct RefusedCase {
    const char *what;
    QString folder;                  // the faulty map's folder name (and id)
    std::optional<QJsonValue> bonus; // its bonus seconds
    const char *told;                // what the message must say
};

class RefusedMap : public ServerMaps
{
};

// The cases, each beside a good map that sorts before it: nothing of the run may stay.
const RefusedCase kRefused[] = {
    {"AnIdThatIsSql", QStringLiteral("x'); DROP TABLE maplore.maps; --"), std::nullopt,
     "not lower-case letters and digits joined by hyphens"},
    {"AnUpperCaseId", QStringLiteral("x-Atlantis"), std::nullopt, "not lower-case letters"},
    {"ALongId", QStringLiteral("x") + QString(40, u'a'), std::nullopt, "not lower-case letters"},
    {"BonusSecondsAsText", QStringLiteral("x-atlantis"), QJsonValue(QStringLiteral("fast")),
     "scoring.bonusSeconds"},
    {"ZeroBonusSeconds", QStringLiteral("x-atlantis"), QJsonValue(0), "scoring.bonusSeconds"},
    {"AMillionYearsOfBonus", QStringLiteral("x-atlantis"), QJsonValue(1e20),
     "scoring.bonusSeconds"},
    {"AFractionOfASecond", QStringLiteral("x-atlantis"), QJsonValue(60.5), "scoring.bonusSeconds"},
};

} // namespace

TEST_P(RefusedMap, ChangesNoRow)
{
    const QString before = rows();
    copyMap(QStringLiteral("united-states"), maps.path(), QStringLiteral("united-states"), 231);
    for (const RefusedCase &c : kRefused) {
        SCOPED_TRACE(c.what);
        const QString folder = maps.file(c.folder);
        copyMap(QStringLiteral("north-america"), maps.path(), c.folder, c.bonus);
        const Outcome run = serverMaps();
        EXPECT_EQ(run.exitCode, 1) << qPrintable(run.out);
        EXPECT_TRUE(run.err.contains(QLatin1String(c.told))) << qPrintable(run.err);
        EXPECT_TRUE(run.out.isEmpty()) << qPrintable(run.out);
        EXPECT_EQ(rows(), before);
        QDir(folder).removeRecursively();
    }
    // A map file whose id is not its folder's name is refused by the program, naming the field.
    copyMap(QStringLiteral("north-america"), maps.path(), QStringLiteral("x-atlantis"));
    ASSERT_TRUE(
        QDir(maps.path()).rename(QStringLiteral("x-atlantis"), QStringLiteral("x-elsewhere")));
    const Outcome run = serverMaps();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("x-elsewhere/map.json"))) << qPrintable(run.err);
    EXPECT_TRUE(run.err.contains(QStringLiteral("id"))) << qPrintable(run.err);
    EXPECT_EQ(rows(), before);
}

INSTANTIATE_TEST_SUITE_P(
    NewServer, RefusedMap,
    ::testing::Values(SetUpCase{"NewServer",
                                {{QStringLiteral("-1"), QStringLiteral("-f"),
                                  kSource + QStringLiteral("/scores/leaderboard.sql")}}}),
    [](const ::testing::TestParamInfo<SetUpCase> &info) { return info.param.what; });
