#pragma once

#include "server/leaderboard_config.h"

#include <QDeadlineTimer>
#include <QList>
#include <QSqlError>
#include <QString>
#include <QVariantList>
#include <memory>

class ServerWorker;

// One connection to the class's server, kept on a thread of its own (server_worker.h) so that a
// server that stops answering holds no window past the deadline given: the lists' store and the
// class progress both talk to the server through one of these.
class ServerLink
{
public:
    // What one piece of work gave: its rows (read on the connection's thread), or the driver's
    // error; late when the deadline passed and the work was cut off.
    struct Answer {
        bool ok = false;
        bool late = false;
        QSqlError error;
        QList<QVariantList> rows;
    };

    // Nothing is opened yet; connectionName is unique to this link.
    explicit ServerLink(QString connectionName);
    // Closes the connection (without waiting for a stuck server).
    ~ServerLink();
    ServerLink(const ServerLink &) = delete;
    ServerLink &operator=(const ServerLink &) = delete;

    // Opens the connection with the driver's options. Past the deadline the opening is left to
    // end on its own, and the link stays closed.
    Answer open(const LeaderboardConfig &config, const QString &options, QDeadlineTimer deadline);
    bool isOpen() const { return !m_connection.isEmpty(); }

    // Runs one statement and reads at most maxRows of its rows. Statements without values
    // (BEGIN, COMMIT) are sent as they are; the others are prepared with the values bound.
    Answer run(const QString &sql, const QVariantList &values, QDeadlineTimer deadline,
               qsizetype maxRows);

    // Closes the connection, rolling back an open transaction first; waits for it only when
    // asked (and then at most a deadline's worth).
    void close(bool wait, bool rollback, QDeadlineTimer deadline);

    // The server has closed the connection or said something unasked since the last work.
    bool connectionLost() const;

private:
    QString m_connection;
    std::unique_ptr<ServerWorker> m_worker;
};
