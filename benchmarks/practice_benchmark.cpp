// The simulated learner: how many questions a player needs until every province and capital
// would be answered right with probability at least 0.9, learning with Practice sessions or with
// the timed games' shuffled order. Practice uses the game's own scheduling rule.
//
// The learner: 26 items (13 provinces, 13 capitals). An unknown item is answered right with
// probability 1/13 (a guess). Each time the learner sees an item's right answer (a right answer,
// or Practice's reveal after a miss) an unknown item becomes known with probability 0.5, with a
// half-life of 10 questions. A known item is answered right with probability 2^(-q/h), q the
// questions since it was last seen, h its half-life, which doubles after each right answer; a
// wrong answer makes it unknown again. In the timed games a miss shows nothing.
#include "bench_map.h"
#include "game/board_rules.h"
#include "game/practice_rules.h"
#include "platform/random_source.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <vector>

namespace
{
constexpr int kKinds = 2; // provinces, capitals
constexpr int kLearners = 1000;
constexpr double kGoal = 0.9;
constexpr double kFirstHalfLife = 10.0;
constexpr int64_t kGiveUp = 1'000'000; // questions; no learner of either kind gets near it

class EngineRandom final : public RandomSource
{
public:
    explicit EngineRandom(std::mt19937_64 &engine) : m_engine(engine) {}
    double uniform() override { return m_dist(m_engine); }

private:
    std::mt19937_64 &m_engine;
    std::uniform_real_distribution<double> m_dist{0.0, 1.0};
};

struct Memory {
    bool known = false;
    double halfLife = kFirstHalfLife;
    int64_t lastSeen = 0;
};

class Learner
{
public:
    explicit Learner(uint64_t seed)
        : m_engine(seed), m_items(kKinds, std::vector<Memory>(std::size_t(itemCount())))
    {
    }
    static int itemCount() { return benchMap().itemCount(); }

    // One question about item (kind, index); true when answered right.
    bool answer(int kind, int item, bool revealOnMiss)
    {
        Memory &m = m_items[static_cast<size_t>(kind)][static_cast<size_t>(item)];
        const double pRight =
            m.known ? std::exp2(-double(m_now - m.lastSeen) / m.halfLife) : 1.0 / itemCount();
        const bool right = chance(pRight);
        ++m_now;
        if (right && m.known) {
            m.halfLife *= 2;
            m.lastSeen = m_now;
        } else {
            if (!right && m.known)
                forget(m);
            if ((right || revealOnMiss) && chance(0.5))
                learn(m);
        }
        return right;
    }

    // Every item known and recalled with probability kGoal now.
    bool mastered() const
    {
        if (m_known < kKinds * itemCount())
            return false;
        for (const auto &kind : m_items)
            for (const Memory &m : kind)
                if (std::exp2(-double(m_now - m.lastSeen) / m.halfLife) < kGoal)
                    return false;
        return true;
    }

    int64_t questions() const { return m_now; }
    std::mt19937_64 &engine() { return m_engine; }

private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine) < p; }
    void learn(Memory &m)
    {
        m = {true, kFirstHalfLife, m_now};
        ++m_known;
    }
    void forget(Memory &m)
    {
        m.known = false;
        --m_known;
    }

    std::mt19937_64 m_engine;
    std::vector<std::vector<Memory>> m_items;
    int64_t m_now = 0;
    int m_known = 0;
};

// Practice sessions, provinces and capitals in turn, each chosen from that kind's history.
int64_t questionsWithPractice(uint64_t seed)
{
    Learner learner(seed);
    std::array<std::vector<PastAnswer>, kKinds> history;
    for (int session = 0; learner.questions() < kGiveUp; ++session) {
        const int kind = session % kKinds;
        PracticeSession s =
            startPracticeSession(sessionItems(leitnerRecords(history[kind], Learner::itemCount())),
                                 Learner::itemCount());
        while (!sessionOver(s)) {
            const int asked = askedItem(s);
            const bool right = learner.answer(kind, asked, true);
            answerPractice(s, right ? asked : (asked + 1) % Learner::itemCount());
            history[kind].push_back({asked, right, learner.questions()});
            if (learner.mastered())
                return learner.questions();
        }
    }
    return kGiveUp;
}

// The timed games' order: a shuffled game of provinces, then one of capitals, and so on.
int64_t questionsWithTimedGames(uint64_t seed)
{
    Learner learner(seed);
    EngineRandom random(learner.engine());
    for (int game = 0; learner.questions() < kGiveUp; ++game) {
        GameState state;
        useMap(state, benchMap());
        state.gameType = kPickProvinces;
        resetGameState(state, random);
        for (int turn = 0; turn < Learner::itemCount(); ++turn) {
            learner.answer(game % kKinds, state.turnOrder[static_cast<size_t>(turn)], false);
            if (learner.mastered())
                return learner.questions();
        }
    }
    return kGiveUp;
}

double medianOver(int64_t (*run)(uint64_t))
{
    std::vector<int64_t> counts;
    for (uint64_t learner = 1; learner <= kLearners; ++learner)
        counts.push_back(run(learner));
    std::sort(counts.begin(), counts.end());
    return double(counts[kLearners / 2 - 1] + counts[kLearners / 2]) / 2.0;
}

void BM_SimulatedLearners(benchmark::State &state)
{
    double practice = 0, timed = 0;
    for (auto _ : state) {
        practice = medianOver(questionsWithPractice);
        timed = medianOver(questionsWithTimedGames);
    }
    state.counters["practice_median"] = practice;
    state.counters["timed_median"] = timed;
    state.counters["practice_share_pct"] = 100.0 * practice / timed;
}
BENCHMARK(BM_SimulatedLearners)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
