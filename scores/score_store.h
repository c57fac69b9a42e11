#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

// The high-score store: one best-first list per game in an SQLite file, with the tables
// pickstates, pickall and picknames, each holding the columns Name (text), Time (text), Score
// (integer) and Newscore (Boolean). The file is the program folder's when this user can write it
// and its folder; otherwise this user's own file in the per-user data folder
// (score_file_place.h). The build and the package write the program folder's empty file; the
// per-user file is made on first need (createScoreDatabase).
//
// Every failure (a missing, damaged, read-only or locked file, a missing table or column)
// raises a MapError that names the file; callers do not catch it, the program-wide error path
// reports it. Each operation that writes runs in one transaction, so a failure leaves the table
// as it was. No operation leaves a transaction or lock open when it returns: a caller may keep
// the database open while it waits for the player (the name dialog) without blocking a second
// copy of the program.

// The file's name inside the program's folder.
inline constexpr char kScoreFileName[] = "highscores.sqlite";

// A list shows at most this many entries; a table holds one more between an added entry and the
// next reading of it.
inline constexpr int MAX_ROWS = 17;

// The longest name, time or class text a list holds, in characters: the name box takes no
// more, and every text read from a file or a server is cut to it.
inline constexpr int kMaxScoreText = 40;

// text cut to kMaxScoreText characters (a character outside the BMP counts as one).
QString cutScoreText(const QString &text);

// How long an operation waits for another copy of the program to release the file.
inline constexpr int kScoreBusyTimeoutMs = 5000;

// One row of a list as the high-score window shows it. A Null column reads as empty text.
struct ScoreEntry {
    QString name;
    QString time;
    QString score; // decimal text, a minus sign before a negative value
    bool isNew = false;
};

// An open high-score file. Closes itself when destroyed; close() closes it earlier. Movable,
// not copyable.
class ScoreDatabase
{
public:
    ScoreDatabase() = default;
    ScoreDatabase(ScoreDatabase &&other) noexcept;
    ScoreDatabase &operator=(ScoreDatabase &&other) noexcept;
    ScoreDatabase(const ScoreDatabase &) = delete;
    ScoreDatabase &operator=(const ScoreDatabase &) = delete;
    ~ScoreDatabase();

    void close();
    bool isOpen() const { return !m_connection.isEmpty(); }
    const QString &path() const { return m_path; }

    // The Qt SQL connection's name, for the store's own queries.
    const QString &connectionName() const { return m_connection; }

private:
    friend ScoreDatabase openScoreDatabase(const QString &path);
    ScoreDatabase(QString path, QString connection);

    QString m_path;
    QString m_connection;
};

// The high-score file this user plays with: programFolder() + "/" + kScoreFileName when it and
// its folder can be written, else userDataPath(kScoreFileName).
QString scoreDatabasePath();

// Opens the high-score file this user plays with (making the per-user file when it is the one
// and is missing), or the file at path, for reading and writing. Checks that it is a database
// with the three tables and their columns, and that it and its folder can be written.
ScoreDatabase openScoreDatabase();
ScoreDatabase openScoreDatabase(const QString &path);

// The table of a game type: 2 pickall, 3 picknames, any other value pickstates.
QString scoreTableName(int gameType);

// Clears the new-entry mark of every entry of the table.
void resetNewMarks(ScoreDatabase &db, int gameType);

// How many entries of the table score score or more; an entry without a score is not counted.
int countScoresAtLeast(ScoreDatabase &db, int gameType, std::int32_t score);

// A result enters its list when fewer than MAX_ROWS entries score the same or higher.
constexpr bool entersScoreList(int countAtLeast)
{
    return countAtLeast < MAX_ROWS;
}

// Appends one entry, marked new. name and time are stored exactly as given.
void addScore(ScoreDatabase &db, int gameType, const QString &name, const QString &time,
              std::int32_t score);

// Up to MAX_ROWS entries, best first; among equal scores the earlier entry first. Deletes the
// entry in place MAX_ROWS + 1 when there is one, and only that one.
QList<ScoreEntry> readTopScores(ScoreDatabase &db, int gameType);

// Deletes every entry of the table.
void clearScoreTable(ScoreDatabase &db, int gameType);

// Writes a new, empty high-score file with the three tables at path. Raises an error when a
// file is already there (it is never replaced) or cannot be written. The file appears whole or
// not at all.
void createScoreDatabase(const QString &path);

// Test hook, never set by the program: called inside each writing operation after its last
// statement and before its commit, with the operation's name. A test throws from it to show
// that the operation's transaction leaves the table as it was.
using ScoreStoreFaultHook = std::function<void(const char *operation)>;
void setScoreStoreFaultHookForTesting(ScoreStoreFaultHook hook);
