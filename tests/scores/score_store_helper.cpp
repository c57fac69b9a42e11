// A second program on the high-score file, so the tests can watch what another process (or
// another user) sees: it runs after-game sequences, holds the file locked, or dies inside a
// write. Errors take the program-wide path: "reported <number>: <description>", exit status 3.
#include "interrupted_store.h"
#include "platform/error_path.h"
#include "scores/file_score_store.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <cstdio>
#include <iostream>
#include <string>

namespace
{

void say(const QString &text)
{
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

void waitForStdinToClose()
{
    std::string line;
    while (std::getline(std::cin, line)) {
    }
}

// One after-game sequence as the high-score window runs it, on one opening of the file.
void playedGame(const QString &path, const QString &name, int score)
{
    FileScoreStore db(path);
    if (entersScoreList(db.countAtLeast(1, score))) {
        db.add(1, name, QStringLiteral("00:12:34"), score);
        say(QStringLiteral("added %1").arg(score));
    }
    db.readTop(1);
}

// Holds an exclusive lock until stdin closes, or for the given milliseconds.
void holdLock(const QString &path, int milliseconds)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lock"));
    db.setDatabaseName(path);
    if (!db.open() || !QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE")))
        raiseError(1, QStringLiteral("helper"), QStringLiteral("cannot lock ") + path);
    say(QStringLiteral("locked"));
    if (milliseconds < 0)
        waitForStdinToClose();
    else
        QThread::msleep(static_cast<unsigned long>(milliseconds));
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    say(QStringLiteral("released"));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    setErrorReporter([](const MapError &e) {
        std::printf("reported %d: %s\n", e.number, qPrintable(e.description));
        std::fflush(stdout);
    });
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2)
        return 2;
    const QString &mode = args[0];
    const QString &path = args[1];
    runGuarded([&] {
        if (mode == QStringLiteral("play")) {
            // play <file>: one game's result.
            playedGame(path, QStringLiteral("helper"), 50);
        } else if (mode == QStringLiteral("race") && args.size() == 5) {
            // race <file> <first score> <count> <go file>: once the go file appears, games
            // with the scores first, first + 2, ... one after the other, a moment apart as
            // games are (back to back, one copy could starve the other's busy wait).
            while (!QFile::exists(args[4]))
                QThread::msleep(1);
            for (int i = 0; i < args[3].toInt(); ++i) {
                const int score = args[2].toInt() + 2 * i;
                playedGame(path, QStringLiteral("p%1").arg(score), score);
                QThread::msleep(20);
            }
        } else if (mode == QStringLiteral("list") && args.size() == 3) {
            // list <file> <game type>: "row <name>|<time>|<score>" for each entry, best first.
            FileScoreStore db(path);
            for (const ScoreEntry &entry : db.readTop(args[2].toInt()))
                say(QStringLiteral("row %1|%2|%3").arg(entry.name, entry.time, entry.score));
        } else if (mode == QStringLiteral("lock")) {
            // lock <file> [milliseconds]
            holdLock(path, args.size() > 2 ? args[2].toInt() : -1);
        } else if (mode == QStringLiteral("die-in")) {
            // die-in <file> <game type>: a reading stops before its commit until killed.
            InterruptedStore<FileScoreStore> db(
                [](const char *operation) {
                    say(QStringLiteral("inside %1").arg(QLatin1String(operation)));
                    waitForStdinToClose();
                },
                path);
            db.readTop(args.size() > 2 ? args[2].toInt() : 1);
        } else {
            raiseError(2, QStringLiteral("helper"), QStringLiteral("unknown mode ") + mode);
        }
    });
    say(QStringLiteral("done"));
    return 0;
}
