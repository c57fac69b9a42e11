/*
 * Keeps the class's score lists on a server, where each operation is one call of a server-side
 * function through a ServerLink that owns the connection. Every statement goes through run.
 * Outside a transaction, run starts a fresh deadline. It turns a late answer or an error into a
 * MapError, and it can let one named SQLSTATE through as an answer that is not ok. Writing
 * operations go begin, callList, commit, with beforeCommit called just before COMMIT, and
 * m_inTransaction tells run to share one deadline and tells closeConnection a transaction may be
 * open. callList adds the map's id for a map's own lists, and readList turns answer rows into at
 * most MAX_ROWS entries.
 */
#include "scores/server_score_store.h"

#include "platform/error.h"
#include "scores/score_store_sql.h"
#include "server/connect_options.h"
#include "server/server_link.h"

#include <QCoreApplication>
#include <QSqlError>
#include <atomic>

namespace
{

// Error numbers of the server store; the server's own SQLSTATE is in the description.
constexpr int kErrServer = 3000;

// Each store gets its own connection name, numbered from 1 across threads by the atomic counter,
// since Qt keys connections by name.
QString newConnectionName()
{
    static std::atomic<unsigned long long> counter{0};
    return QStringLiteral("maplore.leaderboard.%1").arg(counter.fetch_add(1) + 1);
}

// A null QString is bound as empty text, not Null.
QVariant textValue(const QString &text)
{
    return text.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(text);
}

} // namespace

ServerScoreStore::ServerScoreStore(const LeaderboardConfig &config)
    : m_config(config), m_link(std::make_unique<ServerLink>(newConnectionName()))
{
    // A configuration problem fails before any connection is tried.
    if (!m_config.problem.isEmpty())
        raiseError(kErrServer, scorestore::errorSource(),
                   QCoreApplication::translate("Leaderboard",
                                               "The leaderboard server %1 cannot be used: %2")
                       .arg(m_config.serverName(), m_config.problem));
    const ServerLink::Answer opened =
        m_link->open(m_config, connectOptions(m_config), QDeadlineTimer(kServerDeadlineMs));
    // The late check comes first, so a timeout gives the timeout message rather than the driver's
    // error.
    if (opened.late)
        failLate();
    if (!opened.ok)
        fail(opened.error);
    // A missing function or a login not in the class shows now, before a game's result depends
    // on it; the answer also decides the erase buttons. The destructor does not run when the
    // constructor throws, so the connection is closed here.
    try {
        const Rows answer =
            run(QStringLiteral("SELECT maplore.may_erase(?)"), {m_config.className});
        // An empty answer or a false value leaves erasing off.
        m_mayErase = !answer.rows.isEmpty() && answer.rows[0].value(0).toBool();
    } catch (...) {
        closeConnection();
        throw;
    }
}

ServerScoreStore::~ServerScoreStore()
{
    closeConnection();
}

bool ServerScoreStore::connectionLost() const
{
    return m_link->connectionLost();
}

void ServerScoreStore::closeConnection()
{
    // m_inTransaction tells the link a transaction may be open; it is cleared afterwards so no
    // later call treats one as open.
    m_link->close(true, m_inTransaction, QDeadlineTimer(kServerDeadlineMs));
    m_inTransaction = false;
}

void ServerScoreStore::failLate() const
{
    // The seconds come from kServerDeadlineMs / 1000, in whole seconds.
    raiseError(kErrServer, scorestore::errorSource(),
               QCoreApplication::translate("Leaderboard", "The leaderboard server %1: %2")
                   .arg(m_config.serverName(),
                        QCoreApplication::translate("Leaderboard",
                                                    "no answer within %1 seconds (timeout); the "
                                                    "operation was cancelled")
                            .arg(kServerDeadlineMs / 1000)));
}

QString ServerScoreStore::place() const
{
    return m_config.serverName();
}

void ServerScoreStore::fail(const QSqlError &error, const QString &table) const
{
    // The server's text is preferred; the driver's text is used only when the server gave none.
    QString cause = error.databaseText().trimmed();
    if (cause.isEmpty())
        cause = error.driverText().trimmed();
    const QString state = error.nativeErrorCode();
    // In PostgreSQL, 3F000 is a missing schema and 42883 an undefined function; the message then
    // names the function taken from the statement instead of the server's text.
    if (state == QLatin1String("3F000") || state == QLatin1String("42883"))
        cause = QCoreApplication::translate("Leaderboard",
                                            "%1 is missing (the server needs leaderboard.sql)")
                    .arg(table);
    // libpq never puts the password in its messages; make sure nothing else does either.
    if (m_config.password && m_config.password->size() >= 4)
        cause.replace(*m_config.password, QStringLiteral("***"));
    raiseError(kErrServer, scorestore::errorSource(),
               QCoreApplication::translate("Leaderboard", "The leaderboard server %1: %2")
                   .arg(m_config.serverName(), cause));
}

ServerScoreStore::Rows ServerScoreStore::run(const QString &sql, const QVariantList &values,
                                             QLatin1StringView allowedState)
{
    // An operation's deadline starts with its first statement; a transaction's statements
    // share it.
    if (!m_inTransaction)
        m_deadline = QDeadlineTimer(kServerDeadlineMs);
    // m_deadline is shared by every statement of a transaction, so a slow first statement leaves
    // less time for the COMMIT.
    const ServerLink::Answer answer = m_link->run(sql, values, m_deadline, MAX_ROWS + 1);
    if (answer.late)
        failLate();
    Rows result{answer.ok, answer.rows};
    // Only a failure whose SQLSTATE equals allowedState comes back not ok; with an empty
    // allowedState every failure raises.
    if (!result.ok && !allowedState.isEmpty() && answer.error.nativeErrorCode() == allowedState)
        return result;
    if (!result.ok) {
        // The name is the text from "maplore." to the first "(", e.g. "SELECT maplore.add_score(?,
        // ...)" gives "maplore.add_score"; COMMIT or BEGIN names none.
        const qsizetype from = sql.indexOf(QStringLiteral("maplore."));
        const QString table = from < 0 ? QString() : sql.mid(from).section(u'(', 0, 0);
        fail(answer.error, table);
    }
    return result;
}

