#pragma once

#include "claims/MeldContext.h"

// The own meld of a confirmed claim, taken from the confirmed tiles and the
// concealed hand rather than from what a claim request left behind: the
// server may claim for the player, a request may date from before a
// reconnection, and a set-out red dragon or wild tile has no request of its
// own. Each finds the hand slots of the claim, writes the meld slots
// MeldEnd - 2 .. MeldEnd (or the set-out slot MeldEnd - 2) as a request
// would, and returns the hand slot the layout starts from. A hand that does
// not hold the tiles is a MeldFault.
namespace ownsource {

struct ChiSlots {
    int first = -1;
    int second = -1;
};

ChiSlots Chi(MeldContext& ctx);
void Peng(MeldContext& ctx);
// The first of three equal tiles; the fourth is the last discard.
int MingGang(MeldContext& ctx);
// The first of four equal tiles, sorting the hand first when the drawn tile
// is one of them.
int AnGang(MeldContext& ctx);
// The hand slot of the tile set out (the last one of that code).
int KaiGang(MeldContext& ctx);

}  // namespace ownsource
