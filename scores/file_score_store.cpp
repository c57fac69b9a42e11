// The five operations on the lists of a high-score file.
#include "scores/file_score_store.h"

#include "scores/score_store_sql.h"

namespace scorestore
{

// BEGIN IMMEDIATE takes the write lock at once, so this transaction waits for or fails against
// another writer now, not at its first statement; m_open is set only once BEGIN has succeeded.
WriteTransaction::WriteTransaction(QSqlDatabase connection, QString path)
    : m_connection(std::move(connection)), m_path(std::move(path))
{
    run(m_connection, m_path, QStringLiteral("BEGIN IMMEDIATE"));
    m_open = true;
}

WriteTransaction::~WriteTransaction()
{
    // The destructor rolls back only when commit() was never reached, for instance when a
    // statement or beforeCommit raised; the rollback's own result is not checked.
    if (!m_open)
        return;
    QSqlQuery rollback(m_connection);
    rollback.exec(QStringLiteral("ROLLBACK"));
}

void WriteTransaction::commit()
{
    run(m_connection, m_path, QStringLiteral("COMMIT"));
    // m_open is cleared only after COMMIT succeeds, so a COMMIT that raises still leaves the
    // destructor to roll back.
    m_open = false;
}

} // namespace scorestore

using namespace scorestore;

namespace
{

// Integer scores as decimal text; anything else written from outside as the engine gives it.
QString scoreText(const QVariant &value)
{
    // A Null score, which the Score column allows, becomes an empty text.
    if (value.isNull())
        return QString();
    // Both integer types are written through toLongLong, so 42 stays "42" whichever type the
    // driver reports.
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        return QString::number(value.toLongLong());
    return value.toString();
}

// A null QString would be stored as Null; the store keeps an empty text as empty text.
QVariant textValue(const QString &text)
{
    // The empty literal gives a non-null QString, so the column receives '' rather than NULL.
    return text.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(text);
}

} // namespace

FileScoreStore::FileScoreStore(const QString &path)
    : m_db(path.isEmpty() ? openScoreDatabase() : openScoreDatabase(path))
{
}

FileScoreStore::FileScoreStore(ScoreDatabase db) : m_db(std::move(db)) {}

void FileScoreStore::useLists(const ScoreListSet &set)
{
    m_lists = set;
    // m_lists is stored before this return, so table() follows the new set even for the plain
    // three tables, which are not created here.
    if (set.isPlain())
        return;
    // The tables for game types 1, 2 and 3 are made in one transaction: all three or none.
    WriteTransaction transaction(connectionOf(m_db), m_db.path());
    for (int gameType : {1, 2, 3})
        run(m_db, QStringLiteral("CREATE TABLE IF NOT EXISTS \"%1\" (Name TEXT, Time TEXT, Score "
                                 "INTEGER, Newscore BOOLEAN)")
                      .arg(table(gameType)));
    transaction.commit();
}

void FileScoreStore::beforeCommit(const char *) {}

void FileScoreStore::clearMarks(int gameType)
{
    WriteTransaction transaction(connectionOf(m_db), m_db.path());
    run(m_db, QStringLiteral("UPDATE %1 SET Newscore = ?").arg(table(gameType)), {false});
    beforeCommit("clearMarks");
    transaction.commit();
}

int FileScoreStore::countAtLeast(int gameType, std::int32_t score)
{
    // No transaction here, since nothing is written; rows with a Null Score are not counted,
    // because NULL >= ? is never true.
    QSqlQuery query =
        run(m_db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Score >= ?").arg(table(gameType)),
            {score});
    query.next();
    return query.value(0).toInt();
}

void FileScoreStore::add(int gameType, const QString &name, const QString &time, std::int32_t score)
{
    WriteTransaction transaction(connectionOf(m_db), m_db.path());
    // Every new row starts with Newscore true; clearMarks sets every row of the list back to
    // false.
    run(m_db,
        QStringLiteral("INSERT INTO %1 (Name, Score, Time, Newscore) VALUES (?, ?, ?, ?)")
            .arg(table(gameType)),
        {textValue(name), score, textValue(time), true});
    beforeCommit("add");
    transaction.commit();
}

QList<ScoreEntry> FileScoreStore::readTop(int gameType)
{
    const QString name = table(gameType);
    // A write transaction even for reading, because the list is trimmed in the same step.
    WriteTransaction transaction(connectionOf(m_db), m_db.path());
    QList<ScoreEntry> entries;
    QVariant eighteenth;
    {
        // Rows without a score sort last; equal scores by rowid, which grows with every insert.
        QSqlQuery query = run(m_db,
                              QStringLiteral("SELECT rowid, Name, Time, Score, Newscore FROM "
                                             "%1 ORDER BY Score DESC, rowid ASC LIMIT ?")
                                  .arg(name),
                              {MAX_ROWS + 1});
        while (query.next()) {
            // The list is already full, so this row is the first one beyond it; only its rowid is
            // kept. One row is deleted per call.
            if (entries.size() == MAX_ROWS) {
                eighteenth = query.value(0);
                break;
            }
            entries.append({query.value(1).toString(), query.value(2).toString(),
                            scoreText(query.value(3)), query.value(4).toBool()});
        }
    }
    // The block above has ended and destroyed the SELECT before this DELETE runs; eighteenth is
    // valid only when a row beyond MAX_ROWS was read.
    if (eighteenth.isValid())
        run(m_db, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(name), {eighteenth});
    beforeCommit("readTop");
    transaction.commit();
    return entries;
}

void FileScoreStore::clearList(int gameType)
{
    WriteTransaction transaction(connectionOf(m_db), m_db.path());
    // Deletes every row of this game type's table and keeps the table itself.
    run(m_db, QStringLiteral("DELETE FROM %1").arg(table(gameType)));
    beforeCommit("clearList");
    transaction.commit();
}
