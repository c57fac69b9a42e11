// One after-game sequence (count, add, read the list that trims the 18th, on the connection or
// file the game's chain opened before the game) on the class's server next to the same on the
// local file, each sequence timed on its own so that the
// median and the 95th percentile show what a player waits. The server is the one
// tests/support/pg_server.sh starts (MAPLORE_PG_* variables): see the README.
#include "scores/file_score_store.h"
#include "scores/score_lists.h"
#include "scores/server_score_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{

// 200 sequences unless MAPLORE_BENCH_SEQUENCES says fewer (a machine under heavy load spends
// most of a run opening the 200 chains' connections, which is not timed).
int sequences()
{
    const int wanted = qEnvironmentVariableIntValue("MAPLORE_BENCH_SEQUENCES");
    return wanted > 0 ? wanted : 200;
}

LeaderboardConfig serverConfig()
{
    LeaderboardConfig config;
    config.host = qEnvironmentVariable("MAPLORE_PG_HOST");
    config.port = qEnvironmentVariableIntValue("MAPLORE_PG_PORT");
    config.database = qEnvironmentVariable("MAPLORE_PG_DATABASE");
    config.user = QStringLiteral("maplore_pupil");
    config.password = qEnvironmentVariable("MAPLORE_PG_PASSWORD");
    config.className = QStringLiteral("benchmark");
    config.clientId = QStringLiteral("benchmark-client");
    return config;
}

// A local file with a full Pick Provinces list, kept for the whole run.
const QString &localFile()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString p = folder.filePath(QString::fromLatin1(kScoreFileName));
        createScoreDatabase(p);
        return p;
    }();
    return path;
}

void afterGame(benchmark::State &state, bool onServer)
{
    const LeaderboardConfig config = onServer ? serverConfig() : LeaderboardConfig{};
    static int score = 0;
    bool fellBack = false;
    for (auto _ : state) {
        // The chain opens before the game (clearing the marks) and keeps its connection while
        // the game is played; the player waits for the count, the add and the list.
        state.PauseTiming();
        auto lists = std::make_unique<ScoreLists>(
            config, localFile(), ScoreLists::Use::Game, [&fellBack](const QString &message) {
                fellBack = true;
                std::fprintf(stderr, "%s\n", qPrintable(message));
            });
        lists->clearMarks(1);
        lists->release();
        state.ResumeTiming();
        ++score;
        if (entersScoreList(lists->countAtLeast(1, score)))
            lists->add(1, QStringLiteral("new"), QStringLiteral("00:29:59"), score);
        benchmark::DoNotOptimize(lists->readTop(1));
        lists->release();
        state.PauseTiming();
        lists.reset();
        state.ResumeTiming();
    }
    if (fellBack)
        state.SkipWithError("the server could not be used");
}

// The administrator's connection on the server's socket, for making the flood.
QSqlDatabase adminConnection()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("admin"));
    db.setHostName(qEnvironmentVariable("MAPLORE_PG_SOCKET"));
    db.setPort(qEnvironmentVariableIntValue("MAPLORE_PG_PORT"));
    db.setDatabaseName(qEnvironmentVariable("MAPLORE_PG_DATABASE"));
    db.setUserName(qEnvironmentVariable("MAPLORE_PG_ADMIN"));
    return db;
}

bool run(QSqlQuery &query, const QString &sql)
{
    if (query.exec(sql))
        return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(sql.left(80)),
                 qPrintable(query.lastError().text()));
    return false;
}

