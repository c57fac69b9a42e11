// The shared classroom leaderboard: its settings, the after-game sequence when the server is
// away, slow or refuses, TLS, and the high-score window on shared lists. Against the real test
// server of tests/support/pg_server.sh.
#include "game/game_state.h"
#include "interrupted_store.h"
#include "leaderboard_fixture.h"
#include "platform/error.h"
#include "platform/picture_box.h"
#include "platform/program_folder.h"
#include "score_fixture.h"
#include "scores/highscores.h"
#include "scores/score_lists.h"
#include "scores/server_score_store.h"
#include "support/temp_folder.h"
#include "support/test_maps.h"
#include "support/window_driver.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <arpa/inet.h>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <tuple>
#include <unistd.h>

namespace
{

// Holds a comma, a semicolon, a double quote, a backslash, an equals sign and a space, so one
// value tests quoting both in the settings file and in the server's connection options. Two tests
// use it as a password.
const QString kAwkward = QStringLiteral("a, b;\"c\\d=e f");

// A user's and an administrator's settings folders of their own.
class Settings : public ::testing::Test
{
protected:
    TempFolder folder;
    // The two stores sit in separate subfolders of one temporary folder, so a test can write a key
    // to one side only and see which value readLeaderboardConfig keeps.
    SettingsStore user{folder.file(QStringLiteral("user/maplore"))};
    SettingsStore system{folder.file(QStringLiteral("xdg/maplore"))};

    // Every key goes into the leaderboard section of the leaderboard app's file in the given
    // store, which is the section readLeaderboardConfig reads.
    void set(const SettingsStore &store, const QString &key, const QString &value)
    {
        store.write(kLeaderboardApp, kLeaderboardSection, key, value);
    }
};

} // namespace

// With a class set but no host, the configuration is not shared. The local path is then the only
// store chosen, and reading the settings must create nothing in the user's folder.
TEST_F(Settings, NoHostMeansTheLocalFileAndNothingIsWritten)
{
    set(system, QStringLiteral("class"), QStringLiteral("7B"));
    const LeaderboardConfig config = readLeaderboardConfig(user, system);
    EXPECT_FALSE(config.isShared());
    // Contrast with the client-id test: once a host is set, the first read writes a clientid into
    // this same file.
    EXPECT_FALSE(QFile::exists(user.fileFor(kLeaderboardApp)));
    TempFolder local;
    const QString path = local.file(QStringLiteral("scores.sqlite"));
    createScoreDatabase(path);
    const std::unique_ptr<ScoreStore> store = openChosenScoreStore(config, path);
    // A non-null dynamic_cast shows that the concrete store is the file store, not only a store
    // reporting the right place.
    EXPECT_NE(dynamic_cast<FileScoreStore *>(store.get()), nullptr);
    EXPECT_EQ(store->place(), path);
}

// The system file supplies host, port and database, and the user overrides the class. The system's
// password must be ignored with a warning. The user's file is readable by others, which adds a
// second warning.
TEST_F(Settings, TheUsersValueWinsKeyByKeyAndSecretsComeOnlyFromTheUser)
{
    set(system, QStringLiteral("host"), QStringLiteral("db.school"));
    set(system, QStringLiteral("port"), QStringLiteral("6000"));
    set(system, QStringLiteral("database"), QStringLiteral("games"));
    set(system, QStringLiteral("class"), QStringLiteral("7A"));
    set(system, QStringLiteral("password"), QStringLiteral("everyone"));
    set(user, QStringLiteral("class"), QStringLiteral("7B"));
    set(user, QStringLiteral("user"), QStringLiteral("pupil"));
    set(user, QStringLiteral("password"), kAwkward);
    // Adding ReadOther to the user's file is what produces the second warning. The owner-only mode
    // set further down takes it away again.
    QFile::setPermissions(user.fileFor(kLeaderboardApp),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);

    LeaderboardConfig config = readLeaderboardConfig(user, system);
    EXPECT_EQ(config.host, QStringLiteral("db.school"));
    EXPECT_EQ(config.port, 6000);
    EXPECT_EQ(config.database, QStringLiteral("games"));
    EXPECT_EQ(config.user, QStringLiteral("pupil"));
    EXPECT_EQ(config.className, QStringLiteral("7B"));
    // No file sets sslmode or a certificate, so the default mode applies.
    EXPECT_EQ(config.sslmode, QStringLiteral("prefer"));
    EXPECT_TRUE(config.problem.isEmpty()) << qPrintable(config.problem);
    // The awkward password comes back exactly through the real settings file.
    ASSERT_TRUE(config.password.has_value());
    EXPECT_EQ(*config.password, kAwkward);
    // The warnings are expected in a fixed order: the one about the system file's unused password
    // comes first, then the one about the user's file permissions.
    ASSERT_EQ(config.warnings.size(), 2);
    EXPECT_TRUE(config.warnings[0].contains(system.fileFor(kLeaderboardApp)));
    EXPECT_TRUE(config.warnings[0].contains(QStringLiteral("not used")));
    EXPECT_TRUE(config.warnings[1].contains(QStringLiteral("can be read by other users")));
    // A warning may name the system file but must never repeat the password written there.
    for (const QString &warning : config.warnings)
        EXPECT_FALSE(warning.contains(QStringLiteral("everyone")));

    // With owner-only permissions, only the system-password warning remains, so the count goes
    // from 2 to 1.
    QFile::setPermissions(user.fileFor(kLeaderboardApp), QFile::ReadOwner | QFile::WriteOwner);
    config = readLeaderboardConfig(user, system);
    EXPECT_EQ(config.warnings.size(), 1);
}

// A host makes the configuration shared. The first read then creates an id of at least 32
// characters and stores it under clientid in the user's file. Later reads return the same id, and
// a different user store gets a different one.
TEST_F(Settings, TheClientIdIsMadeOnceAndKeptInTheUsersSettings)
{
    set(system, QStringLiteral("host"), QStringLiteral("db.school"));
    set(system, QStringLiteral("class"), QStringLiteral("7B"));
    const QString first = readLeaderboardConfig(user, system).clientId;
    EXPECT_GE(first.size(), 32);
    EXPECT_EQ(user.read(kLeaderboardApp, kLeaderboardSection, QStringLiteral("clientid"), {}),
              first);
    EXPECT_EQ(readLeaderboardConfig(user, system).clientId, first);
    SettingsStore otherUser(folder.file(QStringLiteral("other/maplore")));
    EXPECT_NE(readLeaderboardConfig(otherUser, system).clientId, first);
}

