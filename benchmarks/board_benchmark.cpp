// How long the board takes to load (set-up with its first reset), to start a game, and to turn
// one answer click into repainted feedback, without and with the answer recorded in a progress
// file. Runs offscreen. It uses the assets of the build's
// program folder (or of the folder named by MAPLORE_BENCH_ASSETS), and runs each board benchmark
// on every map installed there, named after it (BM_BoardSetUp/united-states); where there are no
// assets it writes stand-ins of the real sizes for the default map alone.
#include "bench_map.h"
#include "game/board_files.h"
#include "game/form1.h"
#include "gfx/region_data.h"
#include "platform/keyboard_play.h"
#include "platform/picture_box.h"
#include "platform/program_folder.h"
#include "platform/services.h"
#include "progress/progress_recorder.h"
#include "progress/progress_store.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <sys/vfs.h>
#include <vector>

namespace
{
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

void writePicture(const QString &path, QSize size, QColor color)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    image.save(path, path.endsWith(QLatin1String(".jpg")) ? "JPEG" : "PNG");
}

// Stand-ins: the real picture sizes; each outline a small disc under the province's capital.
void writeStandIns(const QString &folder)
{
    setProgramFolder(folder);
    const GameMap &map = benchMap(folder);
    writePicture(mapPicturePath(map), {623, 472}, Qt::blue);
    for (int i = 0; i < map.itemCount(); ++i) {
        const QPoint centre = map.items[size_t(i)].labelPoint + QPoint(4, 16);
        const QPoint box = shapeBoxOffset(map, i);
        writeFile(shapeOutlinePath(map, i),
                  *regionData(QRegion(QRect(centre - box - QPoint(5, 5), QSize(11, 11)),
                                      QRegion::Ellipse)));
        for (bool capitals : {false, true})
            for (ButtonMark mark : {ButtonMark::None, ButtonMark::Right, ButtonMark::Wrong})
                writePicture(nameButtonPath(map, mark, i, capitals), {155, 19}, Qt::gray);
        writePicture(raisedShapePath(map, i), {430, 330}, Qt::darkGray);
    }
    writeFile(starOutlinePath(map), *regionData(QRegion(2, 0, 6, 9) + QRegion(0, 3, 10, 3)));
}

struct BoardBench {
    QTemporaryDir settings;
    GameState state;
    Services services{SettingsStore(settings.path()), &programRandom(), &programTime(), [](int) {
                      }};
    explicit BoardBench(const GameMap &map)
    {
        useMap(state, map);
        state.gameType = kPickProvinces;
    }
};

void BM_BoardSetUp(benchmark::State &run, const GameMap &map)
{
    BoardBench bench(map);
    for (auto _ : run) {
        auto board = std::make_unique<Form1>(bench.state, bench.services);
        benchmark::DoNotOptimize(board.get());
        run.PauseTiming();
        board.reset();
        run.ResumeTiming();
    }
}

void BM_ResetGame(benchmark::State &run, const GameMap &map)
{
    BoardBench bench(map);
    Form1 board(bench.state, bench.services);
    for (auto _ : run)
        board.resetGame();
}

// A point of the window inside province i's outline.
QPoint insideOutline(Form1 &board, int i)
{
    const auto &region = board.shapeRegions[i].region();
    const QRect first = region && !region->isEmpty() ? *region->begin() : QRect(0, 0, 1, 1);
    return board.Picture2[i]->mapTo(&board, first.center());
}

