#pragma once

#include "progress/progress_server.h"
#include "scores/leaderboard_fixture.h"

#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

// Logins and classes of their own on the test server, for the class progress tests: pupils and
// teachers made as the administrator would make them, dropped at the end.
class ClassServer : public ::testing::Test
{
protected:
    TestServer server;
    std::unique_ptr<AdminView> admin;
    QStringList logins;

    void SetUp() override
    {
        REQUIRE_TEST_SERVER(server);
        admin = std::make_unique<AdminView>(server);
    }

    void TearDown() override
    {
        if (!admin)
            return;
        for (const QString &login : logins) {
            admin->exec(QStringLiteral("SELECT maplore.delete_pupil_progress(?)"), {login});
            admin->exec(QStringLiteral("DELETE FROM maplore.class_members WHERE login = ?"),
                        {login});
            admin->exec(QStringLiteral("DROP ROLE %1").arg(quotedName(login)));
        }
    }

    static QString shortName(const char *prefix)
    {
        return QString::fromLatin1(prefix) +
               QString::number(QRandomGenerator::global()->generate64(), 36);
    }

    // A role's name as an SQL identifier: a school may choose any characters.
    static QString quotedName(QString name)
    {
        return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"';
    }

    // A pupil's (maplore_player) or a teacher's (maplore_teacher) login listed in classes; its
    // name starts with prefix when one is given.
    QString makeLogin(bool teacher, const QStringList &classes, const char *prefix = nullptr)
    {
        const QString login = shortName(prefix ? prefix : teacher ? "teacher_" : "pupil_");
        admin->exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2' IN ROLE %3")
                        .arg(quotedName(login), server.password,
                             teacher ? QStringLiteral("maplore_teacher")
                                     : QStringLiteral("maplore_player")));
        logins << login;
        for (const QString &c : classes)
            admin->exec(QStringLiteral("INSERT INTO maplore.class_members VALUES (?, ?)"),
                        {login, c});
        return login;
    }

    // The connection settings of login, made here: TestServer::pupil would list the test
    // server's own pupils in the class too.
    LeaderboardConfig configFor(const QString &login, const QString &className) const
    {
        LeaderboardConfig config;
        config.host = server.host;
        config.port = server.port;
        config.database = server.database;
        config.user = login;
        config.password = server.password;
        config.className = className;
        config.clientId = TestServer::uniqueName();
        return config;
    }

    // The SQLSTATE a statement ends with, run as login; empty when it worked.
    QString stateOf(const QString &login, const QString &sql) const
    {
        const QString name = QStringLiteral("as.") + login;
        QString state;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            db.setHostName(server.host);
            db.setPort(server.port);
            db.setDatabaseName(server.database);
            db.setUserName(login);
            db.setPassword(server.password);
            if (!db.open())
                return QStringLiteral("no connection: ") + db.lastError().text();
            QSqlQuery query(db);
            if (!query.exec(sql))
                state = query.lastError().nativeErrorCode();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        return state;
    }
};

// A known answer for uploads.
inline ProgressAnswer answer(int asked, int answered, double seconds, const QDateTime &when)
{
    ProgressAnswer a;
    a.asked = asked;
    a.answered = answered;
    a.right = asked == answered;
    a.seconds = seconds;
    a.answeredAt = when;
    return a;
}

inline ProgressUpload upload(const QString &className, const QDateTime &startedAt,
                             QList<ProgressAnswer> answers, int score = 500, bool capitals = false)
{
    ProgressUpload u;
    u.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    u.className = className;
    u.game.gameType = 1;
    u.game.capitals = capitals;
    u.game.startedAt = startedAt;
    u.game.ended = true;
    u.game.finished = true;
    u.game.score = score;
    u.answers = std::move(answers);
    return u;
}
