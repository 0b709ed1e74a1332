#pragma once

#include "common/CommandSender.h"

#include <QString>

#include <cstdint>

// What the command families may ask of the session, named by what the
// handlers mean rather than by the session's fields. The families hold this
// and never the session itself, so a new handler cannot reach further into
// the connection than these steps. The server session implements it.
class SessionControl : public CommandSender {
public:
    // The hand in play. InHand after a wait that lets events run: a leave or
    // a reset during an animation ends the hand.
    virtual bool InHand() const = 0;
    virtual void BeginHand() = 0;
    virtual void EndHand() = 0;
    // Whether the table still shows the last hand; the ready countdown
    // clears it once when it does.
    virtual bool TableCleared() const = 0;
    virtual void MarkTableCleared() = 0;
    virtual void MarkTableToClear() = 0;
    // The one clearing for the next hand: the hand cycle's ClearForNextHand,
    // the hand ended, the table marked cleared. The ready countdown and the
    // player's own ready zero the room base stake (the hand-start frame sets
    // it again); the server's roster, hand and restore frames keep it.
    enum class Stake { Keep, Zero };
    virtual void ClearTableForNextHand(Stake stake) = 0;

    // The main tick's steps.
    virtual void StartBlink() = 0;
    virtual void StartTurnCountdown(std::int16_t seconds) = 0;
    virtual void StartReadyCountdown(std::int16_t seconds) = 0;
    virtual void StopReadyCountdown() = 0;
    virtual void StopLinkWatch() = 0;
    virtual void StartKeepAlive() = 0;
    virtual void StopKeepAlive() = 0;
    // A new hand starts the reconnection attempts afresh.
    virtual void ForgetReconnectTries() = 0;

    // The frame hold between round over and the round summary (FrameHold).
    virtual void HoldFramesForRoundEnd() = 0;
    virtual void RoundSummaryShown() = 0;
    virtual void ReleaseHeldFrames() = 0;
    // The prop frames kept back at the end of the last hand go out with the
    // own seat; only the first one's hold is lifted.
    virtual void SendHeldPropFrames(std::uint8_t ownSeat) = 0;

    // The connection.
    virtual bool IsConnected() const = 0;
    virtual void CloseConnection() = 0;
    // No connecting, no reconnection and no link watch any more; the tick off
    // and the socket closed.
    virtual void DropConnectionForGood() = 0;
    virtual void ResetNetRings() = 0;
    virtual void LeaveTable() = 0;
    virtual void ReturnToIdle() = 0;

    // The hall window.
    virtual bool HallExists() = 0;
    virtual void RestoreHall() = 0;
    virtual void MinimizeHall() = 0;

    virtual QString GameAdUrl() const = 0;
};
