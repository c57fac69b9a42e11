#include "server/server_link.h"

#include "server/server_worker.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>

ServerLink::ServerLink(QString connectionName)
    : m_connection(std::move(connectionName)), m_worker(std::make_unique<ServerWorker>())
{
}

ServerLink::~ServerLink()
{
    close(false, false, QDeadlineTimer(0));
}

ServerLink::Answer ServerLink::open(const LeaderboardConfig &config, const QString &options,
                                    QDeadlineTimer deadline)
{
    // The work holds only its own data: past the deadline it is left to end on its own.
    const auto opening = std::make_shared<Answer>();
    const bool inTime = m_worker->run(
        [opening, name = m_connection, c = config, options, track = m_worker->connectionTracker()] {
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
                db.setHostName(c.host);
                db.setPort(c.port);
                db.setDatabaseName(c.database);
                db.setUserName(c.user);
                if (c.password)
                    db.setPassword(*c.password);
                db.setConnectOptions(options);
                const bool opened = db.open();
                // The connection keeps no copy of the password beyond the open.
                db.setPassword(QString());
                if (opened) {
                    const QVariant handle = db.driver()->handle();
                    // Qt names libpq's type by its struct (pg_conn*) or by its typedef.
                    const char *type = handle.isValid() ? handle.typeName() : "";
                    if (qstrcmp(type, "pg_conn*") == 0 || qstrcmp(type, "PGconn*") == 0)
                        track(*static_cast<void *const *>(handle.constData()));
                    opening->ok = true;
                    return;
                }
                opening->error = db.lastError();
            }
            QSqlDatabase::removeDatabase(name);
        },
        deadline);
    if (!inTime) {
        close(false, false, deadline);
        return {false, true, {}, {}};
    }
    if (!opening->ok)
        m_connection.clear();
    return *opening;
}

ServerLink::Answer ServerLink::run(const QString &sql, const QVariantList &values,
                                   QDeadlineTimer deadline, qsizetype maxRows)
{
    Answer answer;
    // Everything that touches the connection, the query's rows and its end (which may send to
    // the server) included, is done on the connection's own thread.
    const bool inTime = m_worker->run(
        [&] {
            QSqlQuery query(QSqlDatabase::database(m_connection, false));
            query.setForwardOnly(true);
            answer.ok = values.isEmpty() ? query.exec(sql) : query.prepare(sql) && [&] {
                for (const QVariant &value : values)
                    query.addBindValue(value);
                return query.exec();
            }();
            if (!answer.ok) {
                answer.error = query.lastError();
                return;
            }
            const int columns = query.record().count();
            while (answer.rows.size() < maxRows && query.next()) {
                QVariantList row;
                row.reserve(columns);
                for (int column = 0; column < columns; ++column)
                    row.append(query.value(column));
                answer.rows.append(row);
            }
        },
        deadline);
    if (!inTime) {
        answer.ok = false;
        answer.late = true;
    }
    return answer;
}

void ServerLink::close(bool wait, bool rollback, QDeadlineTimer deadline)
{
    if (m_connection.isEmpty())
        return;
    // Closed on its own thread, after any work still running there (an open past its deadline,
    // which is not waited for).
    auto work = [name = m_connection, rollback, track = m_worker->connectionTracker()] {
        if (!QSqlDatabase::contains(name))
            return;
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            if (rollback)
                QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            track(nullptr);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    };
    if (wait)
        m_worker->run(work, deadline);
    else
        m_worker->post(work);
    m_connection.clear();
}

bool ServerLink::connectionLost() const
{
    return m_connection.isEmpty() || m_worker->connectionLost();
}
