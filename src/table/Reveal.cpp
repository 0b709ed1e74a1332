/*
 * Handles one reveal frame at the end of a hand and, once every other hand is known, turns all
 * hands face up. Each frame from another seat writes up to four codes into that seat's reveal
 * table and hand slots, lowering its HandCount by one per code. When the three other seats'
 * HandCount are all 0, showOwnHand and showOtherHand paint and resize every hand. The reveal tile
 * sizes are set on every frame, the own seat's included.
 */
#include "table/Reveal.h"

#include "common/Constants.h"
#include "common/TileHelpers.h"
#include "platform/DebugLog.h"

namespace {

// Reveal sizes before each position, design pixels (width, height).
constexpr int kRevealSizes[4][2] = {{48, 60}, {45, 35}, {36, 39}, {45, 35}};
// A hand never holds more concealed tiles than this.
constexpr int kMaxRevealed = 14;

void resizeInPlace(HandContext& ctx, int img, int width, int height)
{
    // Keeps the image's current left and top; only its size changes.
    const TileImage& at = ctx.scene.image(img);
    ctx.scene.place(img, at.left, at.top, width, height);
}

void showOwnHand(HandContext& ctx)
{
    const TableState& s = ctx.state;
    const CustomInfo& own = s.custom[POS_OWN];
    // Start and count are checked against the slot array before any slot is read.
    if (own.HandStart < 0 || own.HandCount < 0 || own.HandStart + own.HandCount > SEAT_SLOTS) {
        debuglog::line(QStringLiteral("reveal: own hand slots %1+%2 refused").arg(own.HandStart).arg(own.HandCount));
        return;
    }
    // Outside watch mode the own tiles get lying faces in place, unsorted and unresized.
    if (!s.g_bWatchMode) {
        for (int slot = own.HandStart; slot < own.HandStart + own.HandCount; ++slot) {
            const PaiInfo& pai = own.Pai[static_cast<std::size_t>(slot)];
            if (IsTileCode(pai.Code))
                hand::showTile(ctx, pai.Img, TilePicture(VIEW_BOTTOM, pai.Code));
        }
        return;
    }
    // In watch mode the own hand is sorted and shown in the own standing view, then every tile is
    // resized to 48 x 60 scaled, the own reveal size.
    hand::sortAndShowHand(ctx, POS_OWN, own.HandCount);
    for (int slot = own.HandStart; slot < own.HandStart + own.HandCount; ++slot)
        resizeInPlace(ctx, own.Pai[static_cast<std::size_t>(slot)].Img, hand::scaled(48, s.g_fScaleX),
                      hand::scaled(60, s.g_fScaleY));
}

void showOtherHand(HandContext& ctx, int k)
{
    const TableState& s = ctx.state;
    const CustomInfo& c = s.custom[static_cast<std::size_t>(k)];
    // The reveal counts have no entry for the own position, hence k - 1.
    const int n = s.g_iRevealCount[static_cast<std::size_t>(k - 1)];
    if (n <= 0)
        return;
    if (c.HandStart < 0 || c.HandStart + n > SEAT_SLOTS) {
        debuglog::line(QStringLiteral("reveal: slots %1+%2 of position %3 refused").arg(c.HandStart).arg(n).arg(k));
        return;
    }
    // A winner's last tile is shown first and left out of the sort when n is 2, 5, 8, 11 or 14: n
    // = 14 sorts the first 13 and keeps the 14th last; n = 13 sorts all 13.
    if (s.g_iIsHu[static_cast<std::size_t>(k)] == 1) {
        const PaiInfo& last = c.Pai[static_cast<std::size_t>(c.HandStart + n - 1)];
        if (IsTileCode(last.Code))
            hand::showTile(ctx, last.Img, TilePicture(k, last.Code));
        hand::sortAndShowHand(ctx, k, (n - 2) % 3 == 0 ? n - 1 : n);
    } else {
        hand::sortAndShowHand(ctx, k, n);
    }
    // Every revealed tile takes the position's current tile size.
    for (int slot = c.HandStart; slot < c.HandStart + n; ++slot)
        resizeInPlace(ctx, c.Pai[static_cast<std::size_t>(slot)].Img, s.g_iTileWidth[static_cast<std::size_t>(k)],
                      s.g_iTileHeight[static_cast<std::size_t>(k)]);
}

}  // namespace

void RevealHand(HandContext& ctx, std::uint8_t seat, const TileValues& tiles)
{
    const TableState& s = ctx.state;
    const int u = hand::positionOfSeatBit(s, seat, "reveal");
    if (u < 0)
        return;
    // Sizes are set before the own-seat return, so an own frame still sets them.
    hand::setTileSizes(s, ctx.inPlay, kRevealSizes);
    // Frames for the own seat record no codes.
    if (u == POS_OWN)
        return;
    CustomInfo& c = ctx.seats.custom[static_cast<std::size_t>(u)];
    std::int16_t& n = ctx.tiles.g_iRevealCount[static_cast<std::size_t>(u - 1)];
    // Up to four codes per frame, stopping early when the seat has no concealed tiles left to
    // reveal.
    for (int j = 0; j < 4 && c.HandCount > 0; ++j) {
        const int slot = c.HandStart + n;
        // n counts tiles already revealed and gives the next slot; past 14 or outside the slot
        // array, the rest of the frame is logged and dropped.
        if (n >= kMaxRevealed || slot < 0 || slot >= SEAT_SLOTS) {
            debuglog::line(QStringLiteral("reveal: tile %1 of position %2 beyond its hand dropped").arg(n).arg(u));
            return;
        }
        // Codes are read from value 3 downwards.
        std::int16_t code = tiles[static_cast<std::size_t>(3 - j)];
        if (!IsTileCode(code)) {
            // Counted all the same, so the hand still completes; it keeps its back.
            debuglog::line(QStringLiteral("reveal: tile code %1 of position %2 refused").arg(code).arg(u));
            code = 0;
        }
        ctx.tiles.g_iRevealTable[static_cast<std::size_t>(u - 1)][static_cast<std::size_t>(n)] = code;
        c.Pai[static_cast<std::size_t>(slot)].Code = code;
        // HandCount counts the tiles still to reveal, which is why it is lowered here.
        c.HandCount = static_cast<std::int16_t>(c.HandCount - 1);
        ++n;
    }
    // Any other seat with tiles still unrevealed leaves the showing to a later frame.
    for (int k = 1; k <= 3; ++k) {
        if (s.custom[static_cast<std::size_t>(k)].HandCount > 0)
            return;
    }
    showOwnHand(ctx);
    for (int k = 1; k <= 3; ++k)
        showOtherHand(ctx, k);
}
