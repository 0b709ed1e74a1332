/*
 * Holds no state of its own: each CommandHandlers call is passed unchanged to one of two families
 * held by reference, which must outlive it. Seat names, chat, player info, departures and the
 * outgoing check go to the roster commands. Dealing, discards, draws, claims, results, table
 * state, readiness and restore go to the hand commands.
 */
#include "net/SessionCommands.h"

#include "net/HandCommands.h"
#include "net/RosterCommands.h"

void SessionCommands::SeatNameRead(std::uint8_t seat, const QByteArray& nameBytes) { m_roster.SeatNameRead(seat, nameBytes); }
void SessionCommands::ChatRead(CmdRec& info, const Frame& frame) { m_roster.ChatRead(info, frame); }
void SessionCommands::OnSeatName(CmdRec& info, const Frame& frame) { m_roster.OnSeatName(info, frame); }
void SessionCommands::OnPlayerInfo(CmdRec& info, const Frame& frame) { m_roster.OnPlayerInfo(info, frame); }
void SessionCommands::OnPlayerLeft(CmdRec& info, const Frame& frame) { m_roster.OnPlayerLeft(info, frame); }
// The roster family's answer is returned as is, so whether an outgoing frame goes ahead is decided
// there.
bool SessionCommands::PrepareOutgoing(Frame& frame) { return m_roster.PrepareOutgoing(frame); }

void SessionCommands::OnDeal(CmdRec& info, const Frame& frame) { m_hand.OnDeal(info, frame); }
void SessionCommands::OnDiscard(CmdRec& info, const Frame& frame) { m_hand.OnDiscard(info, frame); }
void SessionCommands::OnNewHand(CmdRec& info, const Frame& frame) { m_hand.OnNewHand(info, frame); }
void SessionCommands::OnDraw(CmdRec& info, const Frame& frame) { m_hand.OnDraw(info, frame); }
void SessionCommands::OnClaimOffer(CmdRec& info, const Frame& frame) { m_hand.OnClaimOffer(info, frame); }
void SessionCommands::OnClaim(CmdRec& info, const Frame& frame) { m_hand.OnClaim(info, frame); }
void SessionCommands::OnHandResult(CmdRec& info, const Frame& frame) { m_hand.OnHandResult(info, frame); }
void SessionCommands::OnTableState(CmdRec& info, const Frame& frame) { m_hand.OnTableState(info, frame); }
void SessionCommands::OnHuDetail(CmdRec& info, const Frame& frame) { m_hand.OnHuDetail(info, frame); }
void SessionCommands::OnPlayerReady(CmdRec& info, const Frame& frame) { m_hand.OnPlayerReady(info, frame); }
void SessionCommands::OnRestoreSeat(CmdRec& info, const Frame& frame) { m_hand.OnRestoreSeat(info, frame); }
void SessionCommands::OnRestoreTable(CmdRec& info, const Frame& frame) { m_hand.OnRestoreTable(info, frame); }
