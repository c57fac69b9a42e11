// Simulated learners, not a timing: how many questions a player needs until every item would be
// recalled with probability 0.9, and how much is still recalled a day after as many questions as
// the deck needed (the same study time for every teacher), when learning with Practice (today's
// rule, and the Leitner rule it replaced), with a shuffled flash-card deck that shows the answer
// after every miss, or with the timed games' shuffled order (no answer shown after a miss); and,
// as a reach no game has, asking always what the learner really recalls least; and a bound no
// order of questions beats.
//
// Every teacher is charged alike: the goal is judged by the learner's true memory after every
// answer, so the deck stops in the middle of a pass as soon as it is met, and so does Practice.
//
// The learners are models of memory the scheduler does not share: exponential forgetting with a
// spacing effect and all-or-nothing forgetting, a power-law forgetting curve whose stability
// survives a lapse in part, and the ACT-R declarative memory of Pavlik and Anderson (2005), where
// every sighting leaves a trace that decays the faster the better the item was known when it was
// made. Every learner has items of unequal difficulty and three confusable pairs (Nova Scotia and
// New Brunswick, the Northwest Territories and Nunavut, Manitoba and Saskatchewan, and their
// capitals): while one of a pair is weakly known, the other, once known, is answered in its place.
// A question takes 3 to 7 seconds, a shown answer 1.5 more; 20 seconds pass between sessions.
#include "bench_map.h"
#include "game/board_rules.h"
#include "game/practice_rules.h"
#include "platform/random_source.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <deque>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kLearners = 400;
constexpr double kGoal = 0.9;
constexpr int64_t kGiveUp = 50'000; // questions
constexpr double kDay = 86'400.0;
constexpr double kBreak = 20.0;
constexpr double kReveal = 1.5;
// Items per kind: the map's.
int itemCount()
{
    static const int count = benchMap().itemCount();
    return count;
}

// Confusable pairs, by key: New Brunswick and Nova Scotia, the Northwest Territories and Nunavut,
// Manitoba and Saskatchewan. Per item index, its partner's; -1 for none.
const std::vector<int> &partners()
{
    static const std::vector<int> partner = [] {
        const GameMap &map = benchMap();
        std::vector<int> p(static_cast<size_t>(map.itemCount()), -1);
        const char *const pairs[][2] = {{"NB", "NS"}, {"NT", "NU"}, {"MB", "SK"}};
        for (const auto &pair : pairs) {
            const int a = map.indexOf(QString::fromLatin1(pair[0]));
            const int b = map.indexOf(QString::fromLatin1(pair[1]));
            if (a >= 0 && b >= 0) {
                p[static_cast<size_t>(a)] = b;
                p[static_cast<size_t>(b)] = a;
            }
        }
        return p;
    }();
    return partner;
}
constexpr double kConfusion = 0.6;

enum class Forgetting { Exponential, PowerLaw, ActR };

struct LearnerKind {
    const char *name;
    Forgetting forgetting;
    double learnChance;    // a sighting teaches an unknown item (ACT-R: each leaves a trace)
    double firstStability; // seconds (exponential, power law)
    double growth;         // stability gain of a hard recall
    bool alternate;        // provinces and capitals sessions in turn; else provinces only
};

constexpr std::array<LearnerKind, 5> kKinds{{
    {"forgetful_alternating", Forgetting::Exponential, 0.5, 40.0, 3.0, true},
    {"forgetful_one_kind", Forgetting::Exponential, 0.5, 40.0, 3.0, false},
    {"steady_alternating", Forgetting::Exponential, 0.7, 240.0, 4.0, true},
    {"retentive_powerlaw_one_kind", Forgetting::PowerLaw, 0.8, 30.0, 5.0, false},
    {"actr_alternating", Forgetting::ActR, 1.0, 0.0, 0.0, true},
}};

struct Trace {
    double at;
    double decay;
};

struct Memory {
    bool known = false;
    double stability = 0.0;
    double lastSeen = 0.0;
    double ease = 1.0; // item difficulty: multiplies stability, shifts ACT-R's threshold
    std::vector<Trace> traces;
};

