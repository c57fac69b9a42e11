// How long the high-score window takes to load a full list for viewing, to apply one fade step
// (every 25 ms during a change of list) and to change the list (a fresh read of the file inside
// one 25 ms fade tick). Runs offscreen on a high-score file of full lists in a temporary folder.
#include "bench_map.h"
#include "game/game_state.h"
#include "platform/program_folder.h"
#include "scores/file_score_store.h"
#include "scores/highscores.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QTimerEvent>
#include <benchmark/benchmark.h>

namespace
{
struct FullLists {
    QTemporaryDir folder;
    FullLists()
    {
        setProgramFolder(folder.path());
        const QString path = folder.filePath(QString::fromLatin1(kScoreFileName));
        createScoreDatabase(path);
        FileScoreStore db(path);
        for (int game = 1; game <= 3; ++game)
            for (int i = 0; i < MAX_ROWS; ++i)
                db.add(game, QStringLiteral("Player %1").arg(i),
                       QStringLiteral("00:%1:00").arg(20 + i), 1000 - 10 * i);
        db.clearMarks(1);
    }
};

void tickTimer(QTimer *timer)
{
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
}

void BM_LoadForViewing(benchmark::State &bench)
{
    FullLists lists;
    GameState state;
    useMap(state, benchMap());
    state.gameType = kPickProvinces;
    state.highScoresViewOnly = 1;
    for (auto _ : bench) {
        HighScores window(state);
        benchmark::DoNotOptimize(window.Label1[16]->text());
    }
}
BENCHMARK(BM_LoadForViewing)->Unit(benchmark::kMillisecond);

// One fade-out step applied to the 54 row labels, the headings and the title, and painted.
void BM_FadeStep(benchmark::State &bench)
{
    FullLists lists;
    GameState state;
    useMap(state, benchMap());
    state.gameType = kPickProvinces;
    state.highScoresViewOnly = 1;
    HighScores window(state);
    window.show();
    for (auto _ : bench) {
        state.fadeOut = -1;
        state.fadeStep = 1;
        window.Timer2->start();
        tickTimer(window.Timer2);
        QImage frame = window.grab().toImage();
        benchmark::DoNotOptimize(frame.bits());
    }
}
BENCHMARK(BM_FadeStep)->Unit(benchmark::kMicrosecond);

// The tick that changes the list: open the file, read 17 rows, fill the labels.
void BM_ListChange(benchmark::State &bench)
{
    FullLists lists;
    GameState state;
    useMap(state, benchMap());
    state.gameType = kPickProvinces;
    state.highScoresViewOnly = 1;
    HighScores window(state);
    for (auto _ : bench) {
        state.fadeOut = -1;
        state.fadeStep = 10;
        window.Timer2->start();
        tickTimer(window.Timer2);
        benchmark::DoNotOptimize(window.Label1[0]->text());
    }
}
BENCHMARK(BM_ListChange)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