// Each case writes one bad value into a fresh user store. The value must yield a problem naming
// the setting, and ServerScoreStore must refuse to be built from it. Port "54x" is not a number,
// 70000 lies above the 16-bit port range, "always" is not a TLS mode, the class is only a space,
// and the certificate path holds a semicolon.
TEST_F(Settings, UnusableValuesNameTheirSetting)
{
    set(system, QStringLiteral("host"), QStringLiteral("db.school"));
    set(system, QStringLiteral("class"), QStringLiteral("7B"));
    const struct {
        const char *key;
        const char *value;
        const char *named;
    } cases[] = {{"port", "54x", "leaderboard\\port"},
                 {"port", "70000", "leaderboard\\port"},
                 {"sslmode", "always", "leaderboard\\sslmode"},
                 {"class", " ", "leaderboard\\class"},
                 {"sslrootcert", "/a;b.crt", "';'"}};
    for (const auto &c : cases) {
        // The folder is named after the key, so the two port cases share one folder and the second
        // write replaces the first value.
        SettingsStore one(folder.file(QStringLiteral("case%1/maplore").arg(c.key)));
        set(one, QString::fromLatin1(c.key), QString::fromLatin1(c.value));
        // The system store still supplies host and class, so the bad key is the only reason for a
        // problem.
        const LeaderboardConfig config = readLeaderboardConfig(one, system);
        EXPECT_TRUE(config.problem.contains(QString::fromLatin1(c.named)))
            << c.key << ": " << qPrintable(config.problem);
        // A store built from a configuration with a problem must throw MapError, and the
        // description must name the host followed by a colon. Getting through the constructor
        // counts as a failure.
        try {
            ServerScoreStore store(config);
            ADD_FAILURE() << c.key << " accepted";
        } catch (const MapError &e) {
            EXPECT_TRUE(e.description.contains(QStringLiteral("db.school:"))) << c.key;
        }
    }
}

// The system file lives in the first folder of XDG_CONFIG_DIRS that already holds a maplore
// folder. Here "first" has none and "second" has one, so the result is "second". When no listed
// folder holds one, the result falls back to /etc/xdg.
TEST_F(Settings, TheSystemFileIsTheFirstConfigDirHoldingMaplore)
{
    // The variable is restored at the end of the test. The checks are non-fatal EXPECTs, so the
    // restore runs even when one of them fails.
    const QByteArray saved = qgetenv("XDG_CONFIG_DIRS");
    QDir().mkpath(folder.file(QStringLiteral("second/maplore")));
    QDir().mkpath(folder.file(QStringLiteral("third/maplore")));
    qputenv("XDG_CONFIG_DIRS",
            (folder.file(QStringLiteral("first")) + u':' + folder.file(QStringLiteral("second")) +
             u':' + folder.file(QStringLiteral("third")))
                .toUtf8());
    EXPECT_EQ(systemSettingsStore().fileFor(kLeaderboardApp),
              folder.file(QStringLiteral("second/maplore/vexmoor.ini")));
    qputenv("XDG_CONFIG_DIRS", folder.file(QStringLiteral("first")).toUtf8());
    EXPECT_EQ(systemSettingsStore().fileFor(kLeaderboardApp),
              QStringLiteral("/etc/xdg/maplore/vexmoor.ini"));
    qputenv("XDG_CONFIG_DIRS", saved);
}

namespace
{

// The after-game sequence as a game's chain runs it, on lists that record what the player is
// told; the local file is pre-filled with rows that must not change.
class AfterGame : public ::testing::Test
{
protected:
    // Each test gets a fresh local file holding two rows, "old" (70, marked new) and "older" (50,
    // unmarked). expectKeptLocally checks that neither row changes. The configuration starts as
    // the server's pupil login.
    void SetUp() override
    {
        REQUIRE_TEST_SERVER(server);
        createScoreDatabase(localPath);
        // The fourth field is the new-entry mark. expectKeptLocally requires "old" to stay marked,
        // so clearing the marks on shared lists must never reach the local rows.
        outside.insert(QStringLiteral("pickstates"),
                       {QStringLiteral("old"), QStringLiteral("00:01:00"), 70, true});
        outside.insert(QStringLiteral("pickstates"),
                       {QStringLiteral("older"), QStringLiteral("00:02:00"), 50, false});
        config = server.pupil();
    }

    // Builds the lists in game use. The reporter appends every message for the player to told,
    // which lets tests count messages. A non-empty opener replaces the way the store is opened.
    std::unique_ptr<ScoreLists> lists(const LeaderboardConfig &c, ScoreLists::Opener open = {})
    {
        return std::make_unique<ScoreLists>(
            c, localPath, ScoreLists::Use::Game, [this](const QString &m) { told.append(m); },
            std::move(open));
    }

    // Clearing the marks, the game, the count, the add and the reading.
    QList<ScoreEntry> play(ScoreLists &chain, const QString &name, int score)
    {
        // List 1 is the list the tests check through the "pickstates" rows. Its marks are cleared
        // first, then released before the score is counted, as a game's chain lets go between its
        // steps.
        chain.clearMarks(1);
        chain.release();
        // The count of entries scoring at least this score decides whether the score enters the
        // list. Only then is it added.
        if (entersScoreList(chain.countAtLeast(1, score)))
            chain.add(1, name, QStringLiteral("00:00:42"), score);
        // The list is read after the add, so it includes the new entry, and the chain is released
        // again before the list is returned.
        QList<ScoreEntry> list = chain.readTop(1);
        chain.release();
        return list;
    }

