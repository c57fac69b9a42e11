#pragma once

#include "scores/score_store.h"
#include "server/connect_options.h"
#include "server/leaderboard_config.h"

#include <QDeadlineTimer>
#include <QSqlDatabase>
#include <QVariantList>
#include <memory>

class ServerLink;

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
// The connection lives on a thread of its own (server_worker.h): an operation the server does
// not finish within kServerDeadlineMs is cancelled and fails, while the window that waits keeps
// repainting and running its timers. The connection stays open for the life of the object.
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
    QList<ScoreEntry> viewTop(int gameType) override;
    void clearMarks(int gameType) override;
    void clearList(int gameType) override;
    bool mayErase() override;
    QString place() const override;
    bool connectionLost() const override;
    // A map's own lists are the server's rows of that map, in the same tables.
    void useLists(const ScoreListSet &set) override { m_lists = set; }

protected:
    // Called inside each writing operation after its last statement, before its commit, with
    // the operation's name. A test's store fails here to show that the transaction leaves the
    // list as it was.
    virtual void beforeCommit(const char *operation);

private:
    // One statement's answer, every row read on the connection's thread.
    struct Rows {
        bool ok = false;
        QList<QVariantList> rows;
    };
    // Runs one statement; a failure raises a MapError, except the SQLSTATE given as allowed,
    // which gives rows that are not ok.
    Rows run(const QString &sql, const QVariantList &values = {},
             QLatin1StringView allowedState = {});
    static QList<ScoreEntry> readList(const Rows &rows);
    [[noreturn]] void fail(const QSqlError &error, const QString &table = QString()) const;
    [[noreturn]] void failLate() const;
    void closeConnection();
    void begin();
    void commit(const char *operation);

    // The call of one list function, with the map's id as its last argument for a map's own
    // lists (the server's default map otherwise).
    Rows callList(const QString &sql, QVariantList values,
                  QLatin1StringView acceptedState = QLatin1StringView());

    LeaderboardConfig m_config;
    ScoreListSet m_lists;
    std::unique_ptr<ServerLink> m_link;
    bool m_inTransaction = false;
    QDeadlineTimer m_deadline;
    bool m_mayErase = false; // the server's answer when connecting
};
