/*
 * Queues the ready command first; only when a shuffle offer is open on a seat-shuffling table are
 * the seat bits cleared and the panel opened.
 */
#include "common/ReadyStep.h"

#include "common/Constants.h"

void SendReady(CommandSender& sender, const TableState& table, SeatRecords& seats, TableSeating& seating,
    ShuffledSeats cleared, const std::function<void()>& openPanel)
{
    CmdRec ready;
    ready.Cmd = CMD_CONTINUE;
    ready.Seat = table.custom[POS_OWN].Seat;
    ready.value[3] = 1;
    sender.SendCommand(ready);
    if (!table.g_bShuffleAsked || !table.g_bShuffleOn)
        return;
    // Others starts at 1, leaving entry 0 as it was and clearing the other three.
    const std::size_t first = cleared == ShuffledSeats::All ? 0 : 1;
    for (std::size_t p = first; p < seats.custom.size(); ++p)
        seats.custom[p].Seat = 0;
    openPanel();
    seating.g_bShuffleAsked = false;
    seating.g_bShuffleShown = true;
}
