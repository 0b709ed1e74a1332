#pragma once

#include "common/TableState.h"

// The discard piles' geometry, shared by every display that lays a tile on a
// pile (the player's filing, the watcher's discard, the restored piles):
// pile tile sizes in design pixels and the walk of a side's next place.
namespace pile {

// Width and height of a lying tile before each position, design pixels: a
// tile on a pile or just discarded, and the tiles of the wall and of the
// hands between two hands, which lie at the same sizes.
inline constexpr int kTileSizes[4][2] = {{36, 50}, {48, 35}, {30, 36}, {48, 35}};
inline constexpr int kRowTiles = 8;

// Moves position p's next pile place past the tile just laid at it; w and h
// the pile tile size in table pixels. Rows hold eight tiles; the side piles
// drift 5 pixels left per tile. A width or step of 0 leaves the place as it is.
void Advance(CustomInfo& c, int p, int w, int h, double sx, double sy);

}  // namespace pile
