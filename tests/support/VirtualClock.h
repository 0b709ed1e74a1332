#pragma once

#include "platform/Clock.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdint>
#include <functional>

// A clock that only moves when told. runEventsFor and block advance time at once;
// runEventsFor also runs the events already posted to the Qt event queue and
// every hook registered with onAdvance (tests use hooks to play frames or clicks
// "during" a wait). Header only: the fuzz target and the benchmarks take it
// without the test main.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(std::int64_t startMs = 0, double startSecondsOfDay = 12 * 3600.0)
        : m_nowMs(startMs), m_startMs(startMs), m_startSecondsOfDay(startSecondsOfDay)
    {
    }

    std::int64_t steadyMs() const override { return m_nowMs; }
    double secondsSinceMidnight() const override
    {
        double s = m_startSecondsOfDay + static_cast<double>(m_nowMs - m_startMs) / 1000.0;
        return std::fmod(s, kSecondsPerDay);
    }
    void runEventsFor(int ms) override
    {
        advance(ms);
        ++m_eventRuns;
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::processEvents();
        if (m_hook)
            m_hook(m_nowMs);
    }
    void block(int ms) override
    {
        advance(ms);
        if (ms > 0)
            m_blockedMs += ms;
    }

    void advance(int ms)
    {
        if (ms > 0)
            m_nowMs += ms;
    }
    void onAdvance(std::function<void(std::int64_t nowMs)> hook) { m_hook = std::move(hook); }
    int eventRuns() const { return m_eventRuns; }
    std::int64_t blockedMs() const { return m_blockedMs; }

private:
    static constexpr double kSecondsPerDay = 86400.0;

    std::int64_t m_nowMs;
    std::int64_t m_startMs;
    double m_startSecondsOfDay;
    int m_eventRuns = 0;
    std::int64_t m_blockedMs = 0;
    std::function<void(std::int64_t)> m_hook;
};
