#pragma once

#include "scores/score_store.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

struct LeaderboardConfig;

// The five high-score operations, whatever keeps the lists: the local file or the class's
// server. The windows and the tests see only this. Every failure raises a MapError naming the
// file or the server; each operation that writes runs in one transaction.
class ScoreStore
{
public:
    virtual ~ScoreStore() = default;

    // How many entries of the game's list score score or more.
    virtual int countAtLeast(int gameType, std::int32_t score) = 0;
    // Appends one entry, marked new for this client.
    virtual void add(int gameType, const QString &name, const QString &time,
                     std::int32_t score) = 0;
    // Up to MAX_ROWS entries, best first, the earlier entry first among equal scores. The file
    // deletes the entry in place MAX_ROWS + 1 and only that one; the server deletes every entry
    // past MAX_ROWS. isNew marks only this client's rows.
    virtual QList<ScoreEntry> readTop(int gameType) = 0;
    // The same list for a window that only shows it: the server reads it in a read-only
    // transaction, unless entries past MAX_ROWS are left to delete.
    virtual QList<ScoreEntry> viewTop(int gameType) { return readTop(gameType); }
    // Clears this client's new marks in the game's list.
    virtual void clearMarks(int gameType) = 0;
    // Deletes every entry of the game's list.
    virtual void clearList(int gameType) = 0;
    // Whether this user may erase the lists: always for the local file; on the class's server,
    // what the server says (its teachers, for their own classes).
    virtual bool mayErase() = 0;

    // Where the lists are, for messages: the file's path or the server.
    virtual QString place() const = 0;

    // Between operations: a kept connection the server has closed meanwhile.
    virtual bool connectionLost() const { return false; }
};

// The local high-score file at path; an empty path is the program's own list, wherever
// openScoreDatabase() finds (or first makes) it.
class FileScoreStore : public ScoreStore
{
public:
    explicit FileScoreStore(const QString &path);

    int countAtLeast(int gameType, std::int32_t score) override;
    void add(int gameType, const QString &name, const QString &time, std::int32_t score) override;
    QList<ScoreEntry> readTop(int gameType) override;
    void clearMarks(int gameType) override;
    void clearList(int gameType) override;
    bool mayErase() override { return true; }
    QString place() const override { return m_db.path(); }

private:
    ScoreDatabase m_db;
};

// Where the lists are kept: the class's server when the configuration names a host, else the
// local file at localPath. Opening the server connects and checks its tables.
std::unique_ptr<ScoreStore> openChosenScoreStore(const LeaderboardConfig &config,
                                                 const QString &localPath);