    // The local rows are the two from before plus, when kept, the score just played, marked.
    void expectKeptLocally(int score)
    {
        // Rows come back in insertion order, so the two pre-filled rows are 0 and 1 and a kept
        // score is row 2.
        const QList<RawRow> rows = outside.rows(QStringLiteral("pickstates"));
        ASSERT_EQ(rows.size(), 3);
        EXPECT_EQ(rows[0].name, QVariant(QStringLiteral("old")));
        EXPECT_EQ(rows[0].newscore.toBool(), true);
        EXPECT_EQ(rows[1].name, QVariant(QStringLiteral("older")));
        EXPECT_EQ(rows[1].newscore.toBool(), false);
        EXPECT_EQ(rows[2].score.toInt(), score);
        EXPECT_EQ(rows[2].newscore.toBool(), true);
    }

    TestServer server;
    TempFolder folder;
    QString localPath = folder.file(QStringLiteral("highscores.sqlite"));
    OutsideView outside{localPath};
    LeaderboardConfig config;
    QStringList told;
};

// A named way to break the pupil's configuration, with the text the resulting message must
// contain. The lambda also receives the server, for cases that need it.
struct RefusalCase {
    const char *what;
    std::function<void(LeaderboardConfig &, const TestServer &)> change;
    const char *cause; // a part of the message the server's fault gives
};

// Runs the same after-game check on the AfterGame fixture once for each RefusalCase listed below.
class Refusal : public AfterGame, public ::testing::WithParamInterface<RefusalCase>
{
};

} // namespace

// The chain starts shared. After one game it has fallen back, and the player got one message
// naming host:port and the cause, saying the score stays on this computer, and without the
// password. The score is in the local file, and the server holds nothing for the class.
TEST_P(Refusal, KeepsTheScoreLocallyAndTellsOnceNamingServerAndCause)
{
    const RefusalCase &c = GetParam();
    c.change(config, server);
    auto chain = lists(config);
    EXPECT_TRUE(chain->isShared());
    const QList<ScoreEntry> list = play(*chain, QStringLiteral("Pia"), 60);

    EXPECT_TRUE(chain->fellBack());
    EXPECT_FALSE(chain->isShared());
    ASSERT_EQ(told.size(), 1) << qPrintable(told.join(u'|'));
    // The config is read after the change, so the message must name the host and port actually
    // tried, for example the closed port in NobodyListening.
    EXPECT_TRUE(told[0].contains(QStringLiteral("%1:%2").arg(config.host).arg(config.port)))
        << qPrintable(told[0]);
    EXPECT_TRUE(told[0].contains(QString::fromLatin1(c.cause), Qt::CaseInsensitive))
        << qPrintable(told[0]);
    EXPECT_TRUE(told[0].contains(QStringLiteral("stays on this computer")));
    EXPECT_FALSE(told[0].contains(server.password));
    expectKeptLocally(60);
    ASSERT_EQ(list.size(), 3);
    // The local list reads old 70, Pia 60, older 50, so the new score sits at index 1.
    EXPECT_EQ(list[1].name, QStringLiteral("Pia"));
    AdminView admin(server);
    // An empty server list for the class shows that no part of the refused game reached the
    // server.
    EXPECT_TRUE(admin.scores(QStringLiteral("pickstates"), config.className).isEmpty());
}

// Each instance is named by its what field, which is also how a failing case shows up.
INSTANTIATE_TEST_SUITE_P(
    Cases, Refusal,
    ::testing::Values(
        RefusalCase{"WrongPassword",
                    [](LeaderboardConfig &c, const TestServer &) { c.password = u"nope"_qs; },
                    "password authentication failed"},
        RefusalCase{"UnknownDatabase",
                    [](LeaderboardConfig &c, const TestServer &) { c.database = u"nosuch"_qs; },
                    "\"nosuch\" does not exist"},
        RefusalCase{
            "NoLeaderboardThere",
            [](LeaderboardConfig &c, const TestServer &) { c.database = u"maplore_bare"_qs; },
            "maplore.may_erase is missing (the server needs leaderboard.sql)"},
        RefusalCase{
            "RoleWithoutRights",
            [](LeaderboardConfig &c, const TestServer &) { c.user = u"maplore_norights"_qs; },
            "permission denied for database"},
        RefusalCase{"LoginNotInTheClass",
                    [](LeaderboardConfig &c, const TestServer &) {
                        // A fresh eight-character class name in which the pupil login is not
                        // enrolled.
                        c.className = TestServer::uniqueName().left(8);
                    },
                    "the login maplore_pupil is not in the class"},
        RefusalCase{"NobodyListening",
                    [](LeaderboardConfig &c, const TestServer &) {
                        // The listener exists only long enough to get a free loopback port. It is
                        // destroyed when the lambda returns, so nothing listens on that port and
                        // the connection is refused.
                        QTcpServer closed;
                        closed.listen(QHostAddress::LocalHost);
                        c.port = closed.serverPort();
                    },
                    "refused"},
        RefusalCase{"TlsRoleWithoutTls",
                    [](LeaderboardConfig &c, const TestServer &) {
                        // This role is admitted only over TLS (see the require test below), so
                        // turning TLS off gets the connection rejected.
                        c.user = u"maplore_tls"_qs;
                        c.sslmode = u"disable"_qs;
                    },
                    "rejects connection"},
        RefusalCase{"UntrustedCertificate",
                    [](LeaderboardConfig &c, const TestServer &) {
                        c.sslmode = u"verify-ca"_qs;
                        // A root certificate from the environment variable that differs from the
                        // server's, so verify-ca cannot check the server's certificate chain.
                        c.sslrootcert = qEnvironmentVariable("MAPLORE_PG_OTHERCERT");
                    },
                    "certificate verify failed"}),
    [](const ::testing::TestParamInfo<RefusalCase> &info) { return info.param.what; });

// A port that accepts connections and never answers: the connect limit gives up on it (ctest's
// timeout is the only clock here).
TEST_F(AfterGame, ASilentServerIsGivenUpAndTheScoreKeptLocally)
{
    // The listener takes connections at the socket level but never reads or answers. Only the
    // connect limit ends the wait, and the message must say "timeout".
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    config.port = silent.serverPort();
    auto chain = lists(config);
    play(*chain, QStringLiteral("Sam"), 60);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("timeout"), Qt::CaseInsensitive))
        << qPrintable(told[0]);
    expectKeptLocally(60);
}

