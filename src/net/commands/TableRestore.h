#pragma once

#include "net/commands/CommandFamily.h"
#include "net/commands/HandFrames.h"
#include "spectator/Spectator.h"

#include <cstdint>
#include <vector>

// The restore of a running hand: a header, then one frame per seat.
class TableRestore : public CommandFamily {
public:
    // The records this family writes.
    struct Records {
        SeatRecords& seats;
        TableSeating& seating;
        HandInPlay& play;
        RestoreRecord& restore;
    };

    TableRestore(const TableState& table, Records records, Services services, Subsystems sub,
        SessionControl& session)
        : CommandFamily(table, services, sub, session)
        , m_seats(records.seats)
        , m_seating(records.seating)
        , m_play(records.play)
        , m_restoreRecord(records.restore)
    {
    }

    void OnRestoreTable(const CmdRec& info, const Frame& frame);
    void OnRestoreSeat(const CmdRec& info, const Frame& frame);

private:
    int nextRestoreImage();
    std::vector<RestoredTile> recordSeat(int p, std::vector<std::int16_t> open,
        const std::vector<std::int16_t>& concealed);
    void finishRestore();

    // A restore header opened a group of seat frames; the frames counted.
    bool m_restoreOpen = false;
    int m_restoreFrames = 0;
    // The records this family writes.
    SeatRecords& m_seats;
    TableSeating& m_seating;
    HandInPlay& m_play;
    RestoreRecord& m_restoreRecord;
};
