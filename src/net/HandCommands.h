#pragma once

#include "common/Services.h"
#include "common/TableState.h"
#include "net/HandState.h"
#include "net/Subsystems.h"
#include "net/commands/HandFrames.h"

#include <cstdint>
#include <vector>

class ServerSession;
class RosterCommands;
struct SessionState;

// The hand commands of the server session: the hand flow (hand start, deal,
// draw, discard, claim offer, claim, player ready), the hu details and hand
// results, the table-state notice and the table restore. Each decodes its
// frame once (HandFrames) and then writes the table state and calls the
// displays.
//
// The server session owns one, built over the hand display it is given.
class HandCommands {
public:
    // session: the one the handlers leave the table through, queue frames on
    // and whose tick flags they set; roster: the sibling that ends the game
    // when the other players have left.
    HandCommands(TableState& table, Services services, Subsystems sub, ServerSession& session,
        RosterCommands& roster);

    HandState& state() { return m_hand; }
    const HandState& state() const { return m_hand; }

    void OnNewHand(const CmdRec& info, const Frame& frame);
    void OnDeal(const CmdRec& info, const Frame& frame);
    void OnDraw(const CmdRec& info, const Frame& frame);
    void OnDiscard(const CmdRec& info, const Frame& frame);
    void OnClaimOffer(const CmdRec& info, const Frame& frame);
    void OnClaim(const CmdRec& info, const Frame& frame);
    void OnPlayerReady(const CmdRec& info, const Frame& frame);
    void OnHuDetail(const CmdRec& info, const Frame& frame);
    void OnHandResult(const CmdRec& info, const Frame& frame);
    void OnTableState(const CmdRec& info, const Frame& frame);
    void OnRestoreTable(const CmdRec& info, const Frame& frame);
    void OnRestoreSeat(const CmdRec& info, const Frame& frame);

private:
    SessionState& net();
    std::uint8_t ownSeat() const { return m_table.custom[0].Seat; }
    int positionOf(std::uint8_t seat) const;
    void playEffect(int sound);
    void countSeen(int tile, int times);
    void queueHeldPropFrame(Frame& held, bool hold);
    void breakWall(int dealerPosition, int die0, int die1);

    // Counts a frame into the current group of four result frames; true when
    // it completes the group.
    bool countResultFrame(int cmd, int position);
    void drawnHand();
    void startReadyCountdown();

    void roundOver(const handframes::TableStateNotice& n);
    void playersLeft(const handframes::TableStateNotice& n);
    void tableEntered(const handframes::TableStateNotice& n);
    void coinsShort(const handframes::TableStateNotice& n);
    void settle();
    void showWealth(std::uint32_t wealth);
    void emptyPosition(int k);
    void endWatching();

    int nextRestoreImage();
    void setTileSizes(const std::array<int, 4>& widths, const std::array<int, 4>& heights);
    void layRestoreSetOut(int p, std::vector<std::int16_t>& exposed);
    void layRestoreExposed(int p, const std::vector<std::int16_t>& exposed);
    void layRestoreConcealed(int p, const std::vector<std::int16_t>& concealed);
    void stackRestoreSides(int p);
    void finishRestore();

    TableState& m_table;
    Services m_svc;
    Subsystems m_sub;
    ServerSession* m_session;
    RosterCommands& m_roster;
    HandState m_hand;
};
