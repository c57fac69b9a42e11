#pragma once

#include "scores/score_store.h"

#include <QString>

// The high-score file: an SQLite file with the tables pickstates, pickall and picknames, each
// holding the columns Name (text), Time (text), Score (integer) and Newscore (Boolean). The file
// is the program folder's when this user can write it and its folder; otherwise this user's own
// file in the per-user data folder (score_file_place.h). The build and the package write the
// program folder's empty file; the per-user file is made on first need (createScoreDatabase).
//
// Every failure (a missing, damaged, read-only or locked file, a missing table or column)
// raises a MapError that names the file; callers do not catch it, the program-wide error path
// reports it. No operation leaves a transaction or lock open when it returns: a caller may keep
// the file open while it waits for the player (the name dialog) without blocking a second copy
// of the program.

// The file's name inside the program's folder.
inline constexpr char kScoreFileName[] = "highscores.sqlite";

// How long an operation waits for another copy of the program to release the file.
inline constexpr int kScoreBusyTimeoutMs = 5000;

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

// Writes a new, empty high-score file with the three tables at path. Raises an error when a
// file is already there (it is never replaced) or cannot be written. The file appears whole or
// not at all.
void createScoreDatabase(const QString &path);

// The lists in a high-score file.
class FileScoreStore : public ScoreStore
{
public:
    // The file at path; an empty path is the program's own list, wherever openScoreDatabase()
    // finds (or first makes) it.
    explicit FileScoreStore(const QString &path);
    explicit FileScoreStore(ScoreDatabase db);

    int countAtLeast(int gameType, std::int32_t score) override;
    void add(int gameType, const QString &name, const QString &time, std::int32_t score) override;
    QList<ScoreEntry> readTop(int gameType) override;
    void clearMarks(int gameType) override;
    void clearList(int gameType) override;
    bool mayErase() override { return true; }
    QString place() const override { return m_db.path(); }
    // A map's own lists are tables beside the plain three, made with their columns on first use.
    void useLists(const ScoreListSet &set) override;

    // Closes the file; the operations then raise.
    void close() { m_db.close(); }
    bool isOpen() const { return m_db.isOpen(); }

protected:
    // Called inside each writing operation after its last statement, before its commit, with
    // the operation's name. A test's store fails here to show that the transaction leaves the
    // list as it was.
    virtual void beforeCommit(const char *operation);

private:
    QString table(int gameType) const { return scoreTableName(gameType, m_lists); }

    ScoreDatabase m_db;
    ScoreListSet m_lists;
};
