// The server keeps the lists' rules itself: what a pupil's or a teacher's own login may do with
// psql (raw statements, not through the game), and the upgrade of a server made with the first
// leaderboard.sql. Against the real test server of tests/support/pg_server.sh.
#include "leaderboard_fixture.h"
#include "scores/server_score_store.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace
{

// A login's own connection, over TCP with its password, as psql would make it.
class RawLogin
{
public:
    RawLogin(const TestServer &server, const QString &user, const QString &database)
    {
        static int counter = 0;
        m_name = QStringLiteral("raw.%1").arg(++counter);
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        m_db.setHostName(server.host);
        m_db.setPort(server.port);
        m_db.setDatabaseName(database);
        m_db.setUserName(user);
        m_db.setPassword(server.password);
        EXPECT_TRUE(m_db.open()) << qPrintable(m_db.lastError().text());
    }
    ~RawLogin()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    RawLogin(const RawLogin &) = delete;
    RawLogin &operator=(const RawLogin &) = delete;

    // The statement's SQLSTATE, empty when it worked; the first value of its answer in value.
    QString run(const QString &sql, QVariant *value = nullptr)
    {
        QSqlQuery query(m_db);
        if (!query.exec(sql)) {
            message = query.lastError().databaseText();
            return query.lastError().nativeErrorCode();
        }
        if (value)
            *value = query.next() ? query.value(0) : QVariant();
        return QString();
    }

    QString message; // the server's words for the last refusal

private:
    QString m_name;
    QSqlDatabase m_db;
};

// Every row of a table (of the classes given, when given), one line each, for comparing
// before and after.
QString everyRow(const AdminView &admin, const QString &table, const QStringList &classes = {})
{
    QSqlQuery query = admin.exec(
        QStringLiteral("SELECT format('%s|%s|%s|%s|%s|%s', id, class, name, time, score, "
                       "newmark) FROM maplore.%1 WHERE %2 ORDER BY id")
            .arg(table, classes.isEmpty() ? u"true"_qs : u"class = ANY (?)"_qs),
        classes.isEmpty() ? QVariantList{} : QVariantList{u"{"_qs + classes.join(u',') + u'}'});
    QStringList rows;
    while (query.next())
        rows.append(query.value(0).toString());
    return rows.join(u'\n');
}

// A statement with %1 and %2 replaced (either may be missing).
QString filled(QString sql, const QString &first, const QString &second)
{
    return sql.replace(u"%1"_qs, first).replace(u"%2"_qs, second);
}

struct AttackCase {
    const char *what;
    // %1 is the login's own class, %2 another class; every statement but the last must work.
    QStringList statements;
    const char *refusal; // the SQLSTATE the last statement must fail with
};

// A pupil listed in one class, with a classmate's rows in it and another class's beside.
class PupilsOwnLogin : public ::testing::TestWithParam<AttackCase>
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_SERVER(server);
        server.pupil(mine);
        AdminView admin(server);
        for (const QString &c : {mine, other})
            admin.exec(QStringLiteral("INSERT INTO maplore.pickstates (class, name, time, score, "
                                      "newmark, login) VALUES (?, 'Ann', '00:07:25', 900, "
                                      "'ann-id', 'ann'), (?, 'Bo', '00:09:00', 700, NULL, 'bo')"),
                       {c, c});
        before = everyRow(admin, QStringLiteral("pickstates"), {mine, other});
    }

    TestServer server;
    QString mine = QStringLiteral("own-") + TestServer::uniqueName().left(8);
    QString other = QStringLiteral("other-") + TestServer::uniqueName().left(8);
    QString before;
};

} // namespace

TEST_P(PupilsOwnLogin, IsRefusedAndChangesNothing)
{
    const AttackCase &c = GetParam();
    RawLogin pupil(server, QStringLiteral("maplore_pupil"), server.database);
    // The honest way works on the same connection: the refusals below are the rules'.
    QVariant count;
    ASSERT_EQ(
        pupil.run(QStringLiteral("SELECT maplore.count_at_least('pickstates', '%1', 0)").arg(mine),
                  &count),
        QString());
    EXPECT_EQ(count.toInt(), 2);
    for (qsizetype i = 0; i + 1 < c.statements.size(); ++i)
        ASSERT_EQ(pupil.run(filled(c.statements[i], mine, other)), QString()) << i;
    EXPECT_EQ(pupil.run(filled(c.statements.back(), mine, other)), QLatin1String(c.refusal));
    if (c.statements.size() > 1)
        pupil.run(QStringLiteral("ROLLBACK"));

    AdminView admin(server);
    EXPECT_EQ(everyRow(admin, QStringLiteral("pickstates"), {mine, other}), before);
    EXPECT_EQ(admin.single(QStringLiteral("SELECT count(*) FROM maplore.pickall WHERE class IN "
                                          "(?, ?)"),
                           {mine, other}),
              QVariant(0));
    EXPECT_EQ(admin.single(QStringLiteral("SELECT count(*) FROM maplore.class_members WHERE "
                                          "login = 'maplore_pupil' AND class = ?"),
                           {other}),
              QVariant(0));
}

