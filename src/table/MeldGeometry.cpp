/*
 * Works out a meld tile's place from the position, slot, hand origin, meld tile size and scale.
 */
#include "table/MeldGeometry.h"

#include "common/Constants.h"

namespace meldgeometry {

namespace {
constexpr double kOverlap = 17;
constexpr double kLean = 5;
constexpr double kRightInset = 10;
}  // namespace

Place MeldTile(int p, int slot, restoregeometry::HandOrigin hand, restoregeometry::TileSize size, double sx,
    double sy)
{
    const double s = slot;
    const double w = size.width;
    const double h = size.height;
    switch (p) {
    case POS_OWN:
        // Own melds overlap by 2 x scale: width 45 at scale 1 steps 43 per slot.
        return {hand.x + s * (w - 2 * sx), static_cast<double>(hand.y)};
    case POS_LEFT:
        return {hand.x - kLean * sx * s, hand.y + s * (h - kOverlap * sy)};
    case POS_TOP:
        return {hand.x - s * w, static_cast<double>(hand.y)};
    default:
        // Right melds start 10 x scale left of the origin even at slot 0.
        return {hand.x - (kLean * s + kRightInset) * sx, hand.y - s * (h - kOverlap * sy)};
    }
}

}  // namespace meldgeometry
