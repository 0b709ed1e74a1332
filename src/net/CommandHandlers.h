#pragma once

#include "common/TableState.h"

#include <QByteArray>

#include <cstdint>

// The handlers of the table's commands (seating, hand flow, results, table
// state, roster, restore, chat): the dispatcher and the frame reader hand them
// the decoded header and the whole frame.
class CommandHandlers {
public:
    virtual ~CommandHandlers() = default;

    // While a frame is read: a seat-name frame's 16 name bytes (up to the first
    // zero), and a chat frame's payload.
    virtual void SeatNameRead(std::uint8_t seat, const QByteArray& nameBytes) = 0;
    virtual void ChatRead(CmdRec& info, const Frame& frame) = 0;

    // One handler per command.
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
};
