/*
 * Shows a discard during play. ShowDiscard resolves the seat and the tile code, records the code
 * and the discarder, plays the voice and counts up the kong ledger; an own discard stops there.
 * For another seat it turns the hand's last concealed tile to its face at pile size and rests it
 * beside the hand for a quarter second. It then centres the tile on the table and lowers
 * HandCount. Filing the tile into its pile is left to the next delivery, which DealToSeat starts
 * with FileLastDiscard.
 */
#include "table/DiscardDisplay.h"

#include "common/Constants.h"
#include "common/TileHelpers.h"
#include "common/VoiceNames.h"
#include "platform/DebugLog.h"
#include "table/PileGeometry.h"

namespace {

// The tile rests beside the hand this long before it moves to the middle.
constexpr int kBesideHandMs = 250;

}  // namespace

void ShowDiscard(HandContext& ctx, HandTallies& tallies, std::uint8_t seat, std::int16_t tile)
{
    const TableState& s = ctx.state;
    const int p = hand::positionOfSeatBit(s, seat, "discard");
    if (p < 0)
        return;
    if (!IsTileCode(tile)) {
        debuglog::line(QStringLiteral("discard: tile code %1 refused").arg(tile));
        return;
    }
    ctx.tiles.g_iLastDiscardCode = tile;
    if (s.g_bSoundOn) {
        const QString base = voice::base(ctx.sound.VoiceDir(), s.g_UserInfo[static_cast<std::size_t>(p)]);
        ctx.sound.PlayWav(voice::discard(base, tile), false);
    }
    ctx.tiles.g_yDiscarderPos = static_cast<std::uint8_t>(p);
    // The ledger row is g_iGangCount-1, so a count of 1 uses row 0; only a discarder whose entry
    // is already 1 or more is counted up.
    if (s.g_iGangCount > 0 && s.g_iGangCount <= TableState::kKongLedgerRows) {
        std::int16_t& state = tallies.g_iGangState[static_cast<std::size_t>(s.g_iGangCount - 1)][static_cast<std::size_t>(p)];
        if (state >= 1)
            ++state;
    }
    // The own seat's tile is not moved here.
    if (p == POS_OWN)
        return;

    hand::setTileSize(s, ctx.inPlay, p, pile::kTileSizes[p][0], pile::kTileSizes[p][1]);
    const int w = s.g_iTileWidth[static_cast<std::size_t>(p)];
    const int h = s.g_iTileHeight[static_cast<std::size_t>(p)];
    CustomInfo& c = ctx.seats.custom[static_cast<std::size_t>(p)];
    const int slot = c.HandStart + c.HandCount - 1;
    // A seat with no concealed tile, or with a slot outside its slots, logs and stops after the
    // code, discarder and ledger have already been recorded.
    if (c.HandCount <= 0 || slot < 0 || slot >= SEAT_SLOTS) {
        debuglog::line(QStringLiteral("discard: position %1 has no concealed tile to show").arg(p));
        return;
    }
    const int img = c.Pai[static_cast<std::size_t>(slot)].Img;
    if (!ctx.scene.isImage(img)) {
        debuglog::line(QStringLiteral("discard: slot %1 of position %2 has no image").arg(slot).arg(p));
        return;
    }
    ctx.inPlay.g_iLastDiscardImg = static_cast<std::int16_t>(img);
    // A kept mark spared the image this one replaces; this one lies in the
    // middle and the next delivery files it.
    ctx.inPlay.g_bKeepLastDiscard = false;
    hand::showTile(ctx, img, TilePicture(p, tile));

    // A copy of the place before any move; each case below offsets from it.
    const TileImage at = ctx.scene.image(img);
    switch (p) {
    case POS_LEFT:
        // A little larger on its way out of the hand.
        ctx.scene.place(img, at.left + 0.4 * at.width, at.top - 0.5 * w + at.height,
                        static_cast<int>(1.1 * w), static_cast<int>(1.1 * h));
        ctx.scene.sendToBack(img);
        break;
    case POS_TOP:
        ctx.scene.place(img, at.left, at.top + 0.6 * at.height, w, h);
        break;
    default:
        // Own returned above, so this is the right seat: one tile width to the left.
        ctx.scene.place(img, at.left - at.width, at.top - 0.6 * w + at.height, w, h);
        break;
    }
    // If the wait reports false the tile stays beside the hand and HandCount is not lowered.
    if (!hand::waitMs(ctx, kBesideHandMs))
        return;
    const TileImage beside = ctx.scene.image(img);
    ctx.scene.place(img, (ctx.scene.tableWidth() - beside.width) / 2.0,
                    (ctx.scene.tableHeight() - beside.height) / 2.0, w, h);
    // The right seat's tile goes behind everything and the others' come in front.
    if (p == POS_RIGHT)
        ctx.scene.sendToBack(img);
    else
        ctx.scene.bringToFront(img);
    // The hand count falls only once the tile lies in the middle.
    c.HandCount = static_cast<std::int16_t>(c.HandCount - 1);
}