namespace
{
QString addScore(const QString &list, const QString &klass, const QString &name,
                 const QString &time, const QString &score)
{
    return QStringLiteral("SELECT maplore.add_score('%1', '%2', %3, '%4', %5, 'eve-id')")
        .arg(list, klass, name, time, score);
}
const QString kMine = QStringLiteral("%1"), kOther = QStringLiteral("%2");
const QString kList = QStringLiteral("pickstates");
} // namespace

INSTANTIATE_TEST_SUITE_P(
    Attacks, PupilsOwnLogin,
    ::testing::Values(
        AttackCase{"DeleteEveryClass", {u"DELETE FROM maplore.pickstates"_qs}, "42501"},
        AttackCase{"DeleteAClassmatesRow",
                   {u"DELETE FROM maplore.pickstates WHERE class = '%1' AND name = 'Ann'"_qs},
                   "42501"},
        AttackCase{"InsertAClassmatesRowUnderAnotherName",
                   {u"INSERT INTO maplore.pickstates (class, name, time, score) "
                    "VALUES ('%1', 'Eve', '00:07:25', 900)"_qs},
                   "42501"},
        AttackCase{"RenameARow", {u"UPDATE maplore.pickstates SET name = 'Eve'"_qs}, "42501"},
        AttackCase{"NegativeScore",
                   {addScore(kList, kMine, u"'Eve'"_qs, u"00:01:00"_qs, u"-5"_qs)},
                   "23514"},
        AttackCase{"ScoreAboveTheGamesBest",
                   {addScore(kList, kMine, u"'Eve'"_qs, u"00:01:00"_qs, u"5000"_qs)},
                   "23514"},
        AttackCase{
            "LargestScore",
            {addScore(u"picknames"_qs, kMine, u"'Eve'"_qs, u"00:01:00"_qs, u"2147483647"_qs)},
            "23514"},
        AttackCase{"FindAllAbove600",
                   {addScore(u"pickall"_qs, kMine, u"'Eve'"_qs, u"00:01:00"_qs, u"601"_qs)},
                   "23514"},
        AttackCase{"EmptyTime", {addScore(kList, kMine, u"'Eve'"_qs, QString(), u"5"_qs)}, "23514"},
        AttackCase{
            "NotATime", {addScore(kList, kMine, u"'Eve'"_qs, u"not a time"_qs, u"5"_qs)}, "23514"},
        AttackCase{"SixtySeconds",
                   {addScore(kList, kMine, u"'Eve'"_qs, u"00:60:00"_qs, u"5"_qs)},
                   "23514"},
        AttackCase{"AMegabyteName",
                   {addScore(kList, kMine, u"repeat('x', 1000000)"_qs, u"00:01:00"_qs, u"5"_qs)},
                   "23514"},
        AttackCase{"A41CharacterName",
                   {addScore(kList, kMine, u"repeat('x', 41)"_qs, u"00:01:00"_qs, u"5"_qs)},
                   "23514"},
        AttackCase{"ChooseTheRowId",
                   {u"INSERT INTO maplore.pickstates (id, class, name, time, score) "
                    "OVERRIDING SYSTEM VALUE VALUES (0, '%1', 'Eve', '00:01:00', 900)"_qs},
                   "42501"},
        AttackCase{"ReadTheTable", {u"SELECT * FROM maplore.pickstates"_qs}, "42501"},
        AttackCase{"ReadAnotherClass",
                   {u"SELECT * FROM maplore.read_top('pickstates', '%2', 'eve-id')"_qs},
                   "42501"},
        AttackCase{"CountAnotherClass",
                   {u"SELECT maplore.count_at_least('pickstates', '%2', 0)"_qs},
                   "42501"},
        AttackCase{"AddToAnotherClass",
                   {addScore(kList, kOther, u"'Eve'"_qs, u"00:01:00"_qs, u"5"_qs)},
                   "42501"},
        AttackCase{"LockTheTable",
                   {u"BEGIN"_qs, u"LOCK TABLE maplore.pickstates IN ACCESS EXCLUSIVE MODE"_qs},
                   "42501"},
        AttackCase{
            "MarkOthersRows", {u"UPDATE maplore.pickstates SET newmark = 'eve-id'"_qs}, "42501"},
        AttackCase{"ClearAnotherClassesMarks",
                   {u"SELECT maplore.clear_marks('pickstates', '%2', 'ann-id')"_qs},
                   "42501"},
        AttackCase{
            "EraseTheOwnClass", {u"SELECT maplore.erase_list('pickstates', '%1')"_qs}, "42501"},
        AttackCase{
            "EraseAnotherClass", {u"SELECT maplore.erase_list('pickstates', '%2')"_qs}, "42501"},
        AttackCase{"JoinAnotherClass",
                   {u"INSERT INTO maplore.class_members VALUES (session_user, '%2')"_qs},
                   "42501"},
        AttackCase{
            "CallTheOwnersCheck", {u"SELECT maplore.checked_list('pickstates', '%2')"_qs}, "42501"},
        AttackCase{"ReadAnotherTableThroughAFunction",
                   {u"SELECT * FROM maplore.read_top('class_members', '%1', 'eve-id')"_qs},
                   "22023"},
        AttackCase{"BecomeTheOwner", {u"SET ROLE maplore_owner"_qs}, "42501"},
        // No game scores the whole time bonus: 13 answers take at least 2.6 s.
        AttackCase{"FullScoreInAHundredth",
                   {addScore(kList, kMine, u"'Eve'"_qs, u"00:00:01"_qs, u"1100"_qs)},
                   "23514"},
        AttackCase{"FindAllFullScoreInAHundredth",
                   {addScore(u"pickall"_qs, kMine, u"'Eve'"_qs, u"00:00:01"_qs, u"600"_qs)},
                   "23514"},
        AttackCase{"MoreThanTheTimeAllows",
                   {addScore(kList, kMine, u"'Eve'"_qs, u"00:30:00"_qs, u"801"_qs)},
                   "23514"},
        AttackCase{"AMapTheServerDoesNotKnow",
                   {u"SELECT maplore.add_score('pickstates', '%1', 'Eve', '00:30:00', 5, 'e', "
                    "'atlantis')"_qs},
                   "22023"},
        AttackCase{"AMegabyteClientId",
                   {u"SELECT maplore.add_score('pickstates', '%1', 'Eve', '00:30:00', 5, "
                    "repeat('x', 1000000))"_qs},
                   "23514"},
        AttackCase{
            "ClearAClassmatesMarks",
            {u"SELECT maplore.clear_marks('pickstates', '%1', 'ann-id')"_qs, u"SELECT 1/0"_qs},
            "22012"},
        AttackCase{"RemoveAClassmatesRows",
                   {u"SELECT maplore.remove_pupil_scores('%1', 'maplore_teach')"_qs},
                   "42501"},
        AttackCase{"GrantItselfMoreAdds",
                   {u"UPDATE maplore.login_budgets SET tokens = 1000000"_qs},
                   "42501"},
        AttackCase{"UnEraseAList", {u"DELETE FROM maplore.list_erasures"_qs}, "42501"},
        AttackCase{"TemporaryTable", {u"CREATE TEMPORARY TABLE t (x int)"_qs}, "42501"},
        AttackCase{"TableInTheSchema", {u"CREATE TABLE maplore.t (x int)"_qs}, "42501"}),
    [](const ::testing::TestParamInfo<AttackCase> &info) { return info.param.what; });

