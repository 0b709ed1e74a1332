#pragma once

#include <cstdint>
#include <functional>

// Time as the client sees it. Every wait of the client goes through one Clock,
// so tests can swap the real one for a virtual clock and replay animated hands in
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
