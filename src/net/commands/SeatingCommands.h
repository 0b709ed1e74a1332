#pragma once

#include "net/commands/CommandFamily.h"

// The seat names (command 3): each frame's name is taken as soon as it is
// read; the fourth frame of a seating gives every position its seat bit.
class SeatingCommands : public CommandFamily {
public:
    SeatingCommands(TableState& table, Services services, Subsystems sub, SessionControl& session)
        : CommandFamily(table, services, sub, session)
    {
    }

    // Read-time hook: runs as soon as the frame leaves the receive ring.
    void SeatNameRead(const CmdRec& info, const Frame& frame);
    void OnSeatName(const CmdRec& info, const Frame& frame);
};