// A transaction a client leaves open ends within seconds, for pupils and teachers alike.
TEST(LeaderboardRules, AnOpenTransactionIsEndedWithinSeconds)
{
    TestServer server;
    REQUIRE_TEST_SERVER(server);
    for (const char *login : {"maplore_pupil", "maplore_teach"}) {
        RawLogin raw(server, QString::fromLatin1(login), server.database);
        QVariant limit;
        ASSERT_EQ(raw.run(QStringLiteral("SHOW idle_in_transaction_session_timeout"), &limit),
                  QString());
        EXPECT_EQ(limit.toString(), QStringLiteral("3s")) << login;
    }
}

// A pupil who opens a transaction, reads (locking the rows past the 17th for deletion) and
// stays holds up no classmate: their reading and clearing go on without waiting for it.
TEST(LeaderboardRules, AnOpenTransactionHoldsUpNoClassmate)
{
    TestServer server;
    REQUIRE_TEST_SERVER(server);
    const LeaderboardConfig config = server.pupil();
    ServerScoreStore classmate(config);
    for (int score = 1; score <= 20; ++score)
        classmate.add(1, QStringLiteral("n%1").arg(score), QStringLiteral("00:00:01"), score);
    RawLogin holder(server, QStringLiteral("maplore_pupil"), server.database);
    ASSERT_EQ(holder.run(QStringLiteral("SET idle_in_transaction_session_timeout = 0")), QString());
    ASSERT_EQ(holder.run(QStringLiteral("BEGIN")), QString());
    ASSERT_EQ(holder.run(QStringLiteral("SELECT * FROM maplore.read_top('pickstates', '%1', 'x')")
                             .arg(config.className)),
              QString());
    // Within the client's 5 s statement limit, or it raises.
    EXPECT_EQ(classmate.readTop(1).size(), 17);
    classmate.clearMarks(1);
    EXPECT_FALSE(classmate.readTop(1).at(0).isNew);
    holder.run(QStringLiteral("COMMIT"));
    EXPECT_EQ(classmate.countAtLeast(1, 0), 17);
}

