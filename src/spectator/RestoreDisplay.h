#pragma once

#include "table/HandContext.h"

#include <cstdint>
#include <span>

// The parts of a restored table around its seats: the order of a seat's open
// tiles, the wall left, the indicator on the wall end and the face-down
// discard piles.

// Orders tile codes by suit bits from high to low (tong, wan, tiao,
// honours), and by rank within a suit, so equal tiles stand together.
void SortPai(std::span<std::int16_t> codes);

// Shows the wall face down from the image at the budget past the wall cursor
// to the wall end, round the end of the pool if need be; the images from
// seatsFrom that the restored seats were laid on (g_iRebuildCount of them)
// keep their tiles.
void ShowRestoredWall(HandContext& ctx, int seatsFrom);

// Shows the indicator tile face up on top of the wall-end stack, on image img.
void SideShowIndicator(HandContext& ctx, int img);

// Lays each position's face-down discards on its pile from the images after
// the restored table, as the live discards would have left the pile: its next
// place, the right pile's list and the last-discard record. It stops before
// the image the next tile dealt or drawn takes. The images the restored table
// shows are held until the next hand, so no later draw takes one of them.
void SideShowDiscards(HandContext& ctx, RestoreRecord& restore);
