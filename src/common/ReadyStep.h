#pragma once

#include "common/CommandSender.h"
#include "common/TableState.h"

#include <functional>

// Whose seat bits are cleared when the ready step opens the shuffle panel:
// the player's own ready clears all four, the ready countdown running out
// the other three.
enum class ShuffledSeats { All, Others };

// The ready step of the ready button and of the ready countdown: the ready
// command (CMD_CONTINUE with the own seat, value(3) = 1) is queued; then,
// while the seat-shuffle offer is open on a table that shuffles seats, the
// seats are dealt out anew: their seat bits are cleared, openPanel opens the
// shuffle panel, and the offer becomes the panel shown.
void SendReady(CommandSender& sender, const TableState& table, SeatRecords& seats, TableSeating& seating,
    ShuffledSeats cleared, const std::function<void()>& openPanel);
