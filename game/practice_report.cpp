/*
 * Builds the four texts of the Practice summary from a session: a heading for a finished or
 * stopped session, the count of items and questions, the items now better known, and the items
 * missed. Every string goes through the "PracticeSummary" translation context, and counted strings
 * let the translation choose the plural form by count. Names come from itemName, so in capital
 * mode the capitals appear alone.
 */
#include "game/practice_report.h"

#include "game/game_state.h"

#include <QCoreApplication>

namespace
{
// One context for every text of the summary, each written out where lupdate can read it.
QString reportText(const char *english)
{
    return QCoreApplication::translate("PracticeSummary", english);
}

QString reportCount(const char *english, int count)
{
    return QCoreApplication::translate("PracticeSummary", english, nullptr, count);
}

QString names(const GameState &state, const std::vector<int> &items)
{
    QStringList list;
    for (int item : items)
        list << itemName(*state.map, item, state.optPlayCapitals);
    return list.join(QStringLiteral(", "));
}
} // namespace

PracticeReport practiceReport(const GameState &state, const PracticeSession &session)
{
    PracticeReport report;
    // A session that is still running when the summary is built, or that ended before any question
    // was asked, is reported as stopped.
    const bool finished = sessionOver(session) && session.questions > 0;
    report.heading = finished
                         ? reportText(QT_TRANSLATE_NOOP("PracticeSummary", "Practice done!"))
                         : reportText(QT_TRANSLATE_NOOP("PracticeSummary", "Practice stopped"));

    std::vector<int> missed;
    for (int item : session.asked)
        if (session.misses[static_cast<size_t>(item)] > 0)
            missed.push_back(item);
    const int count = static_cast<int>(session.asked.size());
    // Capital mode has its own plural; otherwise the map's word for its items is used, with "%n
    // provinces" as the fallback. For example, 5 items over 12 questions gives "5 capitals", and
    // then "Practised 5 capitals in 12 questions".
    const QString kind =
        state.optPlayCapitals
            ? reportCount(QT_TRANSLATE_N_NOOP("PracticeSummary", "%n capitals"), count)
            : countOr(state.map, MapCount::Items, count,
                      reportCount(QT_TRANSLATE_N_NOOP("PracticeSummary", "%n provinces"), count));
    report.practised =
        reportCount(QT_TRANSLATE_N_NOOP("PracticeSummary", "Practised %1 in %n questions"),
                    session.questions)
            .arg(kind);

    const std::vector<int> better = betterKnownItems(session);
    report.betterKnown =
        better.empty()
            ? reportText(QT_TRANSLATE_NOOP("PracticeSummary", "Now better known: none yet"))
            : reportText(QT_TRANSLATE_NOOP("PracticeSummary", "Now better known: %1"))
                  .arg(names(state, better));
    // The praise appears only if at least one item was asked; a session with no questions leaves
    // this line empty.
    if (missed.empty())
        report.stillToLearn =
            count > 0 ? reportText(QT_TRANSLATE_NOOP("PracticeSummary", "No misses: well done!"))
                      : QString();
    else
        report.stillToLearn =
            reportText(QT_TRANSLATE_NOOP("PracticeSummary", "Missed this time: %1"))
                .arg(names(state, missed));
    return report;
}
