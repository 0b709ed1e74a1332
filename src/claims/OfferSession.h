#pragma once

#include <cstdint>

// What the player's answers to an offer ask of the session: whether the
// connection stands and the turn countdown of the main tick. The server
// session implements it.
class OfferSession {
public:
    virtual ~OfferSession() = default;
    virtual bool IsConnected() const = 0;
    // Shows the seconds (green, in front) and counts them down from the next tick.
    virtual void StartTurnCountdown(std::int16_t seconds) = 0;
    // The countdown stops with its tick count at 0; the number and the clock are hidden.
    virtual void StopTurnCountdown() = 0;
    // Counts the seconds down again without showing them; at 0 the time-out play acts.
    virtual void RunTurnCountdownHidden(std::int16_t seconds) = 0;
};
