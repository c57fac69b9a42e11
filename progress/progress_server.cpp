#include "progress/progress_server.h"

#include "platform/error.h"
#include "scores/server_score_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

namespace
{

// Error number of the progress server; the server's SQLSTATE is in the description.
constexpr int kErrProgressServer = 3100;

QString newConnectionName()
{
    static std::atomic<unsigned long long> counter{0};
    return QStringLiteral("maplore.progress-server.%1").arg(counter.fetch_add(1) + 1);
}

QString errorSource()
{
    return programName() + QStringLiteral(".ProgressServer");
}

QString boundedText(const QVariant &value)
{
    return value.toString().left(kServerTextLimit);
}

QDateTime utcTime(const QVariant &value)
{
    return value.toDateTime().toUTC();
}

// The beginning of time for "all": every game is started after it.
QDateTime sinceValue(const QDateTime &since)
{
    return since.isValid() ? since.toUTC() : QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC);
}

} // namespace

QByteArray answersJson(const QList<ProgressAnswer> &answers)
{
    QJsonArray rows;
    for (const ProgressAnswer &a : answers)
        rows.append(QJsonArray{a.asked, a.answered, a.right, a.seconds,
                               a.answeredAt.toUTC().toString(Qt::ISODateWithMs)});
    return QJsonDocument(rows).toJson(QJsonDocument::Compact);
}

ProgressServer::ProgressServer(const LeaderboardConfig &config)
    : m_config(config), m_connection(newConnectionName())
{
    if (!m_config.problem.isEmpty())
        raiseError(kErrProgressServer, errorSource(),
                   tr("The class server %1 cannot be used: %2")
                       .arg(m_config.serverName(), m_config.problem));
    QSqlError error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connection);
        db.setHostName(m_config.host);
        db.setPort(m_config.port);
        db.setDatabaseName(m_config.database);
        db.setUserName(m_config.user);
        if (m_config.password)
            db.setPassword(*m_config.password);
        db.setConnectOptions(ServerScoreStore::connectOptions(m_config));
        if (!db.open())
            error = db.lastError();
        db.setPassword(QString());
    }
    if (error.isValid()) {
        QSqlDatabase::removeDatabase(m_connection);
        m_connection.clear();
        fail(error);
    }
}

ProgressServer::~ProgressServer()
{
    if (m_connection.isEmpty())
        return;
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

void ProgressServer::fail(const QSqlError &error) const
{
    QString cause = error.databaseText().trimmed();
    if (cause.isEmpty())
        cause = error.driverText().trimmed();
    cause = cause.left(300);
    if (m_config.password && m_config.password->size() >= 4)
        cause.replace(*m_config.password, QStringLiteral("***"));
    const QString state = error.nativeErrorCode();
    if (state == QLatin1String("42501"))
        cause = tr("refused (%1)").arg(cause);
    else if (state == QLatin1String("42883") || state == QLatin1String("42P01"))
        cause = tr("the server has no class progress yet; its administrator runs "
                   "leaderboard_upgrade.sql (%1)")
                    .arg(cause);
    if (!state.isEmpty())
        cause += QStringLiteral(" [SQLSTATE %1]").arg(state);
    raiseError(kErrProgressServer, errorSource(),
               tr("The class server %1: %2").arg(m_config.serverName(), cause));
}

QSqlQuery ProgressServer::call(const QString &sql, const QVariantList &values)
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    bool ok = query.prepare(sql);
    for (const QVariant &value : values)
        query.addBindValue(value);
    ok = ok && query.exec();
    if (!ok)
        fail(query.lastError());
    return query;
}

bool ProgressServer::send(const ProgressUpload &upload)
{
    const ProgressGame &g = upload.game;
    QSqlQuery query = call(
        QStringLiteral("SELECT maplore.progress_add(?::uuid, ?, ?, ?, ?, ?, ?::timestamptz, ?, ?, "
                       "?, ?::jsonb)"),
        {upload.id, upload.className, g.gameType, g.capitals, g.leaveShapes, g.leaveNames,
         g.startedAt.toUTC().toString(Qt::ISODateWithMs), g.ended, g.finished, g.score,
         QString::fromUtf8(answersJson(upload.answers))});
    return query.next() && query.value(0).toBool();
}

int ProgressServer::forgetMine()
{
    QSqlQuery query = call(QStringLiteral("SELECT maplore.forget_my_progress()"));
    return query.next() ? query.value(0).toInt() : 0;
}

