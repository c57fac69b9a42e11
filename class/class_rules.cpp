/*
 * Turns the server's rows into what the class view shows: classGrid builds the pupil by item grid,
 * knownShares and shareStep reduce it to one colour step per item, pupilLines sums each pupil's
 * games, and classCsv writes the grid out. Pupils the teacher lists come first, in their order,
 * and any login met only in the rows is appended after them, so every row and game finds a place.
 * The grid keeps a pointer to the map, which must outlive it.
 */
#include "class/class_rules.h"

#include "game/game_state.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>

QDateTime periodStart(ClassPeriod period, const QDateTime &now)
{
    const QDate today = now.toLocalTime().date();
    switch (period) {
    case ClassPeriod::ThisWeek:
        // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Thursday goes back 3 days to
        // Monday, at midnight local time.
        return QDateTime(today.addDays(1 - today.dayOfWeek()), QTime(0, 0));
    case ClassPeriod::ThisMonth:
        return QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0));
    case ClassPeriod::All:
        break;
    }
    // All gets an invalid time, which the server queries read as having no lower bound.
    return {};
}

ClassGrid classGrid(const GameMap &map, const QStringList &pupils,
                    const QList<PupilItemRecord> &rows)
{
    const int count = map.itemCount();
    // A template row of default records, one per map item, is copied for each pupil so that every
    // cell can be indexed.
    const std::vector<ItemRecord> empty(static_cast<std::size_t>(count));
    ClassGrid grid;
    grid.map = &map;
    grid.pupils = pupils;
    grid.records.fill(empty, pupils.size());
    for (const PupilItemRecord &row : rows) {
        // Rows for items outside the map are skipped before they can add a pupil.
        if (row.item < 0 || row.item >= count)
            continue;
        qsizetype at = grid.pupils.indexOf(row.login);
        if (at < 0) {
            grid.pupils.append(row.login);
            grid.records.append(empty);
            at = grid.pupils.size() - 1;
        }
        // A later row for the same pupil and item overwrites an earlier one.
        grid.records[at][static_cast<std::size_t>(row.item)] = row.record;
    }
    return grid;
}

std::vector<double> knownShares(const ClassGrid &grid)
{
    std::vector<double> shares(grid.map != nullptr ? grid.map->items.size() : 0, 0.0);
    if (grid.records.isEmpty())
        return shares;
    // Only the top step counts as known. Example: 3 of 4 pupils at the top step give 0.75, which
    // shareStep turns into 4.
    for (const auto &row : grid.records)
        for (std::size_t i = 0; i < shares.size() && i < row.size(); ++i)
            if (masteryStep(row[i]) == kMasterySteps - 1)
                shares[i] += 1.0;
    // The divisor is every grid row, including pupils who have no records.
    for (double &share : shares)
        share /= static_cast<double>(grid.records.size());
    return shares;
}

int shareStep(double share)
{
    // At the bounds, 0.25 falls in step 2 and 0.5 in step 3; a negative share counts as nobody.
    if (share <= 0.0)
        return 0;
    if (share < 0.25)
        return 1;
    if (share < 0.5)
        return 2;
    if (share < 0.75)
        return 3;
    return 4;
}

QString shareStepName(int step)
{
    static const char *const kNames[kMasterySteps] = {
        QT_TRANSLATE_NOOP("ClassRules", "Nobody knows it"),
        QT_TRANSLATE_NOOP("ClassRules", "Under a quarter know it"),
        QT_TRANSLATE_NOOP("ClassRules", "A quarter or more"),
        QT_TRANSLATE_NOOP("ClassRules", "Half or more"),
        QT_TRANSLATE_NOOP("ClassRules", "Three quarters or more")};
    // The names are marked for translation where they are declared and translated here under the
    // same context; a step out of range takes the nearest end.
    return QCoreApplication::translate("ClassRules",
                                       kNames[std::clamp(step, 0, kMasterySteps - 1)]);
}