// The first game goes to the server with no message. With the server stopped, the second game
// falls back with one message. After a restart, a third chain goes back to the server without a
// further message.
TEST_F(AfterGame, TheServerStoppedBetweenGamesThenStartedAgain)
{
    auto first = lists(config);
    play(*first, QStringLiteral("one"), 80);
    EXPECT_TRUE(told.isEmpty()) << qPrintable(told.join(u'|'));
    // CHECKPOINT writes the first game's row to disk before the server is stopped.
    AdminView(server).exec(QStringLiteral("CHECKPOINT"));

    ASSERT_TRUE(server.serverControl(QStringLiteral("stop")));
    auto second = lists(config);
    // No request to the stopped server succeeds, so the 60 is kept locally, and the shown list is
    // the local one: 70, 60, 50.
    const QList<ScoreEntry> shown = play(*second, QStringLiteral("two"), 60);
    // Started again before checking, so that a failed check leaves a running server.
    ASSERT_TRUE(server.serverControl(QStringLiteral("start")));
    EXPECT_EQ(told.size(), 1);
    expectKeptLocally(60);
    EXPECT_EQ(shown.size(), 3);

    // A new chain tries the server again and does not inherit the second chain's fallback.
    auto third = lists(config);
    const QList<ScoreEntry> list = play(*third, QStringLiteral("three"), 90);
    EXPECT_EQ(told.size(), 1);
    EXPECT_FALSE(third->fellBack());
    // The server list holds 90 and 80. The 80 is no longer marked because play cleared list 1's
    // marks before adding 90. The local file still has three rows, so the third game did not touch
    // it.
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].name, QStringLiteral("three"));
    EXPECT_TRUE(list[0].isNew);
    EXPECT_FALSE(list[1].isNew);
    EXPECT_EQ(outside.rows(QStringLiteral("pickstates")).size(), 3);
}

TEST_F(AfterGame, AConnectionCutInTheMiddleOfTheAddWritesNothingThere)
{
    auto chain = lists(config);
    play(*chain, QStringLiteral("before"), 40);
    ASSERT_TRUE(told.isEmpty());
    // The server's store cuts its own connection inside the add, before the commit.
    const BeforeCommit cut = [this](const char *operation) {
        if (QByteArray(operation) != "add")
            return;
        AdminView(server).exec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM "
                                              "pg_stat_activity WHERE usename = 'maplore_pupil' "
                                              "AND application_name = 'maplore'"));
    };
    auto next = lists(
        config,
        [&cut](const LeaderboardConfig &c, const QString &local) -> std::unique_ptr<ScoreStore> {
            // A configuration that is not shared gets the usual choice, so the fall-back store is
            // the plain local file. Only the shared store is wrapped.
            if (!c.isShared())
                return openChosenScoreStore(c, local);
            // The wrapped store receives the cut callback as well as the configuration it would
            // normally get.
            return std::make_unique<InterruptedStore<ServerScoreStore>>(cut, c);
        });
    play(*next, QStringLiteral("cut"), 60);
    ASSERT_EQ(told.size(), 1);
    expectKeptLocally(60);
    AdminView admin(server);
    // The cut add never committed, so the server keeps only the 40 from the earlier game.
    EXPECT_EQ(admin.scores(QStringLiteral("pickstates"), config.className), QList<int>{40});
}

// The maplore_tls role connects with TLS required. While the store's connection is open,
// pg_stat_ssl must show exactly one encrypted session for the role. The second part checks
// verify-full with a certificate path that needs quoting.
TEST_F(AfterGame, RequiredTlsIsEncryptedAndAVerifiedCertificateMayLieAnywhere)
{
    config.user = QStringLiteral("maplore_tls");
    config.sslmode = QStringLiteral("require");
    {
        // The braces keep the store, and with it its connection, alive while the administrator
        // counts sessions, and close it afterwards.
        ServerScoreStore store(config);
        store.add(1, QStringLiteral("tls"), QStringLiteral("00:00:05"), 5);
        AdminView admin(server);
        EXPECT_EQ(admin.single(QStringLiteral("SELECT count(*) FROM pg_stat_ssl JOIN "
                                              "pg_stat_activity USING (pid) WHERE ssl AND "
                                              "usename = 'maplore_tls'")),
                  QVariant(1));
    }
    // verify-full against the run's own certificate, from a folder whose name needs quoting.
    const QString odd = folder.file(QStringLiteral("it's a \\ folder"));
    // The folder name holds an apostrophe, a backslash and spaces, so the certificate path must be
    // quoted in the connection options.
    ASSERT_TRUE(QDir().mkpath(odd));
    ASSERT_TRUE(QFile::copy(server.rootCert, odd + QStringLiteral("/root.crt")));
    // verify-full compares the host name with the certificate, so the host is given by name here.
    config.host = QStringLiteral("localhost");
    config.sslmode = QStringLiteral("verify-full");
    config.sslrootcert = odd + QStringLiteral("/root.crt");
    ServerScoreStore verified(config);
    // The one entry is the "tls" row added in the first part, now read back over a verified
    // connection.
    EXPECT_EQ(verified.readTop(1).size(), 1);
}

TEST_F(AfterGame, AnAwkwardPasswordLogsInThroughTheRealSettingsFile)
{
    AdminView admin(server);
    const QString role = QStringLiteral("maplore_awkward");
    // The password reaches the server only as a bound parameter held in a session setting. The DO
    // block then quotes it as a literal with format's %L, so no part of it is spliced into the SQL
    // text.
    admin.exec(QStringLiteral("SELECT set_config('maplore.pw', ?, false)"), {kAwkward});
    admin.exec(QStringLiteral("DO $$ BEGIN EXECUTE format('DROP ROLE IF EXISTS %1; CREATE ROLE "
                              "%1 LOGIN PASSWORD %L IN ROLE maplore_player', "
                              "current_setting('maplore.pw')); END $$")
                   .arg(role));
    // The new role joins the pupil's class, so the membership check lets it add.
    enrol(server, role, config.className);
    SettingsStore user(folder.file(QStringLiteral("user")));
    SettingsStore system(folder.file(QStringLiteral("system")));
    // All connection settings go into the user's file, so the password passes through the real
    // file format before it is used to log in.
    for (const auto &[key, value] : {std::pair{u"host"_qs, server.host},
                                     {u"port"_qs, QString::number(server.port)},
                                     {u"database"_qs, server.database},
                                     {u"user"_qs, role},
                                     {u"password"_qs, kAwkward},
                                     {u"class"_qs, config.className}})
        user.write(kLeaderboardApp, kLeaderboardSection, key, value);
    // Owner-only permissions avoid the readable-file warning, so any message at all would mean a
    // failed login.
    QFile::setPermissions(user.fileFor(kLeaderboardApp), QFile::ReadOwner | QFile::WriteOwner);
    auto chain = lists(readLeaderboardConfig(user, system));
    play(*chain, QStringLiteral("quoted"), 33);
    EXPECT_TRUE(told.isEmpty()) << qPrintable(told.join(u'|'));
    // The 33 on the server shows that the awkward password was accepted.
    EXPECT_EQ(admin.scores(QStringLiteral("pickstates"), config.className), QList<int>{33});
}

