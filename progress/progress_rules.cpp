/*
 * Turns the store's answer and game lists into what the Progress window draws: per-item records
 * with their mastery steps, colours and words, a record's text, and score points placed on a
 * chart. Answers are made into PastAnswer form, replayed per item and counted; games are filtered
 * and sorted by start time before chartScale and chartPosition lay them out.
 */
#include "progress/progress_rules.h"

#include "game/game_state.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointF>
#include <QRectF>
#include <algorithm>

std::vector<PastAnswer> pastAnswers(const QList<ProgressAnswer> &answers)
{
    std::vector<PastAnswer> history;
    history.reserve(static_cast<std::size_t>(answers.size()));
    for (const ProgressAnswer &a : answers)
        history.push_back({a.asked, a.right, a.answeredAt.toMSecsSinceEpoch()});
    return history;
}

std::vector<ItemRecord> itemRecords(const QList<ProgressAnswer> &answers, int count)
{
    const ItemReplays replayed = replayAnswers(pastAnswers(answers), count);
    std::vector<ItemRecord> records(replayed.size());
    std::vector<QList<double>> rightTimes(replayed.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const ItemReplay &item = replayed[i];
        ItemRecord &record = records[i];
        record.asked = item.asks;
        record.right = item.rights;
        record.rightInARow = item.rightInARow;
        // lastAnswer is an index into answers; a negative one leaves lastSeen invalid.
        if (item.lastAnswer >= 0)
            record.lastSeen = answers[item.lastAnswer].answeredAt;
    }
    for (const ProgressAnswer &answer : answers)
        if (answer.right && answer.asked >= 0 && answer.asked < count)
            rightTimes[static_cast<std::size_t>(answer.asked)].append(answer.seconds);
    for (int i = 0; i < count; ++i) {
        QList<double> &times = rightTimes[static_cast<std::size_t>(i)];
        if (times.isEmpty())
            continue;
        // Median: 3, 1, 2, 4 seconds sort to 1, 2, 3, 4, mid is 2 and the median is (2 + 3) / 2 =
        // 2.5; for 5, 1, 3 it is the middle value 3.
        std::sort(times.begin(), times.end());
        const qsizetype mid = times.size() / 2;
        records[static_cast<std::size_t>(i)].typicalSeconds =
            times.size() % 2 == 1 ? times[mid] : (times[mid - 1] + times[mid]) / 2.0;
    }
    return records;
}

int masteryStep(const ItemRecord &record)
{
    if (record.asked == 0)
        return 0;
    // A wrong latest answer leaves rightInARow 0, giving step 1; three right since the miss give
    // 4, and seven give min(4, 8) = 4.
    return std::min(kMasterySteps - 1, 1 + record.rightInARow);
}

QColor masteryColor(int step)
{
    // Viridis at 0, 1/4, 1/2, 3/4 and 1.
    static const QColor kScale[kMasterySteps] = {QColor(0x44, 0x01, 0x54), QColor(0x3b, 0x52, 0x8b),
                                                 QColor(0x21, 0x91, 0x8c), QColor(0x5e, 0xc9, 0x62),
                                                 QColor(0xfd, 0xe7, 0x25)};
    // Out-of-range steps take the nearest end, so -1 shows as 0 and 9 as 4.
    return kScale[std::clamp(step, 0, kMasterySteps - 1)];
}

QString masteryName(int step)
{
    // The marks only list the words for translation; each call translates them into the language
    // in use then.
    static const char *const kNames[kMasterySteps] = {
        QT_TRANSLATE_NOOP("Progress", "Never asked"), QT_TRANSLATE_NOOP("Progress", "Missed last"),
        QT_TRANSLATE_NOOP("Progress", "Right once"), QT_TRANSLATE_NOOP("Progress", "Right twice"),
        QT_TRANSLATE_NOOP("Progress", "Known")};
    return QCoreApplication::translate("Progress", kNames[std::clamp(step, 0, kMasterySteps - 1)]);
}

QString recordText(const GameMap &map, int item, bool capitals, const ItemRecord &record)
{
    // The default locale formats both the date and the seconds, so 2.46 shows with one decimal, as
    // 2.5 in an English locale.
    const QLocale locale;
    const QString lastSeen =
        record.lastSeen.isValid()
            ? locale.toString(record.lastSeen.toLocalTime(), QLocale::ShortFormat)
            : QCoreApplication::translate("Progress", "never");
    const QString typical = record.typicalSeconds >= 0.0
                                ? QCoreApplication::translate("Progress", "%1 s")
                                      .arg(locale.toString(record.typicalSeconds, 'f', 1))
                                : QCoreApplication::translate("Progress", "none yet");
    return QStringList{itemName(map, item, capitals, CapitalNaming::WithProvince),
                       masteryName(masteryStep(record)),
                       QCoreApplication::translate("Progress", "Asked: %1").arg(record.asked),
                       QCoreApplication::translate("Progress", "Right: %1").arg(record.right),
                       QCoreApplication::translate("Progress", "Last seen: %1").arg(lastSeen),
                       QCoreApplication::translate("Progress", "Typical time: %1").arg(typical)}
        .join(u'\n');
}

QList<ScorePoint> scoreHistory(const QList<ProgressGame> &games, int gameType)
{
    QList<ScorePoint> points;
    for (const ProgressGame &game : games)
        if (game.gameType == gameType && game.ended && game.finished)
            points.append({game.startedAt, game.score});
    // Stable, so games starting at the same moment keep the input's order.
    std::stable_sort(points.begin(), points.end(),
                     [](const ScorePoint &a, const ScorePoint &b) { return a.when < b.when; });
    return points;
}

ChartScale chartScale(const QList<ScorePoint> &points)
{
    ChartScale scale;
    if (points.isEmpty())
        return scale;
    // First and last come from the list's ends, so the points must already be sorted by time, as
    // scoreHistory returns them.
    scale.first = points.front().when;
    scale.last = points.back().when;
    scale.low = scale.high = points.front().score;
    for (const ScorePoint &point : points) {
        scale.low = std::min(scale.low, point.score);
        scale.high = std::max(scale.high, point.score);
    }
    return scale;
}

QPointF chartPosition(const ChartScale &scale, const ScorePoint &point, const QRectF &area)
{
    const qint64 span = scale.first.msecsTo(scale.last);
    const double x =
        span > 0 ? static_cast<double>(scale.first.msecsTo(point.when)) / static_cast<double>(span)
                 : 0.5;
    const double range = static_cast<double>(scale.high) - scale.low;
    const double y = range > 0 ? (static_cast<double>(point.score) - scale.low) / range : 0.5;
    // Screen y grows downward, so the score's share is taken up from the bottom: low 10, high 30
    // and score 20 give y 0.5, drawn halfway up the area.
    return {area.left() + x * area.width(), area.bottom() - y * area.height()};
}
