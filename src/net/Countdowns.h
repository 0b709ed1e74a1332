#pragma once

#include "claims/ClaimRequests.h"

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
    // requests: the claim commands the time-out play sends (the session owns them).
    Countdowns(SessionContext& ctx, CommandSender& sender, HandState& hand, ClaimRequests& requests);

    void TurnStep();
    void ReadyStep();
    // Shows the seconds and counts them down from the next second on.
    void StartReady(std::int16_t seconds);

private:
    void TurnTimedOut();
    // Under a declared ready hand the player's answer is fixed: hu when it
    // was offered, else pass and throw the drawn tile back.
    void AnswerForReadyHand();

    SessionContext& m_ctx;
    CommandSender& m_sender;
    HandState& m_hand;
    ClaimRequests& m_requests;
};
