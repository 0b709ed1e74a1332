#pragma once

#include "common/TileValues.h"

#include <cstdint>

// Stacking of a tile image after it is laid.
enum class TileZ { Unchanged, Front, Back };

// One tile image of the pool of 72, laid at a place with a picture.
struct TileLayout {
    int img = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int picture = 0;  // tile picture index
    TileZ z = TileZ::Unchanged;
    bool operator==(const TileLayout&) const = default;
};

// The hand cycle and tile display: staging a new hand, the wall, the tiles
// dealt, drawn, discarded and revealed, and the resets between hands. The
// session's commands decide what happens; this shows it on the table.
class HandCycle {
public:
    virtual ~HandCycle() = default;

    // Resets between hands.
    virtual void ClearHandView() = 0;
    virtual void ClearTable() = 0;
    virtual void ResetSeatData() = 0;
    // The table made ready for the next hand: ClearHandView, ClearTable and
    // ResetSeatData, in that order.
    virtual void ClearForNextHand() = 0;

    // New-hand staging.
    virtual void BuildWall() = 0;
    // Throws the dice before the dealer; the values may be rewritten to the dice shown.
    virtual void RollDice(int dealerPosition, TileValues& values) = 0;
    virtual void DrawSeatWind(int ownSeatIndex) = 0;
    virtual void ShowZhiNan() = 0;

    // Tiles of the hand in play.
    virtual void DealToSeat(std::uint8_t seat, int count, const TileValues& tiles) = 0;
    // img is the last discard's image when the frame comes. For another seat
    // that is the previous discard's: the discarding image is the seat's last
    // concealed one, which only the display can find. For the own seat it is
    // this discard's own image (or none), already in the middle: the click,
    // the time-out play or the server's discard for the player moved it there
    // before this call, and the display leaves the own seat's tiles alone.
    // So the display never reads img. The call keeps its three-value form
    // (seat, tile, image), which the watcher's SideDaPai shares.
    virtual void ShowDiscard(std::uint8_t seat, std::int16_t tile, std::int16_t img) = 0;
    virtual void RevealHand(std::uint8_t seat, const TileValues& tiles) = 0;

    // One step of the blink of the tile the player is offered (main tick).
    virtual void BlinkStep() = 0;
};
