// libFuzzer target for the high-score file: any bytes in highscores.sqlite, and any truncated copy
// of them, are read without a crash. A file that cannot be opened raises an error that names it
// and is left as it was; the lists of a file that opens hold at most MAX_ROWS entries and read
// back the same a second time. Built and run by scripts/fuzz.sh.
#include "platform/error.h"
#include "scores/file_score_store.h"
#include "tests/support/file_fuzzing.h"

#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <cstdlib>
#include <limits>
#include <optional>

namespace
{
using Lists = std::array<QList<ScoreEntry>, 3>;

bool sameEntries(const QList<ScoreEntry> &a, const QList<ScoreEntry> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].time != b[i].time || a[i].score != b[i].score ||
            a[i].isNew != b[i].isNew)
            return false;
    return true;
}

// The three lists, or none when the file raised an error (which must name it).
std::optional<Lists> readLists(const QString &path)
{
    try {
        FileScoreStore db(path);
        Lists lists;
        for (int gameType = 1; gameType <= 3; ++gameType) {
            db.countAtLeast(gameType, std::numeric_limits<std::int32_t>::min());
            lists[gameType - 1] = db.readTop(gameType);
            if (lists[gameType - 1].size() > MAX_ROWS)
                std::abort();
        }
        return lists;
    } catch (const MapError &error) {
        if (!error.description.contains(path))
            std::abort();
        return std::nullopt;
    }
}

void readFile(const QByteArray &bytes)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromLatin1(kScoreFileName));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
    }
    bool opened = false;
    try {
        openScoreDatabase(path);
        opened = true;
    } catch (const MapError &error) {
        if (!error.description.contains(path))
            std::abort();
    }
    if (!opened) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.readAll() != bytes)
            std::abort();
        return;
    }
    const std::optional<Lists> first = readLists(path);
    if (!first)
        return;
    const std::optional<Lists> second = readLists(path);
    if (!second)
        std::abort();
    for (std::size_t i = 0; i < first->size(); ++i)
        if (!sameEntries((*first)[i], (*second)[i]))
            std::abort();
}
} // namespace