namespace
{
// A class whose list holds 17 classmates' entries (500 to 516), each of its own login.
QString classOfSeventeen(const TestServer &server)
{
    const QString klass = QStringLiteral("full-") + TestServer::uniqueName().left(8);
    server.teacher(klass);
    AdminView(server).exec(
        QStringLiteral("INSERT INTO maplore.pickstates (class, name, time, score, login) "
                       "SELECT ?, 'mate' || i, '00:30:00', 499 + i, 'mate' || i "
                       "FROM generate_series(1, 17) i"),
        {klass});
    return klass;
}

QStringList names(const QList<ScoreEntry> &list)
{
    QStringList result;
    for (const ScoreEntry &e : list)
        result << e.name;
    return result;
}
} // namespace

// One pupil adding the best score a fast game can have, 17 times, keeps three entries: the
// list still shows 14 classmates, the rows name the login that added them (which the readings
// never show), and the adds past the burst are refused as too fast.
TEST(LeaderboardRules, OnePupilCannotEmptyTheClassesList)
{
    TestServer server;
    REQUIRE_TEST_SERVER(server);
    const QString klass = classOfSeventeen(server);
    const QString login = QStringLiteral("eve_") + TestServer::uniqueName().left(8);
    AdminView admin(server);
    admin.exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2' IN ROLE maplore_player")
                   .arg(login, server.password));
    enrol(server, login, klass);
    RawLogin eve(server, login, server.database);
    const QString add = addScore(kList, klass, u"'Eve'"_qs, u"00:00:03"_qs, u"1070"_qs);
    QStringList states;
    for (int i = 0; i < 17; ++i)
        states << eve.run(add);
    EXPECT_EQ(states.count(QString()), 10) << qPrintable(states.join(u','));
    EXPECT_EQ(states.count(u"54000"_qs), 7);

    const QList<ScoreEntry> list = ServerScoreStore(server.pupil(klass)).readTop(1);
    ASSERT_EQ(list.size(), 17);
    EXPECT_EQ(names(list).count(u"Eve"_qs), 3);
    EXPECT_EQ(list.back().name, u"mate4"_qs);
    EXPECT_EQ(admin.single(QStringLiteral("SELECT count(*) FROM maplore.pickstates WHERE "
                                          "class = ? AND login = ?"),
                           {klass, login}),
              QVariant(3));
    QVariant columns;
    ASSERT_EQ(eve.run(QStringLiteral("SELECT pg_get_function_result('maplore.read_top(text, "
                                     "text, text, text)'::regprocedure)"),
                      &columns),
              QString());
    EXPECT_TRUE(columns.toString().contains(u"mine"_qs));
    EXPECT_FALSE(columns.toString().contains(u"login"_qs)) << qPrintable(columns.toString());
}