class Learner
{
public:
    Learner(const LearnerKind &kind, uint64_t seed)
        : m_kind(kind), m_engine(seed),
          m_items(2, std::vector<Memory>(static_cast<size_t>(itemCount())))
    {
        std::normal_distribution<double> spread(0.0, 0.5);
        for (auto &kindItems : m_items)
            for (Memory &m : kindItems)
                m.ease = std::exp(spread(m_engine));
    }

    // The day-later figure is taken once this many questions were answered (0: at the goal): the
    // same study time for every teacher (the deck's questions to the goal), so a teacher that
    // reaches the goal sooner keeps teaching by its own rule, and one that asks more is not
    // credited for it.
    void setBudget(int64_t questions) { m_budget = questions; }
    // Questions until the goal was first met; kGiveUp when never.
    int64_t goalAt() const { return m_goalAt; }
    double dayLater() const { return m_dayLater; }
    bool done() const
    {
        return m_questions >= kGiveUp || (m_goalAt < kGiveUp && m_questions >= m_budget);
    }

    int kinds() const { return m_kind.alternate ? 2 : 1; }
    double now() const { return m_now; }
    int64_t questions() const { return m_questions; }
    std::mt19937_64 &engine() { return m_engine; }

    // One question about (kind, item); true when answered right. reveal: a miss shows the answer.
    bool answer(int kind, int item, bool reveal)
    {
        const double recall = recallWithConfusion(kind, item, m_now);
        const bool right = chance(recall + (1.0 - recall) / itemCount());
        m_now += 3.0 + 4.0 * uniform();
        ++m_questions;
        Memory &memory = m_items[static_cast<size_t>(kind)][static_cast<size_t>(item)];
        if (!right)
            lapse(memory);
        if (right || reveal)
            see(memory, right, recall);
        if (!right && reveal)
            m_now += kReveal;
        if (m_goalAt == kGiveUp && mastered())
            m_goalAt = m_questions;
        if (m_questions == (m_budget > 0 ? std::min(m_budget, kGiveUp) : m_goalAt) ||
            (m_questions == kGiveUp && m_dayLater < 0))
            m_dayLater = meanRecallAt(m_now + kDay);
        return right;
    }

    void pause(double seconds) { m_now += seconds; }
    double recallNow(int kind, int item) const { return recallWithConfusion(kind, item, m_now); }

    bool mastered() const
    {
        for (int k = 0; k < kinds(); ++k)
            for (int i = 0; i < itemCount(); ++i)
                if (recallWithConfusion(k, i, m_now) < kGoal)
                    return false;
        return true;
    }

