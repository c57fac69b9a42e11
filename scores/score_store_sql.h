#pragma once

// Helpers shared by the store's files; not part of its interface.

#include "scores/file_score_store.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

namespace scorestore
{

QString errorSource();

// The connection behind an open handle; raises when the handle is closed.
QSqlDatabase connectionOf(const ScoreDatabase &db);

// Raises the engine's error with its number and message, naming the file.
[[noreturn]] void raiseSqlError(const QString &path, const QSqlError &error);

// Prepares and runs sql with the values bound in order; raises on failure.
QSqlQuery run(const ScoreDatabase &db, const QString &sql, const QVariantList &values = {});
QSqlQuery run(QSqlDatabase connection, const QString &path, const QString &sql,
              const QVariantList &values = {});

// One write transaction: BEGIN IMMEDIATE takes the write lock at once (waiting for another
// copy of the program as long as the busy timeout allows), so a reading-then-writing operation
// never fails on a lock upgrade. Rolled back unless committed.
class WriteTransaction
{
public:
    WriteTransaction(QSqlDatabase connection, QString path);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;

    void commit();

private:
    QSqlDatabase m_connection;
    QString m_path;
    bool m_open = false;
};

} // namespace scorestore
