#pragma once

#include "table/RestoreGeometry.h"

// Where a meld's tiles lie beside a hand, for every position: shared by the
// claim displays that lay chi, peng and kong melds.
namespace meldgeometry {

struct Place {
    double left = 0;
    double top = 0;
    bool operator==(const Place&) const = default;
};

// Meld slot `slot` of position p, with the meld tile size: the own melds run
// right in steps of W - 2, the top melds left in steps of W, the left melds
// down and the right melds up in steps of H - 17, leaning 5 pixels a slot
// (the right ones 10 further left); every offset scaled.
Place MeldTile(int p, int slot, restoregeometry::HandOrigin hand, restoregeometry::TileSize size, double sx,
    double sy);

// How far a tile laid on a meld (a kong's fourth, a tile added to a peng)
// stands above the tile below it, design pixels.
inline constexpr int kStackedLift = 18;

}  // namespace meldgeometry
