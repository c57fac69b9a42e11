// Writes an empty high-score file into the program folder given as the argument, only when
// none is there: a player's scores outlive every build.
#include "platform/error.h"
#include "scores/file_score_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_scores_db <program folder>\n");
        return 2;
    }
    const QString path =
        QDir(QString::fromLocal8Bit(argv[1])).filePath(QString::fromLatin1(kScoreFileName));
    const QFileInfo existing(path);
    if (existing.exists() || existing.isSymLink())
        return 0;
    try {
        createScoreDatabase(path);
    } catch (const MapError &error) {
        std::fprintf(stderr, "make_scores_db: %s\n", error.what());
        return 1;
    }
    std::printf("Created the empty high-score file %s\n", qPrintable(path));
    return 0;
}
