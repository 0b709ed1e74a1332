#pragma once

#include "claims/MeldContext.h"

// 开杠 of any seat, by tiles[2]: a red dragon onto the seat's red-dragon pile,
// the wild tile onto its wild-tile pile, any other tile onto the middle of the
// seat's peng of that tile. Ends with one kong notice.
namespace kaigang {

void LayKaiGang(MeldContext& ctx);

// The four piles hold at most this many tiles each: a set has four of a tile.
inline constexpr int kPileTiles = 4;

}  // namespace kaigang
