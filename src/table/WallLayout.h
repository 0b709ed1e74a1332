#pragma once

#include "common/TableState.h"
#include "table/HandContext.h"

// The table between hands: everything a hand leaves hidden, the 72 wall
// images sized and laid as the square wall of two-tile stacks (hidden until
// the wall is built), the hand and pile anchors of every position, and every
// slot code cleared. Images taken by the last hand go back to the pool.
// The offer's hu mark and the props plug-in's per-hand reset mark go with it.
void ClearTable(HandContext& ctx, OwnClaimOffer& offer, PropResults& props);

namespace wall {
// Image of the upper (layer 0) or lower (layer 1) tile of stack s of side k.
constexpr int image(int side, int stack, int layer)
{
    return 18 * side + 2 * stack + layer;
}
}  // namespace wall
