#pragma once

#include "common/TileValues.h"

#include <cstdint>
#include <span>

// A tile of a restored seat as its records hold it: set out beside the hand
// as the n-th red dragon or wild tile, or in a slot of the seat, where a
// kong's fourth tile takes the slot after its meld until the next tile does.
struct RestoredTile {
    enum class Place : std::uint8_t { Dragon, Wild, Open, KongFourth, Concealed };
    Place place = Place::Open;
    int at = 0;  // n beside the hand, the slot otherwise
    std::int16_t code = 0;
    bool operator==(const RestoredTile&) const = default;
};

// The watch-mode twins of the tile and claim displays, and the display of a
// restored table, which a watcher and a reconnected player both receive.
class Spectator {
public:
    virtual ~Spectator() = default;

    virtual void SideFaPai(std::uint8_t seat, int count, const TileValues& tiles) = 0;
    // Not read, as in HandCycle::ShowDiscard, whose form this twin keeps: img
    // is the previous discard's image; the display finds the discarding one.
    virtual void SideDaPai(std::uint8_t seat, std::int16_t tile, std::int16_t img) = 0;
    virtual void SideShowAction(std::int16_t action, std::uint8_t seat, const ClaimTiles& tiles) = 0;
    virtual void SortPai(std::span<std::int16_t> codes) = 0;
    virtual void SideShowIndicator(std::int16_t& img) = 0;
    virtual void SideShowDiscards() = 0;
    // Lays the tiles of a restored seat at position (0..3), in their order,
    // after the records hold them; the seat's slots and tiles set out then
    // name the image each tile lies on.
    virtual void LayRestoredSeat(int position, std::span<const RestoredTile> tiles) = 0;
    // Shows the wall left after the restored seats face down, from the wall
    // cursor past the budget to the wall end; the images the seats were laid
    // on, counted from seatsFrom, keep their tiles.
    virtual void ShowRestoredWall(int seatsFrom) = 0;
};
