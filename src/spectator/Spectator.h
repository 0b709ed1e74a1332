#pragma once

#include "common/TileValues.h"

#include <cstdint>
#include <span>

// The watch-mode twins of the tile and claim displays and the helpers of the
// table restore a watcher receives.
class Spectator {
public:
    virtual ~Spectator() = default;

    virtual void SideFaPai(std::uint8_t seat, int count, const TileValues& tiles) = 0;
    virtual void SideDaPai(std::uint8_t seat, std::int16_t tile, std::int16_t img) = 0;
    virtual void SideShowAction(std::int16_t action, std::uint8_t seat, const ClaimTiles& tiles) = 0;
    virtual void SortPai(std::span<std::int16_t> codes) = 0;
    virtual void SideShowIndicator(std::int16_t& img) = 0;
    virtual void SideShowDiscards() = 0;
};
