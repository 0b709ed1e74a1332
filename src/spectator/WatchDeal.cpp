/*
 * Shows tiles arriving in a seat's hand for a watcher. SideFaPai first checks the seat, the count
 * and the slot range, then counts the tiles into the hand. A single tile for the watched seat goes
 * through drawWatched; every other tile is laid by layStanding, which takes the next wall image,
 * records it in the slot and shows a standing back. After that, the watched seat's set-out wild
 * tiles are raised above the left seat's tiles, and the draw flag is reset to -1.
 */
#include "spectator/WatchDeal.h"

#include "common/Constants.h"
#include "common/SlotKinds.h"
#include "spectator/WatchCommon.h"
#include "table/HandGeometry.h"

#include <algorithm>

namespace {

constexpr int kBatch = 4;
constexpr int kDrawnTile = 3;
constexpr int kWildRow = 4;  // g_iSetOutImg entries 4..7

void layStanding(HandContext& ctx, int p, int slot, handgeometry::Place at)
{
    const TableState& s = ctx.state;
    const int img = watch::takeWallImage(ctx);
    PaiInfo& pai = watch::slot(ctx.seats.custom[static_cast<std::size_t>(p)], slot);
    pai.Img = static_cast<std::int16_t>(img);
    pai.Kind = SLOT_HAND;
    hand::layImage(ctx, img, at.left, at.top, s.g_iTileWidth[static_cast<std::size_t>(p)],
        s.g_iTileHeight[static_cast<std::size_t>(p)]);
    // Every hand, the watched one included, shows its view's standing back; pictures come in
    // blocks of kPicturesPerView per position.
    hand::showTile(ctx, img, watch::kPicturesPerView * p + PIC_BACK_STANDING);
    // Stacking depends on the side: a left tile goes in front of all images and a right tile
    // behind them.
    if (p == POS_LEFT)
        ctx.scene.bringToFront(img);
    else if (p == POS_RIGHT)
        ctx.scene.sendToBack(img);
}

void drawWatched(HandContext& ctx, int first, const TileValues& tiles)
{
    const TableState& s = ctx.state;
    CustomInfo& c = ctx.seats.custom[POS_OWN];
    const int w = s.g_iTileWidth[POS_OWN];
    // With a wild tile in play, each standing tile before the new slot goes back onto its row at x
    // = HandX + w * slot index.
    if (s.g_iWildTile > 0) {
        for (int k = c.HandStart; k < first; ++k)
            ctx.scene.moveTo(watch::slot(c, k).Img, c.HandX + static_cast<double>(w) * k, c.HandY);
    }
    // Only the low byte of element 3 is kept as the code: 0x0123 gives 0x23.
    watch::slot(c, first).Code = static_cast<std::int16_t>(tiles[kDrawnTile] & 0xFF);
    handgeometry::Place at = handgeometry::StandingTile(s, POS_OWN, first);
    // A kong's replacement, and every draw of a hand with a wild tile, stands apart.
    if (s.g_bNormalDraw == 0 || s.g_iWildTile > 0)
        at.left += w / 2.0;
    layStanding(ctx, POS_OWN, first, at);
}

}  // namespace

void SideFaPai(HandContext& ctx, std::uint8_t seat, int count, const TileValues& tiles)
{
    const TableState& s = ctx.state;
    const int p = hand::positionOfSeatBit(s, seat, "watch deal");
    if (p < 0)
        return;
    if (count != 1 && count != kBatch)
        return watch::drop("watch deal", QStringLiteral("count %1").arg(count));
    CustomInfo& c = ctx.seats.custom[static_cast<std::size_t>(p)];
    // New tiles follow the concealed ones: HandStart 2 and HandCount 5 give first slot 7, and a
    // batch of four fills 7..10.
    const int first = c.HandStart + c.HandCount;
    // A negative start or count, or any new slot past the seat's last, drops the frame before
    // anything changes.
    if (c.HandStart < 0 || c.HandCount < 0 || !watch::slotsInside(first, first + count - 1))
        return watch::drop("watch deal", QStringLiteral("%1 tiles past the slots of position %2").arg(count).arg(p));

    hand::setTileSizes(s, ctx.inPlay, handgeometry::kStandingSizes);
    c.HandCount = static_cast<std::int16_t>(c.HandCount + count);
    // g_bNormalDraw 0 marks a kong's replacement draw, and only a single tile can be one.
    const bool replacement = count == 1 && s.g_bNormalDraw == 0;
    // Only the watched seat's single draw goes through drawWatched, which may stand it apart; its
    // batches use the loop below like every other seat.
    if (p == POS_OWN && count == 1) {
        drawWatched(ctx, first, tiles);
    } else {
        for (int j = 0; j < count; ++j) {
            const int t = first + j;
            if (p == POS_OWN)
                watch::slot(c, t).Code = static_cast<std::int16_t>(tiles[static_cast<std::size_t>(j)] & 0xFF);
            // The right row's replacement tile takes the slot's own place.
            const int placeSlot = p == POS_RIGHT && replacement ? t - 1 : t;
            layStanding(ctx, p, t, handgeometry::StandingTile(s, p, placeSlot));
        }
    }
    if (p == POS_LEFT) {
        // The wild row has four entries (4..7), so at most four images are raised even if the
        // count is higher.
        const int wild = std::min<int>(s.custom[POS_OWN].WildTileOut, kWildRow);
        for (int k = 0; k < wild; ++k)
            ctx.scene.bringToFront(s.g_iSetOutImg[POS_OWN][static_cast<std::size_t>(kWildRow + k)]);
    }
    // -1 marks the next delivery as a normal draw until a kong sets the flag back to 0.
    ctx.tiles.g_bNormalDraw = -1;
}
