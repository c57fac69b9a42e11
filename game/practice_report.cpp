#include "game/practice_report.h"

#include "game/game_state.h"

#include <QCoreApplication>

namespace
{
QString tr(const char *text)
{
    return QCoreApplication::translate("PracticeSummary", text);
}

QString names(const GameState &state, const std::vector<int> &items)
{
    QStringList list;
    for (int item : items)
        list << shownName(state, item);
    return list.join(QStringLiteral(", "));
}
} // namespace

PracticeReport practiceReport(const GameState &state, const PracticeSession &session,
                              const LeitnerRecords &before, const LeitnerRecords &after)
{
    PracticeReport report;
    const bool finished = sessionOver(session) && session.questions > 0;
    report.heading = finished ? tr("Practice done!") : tr("Practice stopped");

    std::vector<int> asked, missed;
    for (int item : session.items) {
        const auto slot = static_cast<size_t>(item);
        if (session.settled[slot] || session.misses[slot] > 0)
            asked.push_back(item);
        if (session.misses[slot] > 0)
            missed.push_back(item);
    }
    const int count = static_cast<int>(asked.size());
    QString kind;
    if (state.optPlayCapitals)
        kind = count == 1 ? tr("1 capital") : tr("%1 capitals").arg(count);
    else
        kind = count == 1 ? tr("1 province") : tr("%1 provinces").arg(count);
    report.practised = session.questions == 1
                           ? tr("Practised %1 in 1 question").arg(kind)
                           : tr("Practised %1 in %2 questions").arg(kind).arg(session.questions);

    const std::vector<int> better = betterKnownItems(session, before, after);
    report.betterKnown = better.empty() ? tr("Now better known: none yet")
                                        : tr("Now better known: %1").arg(names(state, better));
    if (missed.empty())
        report.stillToLearn = count > 0 ? tr("No misses: well done!") : QString();
    else
        report.stillToLearn = tr("Missed this time: %1").arg(names(state, missed));
    return report;
}
