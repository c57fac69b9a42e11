/*
 * Keeps the player's progress in a SQLite file through Qt's SQL module and, when sharing is set,
 * sends ended games on to the class server. open runs lazily on first use: it checks that the file
 * is writable, undamaged and of a known schema version, upgrades it, and leaves the store Open,
 * ReadOnly, Closed or Off; a damaged file is renamed aside and started afresh. Every statement
 * runs through exec on one named connection, and a failure turns recording off and leaves one
 * message for takeMessage. Each game's share mark moves from waiting to sent, or back to local.
 */
#include "progress/progress_store.h"

#include "platform/error.h"
#include "platform/user_data.h"
#include "progress/progress_server.h"
#include "server/connect_options.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>
#include <QVariantList>
#include <atomic>
#include <optional>
#include <unistd.h>

namespace
{

// How long a write waits for a second copy of the program holding the file.
constexpr int kBusyTimeoutMs = 1000;

// SQLite's primary result codes for a file that is not, or no longer, a database.
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;

// Version 1: one row per game, one per answer. A later version adds a step to upgradeSchema.
const char *const kSchemaV1[] = {
    "CREATE TABLE games ("
    " id INTEGER PRIMARY KEY,"
    " game_type INTEGER NOT NULL,"
    " capitals INTEGER NOT NULL,"
    " leave_shapes INTEGER NOT NULL,"
    " leave_names INTEGER NOT NULL,"
    " started_at TEXT NOT NULL," // ISO 8601, UTC, milliseconds
    " ended INTEGER NOT NULL DEFAULT 0,"
    " finished INTEGER NOT NULL DEFAULT 0,"
    " score INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE answers ("
    " id INTEGER PRIMARY KEY,"
    " game_id INTEGER NOT NULL REFERENCES games(id) ON DELETE CASCADE,"
    " asked INTEGER NOT NULL,"
    " answered INTEGER NOT NULL,"
    " is_right INTEGER NOT NULL,"
    " seconds REAL NOT NULL,"
    " answered_at TEXT NOT NULL)",
    "CREATE INDEX answers_by_game ON answers(game_id)",
};

// Version 2: each game's id for the class server, its class, and whether it is still to be sent
// there (share: 0 kept here only, 1 to send, 2 sent). Games of version 1 stay here only.
const char *const kSchemaV2[] = {
    "ALTER TABLE games ADD COLUMN uuid TEXT",
    "ALTER TABLE games ADD COLUMN class TEXT",
    "ALTER TABLE games ADD COLUMN share INTEGER NOT NULL DEFAULT 0",
    "CREATE INDEX games_to_share ON games(share) WHERE share = 1",
};
// Version 3: the map each game was played on (its folder's name under maps/); the games before
// it were all played on Canada's provinces.
const char *const kSchemaV3[] = {
    "ALTER TABLE games ADD COLUMN map TEXT NOT NULL DEFAULT 'canada-provinces'",
};
// A game is made waiting only when sharing is set at its start; sendWaiting moves it to sent, or
// back to local when the server refuses it.
constexpr int kShareLocal = 0;
constexpr int kShareWaiting = 1;
constexpr int kShareSent = 2;

// A game's row as readGames and unsentGames read it: these columns first, in this order.
const QString kGameColumns = QStringLiteral(
    "id, game_type, capitals, leave_shapes, leave_names, started_at, ended, finished, score, map");
// The number of names in kGameColumns: unsentGames reads the uuid and class it adds after them at
// indexes 10 and 11.
constexpr int kGameColumnCount = 10;

// Qt keeps connections by name per process, so each opening takes a new name; the atomic counter
// keeps names apart across threads, starting at 1.
QString newConnectionName()
{
    static std::atomic<unsigned long long> counter{0};
    return QStringLiteral("maplore.progress.%1").arg(counter.fetch_add(1) + 1);
}

QString timeText(const QDateTime &time)
{
    // An invalid time is stored as the present moment, so no row is written without a time.
    const QDateTime utc = time.isValid() ? time.toUTC() : QDateTime::currentDateTimeUtc();
    return utc.toString(Qt::ISODateWithMs);
}

QDateTime timeFrom(const QVariant &value)
{
    // Reads back what timeText wrote; text that does not parse gives an invalid QDateTime.
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs).toUTC();
}

