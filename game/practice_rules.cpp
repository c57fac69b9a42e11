#include "game/practice_rules.h"

#include <algorithm>
#include <numeric>

LeitnerRecords leitnerRecords(const std::vector<PastAnswer> &history, int count)
{
    std::vector<PastAnswer> ordered = history;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const PastAnswer &a, const PastAnswer &b) { return a.when < b.when; });
    const ItemReplays replayed = replayAnswers(ordered, count);
    LeitnerRecords records(replayed.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const ItemReplay &item = replayed[i];
        LeitnerRecord &r = records[i];
        r.box = std::min(item.rightInARow, kTopBox);
        r.asked = item.asks > 0;
        r.lastSeen = r.asked ? ordered[static_cast<std::size_t>(item.lastAnswer)].when : 0;
        r.asks = item.asks;
        r.rights = item.rights;
    }
    return records;
}

std::vector<int> sessionItems(const LeitnerRecords &records)
{
    std::vector<int> items(records.size());
    std::iota(items.begin(), items.end(), 0);
    std::stable_sort(items.begin(), items.end(), [&records](int a, int b) {
        const LeitnerRecord &ra = records[static_cast<size_t>(a)];
        const LeitnerRecord &rb = records[static_cast<size_t>(b)];
        if (ra.box != rb.box)
            return ra.box < rb.box;
        if (ra.asked != rb.asked)
            return !ra.asked;
        return ra.asked && ra.lastSeen < rb.lastSeen;
    });
    return items;
}

PracticeSession startPracticeSession(const std::vector<int> &items, int count)
{
    PracticeSession session;
    session.misses.assign(static_cast<std::size_t>(std::max(count, 0)), 0);
    session.settled.assign(static_cast<std::size_t>(std::max(count, 0)), false);
    for (int item : items) {
        if (item < 0 || item >= count ||
            std::find(session.items.begin(), session.items.end(), item) != session.items.end())
            continue;
        session.items.push_back(item);
        session.queue.push_back(item);
    }
    return session;
}

int askedItem(const PracticeSession &session)
{
    return session.queue.empty() ? -1 : session.queue.front();
}

bool sessionOver(const PracticeSession &session)
{
    return session.queue.empty();
}

PracticeTurn answerPractice(PracticeSession &session, int clicked)
{
    PracticeTurn turn;
    if (session.queue.empty())
        return turn;
    turn.counted = true;
    turn.asked = session.queue.front();
    turn.right = clicked == turn.asked;
    session.queue.pop_front();
    ++session.questions;
    const auto slot = static_cast<size_t>(turn.asked);
    if (turn.right) {
        session.settled[slot] = true;
    } else {
        session.settled[slot] = false;
        ++session.misses[slot];
        const auto back = std::min<size_t>(kComeBackGap, session.queue.size());
        session.queue.insert(session.queue.begin() + static_cast<std::ptrdiff_t>(back), turn.asked);
    }
    turn.over = session.queue.empty();
    return turn;
}

std::vector<int> betterKnownItems(const PracticeSession &session, const LeitnerRecords &before,
                                  const LeitnerRecords &after)
{
    std::vector<int> better;
    for (int item : session.items) {
        // An item the records do not reach counts as never asked (box 0).
        const auto slot = static_cast<size_t>(item);
        const int was = slot < before.size() ? before[slot].box : 0;
        const int now = slot < after.size() ? after[slot].box : 0;
        if (now > was)
            better.push_back(item);
    }
    return better;
}
