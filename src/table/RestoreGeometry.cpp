/*
 * Computes where a restored hand's tiles lie per position: design sizes scaled to the table, then
 * the places of set-out dragons and wild tiles, open meld tiles, a kong's fourth tile and
 * concealed tiles. Each returns a TileLayout with place, size and stacking; the size is passed in,
 * usually from OpenTileSize or HandTileSize, and img and picture stay 0. The offsets inside the
 * layouts are unscaled pixels, so only the sizes follow the table scale.
 */
#include "table/RestoreGeometry.h"

#include "common/Constants.h"
#include "common/GeneralHelpers.h"

#include <array>
#include <cstddef>

namespace restoregeometry {
namespace {
// Pixel offsets of the restored layout; not scaled.
constexpr int kSetOutStep = 18;
constexpr int kKongLift = 17;
constexpr int kMeldOverlap = 17;

// Open and set-out tile sizes per position, design pixels; the two below are for concealed tiles.
constexpr std::array<int, 4> kOpenWidth {45, 45, 34, 45};
constexpr std::array<int, 4> kOpenHeight {56, 35, 40, 35};
constexpr std::array<int, 4> kHandWidth {48, 35, 36, 35};
constexpr std::array<int, 4> kHandHeight {78, 66, 50, 66};

TileSize scaled(int position, const std::array<int, 4>& widths, const std::array<int, 4>& heights, float scaleX,
    float scaleY)
{
    const auto p = static_cast<std::size_t>(position);
    // Each side is rounded on its own, halves to even: width 45 at scale 0.5 becomes 22.
    return {RoundHalfEven(widths[p] * scaleX), RoundHalfEven(heights[p] * scaleY)};
}

TileLayout at(int left, int top, TileSize size, TileZ z)
{
    // img and picture stay 0 for the caller to fill.
    return TileLayout {0, left, top, size.width, size.height, 0, z};
}
}  // namespace

TileSize OpenTileSize(int position, float scaleX, float scaleY)
{
    return scaled(position, kOpenWidth, kOpenHeight, scaleX, scaleY);
}

TileSize HandTileSize(int position, float scaleX, float scaleY)
{
    return scaled(position, kHandWidth, kHandHeight, scaleX, scaleY);
}

TileLayout SetOutDragon(int position, int n, HandOrigin hand, TileSize size)
{
    // Each further dragon stands 18 pixels higher than the one before.
    TileLayout l = at(hand.x, hand.y - kSetOutStep * n, size, TileZ::Front);
    // On the right the stack sits 10 pixels left of the origin.
    if (position == POS_RIGHT)
        l.left = hand.x - 10;
    // The first dragon on the left goes behind the hand.
    if (position == POS_LEFT)
        l.z = n + 1 > 1 ? TileZ::Front : TileZ::Back;
    return l;
}

TileLayout SetOutWild(int position, int n, HandOrigin hand, TileSize size)
{
    // Wild tiles sit beside the hand, not on it: one width less 2 right for the own seat, one
    // width left for the top seat, and a tile height less 17 below (left) or above (right) for the
    // side seats.
    TileLayout l = at(hand.x, hand.y - kSetOutStep * n, size, TileZ::Front);
    switch (position) {
    case POS_OWN: l.left = hand.x + size.width - 2; break;
    case POS_LEFT:
        l.left = hand.x - 5;
        l.top = hand.y + size.height - kMeldOverlap - kSetOutStep * n;
        l.z = TileZ::Back;
        break;
    case POS_TOP: l.left = hand.x - size.width; break;
    default:
        l.left = hand.x - 15;
        l.top = hand.y - size.height + kMeldOverlap - kSetOutStep * n;
        break;
    }
    return l;
}

TileLayout OpenTile(int position, int slot, HandOrigin hand, TileSize size)
{
    const int s = slot;
    // Slot 2 lies at the origin and earlier slots before it: own, width 45, slot 0 gives hand.x -
    // 86.
    TileLayout l = at(0, hand.y, size, TileZ::Front);
    switch (position) {
    case POS_OWN: l.left = hand.x + (s - 2) * (size.width - 2); break;
    case POS_LEFT:
        // The +10 cancels the lean at slot 2, so that slot lies exactly at hand.x.
        l.left = hand.x - 5 * s + 10;
        l.top = hand.y + (s - 2) * (size.height - kMeldOverlap);
        break;
    case POS_TOP:
        l.left = hand.x - (s - 2) * size.width;
        // Top open tiles keep whatever stacking the image had.
        l.z = TileZ::Unchanged;
        break;
    default:
        l.left = hand.x - 5 * s;
        l.top = hand.y - (s - 2) * (size.height - kMeldOverlap);
        l.z = TileZ::Back;
        break;
    }
    return l;
}

TileLayout KongFourth(TileLayout open, int middleLeft, int middleTop)
{
    open.left = middleLeft;
    // The fourth tile stands 17 pixels above the middle tile and in front of it.
    open.top = middleTop - kKongLift;
    open.z = TileZ::Front;
    return open;
}

TileLayout ConcealedTile(int position, int slot, HandOrigin hand, TileSize size)
{
    const int s = slot;
    const int w = size.width;
    TileLayout l = at(0, hand.y, size, TileZ::Unchanged);
    switch (position) {
    case POS_OWN: l.left = hand.x + s * w; break;
    case POS_LEFT:
        l.left = hand.x - 5 * s;
        // Left concealed tiles step half a width down, rounded halves to even: slot 1, width 35
        // gives 17.5, rounded to 18.
        l.top = hand.y + RoundHalfEven(s * w / 2.0);
        l.z = TileZ::Front;
        break;
    case POS_TOP: l.left = hand.x - s * w; break;
    default:
        // The right row counts from slot + 1, as the standing deal does, so slot 0 already sits
        // one step off the origin.
        l.left = hand.x - 5 * (s + 1);
        l.top = hand.y - RoundHalfEven((s + 1) * w / 2.0);
        l.z = TileZ::Back;
        break;
    }
    return l;
}

}  // namespace restoregeometry
