#pragma once

#include "net/commands/CommandFamily.h"
#include "net/commands/HandFrames.h"

#include <cstdint>

// The hu details and the hand results, each arriving as a group of four
// frames, one per position.
class HandResultCommands : public CommandFamily {
public:
    // The records this family writes.
    struct Records {
        SeatRecords& seats;
        TableSeating& seating;
        HandInPlay& play;
        HuTables& huTables;
        HandResultTotals& totals;
        HandState& hand;
    };

    HandResultCommands(const TableState& table, Records records, Services services, Subsystems sub,
        SessionControl& session)
        : CommandFamily(table, services, sub, session)
        , m_seats(records.seats)
        , m_seating(records.seating)
        , m_play(records.play)
        , m_huTables(records.huTables)
        , m_totals(records.totals)
        , m_hand(records.hand)
    {
    }

    void OnHuDetail(const CmdRec& info, const Frame& frame);
    void OnHandResult(const CmdRec& info, const Frame& frame);

private:
    // Counts a frame into the current group of four result frames; true when
    // it completes the group.
    bool countResultFrame(int cmd, int position);
    void drawnHand();

    // The group that g_iResultFrames counts: its command and the positions
    // already counted. A frame of the other command, or a second frame of a
    // position, starts a new group, so a lost frame costs only its own group.
    int m_resultGroupCmd = 0;
    std::uint8_t m_resultGroupSeen = 0;
    // The records this family writes.
    SeatRecords& m_seats;
    TableSeating& m_seating;
    HandInPlay& m_play;
    HuTables& m_huTables;
    HandResultTotals& m_totals;
    HandState& m_hand;
};
