#pragma once

#include <cstdint>

struct HandState;
struct SessionContext;
class CommandSender;

// The two once-a-second countdowns of the main tick, sharing the Number
// label: the turn countdown of a claim offer, which plays for the player when
// it runs out, and the ready countdown after a hand, which readies the player
// for the next one.
class Countdowns {
public:
    Countdowns(SessionContext& ctx, CommandSender& sender, HandState& hand);

    void TurnStep();
    void ReadyStep();
    // Shows the seconds and counts them down from the next second on.
    void StartReady(std::int16_t seconds);

private:
    void TurnTimedOut();

    SessionContext& m_ctx;
    CommandSender& m_sender;
    HandState& m_hand;
};