QList<PupilLine> pupilLines(const QStringList &pupils, const QList<ClassGame> &games)
{
    QList<PupilLine> lines;
    // Listed pupils start with no games, no last game and -1 bests, so a pupil who never played
    // still gets a line.
    for (const QString &login : pupils)
        lines.append({login, 0, {}, {-1, -1, -1}, {}});
    for (const ClassGame &game : games) {
        auto it = std::find_if(lines.begin(), lines.end(),
                               [&](const PupilLine &line) { return line.login == game.login; });
        if (it == lines.end()) {
            lines.append({game.login, 0, {}, {-1, -1, -1}, {}});
            it = lines.end() - 1;
        }
        // Every game counts toward games and lastPlayed, finished or not and of any type.
        ++it->games;
        if (!it->lastPlayed.isValid() || game.startedAt > it->lastPlayed)
            it->lastPlayed = game.startedAt;
        for (std::size_t t = 0; t < 3; ++t) {
            // Best scores and chart points come only from finished games of the three timed types;
            // the slot is the type's place in kTimedGames, and the history keeps the games' order.
            if (game.gameType != kTimedGames[t] || !game.finished)
                continue;
            it->best[t] = std::max(it->best[t], game.score);
            it->history[t].append({game.startedAt, game.score});
        }
    }
    return lines;
}

QString itemAbbreviation(const GameMap &map, int item)
{
    if (map.items.empty())
        return QString();
    // An item out of range takes the first or the last item's key.
    return map.items[static_cast<std::size_t>(std::clamp(item, 0, map.itemCount() - 1))].key;
}

QString confusionText(const GameMap &map, const Confusion &confusion, bool capitals)
{
    // %n picks the plural form that fits the count.
    const QString times =
        QCoreApplication::translate("ClassRules", "%n times", nullptr, confusion.times);
    const QString pupils =
        QCoreApplication::translate("ClassRules", "%n pupils", nullptr, confusion.pupils);
    return QCoreApplication::translate("ClassRules", "asked %1, clicked %2: %3 by %4")
        .arg(itemName(map, confusion.asked, capitals, CapitalNaming::WithProvince),
             itemName(map, confusion.answered, capitals, CapitalNaming::WithProvince), times,
             pupils);
}

namespace
{

QByteArray csvField(QString text)
{
    // A login like "=HYPERLINK(...)" stays text in a spreadsheet.
    if (!text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.front()))
        text.prepend(u'\'');
    // The apostrophe added above also sets off quoting, so =1+1 is written as "'=1+1"; inner
    // quotes are doubled, so a"b becomes "a""b".
    if (text.contains(u',') || text.contains(u'"') || text.contains(u'\n') ||
        text.contains(u'\r') || text.contains(u'\''))
        text = u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return text.toUtf8();
}

} // namespace

QByteArray classCsv(const ClassGrid &grid, bool capitals)
{
    QByteArray csv = "pupil,item,asked,right,right_in_a_row,step,last_seen,typical_seconds,map\r\n";
    // Without a map only the header line is written.
    if (grid.map == nullptr)
        return csv;
    // The map's id, the same in every language, so that files of several maps or teachers sort
    // together.
    const QByteArray map = csvField(grid.map->id);
    for (qsizetype p = 0; p < grid.pupils.size(); ++p) {
        for (int i = 0; i < grid.map->itemCount(); ++i) {
            const ItemRecord &r = grid.records[p][static_cast<std::size_t>(i)];
            // Times are written in UTC in ISO form, blank when unknown; a negative typical time,
            // which the server reading gives for none, is also left blank.
            const QList<QByteArray> fields = {
                csvField(grid.pupils[p]),
                csvField(itemName(*grid.map, i, capitals, CapitalNaming::WithProvince)),
                QByteArray::number(r.asked),
                QByteArray::number(r.right),
                QByteArray::number(r.rightInARow),
                QByteArray::number(masteryStep(r)),
                r.lastSeen.isValid() ? r.lastSeen.toUTC().toString(Qt::ISODate).toUtf8()
                                     : QByteArray(),
                r.typicalSeconds >= 0.0 ? QByteArray::number(r.typicalSeconds, 'f', 2)
                                        : QByteArray(),
                map,
            };
            // Each row ends in CRLF, as RFC 4180 uses.
            csv += fields.join(',') + "\r\n";
        }
    }
    return csv;
}
