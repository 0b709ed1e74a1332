#pragma once

#include "table/HandContext.h"

#include <cstdint>

// A discard the server reports: recorded as the last discard, voiced, counted
// in the kong ledger, and for another seat turned face up and moved to the
// middle of the table. The own discard is already there.
void ShowDiscard(HandContext& ctx, HandTallies& tallies, std::uint8_t seat, std::int16_t tile);