    double meanRecallAt(double when) const
    {
        double sum = 0;
        for (int k = 0; k < kinds(); ++k)
            for (int i = 0; i < itemCount(); ++i)
                sum += recallWithConfusion(k, i, when);
        return sum / (kinds() * itemCount());
    }

private:
    double uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }
    bool chance(double p) { return uniform() < p; }

    double recall(const Memory &m, double when) const
    {
        switch (m_kind.forgetting) {
        case Forgetting::Exponential:
            return m.known ? std::exp2(-(when - m.lastSeen) / m.stability) : 0.0;
        case Forgetting::PowerLaw: // 0.9 after one stability, as in FSRS
            return m.known ? 1.0 / (1.0 + (when - m.lastSeen) / (9.0 * m.stability)) : 0.0;
        case Forgetting::ActR:
            return m.traces.empty() ? 0.0 : actrRecall(m, when);
        }
        return 0.0;
    }

    static double activation(const Memory &m, double when)
    {
        double sum = 0;
        for (const Trace &t : m.traces)
            sum += std::pow(std::max(1.0, when - t.at), -t.decay);
        return sum > 0 ? std::log(sum) : -1e9;
    }
    static double actrRecall(const Memory &m, double when)
    {
        constexpr double kThreshold = -0.704, kNoise = 0.255;
        const double threshold = kThreshold - 0.3 * std::log(m.ease);
        return 1.0 / (1.0 + std::exp((threshold - activation(m, when)) / kNoise));
    }

    double recallWithConfusion(int kind, int item, double when) const
    {
        const auto &kindItems = m_items[static_cast<size_t>(kind)];
        const double own = recall(kindItems[static_cast<size_t>(item)], when);
        const int partner = partners()[static_cast<size_t>(item)];
        if (partner < 0)
            return own;
        const double other = recall(kindItems[static_cast<size_t>(partner)], when);
        return own * (1.0 - kConfusion * other * (1.0 - own));
    }

    // A miss: the memory failed.
    void lapse(Memory &m)
    {
        if (m_kind.forgetting == Forgetting::Exponential)
            m.known = false;
        else if (m_kind.forgetting == Forgetting::PowerLaw && m.known)
            m.stability = std::max(m_kind.firstStability * m.ease, 0.3 * m.stability);
    }

    // The learner sees the item's right answer (answered right, or shown after a miss).
    void see(Memory &m, bool right, double recallBefore)
    {
        switch (m_kind.forgetting) {
        case Forgetting::Exponential:
            if (m.known && right) {
                m.stability *= 1.0 + m_kind.growth * (1.0 - recallBefore);
            } else {
                m.known = chance(m_kind.learnChance);
                m.stability = m_kind.firstStability * m.ease;
            }
            break;
        case Forgetting::PowerLaw:
            if (!m.known) {
                m.known = chance(m_kind.learnChance);
                m.stability = m_kind.firstStability * m.ease;
            } else if (right) {
                m.stability *= 1.0 + m_kind.growth * std::pow(m.stability / 3600.0, -0.1) *
                                         (std::exp(1.5 * (1.0 - recallBefore)) - 1.0);
            }
            break;
        case Forgetting::ActR: {
            constexpr double kBaseDecay = 0.177, kDecayScale = 0.217;
            const double decay = m.traces.empty()
                                     ? kBaseDecay
                                     : kDecayScale * std::exp(activation(m, m_now)) + kBaseDecay;
            m.traces.push_back({m_now, decay});
            break;
        }
        }
        m.lastSeen = m_now;
    }

    LearnerKind m_kind;
    std::mt19937_64 m_engine;
    std::vector<std::vector<Memory>> m_items; // per kind, per item
    double m_now = 0;
    int64_t m_questions = 0;
    int64_t m_budget = 0;
    int64_t m_goalAt = kGiveUp;
    double m_dayLater = -1.0;
};

int64_t milliseconds(double seconds)
{
    return static_cast<int64_t>(seconds * 1000.0);
}

// The Leitner rule Practice used before: every session asks every item, lowest box first, a
// miss comes back after two other questions, and it ends when each was answered right since its
// last miss.
namespace leitner
{
struct Box {
    int box = 0;
    bool asked = false;
    int64_t lastSeen = 0;
};
using Boxes = std::vector<Box>; // per item

void record(Boxes &boxes, const PastAnswer &a)
{
    Box &b = boxes[static_cast<size_t>(a.item)];
    b.box = a.right ? std::min(b.box + 1, 5) : 0;
    b.asked = true;
    b.lastSeen = a.when;
}

std::vector<int> sessionOrder(const Boxes &boxes)
{
    std::vector<int> items(static_cast<size_t>(itemCount()));
    std::iota(items.begin(), items.end(), 0);
    std::stable_sort(items.begin(), items.end(), [&boxes](int a, int b) {
        const Box &ra = boxes[static_cast<size_t>(a)];
        const Box &rb = boxes[static_cast<size_t>(b)];
        if (ra.box != rb.box)
            return ra.box < rb.box;
        if (ra.asked != rb.asked)
            return !ra.asked;
        return ra.asked && ra.lastSeen < rb.lastSeen;
    });
    return items;
}
} // namespace leitner

enum class Teacher { Practice, Leitner, Deck, TimedGames, Seer };

struct Outcome {
    int64_t questions = kGiveUp;
    double dayLater = 0.0;
};

Outcome finish(const Learner &learner)
{
    return {learner.goalAt(), learner.dayLater()};
}

