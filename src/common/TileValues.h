#pragma once

#include <array>
#include <cstdint>

// The four header values of a deal, draw or reveal frame (tile codes).
using TileValues = std::array<std::int16_t, 4>;
// The tiles of a confirmed claim.
using ClaimTiles = std::array<std::int16_t, 3>;
