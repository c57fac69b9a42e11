// Opening, closing and creating the high-score file.
#include "platform/error.h"
#include "platform/program_folder.h"
#include "platform/user_data.h"
#include "scores/file_score_store.h"
#include "scores/score_file_place.h"
#include "scores/score_store_sql.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace scorestore
{

QString errorSource()
{
    return programName() + QStringLiteral(".scoreStore");
}

QSqlDatabase connectionOf(const ScoreDatabase &db)
{
    if (!db.isOpen())
        raiseError(21, errorSource(),
                   QCoreApplication::translate("Errors", "The high-score file is not open"));
    return QSqlDatabase::database(db.connectionName(), false);
}

void raiseSqlError(const QString &path, const QSqlError &error)
{
    bool ok = false;
    // Extended result codes carry the primary code in their low byte.
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    QString message = error.driverText();
    if (!error.databaseText().isEmpty())
        message = error.databaseText();
    raiseError(
        ok && code != 0 ? code : 1, errorSource(),
        QCoreApplication::translate("Errors", "%1: the high-score file %2").arg(message, path));
}

QSqlQuery run(QSqlDatabase connection, const QString &path, const QString &sql,
              const QVariantList &values)
{
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        raiseSqlError(path, query.lastError());
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        raiseSqlError(path, query.lastError());
    return query;
}

QSqlQuery run(const ScoreDatabase &db, const QString &sql, const QVariantList &values)
{
    return run(connectionOf(db), db.path(), sql, values);
}

} // namespace scorestore

using namespace scorestore;

namespace
{

const char *const kTables[] = {"pickstates", "pickall", "picknames"};

QString newConnectionName()
{
    static std::atomic<unsigned long long> counter{0};
    return QStringLiteral("maplore.scores.%1").arg(counter.fetch_add(1) + 1);
}

// An SQLite URI that opens an existing file for reading and writing and never creates one.
// QUrl encodes a blank, '%', '#' or '?' in the folder's name, which SQLite decodes again.
QString uriFor(const QString &path)
{
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    url.setQuery(QStringLiteral("mode=rw"));
    return url.toString(QUrl::FullyEncoded);
}

// Opens a connection named name on the existing file; raises the engine's error on failure,
// after removing the connection again.
void openConnection(const QString &name, const QString &path)
{
    QSqlError error;
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        connection.setDatabaseName(uriFor(path));
        connection.setConnectOptions(
            QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(kScoreBusyTimeoutMs));
        if (connection.open())
            return;
        error = connection.lastError();
    }
    QSqlDatabase::removeDatabase(name);
    raiseSqlError(path, error);
}

void closeConnection(const QString &name)
{
    {
        QSqlDatabase connection = QSqlDatabase::database(name, false);
        connection.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// The file must exist and be writable by this process, and so must its folder (SQLite writes
// its journal beside the file). Probing with open() gives the platform's own error number.
void checkWritable(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno; // before anything else can change it
        throw fileError(err, path, errorSource());
    }
    ::close(fd);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::access(folder.constData(), W_OK) != 0) {
        const int err = errno;
        MapError error = fileError(err, path, errorSource());
        error.description += QStringLiteral(" (its folder cannot be written)");
        throw error;
    }
}

} // namespace

ScoreDatabase::ScoreDatabase(QString path, QString connection)
    : m_path(std::move(path)), m_connection(std::move(connection))
{
}

ScoreDatabase::ScoreDatabase(ScoreDatabase &&other) noexcept
    : m_path(std::move(other.m_path)), m_connection(std::exchange(other.m_connection, {}))
{
}

ScoreDatabase &ScoreDatabase::operator=(ScoreDatabase &&other) noexcept
{
    if (this != &other) {
        close();
        m_path = std::move(other.m_path);
        m_connection = std::exchange(other.m_connection, {});
    }
    return *this;
}

ScoreDatabase::~ScoreDatabase()
{
    close();
}

