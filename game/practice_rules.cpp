#include "game/practice_rules.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace
{
// The pace moves by at most this much per answer and stays within a factor of eight either way.
// It is a trait of the player, so it averages over many answers: a larger step let one session of
// easy returns swing every half-life fourfold, and the next session swing it back.
constexpr double kPaceStep = 0.05;
constexpr double kPaceLimit = 2.0794415416798357; // ln 8

bool inModel(const MemoryModel &memory, int item)
{
    return item >= 0 && static_cast<std::size_t>(item) < memory.items.size();
}

// The half-lives elapsed between the item's last sighting and now, at the player's pace.
double halfLivesGone(const MemoryModel &memory, const ItemMemory &m, int64_t now)
{
    const double seconds = static_cast<double>(std::max<int64_t>(0, now - m.lastSeen)) / 1000.0;
    return seconds / (m.halfLife * std::exp(memory.pace));
}

// Forgetting slows as time goes by (a power law, FSRS's curve): a half after one half-life, a
// quarter only after five, where a steady halving would leave a thirty-second.
double recallAfter(double halfLives)
{
    return 1.0 / std::sqrt(1.0 + 3.0 * halfLives);
}

// The pace is fitted online by the gradient of the answer's log-likelihood: an item recalled
// after longer than expected lengthens every half-life, one forgotten sooner shortens them.
void learnPace(MemoryModel &memory, double gone, bool right)
{
    const double recall = recallAfter(gone);
    const double rightSlope = 1.5 * gone / (1.0 + 3.0 * gone); // d ln(recall) / d pace
    const double slope = right ? rightSlope : -recall * rightSlope / std::max(1e-9, 1.0 - recall);
    memory.pace =
        std::clamp(memory.pace + kPaceStep * std::clamp(slope, -1.0, 1.0), -kPaceLimit, kPaceLimit);
}
} // namespace

void learnFromAnswer(MemoryModel &memory, int item, bool right, int64_t when)
{
    if (!inModel(memory, item))
        return;
    ItemMemory &m = memory.items[static_cast<std::size_t>(item)];
    ++m.asks;
    if (right) {
        ++m.rights;
        ++m.rightInARow;
    } else {
        m.rightInARow = 0;
    }
    if (!m.seen) {
        m.seen = true;
        m.halfLife = right ? kKnownFirstHalfLife : kFirstHalfLife;
    } else {
        const double gone = halfLivesGone(memory, m, when);
        learnPace(memory, gone, right);
        if (right)
            m.halfLife *= 1.0 + kGrowth * (1.0 - recallAfter(gone));
        else
            m.halfLife = kFirstHalfLife * std::cbrt(m.halfLife / kFirstHalfLife);
    }
    m.lastSeen = std::max(m.lastSeen, when);
}

MemoryModel memoryModel(const std::vector<PastAnswer> &history, int itemCount)
{
    std::vector<PastAnswer> ordered = history;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const PastAnswer &a, const PastAnswer &b) { return a.when < b.when; });
    MemoryModel memory;
    memory.items.resize(static_cast<std::size_t>(std::max(0, itemCount)));
    for (const PastAnswer &answer : ordered)
        learnFromAnswer(memory, answer.item, answer.right, answer.when);
    return memory;
}

double recallChance(const MemoryModel &memory, int item, int64_t now)
{
    if (!inModel(memory, item))
        return 0.0;
    const ItemMemory &m = memory.items[static_cast<std::size_t>(item)];
    return m.seen ? recallAfter(halfLivesGone(memory, m, now)) : 0.0;
}

double halfLifeSeconds(const MemoryModel &memory, int item)
{
    if (!inModel(memory, item))
        return 0.0;
    const ItemMemory &m = memory.items[static_cast<std::size_t>(item)];
    return m.seen ? m.halfLife * std::exp(memory.pace) : 0.0;
}