QList<ProgressGame> ProgressServer::myGames()
{
    QSqlQuery query = call(QStringLiteral(
        "SELECT game_type, capitals, started_at, ended, finished, score FROM maplore.my_games()"));
    QList<ProgressGame> games;
    while (query.next()) {
        ProgressGame game;
        game.gameType = query.value(0).toInt();
        game.capitals = query.value(1).toBool();
        game.startedAt = utcTime(query.value(2));
        game.ended = query.value(3).toBool();
        game.finished = query.value(4).toBool();
        game.score = query.value(5).toInt();
        games.append(game);
    }
    return games;
}

QList<ProgressAnswer> ProgressServer::myAnswers()
{
    QSqlQuery query = call(QStringLiteral("SELECT game_type, capitals, asked, answered, "
                                          "is_right, seconds, answered_at FROM "
                                          "maplore.my_answers()"));
    QList<ProgressAnswer> answers;
    while (query.next()) {
        ProgressAnswer answer;
        answer.gameType = query.value(0).toInt();
        answer.capitals = query.value(1).toBool();
        answer.asked = query.value(2).toInt();
        answer.answered = query.value(3).toInt();
        answer.right = query.value(4).toBool();
        answer.seconds = query.value(5).toDouble();
        answer.answeredAt = utcTime(query.value(6));
        answers.append(answer);
    }
    return answers;
}

bool ProgressServer::isTeacher()
{
    QSqlQuery query = call(QStringLiteral("SELECT maplore.is_teacher()"));
    return query.next() && query.value(0).toBool();
}

QStringList ProgressServer::taughtClasses()
{
    QSqlQuery query = call(QStringLiteral("SELECT * FROM maplore.taught_classes()"));
    QStringList classes;
    while (query.next())
        classes.append(boundedText(query.value(0)));
    return classes;
}

QStringList ProgressServer::pupils(const QString &className)
{
    QSqlQuery query = call(QStringLiteral("SELECT * FROM maplore.class_pupils(?)"), {className});
    QStringList logins;
    while (query.next())
        logins.append(boundedText(query.value(0)));
    return logins;
}

QList<PupilItemRecord> ProgressServer::grid(const QString &className, bool capitals,
                                            const QDateTime &since)
{
    QSqlQuery query = call(QStringLiteral("SELECT * FROM maplore.class_grid(?, ?, "
                                          "?::timestamptz)"),
                           {className, capitals, sinceValue(since).toString(Qt::ISODateWithMs)});
    QList<PupilItemRecord> records;
    while (query.next()) {
        PupilItemRecord row;
        row.login = boundedText(query.value(0));
        row.item = query.value(1).toInt();
        row.record.asked = query.value(2).toInt();
        row.record.right = query.value(3).toInt();
        row.record.rightInARow = query.value(4).toInt();
        row.record.lastSeen = utcTime(query.value(5));
        row.record.typicalSeconds = query.value(6).isNull() ? -1.0 : query.value(6).toDouble();
        if (row.item >= 0 && row.item < kProgressItems)
            records.append(row);
    }
    return records;
}

QList<Confusion> ProgressServer::confusions(const QString &className, bool capitals,
                                            const QDateTime &since, int top)
{
    QSqlQuery query =
        call(QStringLiteral("SELECT * FROM maplore.class_confusions(?, ?, "
                            "?::timestamptz, ?)"),
             {className, capitals, sinceValue(since).toString(Qt::ISODateWithMs), top});
    QList<Confusion> list;
    while (query.next()) {
        const Confusion c{query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt(),
                          query.value(3).toInt()};
        if (c.asked >= 0 && c.asked < kProgressItems && c.answered >= 0 &&
            c.answered < kProgressItems)
            list.append(c);
    }
    return list;
}

QList<ClassGame> ProgressServer::games(const QString &className, const QDateTime &since)
{
    QSqlQuery query = call(QStringLiteral("SELECT * FROM maplore.class_games(?, ?::timestamptz)"),
                           {className, sinceValue(since).toString(Qt::ISODateWithMs)});
    QList<ClassGame> list;
    while (query.next()) {
        ClassGame game;
        game.login = boundedText(query.value(0));
        game.gameType = query.value(1).toInt();
        game.capitals = query.value(2).toBool();
        game.startedAt = utcTime(query.value(3));
        game.finished = query.value(4).toBool();
        game.score = query.value(5).toInt();
        list.append(game);
    }
    return list;
}

void ProgressServer::eraseLists(const QString &className)
{
    call(QStringLiteral("SELECT maplore.erase_list(list, ?) FROM unnest(ARRAY['pickstates', "
                        "'pickall', 'picknames']) AS list"),
         {className});
}
