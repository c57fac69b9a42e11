// The class view on a server holding a whole school board: 10 million answers of 5,000 pupils
// in 200 classes, made here by SQL (generate_series) on the server tests/support/pg_server.sh
// starts (MAPLORE_PG_* variables), then timed through the program's own calls: everything the
// class window reads for one class of 30 (pupils, grid, confusions, games), and one pupil's game
// of 13 answers sent. The same reads also after one pupil of the class has flooded it with what
// the server's rate limits let through in a school day (and ten times that). See the README,
// Benchmarks.
#include "bench_map.h"
#include "class/class_server.h"
#include "platform/error.h"
#include "progress/progress_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace
{

const QString kClass = QStringLiteral("bench_c000");
constexpr int kPupils = 5000;
constexpr int kClasses = 200;
constexpr int kGames = 769231; // 13 answers each: 10,000,003 answers

// One login's budget for a school day of 7 hours of trying: the burst, then the rate a minute
// (maplore.spend). The flood spends both: every game allowed, the day's answers spread over
// them (about 12 a game; at most 520 a Find All game).
constexpr int kFloodMinutes = 7 * 60;
constexpr int kFloodGames = 100 + 1 * kFloodMinutes;     // 520
constexpr int kFloodAnswers = 2000 + 10 * kFloodMinutes; // 6,200

// The class of 30 as it is, and copies of it with one pupil's flood of 1 and 10 days' budgets.
QString floodClass(int days)
{
    return days == 0 ? kClass : QStringLiteral("bench_f%1").arg(days, 3, 10, QChar(u'0'));
}

LeaderboardConfig loginConfig(const QString &login)
{
    LeaderboardConfig config;
    config.host = qEnvironmentVariable("MAPLORE_PG_HOST");
    config.port = qEnvironmentVariableIntValue("MAPLORE_PG_PORT");
    config.database = qEnvironmentVariable("MAPLORE_PG_DATABASE");
    config.user = login;
    config.password = qEnvironmentVariable("MAPLORE_PG_PASSWORD");
    config.className = kClass;
    return config;
}

bool run(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    std::fprintf(stderr, "%s\n%s\n", qPrintable(sql), qPrintable(query.lastError().text()));
    return false;
}

// A copy of class 0 (its members, games and answers) in which pupil 1 has also sent
// days x the day's budget of games and answers over the last 7 hours. Inserted here by the
// administrator because sending a million answers through progress_add at its rate would take
// days; the rows are the ones progress_add would have stored (Find All games, wrong answers
// spread over every pair of items, times within each game).
bool makeFlood(QSqlDatabase &db, int days)
{
    const QString flooded = floodClass(days);
    QSqlQuery made(db);
    made.exec(QStringLiteral("SELECT FROM maplore.class_members WHERE class = '%1'").arg(flooded));
    if (made.next())
        return true;
    QElapsedTimer timer;
    timer.start();
    const qint64 games = qint64(kFloodGames) * days;
    const qint64 answers = qint64(kFloodAnswers) * days;
    const QStringList steps = {
        QStringLiteral("INSERT INTO maplore.class_members SELECT login, '%2' FROM "
                       "maplore.class_members WHERE class = '%1'")
            .arg(kClass, flooded),
        QStringLiteral("CREATE TEMP TABLE copied AS SELECT id AS old, gen_random_uuid() AS id "
                       "FROM maplore.progress_games WHERE class = '%1'")
            .arg(kClass),
        QStringLiteral("INSERT INTO maplore.progress_games (id, login, class, game_type, "
                       "capitals, leave_shapes, leave_names, started_at, ended, finished, "
                       "score, received_at, map) SELECT c.id, g.login, '%1', g.game_type, "
                       "g.capitals, g.leave_shapes, g.leave_names, g.started_at, g.ended, "
                       "g.finished, g.score, g.received_at, g.map FROM maplore.progress_games g "
                       "JOIN copied c ON c.old = g.id")
            .arg(flooded),
        QStringLiteral("INSERT INTO maplore.progress_answers (game_id, seq, class, login, "
                       "capitals, asked, answered, is_right, seconds, answered_at, map) SELECT "
                       "c.id, a.seq, '%1', a.login, a.capitals, a.asked, a.answered, "
                       "a.is_right, a.seconds, a.answered_at, a.map FROM "
                       "maplore.progress_answers a JOIN copied c ON c.old = a.game_id")
            .arg(flooded),
        QStringLiteral("DROP TABLE copied"),
        QStringLiteral("CREATE TEMP TABLE flood AS SELECT g, gen_random_uuid() AS id, now() - "
                       "interval '7 hours' * g / %1 AS started_at, g * %2 / %1 - (g - 1) * %2 "
                       "/ %1 AS answers FROM generate_series(1::bigint, %1) g")
            .arg(games)
            .arg(answers),
        QStringLiteral("INSERT INTO maplore.progress_games (id, login, class, game_type, "
                       "capitals, leave_shapes, leave_names, started_at, ended, finished, score) "
                       "SELECT id, 'bench_p0001', '%1', 2, false, true, true, started_at, true, "
                       "false, 0 FROM flood")
            .arg(flooded),
        QStringLiteral("INSERT INTO maplore.progress_answers (game_id, seq, class, login, "
                       "capitals, asked, answered, is_right, seconds, answered_at) SELECT f.id, "
                       "s, '%1', 'bench_p0001', false, x.asked, (x.asked + 1 + x.off) % 13, "
                       "false, 0.1, f.started_at + s * interval '100 milliseconds' FROM flood "
                       "f, generate_series(1, f.answers::integer) s, LATERAL (SELECT (f.g + s) "
                       "% 13 AS asked, (f.g * 7 + s) % 12 AS off) x")
            .arg(flooded),
        QStringLiteral("DROP TABLE flood"),
        QStringLiteral("ANALYZE maplore.progress_games"),
        QStringLiteral("ANALYZE maplore.progress_answers"),
    };
    for (const QString &step : steps)
        if (!run(db, step))
            return false;
    std::fprintf(stderr, "flood of %d day(s) made in %.0f s: %lld games, %lld answers\n", days,
                 timer.elapsed() / 1000.0, static_cast<long long>(games),
                 static_cast<long long>(answers));
    return true;
}

// The school board, made once per server: class 0 holds pupils 1..30, the other 4,970 pupils
// share the other 199 classes; each game has 13 answers, four in five right, over a year.
bool makeSchoolBoard()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("admin"));
    db.setHostName(qEnvironmentVariable("MAPLORE_PG_SOCKET"));
    db.setPort(qEnvironmentVariableIntValue("MAPLORE_PG_PORT"));
    db.setDatabaseName(qEnvironmentVariable("MAPLORE_PG_DATABASE"));
    db.setUserName(qEnvironmentVariable("MAPLORE_PG_ADMIN"));
    if (!db.open()) {
        std::fprintf(stderr, "no server: %s\n", qPrintable(db.lastError().text()));
        return false;
    }
    // The test server runs without flushing to disk, which suits making the board; a school's
    // server flushes every commit, and the timed sends pay for it here as they would there.
    auto flushCommits = [&db] {
        return run(db, QStringLiteral("ALTER SYSTEM SET fsync = on")) &&
               run(db, QStringLiteral("SELECT pg_reload_conf()")) &&
               run(db, QStringLiteral("CHECKPOINT"));
    };
    QSqlQuery count(db);
    count.exec(QStringLiteral("SELECT count(*) FROM maplore.progress_games"));
    if (count.next() && count.value(0).toInt() >= kGames)
        return makeFlood(db, 1) && makeFlood(db, 10) && flushCommits();
    QElapsedTimer timer;
    timer.start();
    const QString pw =
        qEnvironmentVariable("MAPLORE_PG_PASSWORD").replace(u'\'', QStringLiteral("''"));
    const QStringList steps = {
        QStringLiteral("CREATE ROLE bench_teacher LOGIN PASSWORD '%1' IN ROLE maplore_teacher")
            .arg(pw),
        QStringLiteral("CREATE ROLE bench_pupil LOGIN PASSWORD '%1' IN ROLE maplore_player")
            .arg(pw),
        QStringLiteral("INSERT INTO maplore.class_members VALUES ('bench_teacher', '%1'), "
                       "('bench_pupil', '%1')")
            .arg(kClass),
        QStringLiteral("CREATE TEMP TABLE pupil_class AS SELECT n, 'bench_p' || lpad(n::text, 4, "
                       "'0') AS login, 'bench_c' || lpad((CASE WHEN n <= 30 THEN 0 ELSE 1 + "
                       "(n - 31) % %2 END)::text, 3, '0') AS class FROM generate_series(1, %1) n")
            .arg(kPupils)
            .arg(kClasses - 1),
        QStringLiteral("INSERT INTO maplore.class_members SELECT login, class FROM pupil_class"),
        QStringLiteral("INSERT INTO maplore.progress_games (id, login, class, game_type, "
                       "capitals, leave_shapes, leave_names, started_at, ended, finished, score) "
                       "SELECT gen_random_uuid(), p.login, p.class, 1 + g % 3, g % 4 = 0, true, "
                       "true, now() - (g % 365) * interval '1 day' - (g % 1440) * interval '1 "
                       "minute', true, true, (g * 7) % 600 FROM generate_series(1, %1) g JOIN "
                       "pupil_class p ON p.n = 1 + g % %2")
            .arg(kGames)
            .arg(kPupils),
        // The answers in one pass, their keys built afterwards, as a restore would.
        QStringLiteral("SET session_replication_role = replica"),
        QStringLiteral("ALTER TABLE maplore.progress_answers DROP CONSTRAINT "
                       "progress_answers_pkey"),
        QStringLiteral("INSERT INTO maplore.progress_answers SELECT g.id, s, g.class, g.login, "
                       "g.capitals, a, CASE WHEN ok "
                       "THEN a ELSE (a + 1 + s % 3) % 13 END, ok, 0.5 + (s * 7 + a) % 90 / "
                       "10.0, g.started_at + s * interval '4 seconds' FROM "
                       "maplore.progress_games g, generate_series(1, 13) s, LATERAL (SELECT "
                       "(s * 5 + get_byte(uuid_send(g.id), 0)) % 13 AS a, get_byte(uuid_send("
                       "g.id), s) % 5 <> 0 AS ok) x"),
        QStringLiteral("ALTER TABLE maplore.progress_answers ADD PRIMARY KEY (game_id, seq)"),
        QStringLiteral("SET session_replication_role = origin"),
        QStringLiteral("VACUUM ANALYZE maplore.progress_games"),
        QStringLiteral("VACUUM ANALYZE maplore.progress_answers"),
    };
    for (const QString &step : steps)
        if (!run(db, step))
            return false;
    std::fprintf(stderr, "school board made in %.0f s\n", timer.elapsed() / 1000.0);
    return makeFlood(db, 1) && makeFlood(db, 10) && flushCommits();
}