int primaryCode(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    // The native code may carry detail above its low byte; masking keeps the primary code, so 267
    // gives 267 & 0xff = 11. Text that is not a number gives 0, which matches neither damage code.
    return ok ? code & 0xff : 0;
}

QString errorText(const QSqlError &error)
{
    return error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
}

// A path beside the damaged file that no file holds yet: progress.sqlite.damaged-2026-12-13,
// then -2, -3 ... for a second damage on the same day.
QString asidePath(const QString &path)
{
    const QString base =
        path + QStringLiteral(".damaged-") + QDate::currentDate().toString(Qt::ISODate);
    QString candidate = base;
    // Counting from 2, the first name no file holds is taken: base, base-2, base-3 and so on.
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = base + u'-' + QString::number(n);
    return candidate;
}

// A file its owner marked read-only stays so even for root, who could write it anyway.
bool writable(const QString &path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0 &&
           QFileInfo(path).permissions().testFlag(QFile::WriteOwner);
}

// The game of the query's row, read from kGameColumns.
ProgressGame gameFrom(const QSqlQuery &query)
{
    // Indexes follow kGameColumns, so changing either means changing both.
    ProgressGame game;
    game.id = query.value(0).toLongLong();
    game.gameType = query.value(1).toInt();
    game.capitals = query.value(2).toInt() != 0;
    game.leaveShapes = query.value(3).toInt() != 0;
    game.leaveNames = query.value(4).toInt() != 0;
    game.startedAt = timeFrom(query.value(5));
    game.ended = query.value(6).toInt() != 0;
    game.finished = query.value(7).toInt() != 0;
    game.score = query.value(8).toInt();
    game.map = query.value(9).toString();
    return game;
}

} // namespace

// One statement's outcome: the query, or the engine's error.
struct ProgressStore::Result {
    QSqlQuery query;
    QSqlError error;
    // ok is judged only by the error's type, so a statement that ran and returned no rows is still
    // ok.
    bool ok() const { return error.type() == QSqlError::NoError; }
};

ProgressStore::ProgressStore(QString path) : m_path(std::move(path)) {}

ProgressStore::~ProgressStore()
{
    closeConnection();
}

QString ProgressStore::takeMessage()
{
    // The message is handed over once and cleared; a second call gives an empty string.
    return std::exchange(m_message, QString());
}

void ProgressStore::close()
{
    closeConnection();
    // Off stays Off, so a store that failed is not reopened; any other state becomes Closed, and
    // the next open runs the checks again.
    if (m_state != State::Off)
        m_state = State::Closed;
}

