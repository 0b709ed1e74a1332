#pragma once

#include "net/commands/CommandFamily.h"

// The seat names (command 3): each frame's name is taken as soon as it is
// read; the fourth frame of a seating gives every position its seat bit.
class SeatingCommands : public CommandFamily {
public:
    SeatingCommands(const TableState& table, SeatRecords& seats, TableSeating& seating, Services services,
        Subsystems sub, SessionControl& session)
        : CommandFamily(table, services, sub, session), m_seats(seats), m_seating(seating)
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
