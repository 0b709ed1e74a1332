#pragma once

#include "common/Frame.h"

#include <cstdint>

class Countdowns;
class FrameTransport;
struct SessionContext;
struct CmdRec;

// The hold of player-left frames between round over and the round summary:
// a player who leaves while the hand is being settled is taken only once the
// summary is on the table, so the summary still shows every seat. While the
// hold is on, such a frame stays at the front of the receive ring and
// nothing behind it is read. The two kinds of prop frames the plug-in sends
// at the end of a hand are kept back from the same moment.
class FrameHold {
public:
    FrameHold(SessionContext& ctx, FrameTransport& transport, Countdowns& countdowns);

    // Round over; a second round over while the hold is on changes nothing.
    void HoldAtRoundOver();
    // Whether the frame just read must wait at the front of the ring.
    bool Holds(const CmdRec& info) const;
    void Release();
    // What the round summary settles once it is shown: the hold, the hand
    // in progress, the props phase and, outside watch mode, the ready
    // countdown of the next hand.
    void RoundSummaryShown();
    // The prop frames kept back at the end of the last hand go out with the
    // own seat; only the first one's hold is lifted.
    void SendHeldPropFrames(std::uint8_t ownSeat);

private:
    // A held frame whose hold is still on, or that was never filled, stays.
    void sendHeldPropFrame(Frame& held, bool hold, std::uint8_t ownSeat);

    SessionContext& m_ctx;
    FrameTransport& m_transport;
    Countdowns& m_countdowns;
};
