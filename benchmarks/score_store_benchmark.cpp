// The high-score file's calling sequences, each on one opening of the file, as the game runs
// them: how long the player waits for the list after a game, and for a list when viewing.
#include "scores/file_score_store.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

// A file in a temporary folder whose Pick Provinces list is full (17 entries).
class FullList
{
public:
    FullList() : m_path(m_folder.filePath(QString::fromLatin1(kScoreFileName)))
    {
        createScoreDatabase(m_path);
        FileScoreStore db(m_path);
        for (int i = 0; i < MAX_ROWS; ++i)
            db.add(1, QStringLiteral("player %1").arg(i), QStringLiteral("00:30:00"), 1000 + i);
    }
    const QString &path() const { return m_path; }

private:
    QTemporaryDir m_folder;
    QString m_path;
};

// open; count; add (always admitted: rising scores); read, which trims the 18th; close.
void afterGame(benchmark::State &state)
{
    FullList file;
    int score = 5000;
    for (auto _ : state) {
        FileScoreStore db(file.path());
        if (entersScoreList(db.countAtLeast(1, score)))
            db.add(1, QStringLiteral("new"), QStringLiteral("00:29:59"), score++);
        benchmark::DoNotOptimize(db.readTop(1));
    }
}
BENCHMARK(afterGame)->Unit(benchmark::kMillisecond);

// open; read; close.
void viewList(benchmark::State &state)
{
    FullList file;
    for (auto _ : state) {
        FileScoreStore db(file.path());
        benchmark::DoNotOptimize(db.readTop(1));
    }
}
BENCHMARK(viewList)->Unit(benchmark::kMillisecond);

// open; clear the marks; close: what the menu does before each game.
void beforeGame(benchmark::State &state)
{
    FullList file;
    for (auto _ : state) {
        FileScoreStore db(file.path());
        db.clearMarks(1);
    }
}
BENCHMARK(beforeGame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
