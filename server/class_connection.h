#pragma once

#include "server/leaderboard_config.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QList>
#include <QString>
#include <QVariantList>
#include <memory>

class QSqlError;
class ServerLink;

// The longest text read from the server: a login, a class name.
inline constexpr int kServerTextLimit = 63;

// The class's server as the progress and the class view use it: the functions of
// scores/class_progress.sql, called as the configured login. Each call is one statement, so one
// transaction. Every failure raises a MapError naming the server (and its SQLSTATE); a refusal
// (42501) says what was refused. The pupil's calls are progress/progress_server.h, the
// teacher's class/class_server.h.
class ClassConnection
{
    Q_DECLARE_TR_FUNCTIONS(ClassConnection)

public:
    // Connects on a thread of its own (server/server_link.h). Each call, the opening too, is
    // cut off after the leaderboard's deadline, and every call of this object after
    // chainDeadline: the window that waits keeps repainting, and fails with a MapError.
    explicit ClassConnection(
        const LeaderboardConfig &config,
        QDeadlineTimer chainDeadline = QDeadlineTimer(QDeadlineTimer::Forever));
    ~ClassConnection();
    ClassConnection(const ClassConnection &) = delete;
    ClassConnection &operator=(const ClassConnection &) = delete;

    // The login teaches a class.
    bool isTeacher();

    QString place() const { return m_config.serverName(); }

protected:
    // Runs one statement; its rows, read on the connection's thread.
    QList<QVariantList> call(const QString &sql, const QVariantList &values = {});

private:
    QDeadlineTimer deadline() const;
    [[noreturn]] void fail(const QSqlError &error) const;
    [[noreturn]] void failLate() const;

    LeaderboardConfig m_config;
    QDeadlineTimer m_chainDeadline;
    std::unique_ptr<ServerLink> m_link;
};

// A text read from the server, cut to kServerTextLimit.
QString boundedText(const QVariant &value);
// A time read from the server, in UTC.
QDateTime serverTime(const QVariant &value);