// A pupil's transaction holding rows (marks being cleared, a reading's deletions) and left open,
// with the pupil's own limits lifted, holds up neither the teacher's erase nor the removal of
// one pupil's entries: both run within their own lock limit and the rows held are gone from the
// list at once.
TEST(LeaderboardRules, APupilsOpenTransactionHoldsUpNoErase)
{
    TestServer server;
    REQUIRE_TEST_SERVER(server);
    const QString klass = classOfSeventeen(server);
    const LeaderboardConfig config = server.pupil(klass);
    ServerScoreStore own(config);
    own.add(1, u"Eve"_qs, u"00:30:00"_qs, 400);
    RawLogin holder(server, QStringLiteral("maplore_pupil"), server.database);
    for (const char *sql : {"SET idle_in_transaction_session_timeout = 0", "SET lock_timeout = 0",
                            "SET statement_timeout = 0", "BEGIN",
                            "SELECT maplore.clear_marks('pickstates', '%1', '%2')",
                            "SELECT count(*) FROM maplore.read_top('pickstates', '%1', 'x')"})
        ASSERT_EQ(holder.run(filled(QString::fromLatin1(sql), klass, config.clientId)), QString())
            << sql;

    RawLogin teacher(server, QStringLiteral("maplore_teach"), server.database);
    ASSERT_EQ(teacher.run(QStringLiteral("SET lock_timeout = 0")), QString());
    QVariant removed;
    EXPECT_EQ(teacher.run(QStringLiteral("SELECT maplore.remove_pupil_scores('%1', "
                                         "'maplore_pupil')")
                              .arg(klass),
                          &removed),
              QString())
        << qPrintable(teacher.message);
    EXPECT_EQ(removed.toInt(), 0) << "the pupil's own transaction holds Eve's row: hidden";
    EXPECT_EQ(names(own.readTop(1)).count(u"Eve"_qs), 0);
    EXPECT_EQ(own.readTop(1).size(), 17);
    EXPECT_EQ(
        teacher.run(QStringLiteral("SELECT maplore.erase_list('pickstates', '%1')").arg(klass)),
        QString())
        << qPrintable(teacher.message);
    EXPECT_TRUE(own.readTop(1).isEmpty());
    holder.run(QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(own.readTop(1).isEmpty()) << "the rows the pupil held stay erased";
    EXPECT_EQ(
        AdminView(server).single(
            QStringLiteral("SELECT count(*) FROM maplore.pickstates WHERE class = ?"), {klass}),
        QVariant(0))
        << "the reading deleted them";
}

// A refusal names its argument cut to a few dozen characters, never a megabyte of it.
TEST(LeaderboardRules, ARefusalCutsItsArgument)
{
    TestServer server;
    REQUIRE_TEST_SERVER(server);
    const LeaderboardConfig klass = server.pupil();
    RawLogin pupil(server, QStringLiteral("maplore_pupil"), server.database);
    const QString cases[] = {
        u"SELECT maplore.count_at_least('pickstates', repeat('c', 1000000), 0)"_qs,
        u"SELECT maplore.count_at_least(repeat('l', 1000000), '%1', 0)"_qs,
        u"SELECT maplore.add_score('pickstates', '%1', repeat('n', 1000000), '00:30:00', 5, "
        "'e')"_qs,
        u"SELECT maplore.add_score('pickstates', '%1', 'Eve', repeat('1', 1000000), 5, 'e')"_qs,
        u"SELECT maplore.read_top('pickstates', '%1', 'e', repeat('m', 1000000))"_qs,
    };
    for (const QString &sql : cases) {
        EXPECT_FALSE(pupil.run(filled(sql, klass.className, QString())).isEmpty())
            << qPrintable(sql);
        EXPECT_LT(pupil.message.size(), 600) << qPrintable(sql); // with its context lines
        EXPECT_TRUE(pupil.message.contains(u"..."_qs)) << qPrintable(pupil.message.left(200));
    }
}

namespace
{
struct TeacherCase {
    const char *statement; // %1 the teacher's class, %2 another class
    const char *state;     // the SQLSTATE, empty when it works
    const char *answer;    // the first value of the answer when it works, if any
};
} // namespace

// A teacher's login may erase the lists of their own class, of no other, and holds no more
// right on the tables than a pupil.
TEST(LeaderboardRules, ATeacherErasesOnlyTheirOwnClassesLists)
{
    TestServer server;
    REQUIRE_TEST_SERVER(server);
    const QString own = QStringLiteral("t-") + TestServer::uniqueName().left(8);
    const QString other = QStringLiteral("o-") + TestServer::uniqueName().left(8);
    server.teacher(own);
    server.pupil(other);
    AdminView admin(server);
    for (const QString &c : {own, other})
        for (const char *list : {"pickstates", "pickall"})
            admin.exec(QStringLiteral("INSERT INTO maplore.%1 (class, name, time, score) VALUES "
                                      "(?, 'Ann', '00:07:25', 500)")
                           .arg(QLatin1String(list)),
                       {c});

    const TeacherCase cases[] = {
        {"SELECT maplore.may_erase('%1')", "", "true"},
        {"SELECT maplore.may_erase('%2')", "42501", nullptr},
        {"SELECT maplore.erase_list('pickstates', '%2')", "42501", nullptr},
        {"DELETE FROM maplore.pickstates WHERE class = '%2'", "42501", nullptr},
        {"SELECT * FROM maplore.pickstates", "42501", nullptr},
        {"SELECT maplore.erase_list('pickstates', '%1')", "", nullptr},
    };
    RawLogin teacher(server, QStringLiteral("maplore_teach"), server.database);
    for (const TeacherCase &c : cases) {
        QVariant answer;
        EXPECT_EQ(teacher.run(filled(QString::fromLatin1(c.statement), own, other), &answer),
                  QLatin1String(c.state))
            << c.statement;
        if (c.answer) {
            EXPECT_EQ(answer.toString(), QLatin1String(c.answer)) << c.statement;
        }
    }
    EXPECT_TRUE(admin.scores(QStringLiteral("pickstates"), own).isEmpty());
    EXPECT_EQ(admin.scores(QStringLiteral("pickall"), own), QList<int>{500}); // another list
    EXPECT_EQ(admin.scores(QStringLiteral("pickstates"), other), QList<int>{500});

    // A pupil of the class is told no, and the game learns it when connecting.
    RawLogin pupil(server, QStringLiteral("maplore_pupil"), server.database);
    QVariant answer;
    EXPECT_EQ(pupil.run(QStringLiteral("SELECT maplore.may_erase('%1')").arg(other), &answer),
              QString());
    EXPECT_EQ(answer.toString(), QStringLiteral("false"));
    EXPECT_FALSE(ServerScoreStore(server.pupil(other)).mayErase());
    EXPECT_TRUE(ServerScoreStore(server.teacher(own)).mayErase());
}

namespace
{
// psql as the administrator on the server's socket; true when it ran without error.
bool psql(const TestServer &server, const QString &database, const QStringList &arguments,
          QString *output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("psql"),
                  QStringList{u"-X"_qs, u"-q"_qs, u"-v"_qs, u"ON_ERROR_STOP=1"_qs, u"-h"_qs,
                              server.socketFolder, u"-p"_qs, QString::number(server.port), u"-U"_qs,
                              server.admin, u"-d"_qs, database} +
                      arguments);
    const bool finished = process.waitForFinished(60000);
    if (output)
        *output = QString::fromUtf8(process.readAll());
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
} // namespace

// A server made with the first leaderboard.sql, holding rows, upgraded twice: the game's rows
// are kept (a long name cut to 40 characters), rows the game cannot make are gone, and the
// pupils' direct rights with them.
TEST(LeaderboardRules, TheUpgradeKeepsTheRowsAndCanRunTwice)
{
    TestServer server;
    REQUIRE_TEST_SERVER(server);
    const QString database = QStringLiteral("upgrade_") + TestServer::uniqueName().left(8);
    const QString source = QStringLiteral(MAPLORE_SOURCE_DIR);
    QString output;
    ASSERT_TRUE(
        psql(server, u"postgres"_qs, {u"-c"_qs, u"CREATE DATABASE "_qs + database}, &output))
        << qPrintable(output);
    ASSERT_TRUE(psql(server, database,
                     {u"-f"_qs, source + u"/tests/scores/data/leaderboard_before_upgrade.sql"_qs},
                     &output))
        << qPrintable(output);
    const QString fill = QStringLiteral(
        "INSERT INTO maplore.pickstates (class, name, time, score, newmark) VALUES "
        "('7B', 'Ann', '00:07:25', 900, 'ann-id'), ('7B', 'Bo', '01:59:99', 0, NULL), "
        "('7B', 'Eve', '', 500, NULL), ('7B', 'Eve', 'not a time', 500, NULL), "
        "('7B', 'Eve', '00:01:00', -5, NULL), ('7B', 'Eve', '00:01:00', 5000, NULL), "
        "('7B', repeat('x', 45), '00:02:00', 800, NULL), "
        "(repeat('c', 41), 'Eve', '00:01:00', 5, NULL);"
        "INSERT INTO maplore.pickall (class, name, time, score) VALUES "
        "('7B', 'Cy', '00:30:00', 600), ('7B', 'Eve', '00:30:00', 601);"
        "INSERT INTO maplore.picknames (class, name, time, score) VALUES "
        "('7B', 'Di', '00:30:00', 1100);");
    ASSERT_TRUE(psql(server, database, {u"-c"_qs, fill}, &output)) << qPrintable(output);
    // The first release let a pupil read the tables.
    {
        RawLogin before(server, QStringLiteral("maplore_pupil"), database);
        EXPECT_EQ(before.run(QStringLiteral("SELECT * FROM maplore.pickstates")), QString());
    }

    for (int run = 1; run <= 2; ++run) {
        ASSERT_TRUE(psql(server, database,
                         {u"-f"_qs, source + u"/scores/leaderboard_upgrade.sql"_qs}, &output))
            << run << ": " << qPrintable(output);
    }

    {
        AdminView admin(server, database);
        EXPECT_EQ(everyRow(admin, u"pickstates"_qs),
                  u"1|7B|Ann|00:07:25|900|ann-id\n2|7B|Bo|01:59:99|0|\n7|7B|"_qs +
                      QString(40, u'x') + u"|00:02:00|800|"_qs);
        EXPECT_EQ(everyRow(admin, u"pickall"_qs), u"1|7B|Cy|00:30:00|600|"_qs);
        EXPECT_EQ(everyRow(admin, u"picknames"_qs), u"1|7B|Di|00:30:00|1100|"_qs);
        admin.exec(QStringLiteral("INSERT INTO maplore.class_members VALUES "
                                  "('maplore_pupil', '7B')"));
    }
    RawLogin pupil(server, QStringLiteral("maplore_pupil"), database);
    EXPECT_EQ(pupil.run(QStringLiteral("SELECT * FROM maplore.pickstates")), u"42501"_qs);
    EXPECT_EQ(pupil.run(QStringLiteral("DELETE FROM maplore.pickstates")), u"42501"_qs);
    EXPECT_EQ(pupil.run(addScore(kList, u"7B"_qs, u"'Eve'"_qs, u"00:01:00"_qs, u"5000"_qs)),
              u"23514"_qs);
    // The game goes on with the kept rows; the next id follows the old ones.
    LeaderboardConfig config = server.pupil(u"7B"_qs);
    config.database = database;
    ServerScoreStore store(config);
    store.add(1, QStringLiteral("new"), QStringLiteral("00:00:42"), 850);
    const QList<ScoreEntry> list = store.readTop(1);
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[0].name, QStringLiteral("Ann"));
    EXPECT_EQ(list[1].name, QStringLiteral("new"));
    EXPECT_TRUE(list[1].isNew);
    EXPECT_EQ(list[2].name, QString(40, u'x'));
}

