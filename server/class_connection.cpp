/*
 * Connects to the class server and runs calls on it through a ServerLink. A configuration problem,
 * a late answer or a failed statement each raises a MapError. Each call's deadline is the sooner
 * of its own kServerDeadlineMs and the chain deadline given at construction, so a series of calls
 * finishes within the chain's time. fail builds the message from the server's or driver's text,
 * shortened and with the password masked, and adds the SQLSTATE. boundedText and serverTime shape
 * values read from answers.
 */
#include "server/class_connection.h"

#include "platform/error.h"
#include "server/connect_options.h"
#include "server/server_link.h"

#include <QSqlError>
#include <atomic>

namespace
{

// Error number of the class server; the server's SQLSTATE is in the description.
constexpr int kErrClassConnection = 3100;

// More rows than a class's period can hold are not read.
constexpr qsizetype kServerRowLimit = 1'000'000;

QString newConnectionName()
{
    static std::atomic<unsigned long long> counter{0};
    // Each connection gets its own name, numbered from 1 across threads.
    return QStringLiteral("maplore.class-server.%1").arg(counter.fetch_add(1) + 1);
}

QString errorSource()
{
    return programName() + QStringLiteral(".ClassServer");
}

} // namespace

QString boundedText(const QVariant &value)
{
    // Longer text is cut to kServerTextLimit characters; a Null value gives empty text.
    return value.toString().left(kServerTextLimit);
}

QDateTime serverTime(const QVariant &value)
{
    // A Null or unreadable value gives an invalid QDateTime.
    return value.toDateTime().toUTC();
}

ClassConnection::ClassConnection(const LeaderboardConfig &config, QDeadlineTimer chainDeadline)
    : m_config(config), m_chainDeadline(chainDeadline),
      m_link(std::make_unique<ServerLink>(newConnectionName()))
{
    if (!m_config.problem.isEmpty())
        raiseError(kErrClassConnection, errorSource(),
                   tr("The class server %1 cannot be used: %2")
                       .arg(m_config.serverName(), m_config.problem));
    const ServerLink::Answer opened = m_link->open(m_config, connectOptions(m_config), deadline());
    if (opened.late)
        failLate();
    if (!opened.ok)
        fail(opened.error);
}

// Defined here, where ServerLink is a complete type, so the unique_ptr can delete it.
ClassConnection::~ClassConnection() = default;

QDeadlineTimer ClassConnection::deadline() const
{
    // Each call has the usual deadline, and a chain of calls (a game's end) no more in all.
    const QDeadlineTimer own(kServerDeadlineMs);
    // Whichever expires first: if the chain has less time left than kServerDeadlineMs, the call
    // gets only what remains.
    return own.deadline() < m_chainDeadline.deadline() ? own : m_chainDeadline;
}

void ClassConnection::failLate() const
{
    raiseError(kErrClassConnection, errorSource(),
               tr("The class server %1: %2")
                   .arg(m_config.serverName(),
                        QCoreApplication::translate("Leaderboard",
                                                    "no answer within %1 seconds (timeout); the "
                                                    "operation was cancelled")
                            .arg(kServerDeadlineMs / 1000)));
}

void ClassConnection::fail(const QSqlError &error) const
{
    QString cause = error.databaseText().trimmed();
    if (cause.isEmpty())
        cause = error.driverText().trimmed();
    // The cause is cut to 300 characters before the wording and the SQLSTATE are added.
    cause = cause.left(300);
    if (m_config.password && m_config.password->size() >= 4)
        cause.replace(*m_config.password, QStringLiteral("***"));
    const QString state = error.nativeErrorCode();
    // In PostgreSQL, 42501 is insufficient privilege, and 42883 and 42P01 an undefined function
    // and table.
    if (state == QLatin1String("42501"))
        cause = tr("refused (%1)").arg(cause);
    else if (state == QLatin1String("42883") || state == QLatin1String("42P01"))
        cause = tr("the server has no class progress yet; its administrator runs "
                   "leaderboard_upgrade.sql (%1)")
                    .arg(cause);
    if (!state.isEmpty())
        cause += QStringLiteral(" [SQLSTATE %1]").arg(state);
    raiseError(kErrClassConnection, errorSource(),
               tr("The class server %1: %2").arg(m_config.serverName(), cause));
}

QList<QVariantList> ClassConnection::call(const QString &sql, const QVariantList &values)
{
    // A late answer is reported as a timeout before any error it carries.
    ServerLink::Answer answer = m_link->run(sql, values, deadline(), kServerRowLimit);
    if (answer.late)
        failLate();
    if (!answer.ok)
        fail(answer.error);
    return std::move(answer.rows);
}

bool ClassConnection::isTeacher()
{
    const QList<QVariantList> rows = call(QStringLiteral("SELECT maplore.is_teacher()"));
    // An empty answer or a false value means not a teacher.
    return !rows.isEmpty() && rows[0].value(0).toBool();
}
