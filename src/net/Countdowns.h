#pragma once

#include "net/SessionControl.h"

#include <cstdint>

class TickTimers;
struct SessionContext;

// The two once-a-second countdowns of the main tick, sharing the Number
// label: the turn countdown of a claim offer, which plays for the player when
// it runs out, and the ready countdown after a hand, which readies the player
// for the next one.
class Countdowns {
public:
    Countdowns(SessionContext& ctx, TickTimers& timers, SessionControl& session);

    void TurnStep();
    void ReadyStep();
    // Shows the seconds and counts them down from the next second on.
    void StartReady(std::int16_t seconds);

private:
    void TurnTimedOut();

    SessionContext& m_ctx;
    TickTimers& m_timers;
    SessionControl& m_session;
};
