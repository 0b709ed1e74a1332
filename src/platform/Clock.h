#pragma once

#include <cstdint>
#include <functional>

// Time as the client sees it. Every wait of the client goes through one Clock,
// so tests can swap the real one for VirtualClock and replay animated hands in
// milliseconds.
class Clock {
public:
    virtual ~Clock() = default;

    // Monotonic milliseconds since an arbitrary start.
    virtual std::int64_t steadyMs() const = 0;
    // Seconds since local midnight (wraps to 0 at midnight).
    virtual double secondsSinceMidnight() const = 0;
    // Lets window events, timers and socket events run for about ms
    // milliseconds, then returns. Never polls.
    virtual void runEventsFor(int ms) = 0;
    // Blocks the thread for ms milliseconds; no event runs meanwhile.
    virtual void block(int ms) = 0;
};

// steady_clock and the local time of day; waits are nested event loops.
class RealClock final : public Clock {
public:
    std::int64_t steadyMs() const override;
    double secondsSinceMidnight() const override;
    void runEventsFor(int ms) override;
    void block(int ms) override;
};

// A clock that only moves when told. runEventsFor and block advance time at once;
// runEventsFor also runs the events already posted to the Qt event queue and
// every hook registered with onAdvance (tests use hooks to play frames or clicks
// "during" a wait).
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(std::int64_t startMs = 0, double startSecondsOfDay = 12 * 3600.0);

    std::int64_t steadyMs() const override { return m_nowMs; }
    double secondsSinceMidnight() const override;
    void runEventsFor(int ms) override;
    void block(int ms) override;

    void advance(int ms);
    void onAdvance(std::function<void(std::int64_t nowMs)> hook) { m_hook = std::move(hook); }
    int eventRuns() const { return m_eventRuns; }
    std::int64_t blockedMs() const { return m_blockedMs; }

private:
    std::int64_t m_nowMs;
    std::int64_t m_startMs;
    double m_startSecondsOfDay;
    int m_eventRuns = 0;
    std::int64_t m_blockedMs = 0;
    std::function<void(std::int64_t)> m_hook;
};
