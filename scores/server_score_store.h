#pragma once

#include "scores/leaderboard_config.h"
#include "scores/score_backend.h"

#include <QSqlDatabase>
#include <QVariantList>

class QSqlQuery;

// The class's lists on a PostgreSQL server (tables maplore.pickstates, maplore.pickall and
// maplore.picknames, made by scores/leaderboard.sql), through Qt's QPSQL driver.
//
// Concurrency: each operation is one READ COMMITTED transaction; the operations that change a
// list's membership (add, readTop, clearList) first take a transaction-scoped advisory lock for
// that class's list. Adds and readings of one list therefore run one after another: the
// identity column grows in the order the entries are committed, so "the earlier entry" is well
// defined, and every reading sees every committed entry, so the 17 it returns are exactly the
// best 17 and the one row it deletes is the true 18th. Counting only reads and needs no lock.
// SERIALIZABLE would give the same result but makes clients retry under load; the lock just
// makes them wait a few milliseconds.
//
// Failures (no connection, a refused login, a missing table or right, a statement cut off)
// raise a MapError that names the server and, where there is one, the table; the password
// never appears in one.
class ServerScoreStore : public ScoreStore
{
public:
    // Connects, with short limits so that a dead host is given up within seconds, and checks
    // that the three tables can be read.
    explicit ServerScoreStore(const LeaderboardConfig &config);
    ~ServerScoreStore() override;
    ServerScoreStore(const ServerScoreStore &) = delete;
    ServerScoreStore &operator=(const ServerScoreStore &) = delete;

    int countAtLeast(int gameType, std::int32_t score) override;
    void add(int gameType, const QString &name, const QString &time, std::int32_t score) override;
    QList<ScoreEntry> readTop(int gameType) override;
    void clearMarks(int gameType) override;
    void clearList(int gameType) override;
    QString place() const override;

    // The driver's connection options for a configuration: libpq's limits, TLS and password
    // file, each value quoted for libpq.
    static QString connectOptions(const LeaderboardConfig &config);

private:
    QSqlQuery run(const QString &sql, const QVariantList &values = {});
    [[noreturn]] void fail(const QSqlError &error, const QString &table = QString()) const;
    void begin();
    void commit(const char *operation);
    void lockList(const QString &table);

    LeaderboardConfig m_config;
    QString m_connection;
    bool m_inTransaction = false;
};