Outcome withPractice(Learner &learner)
{
    // The estimate a session ends with is memoryModel() of the history so far, kept as it goes.
    std::array<MemoryModel, 2> models{memoryModel({}, itemCount()), memoryModel({}, itemCount())};
    for (int session = 0; !learner.done(); ++session) {
        const int kind = session % learner.kinds();
        MemoryModel &memory = models[static_cast<size_t>(kind)];
        const int64_t start = milliseconds(learner.now());
        PracticeSession s = startPracticeSession(memory, sessionItems(memory, start), start);
        while (!sessionOver(s)) {
            const int asked = askedItem(s);
            const bool right = learner.answer(kind, asked, true);
            answerPractice(s, right ? asked : (asked + 1) % itemCount(),
                           milliseconds(learner.now()));
            if (learner.done())
                return finish(learner);
        }
        memory = s.memory;
        learner.pause(kBreak);
    }
    return finish(learner);
}

Outcome withLeitner(Learner &learner)
{
    std::array<leitner::Boxes, 2> history{leitner::Boxes(static_cast<size_t>(itemCount())),
                                          leitner::Boxes(static_cast<size_t>(itemCount()))};
    for (int session = 0; !learner.done(); ++session) {
        const int kind = session % learner.kinds();
        auto &past = history[static_cast<size_t>(kind)];
        std::deque<int> queue;
        for (int item : leitner::sessionOrder(past))
            queue.push_back(item);
        while (!queue.empty()) {
            const int asked = queue.front();
            queue.pop_front();
            const bool right = learner.answer(kind, asked, true);
            leitner::record(past, {asked, right, milliseconds(learner.now())});
            if (!right)
                queue.insert(queue.begin() + std::min<std::ptrdiff_t>(
                                                 2, static_cast<std::ptrdiff_t>(queue.size())),
                             asked);
            if (learner.done())
                return finish(learner);
        }
        learner.pause(kBreak);
    }
    return finish(learner);
}

// Not a rule a game could follow: sessions as long as Practice's at most, each question the item
// the learner really recalls least, never twice in a row. What asking the weakest item could reach
// with a perfect estimate.
Outcome withSeer(Learner &learner)
{
    for (int session = 0; !learner.done(); ++session) {
        const int kind = session % learner.kinds();
        int previous = -1;
        for (int question = 0; question < kMaxSessionQuestions; ++question) {
            int weakest = -1;
            for (int item = 0; item < itemCount(); ++item)
                if (item != previous && (weakest < 0 || learner.recallNow(kind, item) <
                                                            learner.recallNow(kind, weakest)))
                    weakest = item;
            learner.answer(kind, weakest, true);
            previous = weakest;
            if (learner.done())
                return finish(learner);
        }
        learner.pause(kBreak);
    }
    return finish(learner);
}

class EngineRandom final : public RandomSource
{
public:
    explicit EngineRandom(std::mt19937_64 &engine) : m_engine(engine) {}
    double uniform() override { return m_dist(m_engine); }

private:
    std::mt19937_64 &m_engine;
    std::uniform_real_distribution<double> m_dist{0.0, 1.0};
};

// A pass through the shuffled deck (or one timed game) per session, kinds in turn.
Outcome withShuffledPasses(Learner &learner, bool reveal)
{
    EngineRandom random(learner.engine());
    for (int pass = 0; !learner.done(); ++pass) {
        GameState state;
        useMap(state, benchMap());
        state.gameType = kPickProvinces;
        resetGameState(state, random); // the timed games' own shuffle
        for (int turn = 0; turn < itemCount(); ++turn) {
            learner.answer(pass % learner.kinds(), state.turnOrder[static_cast<size_t>(turn)],
                           reveal);
            if (learner.done())
                return finish(learner);
        }
        learner.pause(kBreak);
    }
    return finish(learner);
}

// Fewer questions than this no teacher needs on average, whatever it knows: every item starts
// unknown, one question (a right guess, or a miss whose answer is shown) is one sighting, and a
// sighting teaches an unknown item with the learner's chance, so every item takes 1 / chance
// questions on average before it can be recalled at all. It leaves out all that forgetting then
// takes back, so it is far below what any order reaches.
double sightingsBound(const LearnerKind &kind)
{
    return (kind.alternate ? 2.0 : 1.0) * itemCount() / kind.learnChance;
}