// A server of the release before maps (lists without map or login, the class view's answers
// checked 0..12 by the table), holding rows, upgraded twice: every row kept as Canada's, the
// earlier calls of the game still answered, a pupil's rows now naming their login.
TEST(LeaderboardRules, TheUpgradeFromBeforeMapsKeepsTheRowsAndCanRunTwice)
{
    TestServer server;
    REQUIRE_TEST_SERVER(server);
    const QString database = QStringLiteral("maps_") + TestServer::uniqueName().left(8);
    const QString source = QStringLiteral(MAPLORE_SOURCE_DIR);
    QString output;
    ASSERT_TRUE(
        psql(server, u"postgres"_qs, {u"-c"_qs, u"CREATE DATABASE "_qs + database}, &output))
        << qPrintable(output);
    ASSERT_TRUE(
        psql(server, database,
             {u"-1"_qs, u"-f"_qs, source + u"/tests/scores/data/before_maps/leaderboard.sql"_qs},
             &output))
        << qPrintable(output);
    const QString fill = QStringLiteral(
        "INSERT INTO maplore.class_members VALUES ('maplore_pupil', '7B'), "
        "('maplore_teach', '7B');"
        "INSERT INTO maplore.pickstates (class, name, time, score, newmark) VALUES "
        "('7B', 'Ann', '00:07:25', 900, 'ann-id'), ('7B', 'Bo', '01:59:99', 0, NULL);"
        "INSERT INTO maplore.progress_games (id, login, class, game_type, capitals, "
        "leave_shapes, leave_names, started_at, ended, finished, score) VALUES "
        "('00000000-0000-0000-0000-000000000001', 'maplore_pupil', '7B', 1, false, true, true, "
        "'2026-11-02 09:00+00', true, true, 880);"
        "INSERT INTO maplore.progress_answers (game_id, seq, class, login, capitals, asked, "
        "answered, is_right, seconds, answered_at) VALUES "
        "('00000000-0000-0000-0000-000000000001', 1, '7B', 'maplore_pupil', false, 12, 11, "
        "false, 2.5, '2026-11-02 09:00:03+00');");
    ASSERT_TRUE(psql(server, database, {u"-c"_qs, fill}, &output)) << qPrintable(output);

    for (int run = 1; run <= 2; ++run)
        ASSERT_TRUE(psql(server, database,
                         {u"-f"_qs, source + u"/scores/leaderboard_upgrade.sql"_qs}, &output))
            << run << ": " << qPrintable(output);

    AdminView admin(server, database);
    EXPECT_EQ(everyRow(admin, u"pickstates"_qs),
              u"1|7B|Ann|00:07:25|900|ann-id\n2|7B|Bo|01:59:99|0|"_qs);
    EXPECT_EQ(admin.single(QStringLiteral("SELECT string_agg(DISTINCT map || '/' || "
                                          "coalesce(login, '-'), ',') FROM maplore.pickstates")),
              QVariant(u"canada-provinces/-"_qs));
    EXPECT_EQ(admin.single(QStringLiteral(
                  "SELECT format('%s %s %s %s %s', g.map, a.map, a.asked, a.answered, "
                  "a.is_right) FROM maplore.progress_games g JOIN maplore.progress_answers a "
                  "ON a.game_id = g.id")),
              QVariant(u"canada-provinces canada-provinces 12 11 f"_qs));
    EXPECT_EQ(admin.single(QStringLiteral("SELECT count(*) FROM pg_constraint WHERE conname IN "
                                          "('progress_answers_asked_check', "
                                          "'progress_answers_answered_check')")),
              QVariant(0))
        << "Canada's ranges are the functions' now";

    // The game's calls as they were (no map) reach the same rows.
    RawLogin pupil(server, QStringLiteral("maplore_pupil"), database);
    QVariant value;
    EXPECT_EQ(pupil.run(u"SELECT maplore.count_at_least('pickstates', '7B', 0)"_qs, &value),
              QString())
        << qPrintable(pupil.message);
    EXPECT_EQ(value.toInt(), 2);
    EXPECT_EQ(pupil.run(addScore(kList, u"7B"_qs, u"'Cy'"_qs, u"00:30:00"_qs, u"300"_qs)),
              QString())
        << qPrintable(pupil.message);
    EXPECT_EQ(pupil.run(u"SELECT count(*) FROM maplore.my_answers()"_qs, &value), QString());
    EXPECT_EQ(value.toInt(), 1);
    EXPECT_EQ(admin.single(u"SELECT login FROM maplore.pickstates WHERE name = 'Cy'"_qs),
              QVariant(u"maplore_pupil"_qs));
    RawLogin teacher(server, QStringLiteral("maplore_teach"), database);
    EXPECT_EQ(teacher.run(u"SELECT count(*) FROM maplore.class_grid('7B', false, '-infinity')"_qs,
                          &value),
              QString())
        << qPrintable(teacher.message);
    EXPECT_EQ(value.toInt(), 1);
}

