#pragma once

#include "server/leaderboard_config.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <gtest/gtest.h>

// The throwaway PostgreSQL server that tests/support/pg_server.sh starts for the test run, as
// its MAPLORE_PG_* variables describe it. Without one the leaderboard's tests fail: they never
// skip silently.
struct TestServer {
    QString host = qEnvironmentVariable("MAPLORE_PG_HOST");
    int port = qEnvironmentVariableIntValue("MAPLORE_PG_PORT");
    QString socketFolder = qEnvironmentVariable("MAPLORE_PG_SOCKET");
    QString database = qEnvironmentVariable("MAPLORE_PG_DATABASE");
    QString admin = qEnvironmentVariable("MAPLORE_PG_ADMIN");
    QString password = qEnvironmentVariable("MAPLORE_PG_PASSWORD");
    QString rootCert = qEnvironmentVariable("MAPLORE_PG_ROOTCERT");
    QString control = qEnvironmentVariable("MAPLORE_PG_CTL");

    bool present() const { return port > 0 && !host.isEmpty() && !database.isEmpty(); }

    // A pupil's configuration for a class of its own, so tests never see each other's rows.
    // The pupils' logins (maplore_pupil, maplore_tls) are listed in the class.
    LeaderboardConfig pupil(const QString &className = uniqueName()) const;
    // The same for the teacher's login maplore_teach, listed in the class.
    LeaderboardConfig teacher(const QString &className = uniqueName()) const;

    static QString uniqueName() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

    // pg_ctl stop or start; true when it worked.
    bool serverControl(const QString &action) const
    {
        QStringList words = QProcess::splitCommand(control);
        if (words.isEmpty())
            return false;
        const QString program = words.takeFirst();
        words << action;
        if (action == QLatin1String("stop"))
            words << QStringLiteral("-m") << QStringLiteral("fast");
        return QProcess::execute(program, words) == 0;
    }
};

// Fails the current test when there is no test server.
#define REQUIRE_TEST_SERVER(server)                                                                \
    ASSERT_TRUE((server).present())                                                                \
        << "no PostgreSQL test server: run through scripts/test.sh or "                            \
           "tests/support/pg_server.sh; "                                                          \
        << qPrintable(qEnvironmentVariable("MAPLORE_PG_FAILED"))

// The administrator's own connection (the Unix socket, no password), for looking at and
// changing the server from outside the store. Open for the life of the object.
class AdminView
{
public:
    explicit AdminView(const TestServer &server,
                       const QString &database = qEnvironmentVariable("MAPLORE_PG_DATABASE"))
    {
        static int counter = 0;
        m_name = QStringLiteral("admin.%1").arg(++counter);
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        m_db.setHostName(server.socketFolder);
        m_db.setPort(server.port);
        m_db.setDatabaseName(database);
        m_db.setUserName(server.admin);
        EXPECT_TRUE(m_db.open()) << qPrintable(m_db.lastError().text());
    }
    ~AdminView()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    AdminView(const AdminView &) = delete;
    AdminView &operator=(const AdminView &) = delete;

    QSqlQuery exec(const QString &sql, const QVariantList &values = {}) const
    {
        QSqlQuery query(m_db);
        if (values.isEmpty()) { // utility statements (DO, CHECKPOINT) cannot be prepared
            EXPECT_TRUE(query.exec(sql))
                << qPrintable(sql) << ": " << qPrintable(query.lastError().text());
            return query;
        }
        EXPECT_TRUE(query.prepare(sql)) << qPrintable(query.lastError().text());
        for (const QVariant &v : values)
            query.addBindValue(v);
        EXPECT_TRUE(query.exec()) << qPrintable(sql) << ": "
                                  << qPrintable(query.lastError().text());
        return query;
    }

    QVariant single(const QString &sql, const QVariantList &values = {}) const
    {
        QSqlQuery query = exec(sql, values);
        return query.next() ? query.value(0) : QVariant();
    }

    // Every score of a class's list in a table, in the order the rows were entered.
    QList<int> scores(const QString &table, const QString &className) const
    {
        QSqlQuery query = exec(
            QStringLiteral("SELECT score FROM maplore.%1 WHERE class = ? ORDER BY id").arg(table),
            {className});
        QList<int> result;
        while (query.next())
            result.append(query.value(0).toInt());
        return result;
    }

private:
    QString m_name;
    QSqlDatabase m_db;
};

// Lists a login in a class, as the administrator does.
inline void enrol(const TestServer &server, const QString &login, const QString &className)
{
    AdminView(server).exec(QStringLiteral("INSERT INTO maplore.class_members VALUES (?, ?) "
                                          "ON CONFLICT DO NOTHING"),
                           {login, className});
}

inline LeaderboardConfig TestServer::pupil(const QString &className) const
{
    LeaderboardConfig config;
    config.host = host;
    config.port = port;
    config.database = database;
    config.user = QStringLiteral("maplore_pupil");
    config.password = password;
    config.className = className;
    config.clientId = uniqueName();
    if (present())
        for (const char *login : {"maplore_pupil", "maplore_tls"})
            enrol(*this, QString::fromLatin1(login), className);
    return config;
}

inline LeaderboardConfig TestServer::teacher(const QString &className) const
{
    LeaderboardConfig config = pupil(className);
    config.user = QStringLiteral("maplore_teach");
    if (present())
        enrol(*this, config.user, className);
    return config;
}
