#pragma once

#include "claims/MeldContext.h"

// Chi, peng, exposed and concealed kong of any seat: the seat record kept in
// step, the meld laid in the claimer's row or column, the discard flags for
// the next delivery, and one kong notice per kong.
namespace seatmeld {

void LayChiPeng(MeldContext& ctx, std::int16_t action);
void LayKong(MeldContext& ctx, std::int16_t action);

// Place of meld slot k of another seat (positions 1..3), with the stacking
// the position gives it.
struct SlotPlace {
    double left = 0;
    double top = 0;
    TileZ z = TileZ::Unchanged;
};
SlotPlace OtherSlotPlace(const TableState& s, int position, int k);

}  // namespace seatmeld