void ProgressStore::closeConnection()
{
    if (m_connection.isEmpty())
        return;
    {
        QSqlDatabase connection = QSqlDatabase::database(m_connection, false);
        connection.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    m_connection.clear();
}

bool ProgressStore::openConnection(bool readOnly, QSqlError &error)
{
    const QString name = newConnectionName();
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        QUrl url = QUrl::fromLocalFile(QFileInfo(m_path).absoluteFilePath());
        // mode=ro opens without writing and mode=rwc creates a missing file; QSQLITE_OPEN_URI
        // makes the driver read this query part, and the busy timeout lets a write wait
        // kBusyTimeoutMs for another copy of the program.
        url.setQuery(readOnly ? QStringLiteral("mode=ro") : QStringLiteral("mode=rwc"));
        connection.setDatabaseName(url.toString(QUrl::FullyEncoded));
        connection.setConnectOptions(
            QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
        if (connection.open()) {
            m_connection = name;
            return true;
        }
        error = connection.lastError();
    }
    // A connection that did not open is removed at once and m_connection is left as it was.
    QSqlDatabase::removeDatabase(name);
    return false;
}

ProgressStore::Result ProgressStore::exec(const QString &sql, const QVariantList &values)
{
    // Runs on the current connection without reopening it, forward-only, as every caller reads
    // each result once in order.
    Result result{QSqlQuery(QSqlDatabase::database(m_connection, false)), {}};
    result.query.setForwardOnly(true);
    if (!result.query.prepare(sql)) {
        result.error = result.query.lastError();
        return result;
    }
    // Values bind to the ? marks by position, so their order must match the statement's.
    for (const QVariant &value : values)
        result.query.addBindValue(value);
    if (!result.query.exec())
        result.error = result.query.lastError();
    return result;
}

void ProgressStore::turnOff(const QString &message)
{
    closeConnection();
    m_state = State::Off;
    // Only the session's first message is kept: a later failure turns recording off again but does
    // not replace what the player will be told.
    if (!m_messageGiven) {
        m_messageGiven = true;
        m_message = message;
    }
}

void ProgressStore::failed(const QSqlError &error)
{
    turnOff(tr("Your progress could not be recorded in %1 (%2). It is not recorded for the rest "
               "of this session; your games and scores are not affected.")
                .arg(QDir::toNativeSeparators(m_path), errorText(error)));
}

bool ProgressStore::open()
{
    // Only a Closed store runs the checks. Open answers true at once; Off and ReadOnly answer
    // false, so a ReadOnly store still reads but never records.
    if (m_state != State::Closed)
        return m_state == State::Open;

    const QFileInfo info(m_path);
    // The folder is made first, because SQLite creates the file but not its folder.
    if (!QDir().mkpath(info.absolutePath())) {
        turnOff(tr("The folder %1 for your progress could not be made. Your progress is not "
                   "recorded this session.")
                    .arg(QDir::toNativeSeparators(info.absolutePath())));
        return false;
    }
    // The folder must be writable too, because SQLite writes its log and shared-memory files
    // beside the database.
    if (info.exists() && (!writable(m_path) || !writable(info.absolutePath()))) {
        turnOff(tr("Your progress file %1 cannot be written. It is left as it is, and your "
                   "progress is not recorded this session.")
                    .arg(QDir::toNativeSeparators(m_path)));
        // Recording is off, but a file of the current schema is still opened read-only, so the
        // Progress window can show its history.
        openForReading();
        return false;
    }

    QSqlError error;
    if (!openConnection(false, error)) {
        failed(error);
        return false;
    }
    const std::optional<int> version = checkedVersion(error);
    if (!version) {
        const int code = primaryCode(error);
        // The rwc connection is closed before startAfresh renames the file.
        closeConnection();
        // Only the two damage codes lead to a fresh file; any other failure, such as a locked
        // file, leaves it untouched and turns recording off.
        if (code == kSqliteCorrupt || code == kSqliteNotADatabase)
            return startAfresh();
        failed(error);
        return false;
    }
    // A file of a newer version is left as it is rather than changed by an older schema.
    if (*version > kProgressSchemaVersion) {
        turnOff(tr("Your progress file %1 was written by a newer version of Maplore. It is left "
                   "as it is, and your progress is not recorded this session.")
                    .arg(QDir::toNativeSeparators(m_path)));
        return false;
    }
    if (!upgradeSchema(*version, error)) {
        failed(error);
        return false;
    }
    m_state = State::Open;
    return true;
}

std::optional<int> ProgressStore::checkedVersion(QSqlError &error)
{
    // The first read finds a file that is no database; the check finds damage inside one.
    Result check = exec(QStringLiteral("PRAGMA quick_check"));
    if (!check.ok()) {
        error = check.error;
        return std::nullopt;
    }
    // quick_check's first row reads ok for a sound file; anything else is given kSqliteCorrupt as
    // its code, so open renames the file aside.
    if (!check.query.next() || check.query.value(0).toString() != QLatin1String("ok")) {
        error = QSqlError(QStringLiteral("quick_check"), QStringLiteral("damaged"),
                          QSqlError::StatementError, QString::number(kSqliteCorrupt));
        return std::nullopt;
    }
    // Finished before the next statement so the check's read on the connection is released.
    check.query.finish();
    Result version = exec(QStringLiteral("PRAGMA user_version"));
    if (!version.ok() || !version.query.next()) {
        error = version.error;
        return std::nullopt;
    }
    // A new, empty file reads 0 here, which upgradeSchema takes as a file with no tables yet.
    return version.query.value(0).toInt();
}

bool ProgressStore::upgradeSchema(int version, QSqlError &error)
{
    // The schema first, in one transaction: a file whose tables are not ours (another
    // program's database) fails here and is rolled back, left exactly as it was.
    if (version != kProgressSchemaVersion) {
        QSqlDatabase connection = QSqlDatabase::database(m_connection, false);
        if (!connection.transaction()) {
            error = connection.lastError();
            return false;
        }
        // Steps add up from the file's version: 0 runs all three sets, 1 runs those of versions 2
        // and 3, and 2 runs only version 3. Each run ends by setting user_version in the same
        // transaction.
        QStringList steps;
        if (version < 1)
            for (const char *statement : kSchemaV1)
                steps << QString::fromLatin1(statement);
        if (version < 2)
            for (const char *statement : kSchemaV2)
                steps << QString::fromLatin1(statement);
        if (version < 3)
            for (const char *statement : kSchemaV3)
                steps << QString::fromLatin1(statement);
        steps << QStringLiteral("PRAGMA user_version=%1").arg(kProgressSchemaVersion);
        for (const QString &step : steps) {
            Result result = exec(step);
            if (!result.ok()) {
                error = result.error;
                connection.rollback();
                return false;
            }
        }
        // An older file whose tables are not quite ours is refused before the upgrade is kept.
        if (!hasOurColumns(error)) {
            connection.rollback();
            return false;
        }
        // A failed commit is rolled back too, so the transaction does not stay open on the
        // connection.
        if (!connection.commit()) {
            error = connection.lastError();
            connection.rollback();
            return false;
        }
    }
    // A file that says it is of this version may still be another program's: the columns read
    // and written here must all be there before the file is changed in any way.
    if (version == kProgressSchemaVersion && !hasOurColumns(error))
        return false;
    // WAL with synchronous NORMAL: an answer's commit appends to the log without waiting for
    // the disk; a power cut can lose the last answers, never the file.
    for (const char *pragma :
         {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA foreign_keys=ON"}) {
        // foreign_keys is per connection in SQLite, so it is set on every open; it is what makes
        // the answers' ON DELETE CASCADE act.
        Result result = exec(QString::fromLatin1(pragma));
        if (!result.ok()) {
            error = result.error;
            return false;
        }
    }
    return true;
}

bool ProgressStore::hasOurColumns(QSqlError &error)
{
    // LIMIT 0 returns no rows, but the statement fails when the table or any named column is
    // missing, so this checks the layout without reading data.
    for (const char *table :
         {"SELECT id, game_type, capitals, leave_shapes, leave_names, "
          "started_at, ended, finished, score, uuid, class, share, map FROM games "
          "LIMIT 0",
          "SELECT id, game_id, asked, answered, is_right, seconds, answered_at "
          "FROM answers LIMIT 0"}) {
        Result result = exec(QString::fromLatin1(table));
        if (!result.ok()) {
            error = result.error;
            return false;
        }
    }
    return true;
}

bool ProgressStore::startAfresh()
{
    const QString aside = asidePath(m_path);
    // The damaged file is moved, not deleted, so nothing in it is lost.
    if (!QFile::rename(m_path, aside)) {
        turnOff(tr("Your progress file %1 is damaged and could not be renamed. Your progress is "
                   "not recorded this session.")
                    .arg(QDir::toNativeSeparators(m_path)));
        return false;
    }
    // A log left beside the damaged file belongs to it, not to the new one.
    for (const char *suffix : {"-wal", "-shm", "-journal"}) {
        const QString companion = m_path + QLatin1String(suffix);
        if (QFileInfo::exists(companion))
            QFile::rename(companion, aside + QLatin1String(suffix));
    }
    // m_messageGiven is set with it, so a later turnOff cannot replace this message.
    m_message = tr("Your progress file %1 was damaged. It has been renamed to %2 and your "
                   "progress starts afresh.")
                    .arg(QDir::toNativeSeparators(m_path), QDir::toNativeSeparators(aside));
    m_messageGiven = true;
    // The file is gone from m_path and the state is still Closed, so open runs again and creates a
    // new file; if that fails, turnOff keeps the message above.
    return open();
}

void ProgressStore::openForReading()
{
    QSqlError error;
    if (!openConnection(true, error))
        return;
    const std::optional<int> version = checkedVersion(error);
    // Read-only is kept only for a file of exactly this version, since no upgrade can run;
    // otherwise the connection is dropped and the state stays Off.
    if (version && *version == kProgressSchemaVersion) {
        m_state = State::ReadOnly;
        return;
    }
    closeConnection();
}

std::int64_t ProgressStore::startGame(const ProgressGameStart &start)
{
    // 0 tells the recorder there is no row, and it then keeps Practice answers in memory.
    if (!open())
        return 0;
    // The class and the waiting mark come from the sharing set at this moment; a game started
    // without sharing stays local even if sharing is set later.
    const bool shared = m_sharing != nullptr;
    Result result =
        exec(QStringLiteral("INSERT INTO games (game_type, capitals, leave_shapes, leave_names, "
                            "started_at, uuid, class, share, map) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                            "?)"),
             {start.gameType, start.capitals ? 1 : 0, start.leaveShapes ? 1 : 0,
              start.leaveNames ? 1 : 0, timeText(start.startedAt),
              QUuid::createUuid().toString(QUuid::WithoutBraces),
              shared ? QVariant(m_sharing->className) : QVariant(),
              shared ? kShareWaiting : kShareLocal, start.map});
    if (!result.ok()) {
        failed(result.error);
        return 0;
    }
    // The row id SQLite gave the new game, by which answers and endGame name it.
    return result.query.lastInsertId().toLongLong();
}

void ProgressStore::recordAnswer(std::int64_t gameId, int asked, int answered, bool right,
                                 double seconds, const QDateTime &answeredAt)
{
    // 0 is a game without a row, and a store that is not recording writes nothing.
    if (gameId == 0 || !isRecording())
        return;
    Result result =
        exec(QStringLiteral("INSERT INTO answers (game_id, asked, answered, is_right, "
                            "seconds, answered_at) VALUES (?, ?, ?, ?, ?, ?)"),
             {qlonglong(gameId), asked, answered, right ? 1 : 0, seconds, timeText(answeredAt)});
    if (!result.ok())
        failed(result.error);
}

void ProgressStore::endGame(std::int64_t gameId, std::int32_t score, bool finished)
{
    if (gameId == 0 || !isRecording())
        return;
    Result result =
        exec(QStringLiteral("UPDATE games SET ended = 1, finished = ?, score = ? WHERE id = ?"),
             {finished ? 1 : 0, score, qlonglong(gameId)});
    if (!result.ok()) {
        failed(result.error);
        return;
    }
    // Each game's end tries every waiting ended game, including those held back by earlier
    // failures.
    sendWaiting(false);
}

QList<ProgressAnswer> ProgressStore::readAnswers(const QString &map, bool capitals)
{
    QList<ProgressAnswer> answers;
    // open's result is not used: a ReadOnly store still answers reads, which the state test below
    // allows.
    open();
    if (m_state != State::Open && m_state != State::ReadOnly)
        return answers;
    // ORDER BY a.id gives insertion order, oldest first, with every game type of this map and
    // kind.
    Result result = exec(QStringLiteral("SELECT a.game_id, g.game_type, a.asked, a.answered, "
                                        "a.is_right, a.seconds, a.answered_at FROM answers a "
                                        "JOIN games g ON g.id = a.game_id WHERE g.capitals = ? "
                                        "AND g.map = ? ORDER BY a.id"),
                         {capitals ? 1 : 0, map});
    if (!result.ok()) {
        failed(result.error);
        return answers;
    }
    while (result.query.next()) {
        ProgressAnswer answer;
        answer.gameId = result.query.value(0).toLongLong();
        answer.gameType = result.query.value(1).toInt();
        answer.capitals = capitals;
        answer.asked = result.query.value(2).toInt();
        answer.answered = result.query.value(3).toInt();
        answer.right = result.query.value(4).toInt() != 0;
        answer.seconds = result.query.value(5).toDouble();
        answer.answeredAt = timeFrom(result.query.value(6));
        answers.append(answer);
    }
    return answers;
}

QList<ProgressGame> ProgressStore::readGames(const QString &map)
{
    QList<ProgressGame> games;
    open();
    if (m_state != State::Open && m_state != State::ReadOnly)
        return games;
    // An empty map reads every game of every map.
    Result result = map.isEmpty()
                        ? exec(QStringLiteral("SELECT %1 FROM games ORDER BY id").arg(kGameColumns))
                        : exec(QStringLiteral("SELECT %1 FROM games WHERE map = ? ORDER BY id")
                                   .arg(kGameColumns),
                               {map});
    if (!result.ok()) {
        failed(result.error);
        return games;
    }
    while (result.query.next())
        games.append(gameFrom(result.query));
    return games;
}

void ProgressStore::forgetAll()
{
    if (!open())
        return;
    // Both deletes share one transaction, so the file loses all its rows or none.
    QSqlDatabase connection = QSqlDatabase::database(m_connection, false);
    if (!connection.transaction()) {
        failed(connection.lastError());
        return;
    }
    // The server's rows first: when they cannot go, the player hears of it and may try again;
    // their own file is forgotten either way.
    if (m_sharing != nullptr) {
        try {
            ProgressServer(*m_sharing, QDeadlineTimer(kServerDeadlineMs)).forgetMine();
        } catch (const MapError &error) {
            // Set directly rather than through tell, so it replaces any waiting message.
            m_message = tr("Your progress on this computer is forgotten, but not on the class "
                           "server: %1. Forget it again when the server is back.")
                            .arg(error.description);
        }
    }
    // Answers go before games, so no answer is left naming a deleted game.
    for (const char *statement : {"DELETE FROM answers", "DELETE FROM games"}) {
        Result result = exec(QString::fromLatin1(statement));
        if (!result.ok()) {
            connection.rollback();
            failed(result.error);
            return;
        }
    }
    if (!connection.commit()) {
        const QSqlError error = connection.lastError();
        connection.rollback();
        failed(error);
        return;
    }
}

void ProgressStore::tell(const QString &message)
{
    // Server trouble is told once per store and never replaces a message already waiting.
    if (m_serverTold)
        return;
    m_serverTold = true;
    if (m_message.isEmpty())
        m_message = message;
}

void ProgressStore::shareWith(const LeaderboardConfig &config)
{
    // The config is copied, so later changes to the caller's config do not reach the store; an
    // unshared config stops all uploads.
    if (config.isShared())
        m_sharing = std::make_unique<LeaderboardConfig>(config);
    else
        m_sharing.reset();
}

QList<ProgressUpload> ProgressStore::unsentGames(bool includeUnended)
{
    QList<ProgressUpload> uploads;
    if (!isRecording())
        return uploads;
    // Waiting games only; unended ones are added only when includeUnended is set, so endGame never
    // sends a game still being played.
    Result games = exec(QStringLiteral("SELECT %1, uuid, class FROM games WHERE share = ? AND "
                                       "(ended = 1 OR ?) ORDER BY id")
                            .arg(kGameColumns),
                        {kShareWaiting, includeUnended ? 1 : 0});
    if (!games.ok()) {
        failed(games.error);
        return uploads;
    }
    while (games.query.next()) {
        ProgressUpload upload;
        upload.game = gameFrom(games.query);
        upload.id = games.query.value(kGameColumnCount).toString();
        upload.className = games.query.value(kGameColumnCount + 1).toString();
        uploads.append(upload);
    }
    // All games are read and their query finished before the answer queries run on the same
    // connection.
    games.query.finish();
    for (ProgressUpload &upload : uploads) {
        Result answers = exec(QStringLiteral("SELECT asked, answered, is_right, seconds, "
                                             "answered_at FROM answers WHERE game_id = ? "
                                             "ORDER BY id"),
                              {qlonglong(upload.game.id)});
        if (!answers.ok()) {
            failed(answers.error);
            // One failed answer read drops the whole list, so no game is sent without its answers.
            return {};
        }
        while (answers.query.next()) {
            ProgressAnswer answer;
            answer.gameId = upload.game.id;
            answer.gameType = upload.game.gameType;
            answer.capitals = upload.game.capitals;
            answer.asked = answers.query.value(0).toInt();
            answer.answered = answers.query.value(1).toInt();
            answer.right = answers.query.value(2).toInt() != 0;
            answer.seconds = answers.query.value(3).toDouble();
            answer.answeredAt = timeFrom(answers.query.value(4));
            upload.answers.append(answer);
        }
    }
    return uploads;
}

void ProgressStore::keepHere(const QString &id)
{
    if (!isRecording())
        return;
    Result result =
        exec(QStringLiteral("UPDATE games SET share = ? WHERE uuid = ?"), {kShareLocal, id});
    if (!result.ok())
        failed(result.error);
}

void ProgressStore::markSent(const QString &id)
{
    if (!isRecording())
        return;
    Result result =
        exec(QStringLiteral("UPDATE games SET share = ? WHERE uuid = ?"), {kShareSent, id});
    if (!result.ok())
        failed(result.error);
}

int ProgressStore::sendWaiting(bool includeUnended)
{
    // Nothing is sent without sharing, or when open fails.
    if (m_sharing == nullptr || !open())
        return 0;
    const QList<ProgressUpload> uploads = unsentGames(includeUnended);
    if (uploads.isEmpty())
        return 0;
    int sent = 0;
    QString refusal;
    try {
        // The game's end waits no longer than for the lists: what is left goes next time.
        ProgressServer server(*m_sharing, QDeadlineTimer(kServerDeadlineMs));
        for (const ProgressUpload &upload : uploads) {
            try {
                // send's result is not looked at: a game the server already held is marked sent
                // like a new one.
                server.send(upload);
                markSent(upload.id);
                ++sent;
            } catch (const MapError &error) {
                // Only the server's refusal of the data is handled per game; any other error ends
                // the loop through the outer catch.
                if (error.number != kErrClassServerRefusedData)
                    throw;
                // A game the server refuses for what it holds (this computer's clock far ahead,
                // say) would be refused at every try and hold back the games after it: it stays
                // on this computer only.
                keepHere(upload.id);
                if (refusal.isEmpty())
                    refusal = error.description;
            }
        }
    } catch (const MapError &error) {
        tell(tr("Your answers could not be sent to the class server: %1. They are kept on this "
                "computer and sent after a later game.")
                 .arg(error.description));
        // Games sent so far stay marked, the rest stay waiting for the next try, and the count
        // covers only those sent.
        return sent;
    }
    // Only the first refusal's text is told, however many games were refused.
    if (!refusal.isEmpty())
        tell(tr("The class server refused a game of yours: %1. It is kept on this computer only.")
                 .arg(refusal));
    return sent;
}

QString progressFilePath()
{
    return userDataPath(QString::fromLatin1(kProgressFileName));
}
