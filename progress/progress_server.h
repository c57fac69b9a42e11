#pragma once

#include "progress/progress_rules.h"
#include "progress/progress_store.h"
#include "scores/leaderboard_config.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

class QSqlError;
class ServerLink;

// One pupil's record of one item, as the class view reads it.
struct PupilItemRecord {
    QString login;
    int item = 0;
    ItemRecord record;
};

// One wrong answer the class gives: asked, clicked, how often, by how many pupils.
struct Confusion {
    int asked = 0;
    int answered = 0;
    int times = 0;
    int pupils = 0;
};

// One game of a class, for the per-pupil lines.
struct ClassGame {
    QString login;
    int gameType = 0;
    bool capitals = false;
    QDateTime startedAt;
    bool finished = false;
    std::int32_t score = 0;
};

// The longest text read from the server: a login, a class name.
inline constexpr int kServerTextLimit = 63;

// The class's server as the progress and the class view use it: the functions of
// scores/class_progress.sql, called as the configured login. Each call is one statement, so one
// transaction. Every failure raises a MapError naming the server (and its SQLSTATE); a refusal
// (42501) says what was refused.
class ProgressServer
{
    Q_DECLARE_TR_FUNCTIONS(ProgressServer)

public:
    // Connects on a thread of its own (scores/server_link.h). Each call, the opening too, is
    // cut off after the leaderboard's deadline, and every call of this object after
    // chainDeadline: the window that waits keeps repainting, and fails with a MapError.
    explicit ProgressServer(const LeaderboardConfig &config,
                            QDeadlineTimer chainDeadline = QDeadlineTimer(QDeadlineTimer::Forever));
    ~ProgressServer();
    ProgressServer(const ProgressServer &) = delete;
    ProgressServer &operator=(const ProgressServer &) = delete;

    // Stores one game with its answers; false when the server had it already.
    bool send(const ProgressUpload &upload);
    // Deletes the login's own games and answers; how many games went.
    int forgetMine();
    // The login's own rows, oldest first (capitals as for ProgressStore::readAnswers).
    QList<ProgressGame> myGames();
    QList<ProgressAnswer> myAnswers();

    bool isTeacher();
    QStringList taughtClasses();
    QStringList pupils(const QString &className);
    QList<PupilItemRecord> grid(const QString &className, bool capitals, const QDateTime &since);
    QList<Confusion> confusions(const QString &className, bool capitals, const QDateTime &since,
                                int top);
    QList<ClassGame> games(const QString &className, const QDateTime &since);
    // Erases the class's three high-score lists (the teachers' erase_list), in one statement.
    void eraseLists(const QString &className);
    // Removes one pupil's entries from the class's three high-score lists; how many went.
    int removePupilScores(const QString &className, const QString &pupil);

    QString place() const { return m_config.serverName(); }

private:
    QList<QVariantList> call(const QString &sql, const QVariantList &values = {});
    QDeadlineTimer deadline() const;
    [[noreturn]] void fail(const QSqlError &error) const;
    [[noreturn]] void failLate() const;

    LeaderboardConfig m_config;
    QDeadlineTimer m_chainDeadline;
    std::unique_ptr<ServerLink> m_link;
};

// The games' answers as progress_add takes them: a JSON array of
// [asked, answered, right, seconds, "answered at"].
QByteArray answersJson(const QList<ProgressAnswer> &answers);