namespace
{

// The high-score window on the class's lists.
class SharedWindow : public AfterGame
{
protected:
    // Each test gets a class of its own ("7B-" plus a unique suffix), so the shared lists start
    // empty. The program folder points at the temporary folder until TearDown clears it.
    void SetUp() override
    {
        AfterGame::SetUp();
        setProgramFolder(folder.path());
        config = server.pupil(QStringLiteral("7B-") + TestServer::uniqueName().left(8));
    }
    void TearDown() override { setProgramFolder(QString()); }

    // A finished game whose name dialog is answered with name.
    void finished(const QString &name, int score)
    {
        state.gameType = kPickProvinces;
        state.highScoresViewOnly = 0;
        state.finalScore = score;
        state.timeText = QStringLiteral("00:00:30");
        whenModalOpens(&watches, QStringLiteral("Form2b"), [name](QWidget *dialog) {
            auto *text = dialog->findChild<QLineEdit *>(QStringLiteral("Text1"));
            QTest::keyClicks(text, name);
            QTest::keyClick(text, Qt::Key_Return);
        });
    }

    // The object the modal watchers are attached to. It lives as long as the test.
    QObject watches;
    GameState state = canadaState();
};

} // namespace

TEST_F(SharedWindow, TwoClientsSeeEachOthersScoresButBlinkOnlyTheirOwn)
{
    // Bob shares Ann's class and login but has another client id, which is what keeps his
    // new-entry mark apart from hers.
    LeaderboardConfig bob = config;
    bob.clientId = TestServer::uniqueName();
    {
        auto annLists = lists(config);
        annLists->clearMarks(1);
        finished(QStringLiteral("Ann"), 300);
        HighScores ann(state, nullptr, askYesNo, annLists.get());
        EXPECT_EQ(ann.windowTitle(), QStringLiteral("High Scores \u2013 ") + config.className);
        EXPECT_EQ(ann.Label3->text(), QStringLiteral("Pick Provinces High Scores"));
        // Ann's 300 is the first entry of the empty list, so her new row is 0.
        EXPECT_EQ(state.newEntryRow, 0);
    }
    auto bobLists = lists(bob);
    bobLists->clearMarks(1);
    finished(QStringLiteral("Bob"), 200);
    HighScores window(state, nullptr, askYesNo, bobLists.get());
    // Bob's window reads the shared list: Ann's 300 above Bob's 200, and only Bob's row, 1, counts
    // as new.
    EXPECT_EQ(window.Label1[0]->text(), QStringLiteral("Ann"));
    EXPECT_EQ(window.Label1[1]->text(), QStringLiteral("Bob"));
    EXPECT_EQ(state.newEntryRow, 1);
    EXPECT_TRUE(told.isEmpty()) << qPrintable(told.join(u'|'));
    // Nothing of it went to the local file.
    EXPECT_EQ(outside.rows(QStringLiteral("pickstates")).size(), 2);
}

// The erase buttons follow what the server allows: a pupil is told, a teacher of the class
// erases. Settings cannot allow it (a pupil could write their own).
TEST_F(SharedWindow, TheEraseButtonsFollowTheServer)
{
    SettingsStore user(folder.file(QStringLiteral("user/maplore")));
    user.write(kLeaderboardApp, kLeaderboardSection, QStringLiteral("allowerase"),
               QStringLiteral("True"));
    SettingsStore system(folder.file(QStringLiteral("xdg/maplore")));
    system.write(kLeaderboardApp, kLeaderboardSection, QStringLiteral("allowerase"),
                 QStringLiteral("True"));
    for (const auto &[key, value] : {std::pair{u"host"_qs, server.host},
                                     {u"port"_qs, QString::number(server.port)},
                                     {u"database"_qs, server.database},
                                     {u"user"_qs, config.user},
                                     {u"password"_qs, server.password},
                                     {u"class"_qs, config.className}})
        user.write(kLeaderboardApp, kLeaderboardSection, key, value);
    QFile::setPermissions(user.fileFor(kLeaderboardApp), QFile::ReadOwner | QFile::WriteOwner);
    config = readLeaderboardConfig(user, system);
    server.pupil(config.className); // lists the pupil in the class

    // A short-lived store puts one entry with score 1 in list 3. The administrator reads that list
    // back as "picknames".
    ServerScoreStore(config).add(3, QStringLiteral("kept"), QStringLiteral("00:00:05"), 1);
    state.gameType = kPickNames;
    state.highScoresViewOnly = 1;
    QStringList asked;
    auto viewing = std::make_unique<ScoreLists>(config, localPath, ScoreLists::Use::Viewing,
                                                [this](const QString &m) { told.append(m); });
    HighScores window(
        state, nullptr,
        [&](QWidget *, const QString &question) {
            asked.append(question);
            return true;
        },
        viewing.get());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Clicking the first erase picture. For the pupil nothing is asked, the refusal text is told
    // once, the picture stays, and the server row stays.
    QTest::mouseClick(window.Picture2[0], Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(told, QStringList{eraseRefusedText()});
    EXPECT_TRUE(window.Picture2[0]->isVisible());
    AdminView admin(server);
    EXPECT_EQ(admin.scores(QStringLiteral("picknames"), config.className), QList<int>{1});

    // Same class, teacher login. The click now asks the question, the answer is yes, and the
    // server's list ends up empty.
    config = server.teacher(config.className);
    auto allowed = std::make_unique<ScoreLists>(config, localPath, ScoreLists::Use::Viewing,
                                                [this](const QString &m) { told.append(m); });
    HighScores second(
        state, nullptr,
        [&](QWidget *, const QString &question) {
            asked.append(question);
            return true;
        },
        allowed.get());
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    QTest::mouseClick(second.Picture2[0], Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(asked, QStringList{"Clear The Pick Names High Score List?"});
    EXPECT_TRUE(admin.scores(QStringLiteral("picknames"), config.className).isEmpty());
}

// A wrong password makes the viewing window show the local lists under the plain title. Switching
// to list 2 and back to list 1 adds no second message, so the player is told only once.
TEST_F(SharedWindow, AWindowWhoseServerFailsShowsTheLocalListsWithOneMessage)
{
    config.password = QStringLiteral("wrong");
    state.gameType = kPickProvinces;
    state.highScoresViewOnly = 1;
    auto viewing = std::make_unique<ScoreLists>(config, localPath, ScoreLists::Use::Viewing,
                                                [this](const QString &m) { told.append(m); });
    HighScores window(state, nullptr, askYesNo, viewing.get());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("High Scores"));
    // "old" is the top pre-filled local row, which proves the local file is shown.
    EXPECT_EQ(window.Label1[0]->text(), QStringLiteral("old"));
    window.showScoreList(2);
    window.showScoreList(1);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("shown instead")));
}