// recorder: where the answers go, as the menu passes them on; nullptr for none. The counter
// "right" is the share of clicks judged right: below 1, the clicks missed their item.
void answerClicks(benchmark::State &run, BoardBench &bench, ProgressRecorder *recorder = nullptr)
{
    Form1 board(bench.state, bench.services);
    int clicks = 0;
    int right = 0;
    QObject::connect(&board, &Form1::answerJudged, [&right](int, int, bool judgedRight, double) {
        right += judgedRight ? 1 : 0;
    });
    if (recorder != nullptr) {
        QObject::connect(&board, &Form1::answerJudged,
                         [recorder](int asked, int answered, bool right, double seconds) {
                             recorder->answer(asked, answered, right, seconds);
                         });
        ProgressGameStart start;
        start.map = bench.state.map->id;
        recorder->startGame(start);
    }
    board.show();
    if (!QTest::qWaitForWindowExposed(&board))
        run.SkipWithError("the board was never shown");
    QApplication::processEvents();
    for (auto _ : run) {
        if (bench.state.turnPos == itemCount(bench.state) - 1) {
            run.PauseTiming();
            board.resetGame();
            QApplication::processEvents();
            run.ResumeTiming();
        }
        QTest::mouseClick(board.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          insideOutline(board, bench.state.targetIndex));
        // The feedback reaches the screen with the posted update.
        QApplication::processEvents();
        ++clicks;
    }
    run.counters["right"] = clicks > 0 ? double(right) / clicks : 0.0;
}

void BM_AnswerClickToRepaint(benchmark::State &run, const GameMap &map)
{
    BoardBench bench(map);
    answerClicks(run, bench);
}

// A board shown and active, played by keys, with the focus ring showing.
struct KeyedBoard {
    KeyboardPlay keys;
    Form1 board;
    bool active = false;
    explicit KeyedBoard(BoardBench &bench) : board(bench.state, bench.services)
    {
        board.show();
        board.activateWindow();
        active = QTest::qWaitForWindowActive(&board);
        QApplication::processEvents();
    }
    void press(Qt::Key key)
    {
        QTest::keyClick(board.windowHandle(), key);
        // The feedback reaches the screen with the posted update.
        QApplication::processEvents();
    }
};

// An arrow key up to the focus ring repainted around the next item: the first item and its
// neighbour in turn (on Canada Alberta and Saskatchewan), Right and Left.
void BM_ArrowKeyToRingRepaint(benchmark::State &run, const GameMap &map)
{
    BoardBench bench(map);
    KeyedBoard keyed(bench);
    if (!keyed.active)
        run.SkipWithError("the board never became active");
    if (!keyed.board.Picture2[0]->hasFocus())
        run.SkipWithError("the board's first province has no focus");
    bool right = true;
    for (auto _ : run) {
        keyed.press(right ? Qt::Key_Right : Qt::Key_Left);
        right = !right;
    }
    if (!keyed.keys.ringShown())
        run.SkipWithError("no focus ring");
}

// Return on the focused province up to the repainted answer, as the click above; the focus is
// put on the asked province outside the timing.
void BM_ReturnKeyToRepaint(benchmark::State &run, const GameMap &map)
{
    BoardBench bench(map);
    KeyedBoard keyed(bench);
    if (!keyed.active)
        run.SkipWithError("the board never became active");
    for (auto _ : run) {
        run.PauseTiming();
        if (bench.state.turnPos == itemCount(bench.state) - 1)
            keyed.board.resetGame();
        keyed.board.Picture2[bench.state.targetIndex]->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        run.ResumeTiming();
        keyed.press(Qt::Key_Return);
    }
}

// The progress file's folder: MAPLORE_BENCH_PROGRESS_DIR, else the working folder, so the
// figure is taken on a real disk rather than on a /tmp kept in memory.
QString progressBenchFolder()
{
    return qEnvironmentVariableIsEmpty("MAPLORE_BENCH_PROGRESS_DIR")
               ? QDir::currentPath()
               : qEnvironmentVariable("MAPLORE_BENCH_PROGRESS_DIR");
}

// The same click with the answer (and, at a game's first answer, the game) written to a
// progress file as the program ships it.
void BM_AnswerClickToRepaintRecording(benchmark::State &run, const GameMap &map)
{
    QTemporaryDir folder(progressBenchFolder() + QStringLiteral("/progress-bench-XXXXXX"));
    ProgressStore store(folder.filePath(QString::fromLatin1(kProgressFileName)));
    if (!store.open())
        run.SkipWithError(qPrintable(store.takeMessage()));
    BoardBench bench(map);
    ProgressRecorder recorder(&store);
    answerClicks(run, bench, &recorder);
    run.counters["answers"] = static_cast<double>(store.readAnswers(map.id, false).size());
}