void ScoreDatabase::close()
{
    if (m_connection.isEmpty())
        return;
    closeConnection(m_connection);
    m_connection.clear();
}

namespace
{

ScoreFileChoice currentScoreFile()
{
    const QString programFile = programPath(QString::fromLatin1(kScoreFileName));
    return chooseScoreFile(scoreFileFacts(programFile), programFile,
                           userDataPath(QString::fromLatin1(kScoreFileName)));
}

// The per-user file is made on first need. Another copy of the program may make it at the same
// moment; whichever links first wins and the other opens that file.
void preparePerUserFile(const ScoreFileChoice &choice)
{
    try {
        makeUserDataFolder();
    } catch (MapError &error) {
        error.description = QStringLiteral("%1 (%2), and the folder for this user's own "
                                           "high-score file cannot be made: %3")
                                .arg(programPath(QString::fromLatin1(kScoreFileName)),
                                     describeScoreFileReason(choice.reason), error.description);
        throw;
    }
    if (QFileInfo::exists(choice.path) || QFileInfo(choice.path).isSymLink())
        return;
    try {
        createScoreDatabase(choice.path);
    } catch (const MapError &error) {
        if (error.number != EEXIST)
            throw;
    }
}

} // namespace

QString scoreDatabasePath()
{
    return currentScoreFile().path;
}

ScoreDatabase openScoreDatabase()
{
    const ScoreFileChoice choice = currentScoreFile();
    if (choice.perUser())
        preparePerUserFile(choice);
    return openScoreDatabase(choice.path);
}

ScoreDatabase openScoreDatabase(const QString &path)
{
    checkWritable(path);
    const QString name = newConnectionName();
    openConnection(name, path);
    ScoreDatabase db(path, name);
    // Reading each table's columns finds a file that is no database, a missing table or
    // column, and a file another copy holds locked for longer than the wait; nothing is written.
    for (const char *table : kTables)
        run(db, QStringLiteral("SELECT rowid, Name, Time, Score, Newscore FROM %1 LIMIT 0")
                    .arg(QLatin1String(table)));
    return db;
}

QString cutScoreText(const QString &text)
{
    qsizetype at = 0;
    for (int count = 0; at < text.size() && count < kMaxScoreText; ++count)
        at += text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()
                  ? 2
                  : 1;
    return at == text.size() ? text : text.left(at);
}

QString scoreTableName(int gameType)
{
    switch (gameType) {
    case 2:
        return QString::fromLatin1(kTables[1]);
    case 3:
        return QString::fromLatin1(kTables[2]);
    default:
        return QString::fromLatin1(kTables[0]);
    }
}

QString scoreTableName(int gameType, const ScoreListSet &set)
{
    return scoreTableName(gameType) + set.tableSuffix;
}

void createScoreDatabase(const QString &path)
{
    const QFileInfo target(path);
    if (target.exists() || target.isSymLink())
        throw fileError(EEXIST, path, errorSource());
    // Built under a temporary name beside the target and linked into place, so the file
    // appears whole or not at all, and an existing one is never replaced.
    QTemporaryFile part(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!part.open())
        throw fileError(EACCES, path, errorSource());
    part.close();
    part.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    const QString name = newConnectionName();
    openConnection(name, part.fileName());
    try {
        QSqlDatabase connection = QSqlDatabase::database(name, false);
        WriteTransaction transaction(connection, path);
        for (const char *table : kTables)
            run(connection, path,
                QStringLiteral("CREATE TABLE %1 (Name TEXT, Time TEXT, Score INTEGER, "
                               "Newscore BOOLEAN)")
                    .arg(QLatin1String(table)));
        transaction.commit();
    } catch (...) {
        closeConnection(name);
        throw;
    }
    closeConnection(name);
    const QByteArray from = QFile::encodeName(part.fileName());
    const QByteArray to = QFile::encodeName(target.absoluteFilePath());
    if (::link(from.constData(), to.constData()) != 0) {
        const int err = errno;
        throw fileError(err, path, errorSource());
    }
}
