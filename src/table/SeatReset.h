#pragma once

#include "common/TableState.h"
#include "table/HandContext.h"

#include <cstdint>

// The resets between hands. They write disjoint parts of the seat records
// from ClearTable, so the two run in either order.

// Seat records and per-hand tables back to the state before a hand; slot
// codes, accounts, seat bits and anchors stay.
void ResetSeatData(HandContext& ctx, OwnClaimOffer& offer, HuTables& hu, HandResultTotals& totals);
// Tile sizes, every tile image hidden, the claim buttons and ready-hand marks
// hidden, the 报叫 flags cleared.
void ClearHandView(HandContext& ctx, OwnClaimOffer& offer);