// Naming a root certificate raises the default mode from prefer to verify-full. An explicit
// sslmode in the user's file still wins.
TEST_F(Settings, ANamedCertificateMeansVerifyFullUnlessAModeIsSet)
{
    set(system, QStringLiteral("host"), QStringLiteral("db.school"));
    set(system, QStringLiteral("class"), QStringLiteral("7B"));
    set(system, QStringLiteral("sslrootcert"), QStringLiteral("/etc/ssl/school.crt"));
    EXPECT_EQ(readLeaderboardConfig(user, system).sslmode, QStringLiteral("verify-full"));
    set(user, QStringLiteral("sslmode"), QStringLiteral("verify-ca"));
    EXPECT_EQ(readLeaderboardConfig(user, system).sslmode, QStringLiteral("verify-ca"));
}

// Channel binding is required whenever a password could be sent: one is set, or the password file
// has owner-only permissions. A file others can read gets no binding, just like no password at
// all.
TEST_F(Settings, ChannelBindingIsRequiredWheneverAPasswordMayBeSent)
{
    const QString passFile = folder.file(QStringLiteral("pgpass"));
    const struct {
        const char *what;
        bool password;
        QFile::Permissions passFileMode; // {} for no file
        bool binding;
    } cases[] = {
        {"password set", true, {}, true},
        {"private password file", false, QFile::ReadOwner | QFile::WriteOwner, true},
        {"password file others can read", false, QFile::ReadOwner | QFile::ReadOther, false},
        {"no password at all", false, {}, false},
    };
    for (const auto &c : cases) {
        // Removing the file first means a case that has no file never sees the previous case's
        // file.
        QFile::remove(passFile);
        // An empty permission set means the case has no password file.
        if (c.passFileMode) {
            QFile file(passFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("*:*:*:*:secret\n");
            file.close();
            QFile::setPermissions(passFile, c.passFileMode);
        }
        LeaderboardConfig config;
        config.host = QStringLiteral("db.school");
        config.passFile = passFile;
        if (c.password)
            config.password = QStringLiteral("secret");
        EXPECT_EQ(connectOptions(config).contains(QStringLiteral("channel_binding=require")),
                  c.binding)
            << c.what;
    }
}

namespace
{

// A program on 127.0.0.1 posing as the server: it refuses TLS and asks for the password in
// clear text, and keeps every byte it receives.
class PasswordThief
{
public:
    // Binds to loopback with port 0, so the system picks a free port, which getsockname then reads
    // back. If any step fails, port stays 0 and no thread starts, which the test's ASSERT_GT
    // catches.
    PasswordThief()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), size) != 0 ||
            ::listen(m_listener, 4) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &size) != 0)
            return;
        port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    // Shutting the listener down makes the blocked accept fail, so serve returns and the join can
    // finish before the socket is closed.
    ~PasswordThief()
    {
        ::shutdown(m_listener, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_listener);
    }
    PasswordThief(const PasswordThief &) = delete;
    PasswordThief &operator=(const PasswordThief &) = delete;

    int port = 0;
    // Counts 'p' messages received after the clear-text request, from the serving thread, while
    // the test thread reads the count.
    std::atomic<int> passwordMessages{0}; // 'p' messages after the cleartext request
    // The lock guards the bytes shared with the serving thread, so the test gets a consistent
    // copy.
    QByteArray received() const
    {
        const std::lock_guard lock(m_mutex);
        return m_received;
    }

private:
    // Every connection in turn (libpq may try again without TLS), until the listener closes.
    void serve()
    {
        for (;;) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                return;
            // A 10-second receive limit makes recv fail when a client stops sending, so a silent
            // client cannot hold the thread forever.
            timeval limit{10, 0};
            ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            talk(client);
            ::close(client);
        }
    }

    // Loops until exactly size bytes have arrived. It returns false on close, error or timeout.
    // Only complete reads are recorded, under the lock.
    bool readExactly(int client, char *into, std::size_t size)
    {
        std::size_t done = 0;
        while (done < size) {
            const ssize_t got = ::recv(client, into + done, size - done, 0);
            if (got <= 0)
                return false;
            done += static_cast<std::size_t>(got);
        }
        const std::lock_guard lock(m_mutex);
        m_received.append(into, static_cast<qsizetype>(size));
        return true;
    }

    // A start-up packet: length, then the rest.
    bool readStartup(int client, QByteArray &body)
    {
        char length[4];
        if (!readExactly(client, length, 4))
            return false;
        // The big-endian length counts its own four bytes, so the body is size minus 4. Lengths
        // below 8 or above 10000 end the connection.
        const quint32 size = qFromBigEndian<quint32>(length);
        if (size < 8 || size > 10000)
            return false;
        body.resize(size - 4);
        return readExactly(client, body.data(), body.size());
    }

    void talk(int client)
    {
        QByteArray body;
        if (!readStartup(client, body))
            return;
        // An SSL request is answered with "N" (TLS refused), after which the real start-up packet
        // follows on the same connection.
        if (qFromBigEndian<quint32>(body.constData()) == 80877103) { // SSLRequest
            ::send(client, "N", 1, MSG_NOSIGNAL);
            if (!readStartup(client, body))
                return;
        }
        // Sent right after the start-up packet, without any TLS, as the class comment describes.
        const char cleartext[] = {'R', 0, 0, 0, 8, 0, 0, 0, 3};
        ::send(client, cleartext, sizeof cleartext, MSG_NOSIGNAL);
        char type = 0;
        // Reads each following message as a type byte, a four-byte length that includes itself,
        // and the rest. It counts every 'p' until the client closes or a read fails.
        while (readExactly(client, &type, 1)) {
            char length[4];
            if (type == 'p')
                ++passwordMessages;
            if (!readExactly(client, length, 4))
                return;
            QByteArray rest(qFromBigEndian<quint32>(length) - 4, '\0');
            if (rest.size() > 10000 || !readExactly(client, rest.data(), rest.size()))
                return;
        }
    }

    int m_listener = -1;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    QByteArray m_received;
};

} // namespace

