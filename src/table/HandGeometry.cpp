/*
 * Works out where slot `slot` of position p's standing hand row lies, from the position's hand
 * origin, its current tile width and the horizontal scale.
 */
#include "table/HandGeometry.h"

#include "common/Constants.h"

namespace handgeometry {

namespace {
constexpr double kSideDrift = 5;
}

Place StandingTile(const TableState& s, int p, int slot)
{
    // p & 3 keeps the array index in range, but the switch uses p itself, so any p other than 0, 1
    // or 2 takes the right-row case. Left example: slot 2, width 35, scale 1 gives HandX - 10,
    // HandY + 35.
    const CustomInfo& c = s.custom[static_cast<std::size_t>(p & 3)];
    const int w = s.g_iTileWidth[static_cast<std::size_t>(p & 3)];
    const double sx = s.g_fScaleX;
    switch (p) {
    case POS_OWN:
        return {static_cast<double>(c.HandX) + w * slot, static_cast<double>(c.HandY)};
    case POS_LEFT:
        return {c.HandX - kSideDrift * sx * slot, c.HandY + w * slot / 2.0};
    case POS_TOP:
        return {static_cast<double>(c.HandX) - w * slot, static_cast<double>(c.HandY)};
    default:
        return {c.HandX - kSideDrift * sx * (slot + 1), c.HandY - w * (slot + 1) / 2.0};
    }
}

}  // namespace handgeometry
