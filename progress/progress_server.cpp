#include "progress/progress_server.h"

#include "platform/error.h"
#include "scores/server_link.h"
#include "scores/server_score_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <atomic>

namespace
{

// Error number of the progress server; the server's SQLSTATE is in the description.
constexpr int kErrProgressServer = 3100;

// More rows than a class's period can hold are not read.
constexpr qsizetype kServerRowLimit = 1'000'000;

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

ProgressServer::ProgressServer(const LeaderboardConfig &config, QDeadlineTimer chainDeadline)
    : m_config(config), m_chainDeadline(chainDeadline),
      m_link(std::make_unique<ServerLink>(newConnectionName()))
{
    if (!m_config.problem.isEmpty())
        raiseError(kErrProgressServer, errorSource(),
                   tr("The class server %1 cannot be used: %2")
                       .arg(m_config.serverName(), m_config.problem));
    const ServerLink::Answer opened =
        m_link->open(m_config, ServerScoreStore::connectOptions(m_config), deadline());
    if (opened.late)
        failLate();
    if (!opened.ok)
        fail(opened.error);
}

ProgressServer::~ProgressServer() = default;

QDeadlineTimer ProgressServer::deadline() const
{
    // Each call has the usual deadline, and a chain of calls (a game's end) no more in all.
    const QDeadlineTimer own(kServerDeadlineMs);
    return own.deadline() < m_chainDeadline.deadline() ? own : m_chainDeadline;
}

void ProgressServer::failLate() const
{
    raiseError(kErrProgressServer, errorSource(),
               tr("The class server %1: %2")
                   .arg(m_config.serverName(),
                        QCoreApplication::translate("Leaderboard",
                                                    "no answer within %1 seconds (timeout); the "
                                                    "operation was cancelled")
                            .arg(kServerDeadlineMs / 1000)));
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

QList<QVariantList> ProgressServer::call(const QString &sql, const QVariantList &values)
{
    ServerLink::Answer answer = m_link->run(sql, values, deadline(), kServerRowLimit);
    if (answer.late)
        failLate();
    if (!answer.ok)
        fail(answer.error);
    return std::move(answer.rows);
}

bool ProgressServer::send(const ProgressUpload &upload)
{
    const ProgressGame &g = upload.game;
    const QList<QVariantList> rows = call(
        QStringLiteral("SELECT maplore.progress_add(?::uuid, ?, ?, ?, ?, ?, ?::timestamptz, ?, ?, "
                       "?, ?::jsonb)"),
        {upload.id, upload.className, g.gameType, g.capitals, g.leaveShapes, g.leaveNames,
         g.startedAt.toUTC().toString(Qt::ISODateWithMs), g.ended, g.finished, g.score,
         QString::fromUtf8(answersJson(upload.answers))});
    return !rows.isEmpty() && rows[0].value(0).toBool();
}

int ProgressServer::forgetMine()
{
    const QList<QVariantList> rows = call(QStringLiteral("SELECT maplore.forget_my_progress()"));
    return rows.isEmpty() ? 0 : rows[0].value(0).toInt();
}

QList<ProgressGame> ProgressServer::myGames()
{
    const QList<QVariantList> rows = call(QStringLiteral(
        "SELECT game_type, capitals, started_at, ended, finished, score FROM maplore.my_games()"));
    QList<ProgressGame> games;
    for (const QVariantList &r : rows) {
        ProgressGame game;
        game.gameType = r.value(0).toInt();
        game.capitals = r.value(1).toBool();
        game.startedAt = utcTime(r.value(2));
        game.ended = r.value(3).toBool();
        game.finished = r.value(4).toBool();
        game.score = r.value(5).toInt();
        games.append(game);
    }
    return games;
}

QList<ProgressAnswer> ProgressServer::myAnswers()
{
    const QList<QVariantList> rows =
        call(QStringLiteral("SELECT game_type, capitals, asked, answered, "
                            "is_right, seconds, answered_at FROM "
                            "maplore.my_answers()"));
    QList<ProgressAnswer> answers;
    for (const QVariantList &r : rows) {
        ProgressAnswer answer;
        answer.gameType = r.value(0).toInt();
        answer.capitals = r.value(1).toBool();
        answer.asked = r.value(2).toInt();
        answer.answered = r.value(3).toInt();
        answer.right = r.value(4).toBool();
        answer.seconds = r.value(5).toDouble();
        answer.answeredAt = utcTime(r.value(6));
        answers.append(answer);
    }
    return answers;
}

bool ProgressServer::isTeacher()
{
    const QList<QVariantList> rows = call(QStringLiteral("SELECT maplore.is_teacher()"));
    return !rows.isEmpty() && rows[0].value(0).toBool();
}

QStringList ProgressServer::taughtClasses()
{
    const QList<QVariantList> rows = call(QStringLiteral("SELECT * FROM maplore.taught_classes()"));
    QStringList classes;
    for (const QVariantList &r : rows)
        classes.append(boundedText(r.value(0)));
    return classes;
}

QStringList ProgressServer::pupils(const QString &className)
{
    const QList<QVariantList> rows =
        call(QStringLiteral("SELECT * FROM maplore.class_pupils(?)"), {className});
    QStringList logins;
    for (const QVariantList &r : rows)
        logins.append(boundedText(r.value(0)));
    return logins;
}

QList<PupilItemRecord> ProgressServer::grid(const QString &className, bool capitals,
                                            const QDateTime &since)
{
    const QList<QVariantList> rows =
        call(QStringLiteral("SELECT * FROM maplore.class_grid(?, ?, "
                            "?::timestamptz)"),
             {className, capitals, sinceValue(since).toString(Qt::ISODateWithMs)});
    QList<PupilItemRecord> records;
    for (const QVariantList &r : rows) {
        PupilItemRecord row;
        row.login = boundedText(r.value(0));
        row.item = r.value(1).toInt();
        row.record.asked = r.value(2).toInt();
        row.record.right = r.value(3).toInt();
        row.record.rightInARow = r.value(4).toInt();
        row.record.lastSeen = utcTime(r.value(5));
        row.record.typicalSeconds = r.value(6).isNull() ? -1.0 : r.value(6).toDouble();
        if (row.item >= 0 && row.item < kProvinceCount)
            records.append(row);
    }
    return records;
}

QList<Confusion> ProgressServer::confusions(const QString &className, bool capitals,
                                            const QDateTime &since, int top)
{
    const QList<QVariantList> rows =
        call(QStringLiteral("SELECT * FROM maplore.class_confusions(?, ?, "
                            "?::timestamptz, ?)"),
             {className, capitals, sinceValue(since).toString(Qt::ISODateWithMs), top});
    QList<Confusion> list;
    for (const QVariantList &r : rows) {
        const Confusion c{r.value(0).toInt(), r.value(1).toInt(), r.value(2).toInt(),
                          r.value(3).toInt()};
        if (c.asked >= 0 && c.asked < kProvinceCount && c.answered >= 0 &&
            c.answered < kProvinceCount)
            list.append(c);
    }
    return list;
}

QList<ClassGame> ProgressServer::games(const QString &className, const QDateTime &since)
{
    const QList<QVariantList> rows =
        call(QStringLiteral("SELECT * FROM maplore.class_games(?, ?::timestamptz)"),
             {className, sinceValue(since).toString(Qt::ISODateWithMs)});
    QList<ClassGame> list;
    for (const QVariantList &r : rows) {
        ClassGame game;
        game.login = boundedText(r.value(0));
        game.gameType = r.value(1).toInt();
        game.capitals = r.value(2).toBool();
        game.startedAt = utcTime(r.value(3));
        game.finished = r.value(4).toBool();
        game.score = r.value(5).toInt();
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

int ProgressServer::removePupilScores(const QString &className, const QString &pupil)
{
    const QList<QVariantList> rows =
        call(QStringLiteral("SELECT maplore.remove_pupil_scores(?, ?)"), {className, pupil});
    return rows.isEmpty() ? 0 : rows[0].value(0).toInt();
}
