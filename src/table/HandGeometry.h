#pragma once

#include "common/TableState.h"

// Where a standing hand tile lies: the deal's row of each position, shared by
// the player's deal and the watcher's.
namespace handgeometry {

// Width and height of a standing hand tile before each position, design
// pixels, as dealt.
inline constexpr int kStandingSizes[4][2] = {{48, 78}, {35, 66}, {36, 50}, {35, 66}};

struct Place {
    double left = 0;
    double top = 0;
    bool operator==(const Place&) const = default;
};

// Slot `slot` of position p's hand row, with the position's current tile
// width: the own row runs right, the top row left, the left row down and the
// right row up, the side rows leaning left by 5 x scale per tile and stepping
// half a tile width. The right row counts from slot + 1.
Place StandingTile(const TableState& s, int p, int slot);

}  // namespace handgeometry