Outcome teach(Teacher teacher, Learner &learner)
{
    switch (teacher) {
    case Teacher::Practice:
        return withPractice(learner);
    case Teacher::Leitner:
        return withLeitner(learner);
    case Teacher::Deck:
        return withShuffledPasses(learner, true);
    case Teacher::TimedGames:
        return withShuffledPasses(learner, false);
    case Teacher::Seer:
        return withSeer(learner);
    }
    return {};
}

struct Summary {
    double medianQuestions = 0;
    int unfinished = 0;
    double dayLater = 0; // mean recall a day after the deck's questions to the goal
};

// budgets: per learner, the questions after which the day-later figure is taken; empty: at the
// goal. Returns the questions each learner needed.
Summary runLearners(const LearnerKind &kind, Teacher teacher, const std::vector<int64_t> &budgets,
                    std::vector<int64_t> *perLearner = nullptr)
{
    std::vector<int64_t> counts;
    Summary summary;
    for (uint64_t seed = 1; seed <= kLearners; ++seed) {
        Learner learner(kind, seed); // the same learners for every teacher
        if (!budgets.empty())
            learner.setBudget(budgets[static_cast<size_t>(seed - 1)]);
        const Outcome outcome = teach(teacher, learner);
        counts.push_back(outcome.questions);
        summary.unfinished += outcome.questions >= kGiveUp ? 1 : 0;
        summary.dayLater += outcome.dayLater / kLearners;
    }
    if (perLearner)
        *perLearner = counts;
    std::sort(counts.begin(), counts.end());
    summary.medianQuestions = double(counts[kLearners / 2 - 1] + counts[kLearners / 2]) / 2.0;
    return summary;
}

void BM_SimulatedLearners(benchmark::State &state)
{
    const LearnerKind &kind = kKinds[static_cast<size_t>(state.range(0))];
    state.SetLabel(kind.name);
    Summary practice, leitnerRule, deck, timed, seer;
    for (auto _ : state) {
        std::vector<int64_t> budgets;
        deck = runLearners(kind, Teacher::Deck, {}, &budgets);
        practice = runLearners(kind, Teacher::Practice, budgets);
        leitnerRule = runLearners(kind, Teacher::Leitner, budgets);
        timed = runLearners(kind, Teacher::TimedGames, budgets);
        seer = runLearners(kind, Teacher::Seer, budgets);
    }
    state.counters["practice_q"] = practice.medianQuestions;
    state.counters["leitner_q"] = leitnerRule.medianQuestions;
    state.counters["deck_q"] = deck.medianQuestions;
    state.counters["timed_q"] = timed.medianQuestions;
    state.counters["seer_q"] = seer.medianQuestions;
    state.counters["seer_day"] = seer.dayLater;
    state.counters["seer_per_deck"] = seer.medianQuestions / deck.medianQuestions;
    state.counters["bound_q"] = sightingsBound(kind);
    state.counters["bound_per_deck"] = sightingsBound(kind) / deck.medianQuestions;
    state.counters["seer_unfinished"] = seer.unfinished;
    state.counters["practice_per_deck"] = practice.medianQuestions / deck.medianQuestions;
    state.counters["leitner_per_deck"] = leitnerRule.medianQuestions / deck.medianQuestions;
    state.counters["practice_day"] = practice.dayLater;
    state.counters["leitner_day"] = leitnerRule.dayLater;
    state.counters["deck_day"] = deck.dayLater;
    state.counters["timed_day"] = timed.dayLater;
    state.counters["practice_unfinished"] = practice.unfinished;
    state.counters["leitner_unfinished"] = leitnerRule.unfinished;
    state.counters["deck_unfinished"] = deck.unfinished;
    state.counters["timed_unfinished"] = timed.unfinished;
}
BENCHMARK(BM_SimulatedLearners)
    ->DenseRange(0, static_cast<int>(kKinds.size()) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
} // namespace

// The map is read as the program reads it, which asks for the application's folder.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