// The recording's own share of the click: one answer written, alone.
void BM_RecordOneAnswer(benchmark::State &run)
{
    QTemporaryDir folder(progressBenchFolder() + QStringLiteral("/progress-bench-XXXXXX"));
    ProgressStore store(folder.filePath(QString::fromLatin1(kProgressFileName)));
    ProgressGameStart start;
    start.map = benchMap().id;
    const std::int64_t game = store.startGame(start);
    if (game == 0)
        run.SkipWithError(qPrintable(store.takeMessage()));
    int asked = 0;
    for (auto _ : run) {
        store.recordAnswer(game, asked, asked, true, 1.25);
        asked = (asked + 1) % benchMap().itemCount();
    }
}
BENCHMARK(BM_RecordOneAnswer)->Unit(benchmark::kMicrosecond);

// The maps the board benchmarks run on: the default map first, then every other one installed in
// the program folder, read from there as the program reads them.
std::vector<GameMap> benchMaps()
{
    std::vector<GameMap> maps{loadGameMap(programMapFolder(QStringLiteral(MAPLORE_DEFAULT_MAP)))};
    for (GameMap &other : installedMapsBut(QStringLiteral(MAPLORE_DEFAULT_MAP)))
        maps.push_back(std::move(other));
    return maps;
}

void registerBoardBenchmarks(const std::vector<GameMap> &maps)
{
    using Bench = void (*)(benchmark::State &, const GameMap &);
    const struct {
        const char *name;
        Bench bench;
        benchmark::TimeUnit unit;
    } benches[] = {
        {"BM_BoardSetUp", BM_BoardSetUp, benchmark::kMillisecond},
        {"BM_ResetGame", BM_ResetGame, benchmark::kMicrosecond},
        {"BM_AnswerClickToRepaint", BM_AnswerClickToRepaint, benchmark::kMicrosecond},
        {"BM_ArrowKeyToRingRepaint", BM_ArrowKeyToRingRepaint, benchmark::kMicrosecond},
        {"BM_ReturnKeyToRepaint", BM_ReturnKeyToRepaint, benchmark::kMicrosecond},
        {"BM_AnswerClickToRepaintRecording", BM_AnswerClickToRepaintRecording,
         benchmark::kMicrosecond},
    };
    for (const auto &entry : benches)
        for (const GameMap &map : maps) {
            const std::string name = std::string(entry.name) + '/' + map.id.toStdString();
            benchmark::RegisterBenchmark(name.c_str(), entry.bench, std::cref(map))
                ->Unit(entry.unit);
        }
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir standIns;
    // MAPLORE_BENCH_ASSETS names another program folder to take the assets from.
    const QString assets = qEnvironmentVariableIsEmpty("MAPLORE_BENCH_ASSETS")
                               ? QStringLiteral(MAPLORE_PROGRAM_DIR)
                               : qEnvironmentVariable("MAPLORE_BENCH_ASSETS");
    std::vector<GameMap> maps;
    if (QFile::exists(assets + QStringLiteral("/StatesUp/0.rgn"))) {
        setProgramFolder(assets);
        std::printf("Assets: %s\n", qPrintable(assets));
        maps = benchMaps();
    } else {
        writeStandIns(standIns.path());
        std::printf("Assets: stand-ins (the build's program folder has none yet)\n");
        maps = {benchMap(standIns.path())};
    }
    registerBoardBenchmarks(maps);
    struct statfs disk {
    };
    const QString progressFolder = progressBenchFolder();
    const bool inMemory = statfs(QFile::encodeName(progressFolder).constData(), &disk) == 0 &&
                          disk.f_type == 0x01021994; // TMPFS_MAGIC
    std::printf("Progress file in: %s%s\n", qPrintable(progressFolder),
                inMemory ? " (tmpfs: not a real disk; set MAPLORE_BENCH_PROGRESS_DIR)" : "");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
