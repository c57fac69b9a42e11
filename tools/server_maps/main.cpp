// maplore-server-maps: tells the class server every map installed beside it, so that games on a
// new map are taken without SQL written by hand. For each folder of the maps folder (the
// program folder's maps/ unless --maps says otherwise) it reads the map file's id, its number of
// items and its bonus seconds, and has the server add or update that map's row
// (maplore.put_map). The values go as parameters of one statement, never into its text, and all
// rows go in one transaction: a map the program cannot read, or one the server refuses, leaves
// every row as it was. Run by the server's administrator after leaderboard.sql (README):
//     maplore-server-maps [--maps FOLDER] DATABASE
// DATABASE is a database name or a libpq connection string, as psql's -d takes it; libpq's
// PGHOST, PGPORT, PGUSER and ~/.pgpass apply as for psql.
#include "atlas/game_map.h"
#include "platform/error.h"
#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cmath>
#include <cstdio>
#include <libpq-fe.h>
#include <memory>
#include <vector>

namespace
{

// The game's time bonus when a map file gives none: Canada's minute.
constexpr int kDefaultBonusSeconds = 60;
constexpr int kMostBonusSeconds = 3600;
// The server refused a map or could not be reached.
constexpr int kErrServer = 3101;

struct MapRow {
    QString id;
    int items = 0;
    int bonusSeconds = kDefaultBonusSeconds;
    QString folder;
};

// The map file's optional "scoring": {"bonusSeconds": N}, a whole number of seconds.
int bonusSeconds(const QString &folder)
{
    const QString path = QDir(folder).filePath(QLatin1String(kMapFileName));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        raiseError(kErrBadFileFormat, path, file.errorString());
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    if (!root.contains(QLatin1String("scoring")))
        return kDefaultBonusSeconds;
    const QJsonValue seconds =
        root.value(QLatin1String("scoring")).toObject().value(QLatin1String("bonusSeconds"));
    const double value = seconds.toDouble(-1);
    if (!seconds.isDouble() || value < 1 || value > kMostBonusSeconds || value != std::floor(value))
        raiseError(kErrBadFileFormat, path,
                   QStringLiteral("scoring.bonusSeconds is not a whole number from 1 to %1")
                       .arg(kMostBonusSeconds));
    return static_cast<int>(value);
}

// Every map of the folder, by folder name; a map that cannot be read raises its error.
std::vector<MapRow> readMaps(const QString &mapsFolder)
{
    const QDir folder(mapsFolder);
    const QStringList names = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    if (!folder.exists() || names.isEmpty())
        raiseError(kErrBadFileFormat, mapsFolder, QStringLiteral("no map folder is there"));
    std::vector<MapRow> rows;
    for (const QString &name : names) {
        const GameMap map = loadGameMap(folder.filePath(name));
        rows.push_back({map.id, map.itemCount(), bonusSeconds(map.folder), map.folder});
    }
    return rows;
}

struct ConnectionDeleter {
    void operator()(PGconn *connection) const { PQfinish(connection); }
};
struct ResultDeleter {
    void operator()(PGresult *result) const { PQclear(result); }
};
using Connection = std::unique_ptr<PGconn, ConnectionDeleter>;
using Result = std::unique_ptr<PGresult, ResultDeleter>;

QString serverName(PGconn *connection)
{
    const char *host = PQhost(connection);
    return QStringLiteral("the server %1, database %2")
        .arg(QString::fromUtf8(host != nullptr && *host != '\0' ? host : "(local)"),
             QString::fromUtf8(PQdb(connection)));
}

[[noreturn]] void serverFailed(PGconn *connection, const QString &what)
{
    raiseError(kErrServer, serverName(connection),
               what + QStringLiteral(": ") +
                   QString::fromUtf8(PQerrorMessage(connection)).trimmed());
}

Result command(PGconn *connection, const char *sql, const QString &what)
{
    Result result(PQexec(connection, sql));
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK)
        serverFailed(connection, what);
    return result;
}

// Adds or updates each row in one transaction; prints what became of each map.
void putMaps(const QString &database, const std::vector<MapRow> &rows)
{
    const QByteArray dbname = database.toUtf8();
    const char *const keywords[] = {"dbname", "fallback_application_name", nullptr};
    const char *const values[] = {dbname.constData(), "maplore-server-maps", nullptr};
    Connection connection(PQconnectdbParams(keywords, values, 1));
    if (PQstatus(connection.get()) != CONNECTION_OK)
        serverFailed(connection.get(), QStringLiteral("cannot connect"));
    command(connection.get(), "BEGIN", QStringLiteral("cannot begin"));
    QStringList said;
    for (const MapRow &row : rows) {
        const QByteArray id = row.id.toUtf8();
        const QByteArray items = QByteArray::number(row.items);
        const QByteArray seconds = QByteArray::number(row.bonusSeconds);
        const char *const params[] = {id.constData(), items.constData(), seconds.constData()};
        const Result result(PQexecParams(connection.get(),
                                         "SELECT maplore.put_map($1, $2::integer, $3::integer)", 3,
                                         nullptr, params, nullptr, nullptr, 0));
        if (PQresultStatus(result.get()) != PGRES_TUPLES_OK)
            serverFailed(connection.get(),
                         QStringLiteral("the map of %1 was refused, no map changed")
                             .arg(QDir::toNativeSeparators(row.folder)));
        said.append(QStringLiteral("%1: %2 (%3 items, %4 bonus seconds)")
                        .arg(row.id, QString::fromUtf8(PQgetvalue(result.get(), 0, 0)))
                        .arg(row.items)
                        .arg(row.bonusSeconds));
    }
    command(connection.get(), "COMMIT", QStringLiteral("cannot commit, no map changed"));
    for (const QString &line : said)
        std::printf("%s\n", qPrintable(line));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString mapsFolder = programPath(QStringLiteral("maps"));
    if (args.size() == 3 && args[0] == QLatin1String("--maps")) {
        mapsFolder = args[1];
        args = args.mid(2);
    }
    if (args.size() != 1 || args[0].startsWith(u'-')) {
        std::fprintf(stderr, "usage: maplore-server-maps [--maps FOLDER] DATABASE\n");
        return 2;
    }
    try {
        putMaps(args[0], readMaps(mapsFolder));
    } catch (const MapError &error) {
        std::fprintf(stderr, "maplore-server-maps: %s\n", error.what());
        return 1;
    }
    return 0;
}
