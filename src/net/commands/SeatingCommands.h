#pragma once

#include "net/commands/CommandFamily.h"

// The seat names (command 3): each frame's name is taken as soon as it is
// read; the fourth frame of a seating gives every position its seat bit.
class SeatingCommands : public CommandFamily {
public:
    // The records this family writes.
    struct Records {
        SeatRecords& seats;
        TableSeating& seating;
    };

    SeatingCommands(const TableState& table, Records records, Services services, Subsystems sub,
        SessionControl& session)
        : CommandFamily(table, services, sub, session), m_seats(records.seats), m_seating(records.seating)
    {
    }

    // Read-time hook: runs as soon as the frame leaves the receive ring.
    void SeatNameRead(const CmdRec& info, const Frame& frame);
    void OnSeatName(const CmdRec& info, const Frame& frame);
private:
    // The records this family writes.
    SeatRecords& m_seats;
    TableSeating& m_seating;
};
