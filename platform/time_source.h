#pragma once

#include <QElapsedTimer>

// Seconds from a point near the program's start, on a monotonic clock: a game that runs
// across midnight or a change of the wall clock still measures right.
class TimeSource
{
public:
    virtual ~TimeSource() = default;
    virtual double seconds() = 0;
};

class MonotonicTime final : public TimeSource
{
public:
    MonotonicTime() { m_timer.start(); }
    double seconds() override { return static_cast<double>(m_timer.nsecsElapsed()) / 1e9; }

private:
    QElapsedTimer m_timer;
};

// A clock the tests set by hand.
class ManualTime final : public TimeSource
{
public:
    double now = 0.0;
    double seconds() override { return now; }
};

TimeSource &programTime();
