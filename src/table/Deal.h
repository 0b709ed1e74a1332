#pragma once

#include "common/TileValues.h"
#include "table/HandContext.h"

#include <cstdint>

// Shows tiles arriving in a seat's hand: a deal batch of four or a single
// tile (the tile code of a single own tile is element 3). The previous discard
// is filed into its pile first. Own tiles show their faces, the others'
// standing backs; a single tile that completes a hand is set apart.
void DealToSeat(HandContext& ctx, std::uint8_t seat, int count, const TileValues& tiles);
