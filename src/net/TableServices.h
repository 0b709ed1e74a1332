#pragma once

#include "common/TableState.h"

#include <array>
#include <cstdint>

// What the session calls in the other subsystems: the handlers of the commands
// they own, the table services, the props plug-in bridge, the video, and the
// bodies of the main-tick steps that act on their displays. The session
// decides when; these decide what is shown.
class TableServices {
public:
    virtual ~TableServices() = default;

    // While a frame is read: a seat-name frame's 16 name bytes (up to the first
    // zero), and a chat frame's payload.
    virtual void SeatNameRead(std::uint8_t seat, const QByteArray& nameBytes) = 0;
    virtual void ChatRead(CmdRec& info, const Frame& frame) = 0;

    // Handlers of commands owned elsewhere.
    virtual void OnDeal(CmdRec& info, const Frame& frame) = 0;
    virtual void OnDiscard(CmdRec& info, const Frame& frame) = 0;
    virtual void OnSeatName(CmdRec& info, const Frame& frame) = 0;
    virtual void OnNewHand(CmdRec& info, const Frame& frame) = 0;
    virtual void OnDraw(CmdRec& info, const Frame& frame) = 0;
    virtual void OnClaimOffer(CmdRec& info, const Frame& frame) = 0;
    virtual void OnClaim(CmdRec& info, const Frame& frame) = 0;
    virtual void OnHandResult(CmdRec& info, const Frame& frame) = 0;
    virtual void OnTableState(CmdRec& info, const Frame& frame) = 0;
    virtual void OnHuDetail(CmdRec& info, const Frame& frame) = 0;
    virtual void OnPlayerInfo(CmdRec& info, const Frame& frame) = 0;
    virtual void OnPlayerLeft(CmdRec& info, const Frame& frame) = 0;
    virtual void OnPlayerReady(CmdRec& info, const Frame& frame) = 0;
    virtual void OnRestoreSeat(CmdRec& info, const Frame& frame) = 0;
    virtual void OnRestoreTable(CmdRec& info, const Frame& frame) = 0;

    // Fills the payload of an outgoing command whose payload another subsystem
    // owns (the pending chat text, the ready-hand mark of a claim); false when
    // the command is not to be sent (a chat command without pending text).
    virtual bool PrepareOutgoing(Frame& frame) = 0;

    // Hand cycle and tile display.
    virtual void RevealHand(std::uint8_t seat, const std::array<std::int16_t, 4>& tiles) = 0;
    virtual void ResetSeatData() = 0;
    virtual void ClearTable() = 0;

    // Props plug-in; the session calls these only while the plug-in is loaded.
    virtual void PropRecMsg(Frame& frame) = 0;
    virtual void PropLinkState(bool up) = 0;
    virtual void ExitGameDll(int code) = 0;

    // Video.
    virtual void SwitchLocalVideo() = 0;

    // Leaving: the players-left notice; the video part of leaving; what
    // leaving does after the leave frame (speech bubbles, shuffle panel); the
    // display part of the table reset; the per-session fields of other
    // subsystems that every login reply clears.
    virtual void ShowOtherExit() = 0;
    virtual void StopVideoForLeave() = 0;
    virtual void FinishLeave() = 0;
    virtual void ResetTableDisplay() = 0;
    virtual void ResetForLogin() = 0;

    // Bodies of main-tick steps, run when the tick finds them due.
    virtual void BlinkStep() = 0;
    virtual void TurnCountdownStep() = 0;
    virtual void ReadyCountdownStep() = 0;
    virtual void HideClaimBubble() = 0;
    // Returns false to end the pass early.
    virtual bool PropStep() = 0;
};