namespace
{
// The maps of more items, as maplore-server-maps puts them from their map files.
void putOtherMaps(const TestServer &server)
{
    AdminView admin(server);
    admin.exec(QStringLiteral("SELECT maplore.put_map(?, ?, ?)"), {u"united-states"_qs, 50, 231});
    admin.exec(QStringLiteral("SELECT maplore.put_map(?, ?, ?)"), {u"north-america"_qs, 23, 106});
}
} // namespace

// Each map's best score is its own: ten points a second under its bonus seconds, the mega bonus
// but in Find All, and no faster than a fifth of a second for each of its items. The best a time
// allows goes; one point more is refused, for a pupil's own login as for the game.
TEST(LeaderboardRules, EachMapsBestScoreFollowsItsBonusSecondsAndItems)
{
    TestServer server;
    REQUIRE_TEST_SERVER(server);
    putOtherMaps(server);
    const QString klass = server.pupil().className;
    RawLogin pupil(server, QStringLiteral("maplore_pupil"), server.database);
    const struct {
        const char *map;
        const char *list;
        const char *time; // minutes:seconds:hundredths
        int best;
    } cases[] = {
        {"canada-provinces", "pickstates", "00:30:00", 800}, // 30 s under 60, and 500
        {"canada-provinces", "pickall", "00:00:01", 577},    // 13 answers take 2.35 s at least
        {"canada-provinces", "picknames", "02:00:00", 500},  // past the minute: the mega bonus
        {"united-states", "pickstates", "02:00:00", 1610},   // 111 s under 231, and 500
        {"united-states", "picknames", "00:05:00", 2713},    // 50 answers take 9.75 s at least
        {"united-states", "pickall", "01:00:00", 1710},      // no mega bonus in Find All
        {"united-states", "pickstates", "04:00:00", 500},    // past 231 s
        {"north-america", "picknames", "00:30:00", 1260},    // 76 s under 106, and 500
        {"north-america", "pickall", "00:03:00", 1017},      // 23 answers take 4.35 s at least
    };
    for (const auto &c : cases) {
        const auto add = [&](int score) {
            return pupil.run(QStringLiteral("SELECT maplore.add_score('%1', '%2', 'Ann', '%3', %4, "
                                            "'c', '%5')")
                                 .arg(QLatin1String(c.list), klass, QLatin1String(c.time))
                                 .arg(score)
                                 .arg(QLatin1String(c.map)));
        };
        EXPECT_EQ(add(c.best + 1), u"23514"_qs) << c.map << ' ' << c.list << ' ' << c.time;
        EXPECT_EQ(add(c.best), QString())
            << c.map << ' ' << c.list << ' ' << c.time << ": " << qPrintable(pupil.message);
    }
}