// With the default TLS mode (prefer) and with require, the password never reaches a program
// that refuses TLS and asks for it in clear text; the real server's SCRAM over TLS logs in (the
// other tests of this file).
TEST_F(AfterGame, AServerAskingForTheClearPasswordNeverGetsIt)
{
    // A fresh fake server for each mode, each with a known secret. The secret must reach neither
    // the bytes received nor the player's message, and no 'p' message may arrive. The game must
    // fall back with exactly one message.
    for (const char *mode : {"prefer", "require", "allow"}) {
        PasswordThief thief;
        ASSERT_GT(thief.port, 0);
        config.port = thief.port;
        config.sslmode = QString::fromLatin1(mode);
        // Setting a password makes the connection options require channel binding (see the
        // channel-binding test), which a clear-text request cannot meet.
        config.password = QStringLiteral("the-pupils-secret");
        told.clear();
        auto chain = lists(config);
        play(*chain, QStringLiteral("Ann"), 60);
        EXPECT_TRUE(chain->fellBack()) << mode;
        ASSERT_EQ(told.size(), 1) << mode;
        EXPECT_EQ(thief.passwordMessages.load(), 0) << mode;
        EXPECT_FALSE(thief.received().contains("the-pupils-secret")) << mode;
        EXPECT_FALSE(told[0].contains(QStringLiteral("the-pupils-secret"))) << mode;
        // Removes the kept row so that the next mode starts from the two pre-filled local rows
        // again.
        outside.exec(QStringLiteral("DELETE FROM pickstates WHERE Name = 'Ann'"));
    }
}

namespace
{

// A loopback proxy in front of the test server that can go silent: from then on it passes
// nothing on in either direction and keeps every connection open, as a server that hangs does.
class SilentProxy
{
public:
    // Same loopback set-up as PasswordThief, with a backlog of 8. Each client accepted later is
    // paired with its own connection to the real server at serverPort.
    explicit SilentProxy(int serverPort) : m_serverPort(serverPort)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), size) != 0 ||
            ::listen(m_listener, 8) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &size) != 0)
            return;
        port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    // serve checks m_stop at least every 50 ms, so the join returns soon. serve closes the paired
    // sockets itself, and the listener is closed here afterwards.
    ~SilentProxy()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_listener);
    }
    SilentProxy(const SilentProxy &) = delete;
    SilentProxy &operator=(const SilentProxy &) = delete;

    int port = 0;
    std::atomic<bool> silent{false};

private:
    // Returns a new connected socket to the test server on loopback, or -1 after closing it when
    // the connection fails.
    int connectToServer() const
    {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(m_serverPort));
        if (::connect(s, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
            ::close(s);
            return -1;
        }
        return s;
    }

    void serve()
    {
        std::vector<std::pair<int, int>> pairs; // client, server
        while (!m_stop) {
            // While silent, the proxy neither polls, forwards nor accepts. Open connections stay
            // open with their data unread, so each side only sees a hang.
            if (silent) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                continue;
            }
            // Entry 0 is the listener. Pair i then has its client at 1+2i and its server at 2+2i,
            // the indexes used below.
            std::vector<pollfd> watch{{m_listener, POLLIN, 0}};
            for (const auto &[client, server] : pairs) {
                watch.push_back({client, POLLIN, 0});
                watch.push_back({server, POLLIN, 0});
            }
            // The 50 ms limit keeps the loop turning, so m_stop and silent are noticed even when
            // no data moves.
            if (::poll(watch.data(), watch.size(), 50) <= 0)
                continue;
            // The pairs watched this time; one accepted now is watched from the next.
            const std::size_t watched = pairs.size();
            for (std::size_t i = 0; i < watched; ++i) {
                const auto [client, server] = pairs[i];
                for (const auto &[from, to, revents] :
                     {std::tuple{client, server, watch[1 + 2 * i].revents},
                      std::tuple{server, client, watch[2 + 2 * i].revents}}) {
                    // silent is checked again per direction, so switching it mid-round stops
                    // forwarding at once. Both readable and hung-up sockets are read, and a read
                    // of 0 bytes forwards nothing.
                    if (!(revents & (POLLIN | POLLHUP)) || silent)
                        continue;
                    char buffer[16384];
                    const ssize_t got = ::recv(from, buffer, sizeof buffer, 0);
                    if (got > 0)
                        ::send(to, buffer, static_cast<std::size_t>(got), MSG_NOSIGNAL);
                }
            }
            if (watch[0].revents & POLLIN) {
                const int client = ::accept(m_listener, nullptr, nullptr);
                // A client whose server connection fails is closed at once, so it sees the
                // connection end rather than hang.
                const int server = client >= 0 ? connectToServer() : -1;
                if (server >= 0)
                    pairs.emplace_back(client, server);
                else if (client >= 0)
                    ::close(client);
            }
        }
        for (const auto &[client, server] : pairs) {
            ::close(client);
            ::close(server);
        }
    }

    int m_serverPort;
    int m_listener = -1;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace

