// The five table operations of the high-score store.
#include "scores/score_store.h"

#include "scores/score_store_sql.h"

namespace scorestore
{

namespace
{
// The hook lives in a function-local static, so it is built on first use; it stays empty until a
// test sets one.
ScoreStoreFaultHook &faultHook()
{
    static ScoreStoreFaultHook hook;
    return hook;
}
} // namespace

// WriteTransaction::commit calls this just before COMMIT, so a hook that throws leaves m_open true
// and the destructor rolls the transaction back.
void callFaultHook(const char *operation)
{
    if (faultHook())
        faultHook()(operation);
}

WriteTransaction::WriteTransaction(QSqlDatabase connection, QString path)
    : m_connection(std::move(connection)), m_path(std::move(path))
{
    // m_open is set only after BEGIN IMMEDIATE succeeds; if run raises, the constructor throws and
    // no ROLLBACK is ever sent for a transaction that never began.
    run(m_connection, m_path, QStringLiteral("BEGIN IMMEDIATE"));
    m_open = true;
}

WriteTransaction::~WriteTransaction()
{
    if (!m_open)
        return;
    // The ROLLBACK's outcome is ignored: the destructor may run while an exception unwinds, and
    // raising a second one there would end the program.
    QSqlQuery rollback(m_connection);
    rollback.exec(QStringLiteral("ROLLBACK"));
}

void WriteTransaction::commit(const char *operation)
{
    callFaultHook(operation);
    run(m_connection, m_path, QStringLiteral("COMMIT"));
    // m_open is cleared only after COMMIT succeeds, so a failed COMMIT still gets the destructor's
    // ROLLBACK.
    m_open = false;
}

} // namespace scorestore

using namespace scorestore;

namespace
{

// Integer scores as decimal text; anything else written from outside as the engine gives it.
QString scoreText(const QVariant &value)
{
    // A row without a score gives a null QString, which ScoreEntry reads as empty text.
    if (value.isNull())
        return QString();
    // Integer values are printed as decimal text, e.g. -42 gives "-42".
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        return QString::number(value.toLongLong());
    return value.toString();
}

// A null QString would be stored as Null; the store keeps an empty text as empty text.
QVariant textValue(const QString &text)
{
    // e.g. textValue(QString()) binds "" rather than Null, and textValue("abc") binds "abc".
    return text.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(text);
}

} // namespace

QString cutScoreText(const QString &text)
{
    // at counts UTF-16 units and count counts characters; a surrogate pair moves at by 2 but count
    // by 1, so a pair is never split, e.g. 41 characters starting with one pair stop at count 40
    // with at = 41.
    qsizetype at = 0;
    for (int count = 0; at < text.size() && count < kMaxScoreText; ++count)
        at += text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()
                  ? 2
                  : 1;
    // Text that already fits is returned as it is; a lone surrogate counts as one character.
    return at == text.size() ? text : text.left(at);
}

void setScoreStoreFaultHookForTesting(ScoreStoreFaultHook hook)
{
    // An empty hook turns the fault point off again.
    faultHook() = std::move(hook);
}

void resetNewMarks(ScoreDatabase &db, int gameType)
{
    // An exception from run leaves the open transaction to the destructor's ROLLBACK, so the table
    // stays as it was.
    WriteTransaction transaction(connectionOf(db), db.path());
    run(db, QStringLiteral("UPDATE %1 SET Newscore = ?").arg(scoreTableName(gameType)), {false});
    transaction.commit("resetNewMarks");
}

int countScoresAtLeast(ScoreDatabase &db, int gameType, std::int32_t score)
{
    QSqlQuery query = run(
        db,
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Score >= ?").arg(scoreTableName(gameType)),
        {score});
    // COUNT(*) always yields exactly one row; Null scores fail the >= test and are not counted.
    query.next();
    return query.value(0).toInt();
}

void addScore(ScoreDatabase &db, int gameType, const QString &name, const QString &time,
              std::int32_t score)
{
    WriteTransaction transaction(connectionOf(db), db.path());
    run(db,
        QStringLiteral("INSERT INTO %1 (Name, Score, Time, Newscore) VALUES (?, ?, ?, ?)")
            .arg(scoreTableName(gameType)),
        {textValue(name), score, textValue(time), true});
    transaction.commit("addScore");
}

QList<ScoreEntry> readTopScores(ScoreDatabase &db, int gameType)
{
    const QString table = scoreTableName(gameType);
    // A write transaction even for reading, because the reading may delete the row past MAX_ROWS.
    WriteTransaction transaction(connectionOf(db), db.path());
    QList<ScoreEntry> entries;
    QVariant eighteenth;
    {
        // Rows without a score sort last; equal scores by rowid, which grows with every insert.
        QSqlQuery query = run(db,
                              QStringLiteral("SELECT rowid, Name, Time, Score, Newscore FROM "
                                             "%1 ORDER BY Score DESC, rowid ASC LIMIT ?")
                                  .arg(table),
                              {MAX_ROWS + 1});
        // Up to MAX_ROWS + 1 rows come back: the first 17 become entries, and an 18th only gives
        // its rowid; with 20 rows only the 18th is deleted, leaving 19.
        while (query.next()) {
            if (entries.size() == MAX_ROWS) {
                eighteenth = query.value(0);
                break;
            }
            entries.append({query.value(1).toString(), query.value(2).toString(),
                            scoreText(query.value(3)), query.value(4).toBool()});
        }
    }
    // Invalid when the table has 17 rows or fewer, so no DELETE runs; the braces above have
    // already ended the SELECT's query.
    if (eighteenth.isValid())
        run(db, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(table), {eighteenth});
    transaction.commit("readTopScores");
    return entries;
}

void clearScoreTable(ScoreDatabase &db, int gameType)
{
    WriteTransaction transaction(connectionOf(db), db.path());
    // Every row goes; the table itself stays.
    run(db, QStringLiteral("DELETE FROM %1").arg(scoreTableName(gameType)));
    transaction.commit("clearScoreTable");
}