// A United States game goes through the game's own store into that map's lists, apart from
// Canada's lists of the same class, with a score no Canada game can have.
TEST(LeaderboardRules, AGameOfAnotherMapKeepsToItsOwnLists)
{
    TestServer server;
    REQUIRE_TEST_SERVER(server);
    putOtherMaps(server);
    const LeaderboardConfig config = server.pupil();
    ServerScoreStore states(config);
    states.useLists({u"united-states"_qs, u"_united_states"_qs});
    states.add(1, QStringLiteral("Ann"), QStringLiteral("02:00:00"), 1610);
    ServerScoreStore canada(config);
    canada.add(1, QStringLiteral("Bo"), QStringLiteral("00:30:00"), 800);

    const QList<ScoreEntry> statesList = states.readTop(1);
    ASSERT_EQ(statesList.size(), 1);
    EXPECT_EQ(statesList[0].name, QStringLiteral("Ann"));
    EXPECT_EQ(statesList[0].score, QStringLiteral("1610"));
    EXPECT_EQ(states.countAtLeast(1, 0), 1);
    const QList<ScoreEntry> canadaList = canada.readTop(1);
    ASSERT_EQ(canadaList.size(), 1);
    EXPECT_EQ(canadaList[0].name, QStringLiteral("Bo"));
    EXPECT_EQ(AdminView(server).single(
                  QStringLiteral("SELECT map FROM maplore.pickstates WHERE class = ? AND "
                                 "score = 1610"),
                  {config.className}),
              QVariant(u"united-states"_qs));
}
