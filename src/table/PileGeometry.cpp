/*
 * Walks a position's next discard-pile place past the tile just laid. The place moves one tile
 * along its row; when the distance from the row start reaches eight tiles it returns to the row's
 * start and moves the row across by a tile less an overlap, which differs per position.
 */
#include "table/PileGeometry.h"

#include "common/Constants.h"
#include "table/HandContext.h"

namespace pile {

namespace {
// The side piles drift this many pixels per tile, unscaled; a new row takes
// the eight drifts back.
constexpr int kSideDrift = 5;
// Eight tiles times the 5-pixel drift, undone when a side row wraps.
constexpr int kRowDriftBack = 40;
}  // namespace

using hand::nearest;

void Advance(CustomInfo& c, int p, int w, int h, double sx, double sy)
{
    // Width 0 would divide by zero in the row tests below.
    if (w == 0)
        return;
    switch (p) {
    case POS_OWN:
        c.DiscardX = static_cast<std::int16_t>(c.DiscardX + w);
        // Own example: width 36; after the eighth tile DiscardX - DiscardRowX = 288 and 288 / 36 =
        // 8, so the place returns to the row start and rises by h - 18 x scale.
        if ((c.DiscardX - c.DiscardRowX) / w == kRowTiles) {
            c.DiscardX = c.DiscardRowX;
            c.DiscardY = nearest(c.DiscardY - h + 18 * sy);
        }
        break;
    case POS_LEFT: {
        c.DiscardY = nearest(c.DiscardY + h - 17 * sy);
        c.DiscardX = static_cast<std::int16_t>(c.DiscardX - kSideDrift);
        const int step = nearest(h - 17 * sy);
        // A zero step would divide by zero. The left pile runs down; on wrapping, its column moves
        // right by 40 + w - 5 x scale.
        if (step != 0 && (c.DiscardY - c.DiscardRowY) / step == kRowTiles) {
            c.DiscardY = c.DiscardRowY;
            c.DiscardX = nearest(c.DiscardX + kRowDriftBack + w - kSideDrift * sx);
        }
        break;
    }
    case POS_TOP:
        c.DiscardX = static_cast<std::int16_t>(c.DiscardX - w);
        // Top rows run left and stack downward by h - 14 x scale.
        if ((c.DiscardRowX - c.DiscardX) / w == kRowTiles) {
            c.DiscardX = c.DiscardRowX;
            c.DiscardY = nearest(c.DiscardY + h - 14 * sy);
        }
        break;
    case POS_RIGHT: {
        c.DiscardY = nearest(c.DiscardY - h + 17 * sy);
        c.DiscardX = static_cast<std::int16_t>(c.DiscardX - kSideDrift);
        const int step = nearest(h - 17 * sy);
        // The right pile runs up; on wrapping, its column moves by 40 - w + 5 x scale.
        if (step != 0 && (c.DiscardRowY - c.DiscardY) / step == kRowTiles) {
            c.DiscardY = c.DiscardRowY;
            c.DiscardX = nearest(c.DiscardX + kRowDriftBack - w + kSideDrift * sx);
        }
        break;
    }
    // Positions other than 0 to 3 leave the place as it is.
    default:
        break;
    }
}

}  // namespace pile
