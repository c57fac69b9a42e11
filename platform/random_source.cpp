/*
 * SystemRandom draws from a 64-bit Mersenne Twister seeded from the system device and the clock;
 * FixedRandom replays a list.
 */
#include "platform/random_source.h"

#include <chrono>

SystemRandom::SystemRandom()
{
    reseed();
}

double SystemRandom::uniform()
{
    return m_dist(m_engine);
}

void SystemRandom::reseed()
{
    std::random_device device;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    // The clock count is split into its low and high halves, so the seed uses all its bits.
    std::seed_seq seq{device(), device(), static_cast<unsigned>(now),
                      static_cast<unsigned>(static_cast<unsigned long long>(now) >> 32)};
    m_engine.seed(seq);
}

double FixedRandom::uniform()
{
    // With no draws every call gives 0; otherwise the index wraps, so draws a, b give a, b, a, b.
    if (m_draws.empty())
        return 0.0;
    const double v = m_draws[m_next % m_draws.size()];
    ++m_next;
    return v;
}

RandomSource &programRandom()
{
    static SystemRandom source;
    return source;
}
