#pragma once

#include "net/commands/CommandFamily.h"

// Players leaving (command 21), the server's end of the game (22), the
// players-left end of the game with its leave notice frmOtherExit, and the way
// back to the hall.
class PlayersLeaving : public CommandFamily {
public:
    // The records this family writes.
    struct Records {
        SeatRecords& seats;
        TableSeating& seating;
    };

    PlayersLeaving(const TableState& table, Records records, Services services, Subsystems sub,
        SessionControl& session)
        : CommandFamily(table, services, sub, session), m_seats(records.seats), m_seating(records.seating)
    {
    }

    void OnPlayerLeft(const CmdRec& info, const Frame& frame);
    // The server's text (or the default one) on the leave notice, the leave
    // frame sent, then the players-left end.
    void OnGameAbort(const CmdRec& info, const Frame& frame);

    // The players-left end of the game: seats cleared, connection closed,
    // boards and the leave notice shown. Callers set the notice's text first.
    void ShowOtherExit();
    // The leave notice frmOtherExit's buttons.
    void LeaveNoticeOk();
    void LeaveNoticeCancel();
    // Minimises the table and brings the hall back; without a hall the
    // program ends.
    void BackToHall();

private:
    void RemovePlayer(int position);
    void ReinitPlugInOnce();
    // The records this family writes.
    SeatRecords& m_seats;
    TableSeating& m_seating;
};