void ServerScoreStore::begin()
{
    // BEGIN runs with the flag still false, so it starts the fresh deadline that the following
    // statements share.
    run(QStringLiteral("BEGIN ISOLATION LEVEL READ COMMITTED"));
    m_inTransaction = true;
}

// Does nothing here; a test's subclass overrides it to fail before COMMIT.
void ServerScoreStore::beforeCommit(const char *) {}

void ServerScoreStore::commit(const char *operation)
{
    beforeCommit(operation);
    // If beforeCommit or COMMIT raises, m_inTransaction stays true, and closeConnection later
    // tells the link a transaction is open.
    run(QStringLiteral("COMMIT"));
    m_inTransaction = false;
}

ServerScoreStore::Rows ServerScoreStore::callList(const QString &sql, QVariantList values,
                                                  QLatin1StringView acceptedState)
{
    if (m_lists.isPlain())
        return run(sql, values, acceptedState);
    QString withMap = sql;
    // The map's id goes before the last ")", e.g. "SELECT maplore.clear_marks(?, ?, ?)" becomes
    // "(?, ?, ?, ?)" with the id bound last; in kReadTop that is read_top's own parenthesis.
    withMap.insert(withMap.lastIndexOf(u')'), QStringLiteral(", ?"));
    values.append(m_lists.map);
    return run(withMap, values, acceptedState);
}

// Each operation is one call of the server's function for it (scores/leaderboard.sql), which
// checks that this login is in the class.
int ServerScoreStore::countAtLeast(int gameType, std::int32_t score)
{
    const Rows answer = callList(QStringLiteral("SELECT maplore.count_at_least(?, ?, ?)"),
                                 {scoreTableName(gameType), m_config.className, score});
    // An empty answer counts as 0.
    return answer.rows.isEmpty() ? 0 : answer.rows[0].value(0).toInt();
}

void ServerScoreStore::add(int gameType, const QString &name, const QString &time,
                           std::int32_t score)
{
    begin();
    callList(QStringLiteral("SELECT maplore.add_score(?, ?, ?, ?, ?, ?)"),
             {scoreTableName(gameType), m_config.className, textValue(name), textValue(time), score,
              m_config.clientId});
    commit("add");
}

QList<ScoreEntry> ServerScoreStore::readList(const Rows &rows)
{
    QList<ScoreEntry> entries;
    for (const QVariantList &row : rows.rows) {
        // Stops at MAX_ROWS entries or at the first row with fewer than four columns; the score is
        // printed as a whole number, so a Null score reads "0".
        if (entries.size() == MAX_ROWS || row.size() < 4)
            break;
        entries.append({row[0].toString(), row[1].toString(), QString::number(row[2].toLongLong()),
                        row[3].toBool()});
    }
    return entries;
}

namespace
{
// The column order is the one readList expects: name, time, score, mine.
const QString kReadTop =
    QStringLiteral("SELECT name, time, score, mine FROM maplore.read_top(?, ?, ?)");
}

QList<ScoreEntry> ServerScoreStore::readTop(int gameType)
{
    begin();
    const QList<ScoreEntry> entries = readList(
        callList(kReadTop, {scoreTableName(gameType), m_config.className, m_config.clientId}));
    commit("readTop");
    return entries;
}

QList<ScoreEntry> ServerScoreStore::viewTop(int gameType)
{
    // read_top writes only when the list holds entries past the 17th (a game's add not yet
    // read back); then the read-only transaction refuses (SQLSTATE 25006) and the reading is
    // done again as a game's.
    run(QStringLiteral("BEGIN ISOLATION LEVEL READ COMMITTED READ ONLY"));
    // Set by hand because begin would open a writing transaction; the flag keeps callList on the
    // BEGIN's deadline.
    m_inTransaction = true;
    const Rows answer =
        callList(kReadTop, {scoreTableName(gameType), m_config.className, m_config.clientId},
                 QLatin1StringView("25006"));
    // Only SQLSTATE 25006 gets here not ok; after the ROLLBACK, readTop repeats the reading in a
    // writing transaction under a new deadline.
    if (!answer.ok) {
        run(QStringLiteral("ROLLBACK"));
        m_inTransaction = false;
        return readTop(gameType);
    }
    // commit calls beforeCommit here too, with "readTop".
    commit("readTop");
    return readList(answer);
}

void ServerScoreStore::clearMarks(int gameType)
{
    begin();
    callList(QStringLiteral("SELECT maplore.clear_marks(?, ?, ?)"),
             {scoreTableName(gameType), m_config.className, m_config.clientId});
    commit("clearMarks");
}

void ServerScoreStore::clearList(int gameType)
{
    begin();
    callList(QStringLiteral("SELECT maplore.erase_list(?, ?)"),
             {scoreTableName(gameType), m_config.className});
    commit("clearList");
}

bool ServerScoreStore::mayErase()
{
    // The answer from the constructor's may_erase call; it is not asked again.
    return m_mayErase;
}
