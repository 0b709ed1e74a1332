#pragma once

#include "spectator/Spectator.h"
#include "table/HandContext.h"

#include <span>

// Lays the tiles of a restored seat at position p (0..3) in their order: the
// tiles set out beside the hand and the open tiles at the open tile size, the
// concealed tiles as standing backs at the hand's size, then the side hands
// stacked. Each tile takes the next image from the wall cursor, counted in the
// restore record, and its slot or set-out entry names that image. A tile whose
// place lies outside the seat is dropped.
void LayRestoredSeat(HandContext& ctx, RestoreRecord& restore, int p, std::span<const RestoredTile> tiles);
