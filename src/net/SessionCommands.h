#pragma once

#include "net/CommandHandlers.h"

class HandCommands;
class RosterCommands;

// The table's command handlers as the dispatcher sees them: the hand commands
// (hand flow, results, table state, restore) and the roster commands (seating,
// player info, players leaving, chat) behind one interface.
class SessionCommands final : public CommandHandlers {
public:
    SessionCommands(HandCommands& hand, RosterCommands& roster) : m_hand(hand), m_roster(roster) {}

    void SeatNameRead(std::uint8_t seat, const QByteArray& nameBytes) override;
    void ChatRead(CmdRec& info, const Frame& frame) override;
    void OnDeal(CmdRec& info, const Frame& frame) override;
    void OnDiscard(CmdRec& info, const Frame& frame) override;
    void OnSeatName(CmdRec& info, const Frame& frame) override;
    void OnNewHand(CmdRec& info, const Frame& frame) override;
    void OnDraw(CmdRec& info, const Frame& frame) override;
    void OnClaimOffer(CmdRec& info, const Frame& frame) override;
    void OnClaim(CmdRec& info, const Frame& frame) override;
    void OnHandResult(CmdRec& info, const Frame& frame) override;
    void OnTableState(CmdRec& info, const Frame& frame) override;
    void OnHuDetail(CmdRec& info, const Frame& frame) override;
    void OnPlayerInfo(CmdRec& info, const Frame& frame) override;
    void OnPlayerLeft(CmdRec& info, const Frame& frame) override;
    void OnPlayerReady(CmdRec& info, const Frame& frame) override;
    void OnRestoreSeat(CmdRec& info, const Frame& frame) override;
    void OnRestoreTable(CmdRec& info, const Frame& frame) override;
    bool PrepareOutgoing(Frame& frame) override;

private:
    HandCommands& m_hand;
    RosterCommands& m_roster;
};