// Two floods by one pupil's login (maplore_flood, granted adds beyond its limit), once per
// server. Class "flood": 17 classmates' entries and a million rows of the pupil's, inserted as
// the administrator, the most a list can hold that was flooded before adds were trimmed (each
// reading deletes 200 of them). Class "flood-adds": 17 classmates' entries and
// MAPLORE_BENCH_FLOOD_ADDS calls of add_score (20,000 unless it says otherwise; a few ms each on
// a busy machine) in server-side loops, as the pupil would flood it. Returns the rows each class
// holds afterwards, or -1s when the floods could not be made. Class "quiet" holds the 17
// classmates' entries alone.
std::pair<long long, long long> floodOnce()
{
    const long long adds = qEnvironmentVariableIsSet("MAPLORE_BENCH_FLOOD_ADDS")
                               ? qEnvironmentVariableIntValue("MAPLORE_BENCH_FLOOD_ADDS")
                               : 20000;
    std::pair<long long, long long> held{-1, -1};
    {
        QSqlDatabase db = adminConnection();
        if (!db.open())
            return held;
        QSqlQuery query(db);
        const auto rows = [&query](const char *klass) {
            return run(query, QStringLiteral("SELECT count(*) FROM maplore.pickstates WHERE "
                                             "class = '%1'")
                                  .arg(QLatin1String(klass))) &&
                           query.next()
                       ? query.value(0).toLongLong()
                       : -1;
        };
        const bool ready =
            run(query,
                QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = "
                               "'maplore_flood') THEN CREATE ROLE maplore_flood IN ROLE "
                               "maplore_player; END IF; END $$")) &&
            run(query, QStringLiteral("INSERT INTO maplore.class_members SELECT login, class "
                                      "FROM unnest(ARRAY['maplore_flood', 'maplore_pupil']) "
                                      "login, unnest(ARRAY['flood', 'flood-adds', 'quiet']) class "
                                      "ON CONFLICT DO NOTHING")) &&
            run(query, QStringLiteral("INSERT INTO maplore.login_budgets VALUES ('maplore_flood', "
                                      "'list_row', 1e12, now()) ON CONFLICT (login, kind) DO "
                                      "UPDATE SET tokens = 1e12"));
        if (ready && rows("flood") == 0) {
            QElapsedTimer clock;
            clock.start();
            for (const char *klass : {"flood", "flood-adds", "quiet"})
                run(query, QStringLiteral("INSERT INTO maplore.pickstates (class, name, time, "
                                          "score, login) SELECT '%1', 'mate' || i, '00:20:00', "
                                          "400 + i, 'mate' || i FROM generate_series(1, 17) i")
                               .arg(QLatin1String(klass)));
            run(query, QStringLiteral("INSERT INTO maplore.pickstates (class, name, time, score, "
                                      "login) SELECT 'flood', 'flood', '00:00:03', "
                                      "1000 + i % 70, 'maplore_flood' "
                                      "FROM generate_series(1, 1000000) i"));
            run(query, QStringLiteral("SET SESSION AUTHORIZATION maplore_flood"));
            const long long batch = 500; // one transaction's own dead rows slow its next trims
            for (long long done = 0; done < adds; done += batch)
                if (!run(query,
                         QStringLiteral("DO $$ BEGIN FOR i IN 1 .. %1 LOOP PERFORM "
                                        "maplore.add_score('pickstates', 'flood-adds', 'flood', "
                                        "'00:00:03', 1070 - mod(i, 3), 'flood'); END LOOP; END $$")
                             .arg(std::min(batch, adds - done))))
                    break;
            run(query, QStringLiteral("RESET SESSION AUTHORIZATION"));
            run(query, QStringLiteral("VACUUM ANALYZE maplore.pickstates"));
            std::fprintf(stderr, "floods made in %.1f s (%lld adds)\n",
                         static_cast<double>(clock.elapsed()) / 1000.0, adds);
        }
        held = {rows("flood"), rows("flood-adds")};
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("admin"));
    return held;
}

// A classmate's reading of the best 17 on a kept connection, of the flooded class or of a
// class no one flooded.
void readTop(benchmark::State &state, const QString &className, long long rowsHeld)
{
    LeaderboardConfig config = serverConfig();
    config.className = className;
    ServerScoreStore store(config);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.readTop(1));
    state.counters["rows_in_class"] = static_cast<double>(rowsHeld);
}

double percentile95(const std::vector<double> &values)
{
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    return sorted[static_cast<size_t>(0.95 * static_cast<double>(sorted.size() - 1))];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const bool onServer : {false, true}) {
        if (onServer && qEnvironmentVariableIntValue("MAPLORE_PG_PORT") == 0) {
            std::fprintf(stderr, "No server: run under tests/support/pg_server.sh\n");
            continue;
        }
        benchmark::RegisterBenchmark(onServer ? "afterGame/server" : "afterGame/file",
                                     [onServer](benchmark::State &s) { afterGame(s, onServer); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(sequences())
            ->ComputeStatistics("p95", percentile95)
            ->ReportAggregatesOnly(true);
    }
    if (qEnvironmentVariableIntValue("MAPLORE_PG_PORT") != 0) {
        const auto [flooded, added] = floodOnce();
        if (flooded < 0) {
            std::fprintf(stderr, "The floods could not be made\n");
        } else {
            benchmark::RegisterBenchmark("readTop/millionRowsInTheList", [flooded](
                                                                             benchmark::State &s) {
                readTop(s, QStringLiteral("flood"), flooded);
            })->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("readTop/afterAPupilsAdds", [added](benchmark::State &s) {
                readTop(s, QStringLiteral("flood-adds"), added);
            })->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("readTop/quietClass", [](benchmark::State &s) {
                readTop(s, QStringLiteral("quiet"), 17);
            })->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