bool schoolBoard()
{
    static const bool made = makeSchoolBoard();
    return made;
}

// Everything the class window reads when it opens on a class, for one period (days, 0 for all),
// in the class as it is or after one pupil's flood (days of the rate limits' budget).
void ClassViewReads(benchmark::State &state)
{
    if (!schoolBoard()) {
        state.SkipWithError("no school board on the server");
        return;
    }
    TeacherServer server(loginConfig(QStringLiteral("bench_teacher")));
    const QDateTime since = state.range(0) == 0 ? QDateTime() // all
                                                : QDateTime::currentDateTime().addDays(-30);
    const QString shown = floodClass(static_cast<int>(state.range(1)));
    qsizetype rows = 0;
    // Each read's own wall time too, to show which one a flood slows.
    qint64 nanoseconds[4] = {};
    QElapsedTimer timer;
    auto timed = [&](int read, auto call) {
        timer.start();
        auto result = call();
        nanoseconds[read] += timer.nsecsElapsed();
        return result;
    };
    try {
        for (auto _ : state) {
            const QStringList pupils = timed(0, [&] { return server.pupils(shown); });
            const QList<PupilItemRecord> grid =
                timed(1, [&] { return server.grid(shown, false, since); });
            const QList<Confusion> confusions =
                timed(2, [&] { return server.confusions(shown, false, since, 8); });
            const QList<ClassGame> games = timed(3, [&] { return server.games(shown, since); });
            rows = pupils.size() + grid.size() + confusions.size() + games.size();
            benchmark::DoNotOptimize(rows);
        }
    } catch (const MapError &error) {
        // A read past the server's statement limit: the view would show the error.
        state.SkipWithError(error.what());
        return;
    }
    state.counters["rows"] = static_cast<double>(rows);
    const char *names[4] = {"pupils_ms", "grid_ms", "confusions_ms", "games_ms"};
    for (int read = 0; read < 4; ++read)
        state.counters[names[read]] =
            benchmark::Counter(nanoseconds[read] / 1e6, benchmark::Counter::kAvgIterations);
}
BENCHMARK(ClassViewReads)
    ->ArgNames({"period", "flood"})
    ->ArgsProduct({{0, 30}, {0, 1, 10}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One pupil's game of 13 answers, with a new id.
ProgressUpload oneGame(const QDateTime &start)
{
    ProgressUpload upload;
    upload.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    upload.className = kClass;
    upload.game = {0,  benchMap().id, kProgressPickProvinces, false, true, true, start, true, true,
                   870};
    for (int i = 0; i < 13; ++i)
        upload.answers.append(
            {0, kProgressPickProvinces, false, i, i, true, 1.5, start.addSecs(i)});
    return upload;
}

// The game sent on a kept connection: the server's own work for it.
void SendOneGame(benchmark::State &state)
{
    if (!schoolBoard()) {
        state.SkipWithError("no school board on the server");
        return;
    }
    ProgressServer server(loginConfig(QStringLiteral("bench_pupil")));
    const QDateTime start = QDateTime::currentDateTimeUtc();
    for (auto _ : state)
        benchmark::DoNotOptimize(server.send(oneGame(start)));
}
BENCHMARK(SendOneGame)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a game's end costs the program: the connection opened (TLS, SCRAM), the game sent, the
// connection closed.
void SendOneGameWithItsConnection(benchmark::State &state)
{
    if (!schoolBoard()) {
        state.SkipWithError("no school board on the server");
        return;
    }
    const QDateTime start = QDateTime::currentDateTimeUtc();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ProgressServer(loginConfig(QStringLiteral("bench_pupil"))).send(oneGame(start)));
}
BENCHMARK(SendOneGameWithItsConnection)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
