#pragma once

#include "scores/leaderboard_config.h"
#include "scores/score_store.h"

#include <QSqlDatabase>
#include <QVariantList>

class QSqlQuery;

// The class's lists on a PostgreSQL server, through Qt's QPSQL driver. The login holds no right
// on the tables; each operation calls the server's function for it (scores/leaderboard.sql),
// which checks that the login is listed in the class and that the entry is one the game can
// make, and refuses (SQLSTATE 42501, 23514) otherwise; a refusal is a server fault like any.
//
// Concurrency: each operation is one transaction at READ COMMITTED, and no further lock is
// needed. Every statement sees every entry committed before it began, so a reading returns the
// best 17 of all committed entries (equal scores by the identity column, which numbers the
// entries in the order the server received them). A reading deletes, in one statement, every
// entry it sees past the 17th, each with 17 better entries above it; those are never deleted
// for its sake, so no entry of the best 17 of all ever added can be deleted, however many
// clients add and read at once. Entries added while a reading runs are left to the next one,
// so once the adds stop, the next reading leaves exactly 17. SERIALIZABLE or a lock per list
// would only make the clients wait or retry for the same result.
//
// Failures (no connection, a refused login, a missing table or right, a statement cut off)
// raise a MapError that names the server and, where there is one, the table; the password
// never appears in one.
class ServerScoreStore : public ScoreStore
{
public:
    // Connects, with short limits so that a dead host is given up within seconds, and asks the
    // server whether this login is in the class and may erase its lists.
    explicit ServerScoreStore(const LeaderboardConfig &config);
    ~ServerScoreStore() override;
    ServerScoreStore(const ServerScoreStore &) = delete;
    ServerScoreStore &operator=(const ServerScoreStore &) = delete;

    int countAtLeast(int gameType, std::int32_t score) override;
    void add(int gameType, const QString &name, const QString &time, std::int32_t score) override;
    QList<ScoreEntry> readTop(int gameType) override;
    void clearMarks(int gameType) override;
    void clearList(int gameType) override;
    bool mayErase() override;
    QString place() const override;

    // The driver's connection options for a configuration: libpq's limits, TLS and password
    // file, each value quoted for libpq.
    static QString connectOptions(const LeaderboardConfig &config);

protected:
    // Called inside each writing operation after its last statement, before its commit, with
    // the operation's name. A test's store fails here to show that the transaction leaves the
    // list as it was.
    virtual void beforeCommit(const char *operation);

private:
    QSqlQuery run(const QString &sql, const QVariantList &values = {});
    [[noreturn]] void fail(const QSqlError &error, const QString &table = QString()) const;
    void closeConnection();
    void begin();
    void commit(const char *operation);

    LeaderboardConfig m_config;
    QString m_connection;
    bool m_inTransaction = false;
    bool m_mayErase = false; // the server's answer when connecting
};