std::vector<int> sessionItems(const MemoryModel &memory, int64_t now)
{
    const int count = static_cast<int>(memory.items.size());
    std::vector<int> seen, fresh;
    for (int i = 0; i < count; ++i)
        (memory.items[static_cast<std::size_t>(i)].seen ? seen : fresh).push_back(i);
    std::stable_sort(seen.begin(), seen.end(), [&memory, now](int a, int b) {
        return recallChance(memory, a, now) < recallChance(memory, b, now);
    });
    seen.insert(seen.end(), fresh.begin(), fresh.end());
    return seen;
}

namespace
{
bool askedBefore(const PracticeSession &s, int item)
{
    return std::find(s.asked.begin(), s.asked.end(), item) != s.asked.end();
}

// Most at risk first: the item of the set with the lowest recall, never the one just asked (a
// repeat of what was just seen teaches next to nothing) nor one answered right in this session
// that is not at risk again; a new item instead while none seen is below kAskRecall, so new ones
// come a few at a time. Over, after one question at least, once even
// the least sure is above kDoneRecall, where a right answer would teach next to nothing, and no
// item missed in the session waits to be answered right.
int chooseItem(const PracticeSession &s, int previous, int64_t now)
{
    int fresh = -1;
    int lowest = -1;
    int spacer = -1;
    double lowestRecall = 2.0;
    bool missPending = false;
    for (int item : s.items) {
        const ItemMemory &m = s.memory.items[static_cast<std::size_t>(item)];
        if (!m.seen) {
            if (fresh < 0)
                fresh = item;
            continue;
        }
        missPending = missPending || (m.rightInARow == 0 && askedBefore(s, item));
        const double recall = recallChance(s.memory, item, now);
        // Right in this session and not yet at risk: done for now.
        const bool rested = m.rightInARow > 0 && askedBefore(s, item) && recall >= kAskRecall;
        if (item == previous)
            continue;
        if (rested && (spacer < 0 || recall < recallChance(s.memory, spacer, now)))
            spacer = item;
        if (!rested && recall < lowestRecall) {
            lowestRecall = recall;
            lowest = item;
        }
    }
    if (fresh >= 0 && (lowest < 0 || lowestRecall >= kAskRecall))
        return fresh;
    if (lowest < 0) // the rest was answered right just now: one of those while a miss waits
        return !missPending ? -1 : spacer >= 0 ? spacer : previous;
    if (s.questions > 0 && lowestRecall > kDoneRecall && !missPending)
        return -1;
    return lowest;
}
} // namespace

PracticeSession startPracticeSession(const MemoryModel &memory, const std::vector<int> &items,
                                     int64_t now)
{
    PracticeSession session;
    session.start = memory;
    session.memory = memory;
    session.startedAt = now;
    const std::size_t count = memory.items.size();
    session.misses.assign(count, 0);
    for (int item : items)
        if (inModel(memory, item) &&
            std::find(session.items.begin(), session.items.end(), item) == session.items.end())
            session.items.push_back(item);
    session.current = chooseItem(session, -1, now);
    return session;
}

int askedItem(const PracticeSession &session)
{
    return session.current;
}

bool sessionOver(const PracticeSession &session)
{
    return session.current < 0;
}

PracticeTurn answerPractice(PracticeSession &session, int clicked, int64_t now)
{
    PracticeTurn turn;
    if (sessionOver(session))
        return turn;
    turn.counted = true;
    turn.asked = session.current;
    turn.right = clicked == turn.asked;
    const auto slot = static_cast<std::size_t>(turn.asked);
    if (!askedBefore(session, turn.asked))
        session.asked.push_back(turn.asked);
    ++session.questions;
    learnFromAnswer(session.memory, turn.asked, turn.right, now);
    if (!turn.right)
        ++session.misses[slot];
    session.current =
        session.questions >= kMaxSessionQuestions ? -1 : chooseItem(session, turn.asked, now);
    turn.over = sessionOver(session);
    return turn;
}

std::vector<int> betterKnownItems(const PracticeSession &session)
{
    std::vector<int> better;
    for (int item : session.asked) {
        const ItemMemory &after = session.memory.items[static_cast<std::size_t>(item)];
        if (after.rightInARow > 0 &&
            halfLifeSeconds(session.memory, item) > halfLifeSeconds(session.start, item))
            better.push_back(item);
    }
    return better;
}
