#pragma once

#include "net/commands/CommandFamily.h"
#include "net/commands/HandFrames.h"

// The hand flow: hand start, deal, draw, discard, claim offer, claim, a seat's
// revealed tiles and player ready.
class HandFlowCommands : public CommandFamily {
public:
    // The records this family writes.
    struct Records {
        SeatRecords& seats;
        TableSeating& seating;
        HandInPlay& play;
        OwnClaimOffer& offer;
        HandState& hand;
    };

    HandFlowCommands(const TableState& table, Records records, Services services, Subsystems sub,
        SessionControl& session)
        : CommandFamily(table, services, sub, session)
        , m_seats(records.seats)
        , m_seating(records.seating)
        , m_play(records.play)
        , m_offer(records.offer)
        , m_hand(records.hand)
    {
    }

    void OnNewHand(const CmdRec& info, const Frame& frame);
    void OnDeal(const CmdRec& info, const Frame& frame);
    void OnDraw(const CmdRec& info, const Frame& frame);
    void OnDiscard(const CmdRec& info, const Frame& frame);
    void OnClaimOffer(const CmdRec& info, const Frame& frame);
    void OnClaim(const CmdRec& info, const Frame& frame);
    // 15: Seat; value(0..3) up to four of that seat's concealed tiles.
    void OnReveal(const CmdRec& info, const Frame& frame);
    void OnPlayerReady(const CmdRec& info, const Frame& frame);

private:
    void playEffect(int sound);
    void countSeen(int tile, int times);
    void breakWall(int dealerPosition, int die0, int die1);

    // The records this family writes.
    SeatRecords& m_seats;
    TableSeating& m_seating;
    HandInPlay& m_play;
    OwnClaimOffer& m_offer;
    HandState& m_hand;
};
