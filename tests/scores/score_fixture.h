/*
 * Gives the tests a view of a score file from outside the store under test. Each OutsideView call
 * opens its own SQLite connection through Connection, runs one prepared statement with positional
 * binds, and closes and removes that connection before it returns, so nothing stays open between
 * calls. insert and insertScores go through exec, and scores goes through rows. fileBytes lets a
 * test compare the whole file before and after an operation.
 */
#pragma once

#include "scores/file_score_store.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>

// A row as it lies in a table, read and written straight through SQL, as another program
// would: the tests' view from outside the store.
struct RawRow {
    QVariant name;
    QVariant time;
    QVariant score;
    QVariant newscore;
};

// Opens its own connection on the file for the length of one call.
class OutsideView
{
public:
    explicit OutsideView(QString path) : m_path(std::move(path)) {}

    void exec(const QString &sql, const QVariantList &values = {}) const
    {
        Connection c(m_path);
        QSqlQuery query(c.db);
        // ASSERT_TRUE returns from this void function at once, so a statement that fails to
        // prepare is never bound or run.
        ASSERT_TRUE(query.prepare(sql)) << qPrintable(query.lastError().text());
        for (const QVariant &v : values)
            query.addBindValue(v);
        ASSERT_TRUE(query.exec()) << qPrintable(query.lastError().text());
    }

    void insert(const QString &table, const RawRow &row) const
    {
        // The table name is spliced in as text because SQL binds only values, not identifiers; the
        // four values bind in column order.
        exec(QStringLiteral("INSERT INTO %1 (Name, Time, Score, Newscore) VALUES (?, ?, ?, ?)")
                 .arg(table),
             {row.name, row.time, row.score, row.newscore});
    }

    // Entries named n<score>, in the order given, unmarked.
    void insertScores(const QString &table, const QList<int> &scores) const
    {
        for (int s : scores)
            insert(table, {QStringLiteral("n%1").arg(s), QStringLiteral("00:00:01"), s, false});
    }

    // All rows in the order they were written.
    QList<RawRow> rows(const QString &table) const
    {
        Connection c(m_path);
        QSqlQuery query(c.db);
        // EXPECT_TRUE is used rather than ASSERT_TRUE because gtest's fatal assertions only
        // compile in functions returning void; a failed query yields an empty list.
        QList<RawRow> result;
        EXPECT_TRUE(query.exec(
            QStringLiteral("SELECT Name, Time, Score, Newscore FROM %1 ORDER BY rowid").arg(table)))
            << qPrintable(query.lastError().text());
        while (query.next())
            result.append({query.value(0), query.value(1), query.value(2), query.value(3)});
        return result;
    }

    QList<int> scores(const QString &table) const
    {
        QList<int> result;
        for (const RawRow &row : rows(table))
            result.append(row.score.toInt());
        return result;
    }

    QVariant single(const QString &sql, const QVariantList &values = {}) const
    {
        Connection c(m_path);
        QSqlQuery query(c.db);
        EXPECT_TRUE(query.prepare(sql));
        for (const QVariant &v : values)
            query.addBindValue(v);
        EXPECT_TRUE(query.exec()) << qPrintable(query.lastError().text());
        // A query with no row gives an invalid QVariant.
        return query.next() ? query.value(0) : QVariant();
    }

private:
    struct Connection {
        explicit Connection(const QString &path)
        {
            // The counter gives each connection a distinct name, so opening one never replaces
            // another in Qt's list of named connections.
            static int counter = 0;
            name = QStringLiteral("outside.%1").arg(++counter);
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            EXPECT_TRUE(db.open()) << qPrintable(db.lastError().text());
        }
        ~Connection()
        {
            db.close();
            // The handle is dropped before removeDatabase, which otherwise warns that the
            // connection is still in use.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
        }
        QString name;
        QSqlDatabase db;
    };

    QString m_path;
};

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened, a missing one for example, reads as the same marker each time,
    // so before-and-after comparisons still hold.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}
