#pragma once

#include "common/TileValues.h"
#include "table/HandContext.h"

#include <cstdint>

// Tiles dealt (a batch of four) or drawn (one, its code in element 3) to a
// seat, as a watcher sees them: every hand stands as backs, the watched
// seat's codes kept in its slots. Nothing is filed, sorted, played or waited
// for. A batch or draw that would pass the seat's last slot is dropped.
void SideFaPai(HandContext& ctx, std::uint8_t seat, int count, const TileValues& tiles);
