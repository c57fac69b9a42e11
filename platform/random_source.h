#pragma once

#include <deque>
#include <random>

// Uniform draws in [0, 1). The program seeds its source so runs differ; tests feed fixed draws.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual double uniform() = 0;
    // Starts a new sequence; the program's source takes fresh entropy, a fixed one ignores it.
    virtual void reseed() {}
};

class SystemRandom final : public RandomSource
{
public:
    SystemRandom();
    double uniform() override;
    void reseed() override;

private:
    std::mt19937_64 m_engine;
    std::uniform_real_distribution<double> m_dist{0.0, 1.0};
};

// Hands out the given draws in order, then repeats them.
class FixedRandom final : public RandomSource
{
public:
    explicit FixedRandom(std::deque<double> draws) : m_draws(std::move(draws)) {}
    double uniform() override;

private:
    std::deque<double> m_draws;
    std::size_t m_next = 0;
};

// The program's own source, used wherever no other is injected.
RandomSource &programRandom();
