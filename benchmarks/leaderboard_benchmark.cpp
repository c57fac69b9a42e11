// One after-game sequence (count, add, read the list that trims the 18th, on the connection or
// file the game's chain opened before the game) on the class's server next to the same on the
// local file, each sequence timed on its own so that the
// median and the 95th percentile show what a player waits. The server is the one
// tests/support/pg_server.sh starts (MAPLORE_PG_* variables): see the README.
#include "scores/file_score_store.h"
#include "scores/score_lists.h"

#include <QCoreApplication>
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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
