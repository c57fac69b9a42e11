/*
 * Sends the teacher's queries to the server's maplore functions and turns each result row into
 * plain structs for the class view. Each method makes one call with positional parameters and
 * reads the columns by position, so each function's column order must match what is read here.
 * Queries for a period take a start time converted by sinceValue, and rows naming items outside
 * the map are dropped before they reach the grid.
 */
#include "class/class_server.h"

#include <QDate>
#include <QTime>

namespace
{

// The beginning of time for "all": every game is started after it.
QDateTime sinceValue(const QDateTime &since)
{
    // An invalid time means all games and is sent as the start of 1970 in UTC; a valid time is
    // converted to UTC.
    return since.isValid() ? since.toUTC() : QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC);
}

} // namespace

QStringList TeacherServer::taughtClasses()
{
    const QList<QVariantList> rows = call(QStringLiteral("SELECT * FROM maplore.taught_classes()"));
    QStringList classes;
    for (const QVariantList &r : rows)
        classes.append(boundedText(r.value(0)));
    return classes;
}

QStringList TeacherServer::pupils(const QString &className)
{
    const QList<QVariantList> rows =
        call(QStringLiteral("SELECT * FROM maplore.class_pupils(?)"), {className});
    QStringList logins;
    for (const QVariantList &r : rows)
        logins.append(boundedText(r.value(0)));
    return logins;
}

QList<PupilItemRecord> TeacherServer::grid(const GameMap &map, const QString &className,
                                           bool capitals, const QDateTime &since)
{
    // The start is sent as ISO text with milliseconds and cast to timestamptz on the server.
    const QList<QVariantList> rows =
        call(QStringLiteral("SELECT * FROM maplore.class_grid(?, ?, "
                            "?::timestamptz, ?)"),
             {className, capitals, sinceValue(since).toString(Qt::ISODateWithMs), map.id});
    QList<PupilItemRecord> records;
    for (const QVariantList &r : rows) {
        PupilItemRecord row;
        row.login = boundedText(r.value(0));
        row.item = r.value(1).toInt();
        row.record.asked = r.value(2).toInt();
        row.record.right = r.value(3).toInt();
        row.record.rightInARow = r.value(4).toInt();
        row.record.lastSeen = serverTime(r.value(5));
        // A null typical time becomes -1, which classCsv writes as an empty field.
        row.record.typicalSeconds = r.value(6).isNull() ? -1.0 : r.value(6).toDouble();
        // A row whose item lies outside the map is dropped, so the grid's records can be indexed
        // by the item.
        if (row.item >= 0 && row.item < map.itemCount())
            records.append(row);
    }
    return records;
}

QList<Confusion> TeacherServer::confusions(const GameMap &map, const QString &className,
                                           bool capitals, const QDateTime &since, int top)
{
    const QList<QVariantList> rows =
        call(QStringLiteral("SELECT * FROM maplore.class_confusions(?, ?, "
                            "?::timestamptz, ?, ?)"),
             {className, capitals, sinceValue(since).toString(Qt::ISODateWithMs), top, map.id});
    QList<Confusion> list;
    for (const QVariantList &r : rows) {
        const Confusion c{r.value(0).toInt(), r.value(1).toInt(), r.value(2).toInt(),
                          r.value(3).toInt()};
        // Both the asked and the clicked item must lie in the map, since confusionText names both
        // of them.
        if (c.asked >= 0 && c.asked < map.itemCount() && c.answered >= 0 &&
            c.answered < map.itemCount())
            list.append(c);
    }
    return list;
}

QList<ClassGame> TeacherServer::games(const GameMap &map, const QString &className,
                                      const QDateTime &since)
{
    const QList<QVariantList> rows =
        call(QStringLiteral("SELECT * FROM maplore.class_games(?, ?::timestamptz, ?)"),
             {className, sinceValue(since).toString(Qt::ISODateWithMs), map.id});
    QList<ClassGame> list;
    for (const QVariantList &r : rows) {
        ClassGame game;
        game.login = boundedText(r.value(0));
        // Game rows are kept as they come, with no check against the map; pupilLines picks out the
        // timed types itself.
        game.gameType = r.value(1).toInt();
        game.capitals = r.value(2).toBool();
        game.startedAt = serverTime(r.value(3));
        game.finished = r.value(4).toBool();
        game.score = r.value(5).toInt();
        list.append(game);
    }
    return list;
}

void TeacherServer::eraseLists(const QString &className)
{
    // unnest turns the three list names into three rows, so one statement erases all three lists
    // of the class.
    call(QStringLiteral("SELECT maplore.erase_list(list, ?) FROM unnest(ARRAY['pickstates', "
                        "'pickall', 'picknames']) AS list"),
         {className});
}

int TeacherServer::removePupilScores(const QString &className, const QString &pupil)
{
    const QList<QVariantList> rows =
        call(QStringLiteral("SELECT maplore.remove_pupil_scores(?, ?)"), {className, pupil});
    // The count comes from the first column of the first row, or is 0 when no row comes back.
    return rows.isEmpty() ? 0 : rows[0].value(0).toInt();
}
