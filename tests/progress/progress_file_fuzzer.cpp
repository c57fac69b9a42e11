// libFuzzer target for the progress file: any bytes in progress.sqlite, and any truncated copy of
// them, are read without a crash. A file the store refuses is reported to the player and its
// bytes are kept (in place, or renamed aside when damaged); a file it accepts reads back the
// same a second time. What is read goes through the Progress window's and Practice's rules,
// which must cope with any numbers a file holds. Built and run by scripts/fuzz.sh.
#include "game/practice_rules.h"
#include "progress/progress_rules.h"
#include "progress/progress_store.h"
#include "tests/support/file_fuzzing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace
{
// The map older files hold every game of, and its number of items; the rules must cope with any
// item a file names, inside or outside that count.
const QString kMap = QStringLiteral("canada-provinces");
constexpr int kItems = 13;

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void useRules(const QList<ProgressAnswer> &answers, const QList<ProgressGame> &games)
{
    for (const ItemRecord &record : itemRecords(answers, kItems)) {
        const int step = masteryStep(record);
        if (step < 0 || step >= kMasterySteps)
            std::abort();
        masteryColor(step);
    }
    std::vector<PastAnswer> history;
    for (const ProgressAnswer &a : answers)
        history.push_back({a.asked, a.right, a.answeredAt.toMSecsSinceEpoch()});
    const MemoryModel memory = memoryModel(history, kItems);
    const int64_t now = history.empty() ? 0 : history.back().when;
    const std::vector<int> items = sessionItems(memory, now);
    if (items.size() > static_cast<std::size_t>(kItems))
        std::abort();
    for (int item = 0; item < kItems; ++item) {
        const double recall = recallChance(memory, item, now);
        if (!(recall >= 0.0 && recall <= 1.0))
            std::abort();
    }
    for (int gameType = kProgressPickProvinces; gameType <= kProgressPickNames; ++gameType) {
        const QList<ScorePoint> points = scoreHistory(games, gameType);
        const ChartScale scale = chartScale(points);
        for (const ScorePoint &point : points)
            chartPosition(scale, point, QRectF(0, 0, 400, 200));
    }
}

void readFile(const QByteArray &bytes)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromLatin1(kProgressFileName));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
    }
    ProgressStore store(path);
    const QList<ProgressAnswer> provinces = store.readAnswers(kMap, false);
    const QList<ProgressAnswer> capitals = store.readAnswers(kMap, true);
    const QList<ProgressGame> games = store.readGames();
    const bool accepted = store.isRecording();
    const QString message = store.takeMessage();
    store.close();

    const QStringList aside =
        QDir(folder.path()).entryList({QStringLiteral("progress.sqlite.damaged-*")}, QDir::Files);
    if (!aside.isEmpty()) {
        // Damaged: told, renamed aside whole, and a fresh file started.
        if (message.isEmpty() || aside.size() != 1 || contents(folder.filePath(aside[0])) != bytes)
            std::abort();
    } else if (!accepted) {
        // Refused: told, and left as it was.
        if (message.isEmpty() || contents(path) != bytes)
            std::abort();
        return;
    }
    useRules(provinces, games);
    useRules(capitals, games);
    ProgressStore second(path);
    if (second.readAnswers(kMap, false).size() != provinces.size() ||
        second.readAnswers(kMap, true).size() != capitals.size() ||
        second.readGames().size() != games.size() || !second.takeMessage().isEmpty())
        std::abort();
}
} // namespace
