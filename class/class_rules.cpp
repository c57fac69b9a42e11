#include "class/class_rules.h"

#include "game/game_state.h"
#include "game/provinces.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>

QDateTime periodStart(ClassPeriod period, const QDateTime &now)
{
    const QDate today = now.toLocalTime().date();
    switch (period) {
    case ClassPeriod::ThisWeek:
        return QDateTime(today.addDays(1 - today.dayOfWeek()), QTime(0, 0));
    case ClassPeriod::ThisMonth:
        return QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0));
    case ClassPeriod::All:
        break;
    }
    return {};
}

ClassGrid classGrid(const QStringList &pupils, const QList<PupilItemRecord> &rows)
{
    ClassGrid grid;
    grid.pupils = pupils;
    grid.records.resize(pupils.size());
    for (const PupilItemRecord &row : rows) {
        if (row.item < 0 || row.item >= kProvinceCount)
            continue;
        qsizetype at = grid.pupils.indexOf(row.login);
        if (at < 0) {
            grid.pupils.append(row.login);
            grid.records.append(std::array<ItemRecord, kProvinceCount>{});
            at = grid.pupils.size() - 1;
        }
        grid.records[at][static_cast<std::size_t>(row.item)] = row.record;
    }
    return grid;
}

std::array<double, kProvinceCount> knownShares(const ClassGrid &grid)
{
    std::array<double, kProvinceCount> shares{};
    if (grid.records.isEmpty())
        return shares;
    for (const auto &row : grid.records)
        for (int i = 0; i < kProvinceCount; ++i)
            if (masteryStep(row[static_cast<std::size_t>(i)]) == kMasterySteps - 1)
                shares[static_cast<std::size_t>(i)] += 1.0;
    for (double &share : shares)
        share /= static_cast<double>(grid.records.size());
    return shares;
}

int shareStep(double share)
{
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
    return QCoreApplication::translate("ClassRules",
                                       kNames[std::clamp(step, 0, kMasterySteps - 1)]);
}

QList<PupilLine> pupilLines(const QStringList &pupils, const QList<ClassGame> &games)
{
    QList<PupilLine> lines;
    for (const QString &login : pupils)
        lines.append({login, 0, {}, {-1, -1, -1}, {}});
    for (const ClassGame &game : games) {
        auto it = std::find_if(lines.begin(), lines.end(),
                               [&](const PupilLine &line) { return line.login == game.login; });
        if (it == lines.end()) {
            lines.append({game.login, 0, {}, {-1, -1, -1}, {}});
            it = lines.end() - 1;
        }
        ++it->games;
        if (!it->lastPlayed.isValid() || game.startedAt > it->lastPlayed)
            it->lastPlayed = game.startedAt;
        for (std::size_t t = 0; t < 3; ++t) {
            if (game.gameType != kTimedGames[t] || !game.finished)
                continue;
            it->best[t] = std::max(it->best[t], game.score);
            it->history[t].append({game.startedAt, game.score});
        }
    }
    return lines;
}

QString itemAbbreviation(int item)
{
    // In the order of kProvinces; Canada Post's, the same in French.
    static const char *const kCodes[kProvinceCount] = {"AB", "BC", "MB", "NB", "NL", "NT", "NS",
                                                       "NU", "ON", "PE", "QC", "SK", "YT"};
    return QString::fromLatin1(kCodes[std::clamp(item, 0, kProvinceCount - 1)]);
}

QString confusionText(const Confusion &confusion, bool capitals)
{
    const QString times =
        QCoreApplication::translate("ClassRules", "%n times", nullptr, confusion.times);
    const QString pupils =
        QCoreApplication::translate("ClassRules", "%n pupils", nullptr, confusion.pupils);
    return QCoreApplication::translate("ClassRules", "asked %1, clicked %2: %3 by %4")
        .arg(itemName(confusion.asked, capitals, CapitalNaming::WithProvince),
             itemName(confusion.answered, capitals, CapitalNaming::WithProvince), times, pupils);
}

namespace
{

QByteArray csvField(QString text)
{
    // A login like "=HYPERLINK(...)" stays text in a spreadsheet.
    if (!text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.front()))
        text.prepend(u'\'');
    if (text.contains(u',') || text.contains(u'"') || text.contains(u'\n') ||
        text.contains(u'\r') || text.contains(u'\''))
        text = u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return text.toUtf8();
}

} // namespace

QByteArray classCsv(const ClassGrid &grid, bool capitals)
{
    QByteArray csv = "pupil,item,asked,right,right_in_a_row,step,last_seen,typical_seconds\r\n";
    for (qsizetype p = 0; p < grid.pupils.size(); ++p) {
        for (int i = 0; i < kProvinceCount; ++i) {
            const ItemRecord &r = grid.records[p][static_cast<std::size_t>(i)];
            const QList<QByteArray> fields = {
                csvField(grid.pupils[p]),
                csvField(itemName(i, capitals, CapitalNaming::WithProvince)),
                QByteArray::number(r.asked),
                QByteArray::number(r.right),
                QByteArray::number(r.rightInARow),
                QByteArray::number(masteryStep(r)),
                r.lastSeen.isValid() ? r.lastSeen.toUTC().toString(Qt::ISODate).toUtf8()
                                     : QByteArray(),
                r.typicalSeconds >= 0.0 ? QByteArray::number(r.typicalSeconds, 'f', 2)
                                        : QByteArray(),
            };
            csv += fields.join(',') + "\r\n";
        }
    }
    return csv;
}