// The server goes silent after the login, in the middle of a game's chain: the operation is
// cancelled at its deadline, the window's timers run meanwhile, the player is told once and the
// score is kept locally.
TEST_F(AfterGame, AServerGoingSilentMidChainCostsOneDeadlineAndTheScoreIsKept)
{
    // The chain logs in through the proxy and clears its marks while the proxy still forwards, so
    // the connection exists before the silence starts.
    SilentProxy proxy(server.port);
    ASSERT_GT(proxy.port, 0);
    config.port = proxy.port;
    auto chain = lists(config);
    chain->clearMarks(1);
    chain->release();
    ASSERT_TRUE(told.isEmpty()) << qPrintable(told.join(u'|'));
    ASSERT_TRUE(chain->isShared());

    // From here on nothing more crosses the proxy. The add or count that follows waits until its
    // deadline.
    proxy.silent = true;
    int ticks = 0;
    QTimer clock;
    clock.setInterval(50);
    // Counts ticks of a 50 ms timer. More than 5 ticks shows that the event loop ran for well over
    // 250 ms while the chain waited.
    QObject::connect(&clock, &QTimer::timeout, [&] { ++ticks; });
    clock.start();
    // A timer asking the chain again while it waits gets an empty answer, not a second
    // operation on the same connection nor a second message.
    std::optional<QList<ScoreEntry>> nested;
    // Fires only if the chain's wait runs the event loop. The nested read must return an empty
    // list instead of starting a second operation or a second message.
    QTimer::singleShot(200, [&] { nested = chain->readTop(1); });
    if (entersScoreList(chain->countAtLeast(1, 60)))
        chain->add(1, QStringLiteral("Sam"), QStringLiteral("00:00:42"), 60);
    // After the fallback, this reading comes from the local file: old 70, Sam 60, older 50.
    const QList<ScoreEntry> list = chain->readTop(1);
    clock.stop();

    EXPECT_GT(ticks, 5); // the window thread's timer kept running while the server was silent
    ASSERT_TRUE(nested.has_value());
    EXPECT_TRUE(nested->isEmpty());
    EXPECT_TRUE(chain->fellBack());
    ASSERT_EQ(told.size(), 1) << qPrintable(told.join(u'|'));
    EXPECT_TRUE(told[0].contains(QStringLiteral("timeout"))) << qPrintable(told[0]);
    EXPECT_TRUE(told[0].contains(QStringLiteral("stays on this computer")));
    expectKeptLocally(60);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[1].name, QStringLiteral("Sam"));
    EXPECT_TRUE(list[1].isNew);
}

// A window that only shows a list reads it in a read-only transaction; a list holding more than
// 17 entries (an add not yet read back) is read again as a game's reading, which leaves 17.
TEST_F(AfterGame, AViewReadsTheBest17AndLeavesExactly17)
{
    // Seventeen scores, 1 through 17, are inserted straight into the class's server list.
    AdminView admin(server);
    for (int score = 1; score <= 17; ++score)
        admin.exec(QStringLiteral("INSERT INTO maplore.pickstates (class, name, time, score) "
                                  "VALUES (?, 'v', '00:00:01', ?)"),
                   {config.className, score});
    ScoreLists view(config, localPath, ScoreLists::Use::Viewing,
                    [this](const QString &m) { told.append(m); });
    // Seventeen rows exactly fill a view, so nothing is dropped by this first read.
    EXPECT_EQ(view.readTop(1).size(), 17);
    admin.exec(QStringLiteral("INSERT INTO maplore.pickstates (class, name, time, score) "
                              "VALUES (?, 'best', '00:00:01', 500)"),
               {config.className});
    // With 500 added there are 18 rows. The view reads them as a game's reading, which leaves 17:
    // 500, then 17 down to 2, with score 1 removed on the server.
    const QList<ScoreEntry> list = view.readTop(1);
    EXPECT_TRUE(told.isEmpty()) << qPrintable(told.join(u'|'));
    EXPECT_FALSE(view.fellBack());
    ASSERT_EQ(list.size(), 17);
    EXPECT_EQ(list[0].name, QStringLiteral("best"));
    // Score is compared as text, because entries carry it as a string.
    EXPECT_EQ(list[16].score, QStringLiteral("2"));
    EXPECT_EQ(admin.scores(QStringLiteral("pickstates"), config.className).size(), 17);
}

// One connection serves the whole chain; one the server ends between two operations (a restart,
// an administrator) is opened again once, and the chain stays on the server.
TEST_F(AfterGame, TheChainKeepsOneConnectionAndReopensItOnceWhenTheServerEndsIt)
{
    AdminView admin(server);
    auto chain = lists(config);
    // Counts the pupil's sessions with a client port, that is the chain's network connections, to
    // show that only one is open at a time.
    const QString countMine =
        QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE application_name = "
                       "'maplore' AND usename = 'maplore_pupil' AND client_port IS NOT NULL");
    chain->clearMarks(1);
    chain->release();
    // The one session's pid, so that exactly this connection can be ended.
    const QVariant firstPid = admin.single(
        QStringLiteral("SELECT pid FROM pg_stat_activity WHERE application_name = 'maplore' "
                       "AND usename = 'maplore_pupil'"));
    EXPECT_EQ(admin.single(countMine), QVariant(1));
    admin.exec(QStringLiteral("SELECT pg_terminate_backend(?)"), {firstPid});
    // The wait lets the server's closing message reach the client's socket before the next
    // operation.
    QTest::qWait(200); // the server's goodbye reaches the client's socket

    // The first operation finds its connection ended, opens a new one once, and completes on the
    // server, so there is no message and no fallback.
    play(*chain, QStringLiteral("Ida"), 55);
    EXPECT_TRUE(told.isEmpty()) << qPrintable(told.join(u'|'));
    EXPECT_FALSE(chain->fellBack());
    EXPECT_EQ(admin.scores(QStringLiteral("pickstates"), config.className), QList<int>{55});
    EXPECT_EQ(admin.single(countMine), QVariant(1));
    // Destroying the chain closes its connection. The server drops the session shortly after,
    // within the 5-second wait.
    chain.reset();
    // The server notices the goodbye a moment after the client has sent it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return admin.single(countMine) == QVariant(0); }, 5000));
}
