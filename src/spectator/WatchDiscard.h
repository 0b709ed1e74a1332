#pragma once

#include "table/HandContext.h"

#include <cstdint>

// A discard as a watcher sees it: the discarder's voice for the tile, the
// last tile of its hand turned to the tile's face, shown enlarged in the
// middle of the table for a second once the table has been restored, then
// filed on its pile at once. It leaves the last-discard record a claim takes
// the tile back out by. A discarder with no tile image to show changes nothing.
void SideDaPai(HandContext& ctx, std::uint8_t seat, std::int16_t tile);
