/*
 * Files the last discard into its discarder's pile. FileLastDiscard decides whether the tile
 * moves, pauses first when asked, lays the image at the seat's pile anchor, stacks it through
 * StackOnPile, walks the anchor on with pile::Advance and starts the blink. StackOnPile puts the
 * image in front or behind by position; only the right pile also keeps a list of its images and
 * reorders them row by row. The anchor the tile was laid at is kept in the saved discard X and Y
 * before Advance moves it.
 */
#include "table/DiscardPile.h"

#include "common/Constants.h"
#include "platform/DebugLog.h"
#include "table/PileGeometry.h"

#include <algorithm>

namespace {

// Before the tile jumps to the pile, so the eye sees where it came from.
constexpr int kFilePauseMs = 150;
// Steps written into g_iDiscardBlinks each time a tile is filed.
constexpr int kBlinkSteps = 3;

}  // namespace

void RestackRightPile(HandContext& ctx, int img)
{
    TileDisplay& s = ctx.tiles;
    const int capacity = static_cast<int>(s.g_iRightDiscardImg.size());
    // A full or corrupt count leaves the tile unlisted, so the write below never leaves the array;
    // the tile keeps the back-of-scene order StackOnPile gave it.
    if (s.g_iRightDiscardCount < 0 || s.g_iRightDiscardCount >= capacity) {
        debuglog::line(QStringLiteral("right pile: tile %1 not restacked, list full").arg(img));
        return;
    }
    s.g_iRightDiscardImg[static_cast<std::size_t>(s.g_iRightDiscardCount)] = static_cast<std::int16_t>(img);
    const int n = ++s.g_iRightDiscardCount;
    // Raises from the highest index down, so the lowest index ends frontmost: within a row the
    // earlier tile lies in front.
    auto raise = [&](int from, int downTo) {
        for (int i = from; i >= downTo; --i)
            ctx.scene.bringToFront(s.g_iRightDiscardImg[static_cast<std::size_t>(i)]);
    };
    // Single row: n = 3 raises images 2, 1, 0 in turn, leaving image 0 in front.
    if (n <= pile::kRowTiles) {
        raise(n - 1, 0);
        return;
    }
    // The first row lies at the back already; every later row is raised in
    // turn, so the newest ends in front.
    for (int rowStart = pile::kRowTiles; rowStart < n; rowStart += pile::kRowTiles)
        raise(std::min(rowStart + pile::kRowTiles, n) - 1, rowStart);
}

void OrderAsOnPile(TileScene& scene, int p, int img)
{
    // Own, right and any other value go behind everything, which is why the right pile then needs
    // restacking.
    if (p == POS_LEFT || p == POS_TOP)
        scene.bringToFront(img);
    else
        scene.sendToBack(img);
}

void StackOnPile(HandContext& ctx, int p, int img)
{
    OrderAsOnPile(ctx.scene, p, img);
    if (p == POS_RIGHT)
        RestackRightPile(ctx, img);
}

bool FileLastDiscard(HandContext& ctx, bool singleTile)
{
    const TableState& s = ctx.state;
    // Files only when the tile is not kept and an image is recorded.
    const bool file = !s.g_bKeepLastDiscard && s.g_iLastDiscardImg > -1;
    // Cleared before any early return, so a kept tile stays in the middle for one filing only and
    // is filed by the next call.
    ctx.inPlay.g_bKeepLastDiscard = false;
    if (!file)
        return true;
    // Only a single-tile filing pauses; false means the hand ended during the pause and the caller
    // must stop.
    if (singleTile && !hand::waitMs(ctx, kFilePauseMs))
        return false;
    const int p = s.g_yDiscarderPos;
    const int img = s.g_iLastDiscardImg;
    // A bad position or image is logged and skipped, but true keeps the caller going.
    if (p > 3 || !ctx.scene.isImage(img)) {
        debuglog::line(QStringLiteral("pile: discard image %1 of position %2 not filed").arg(img).arg(p));
        return true;
    }
    // The pile size replaces the position's tile size before w and h are read back at table scale.
    hand::setTileSize(s, ctx.inPlay, p, pile::kTileSizes[p][0], pile::kTileSizes[p][1]);
    const int w = s.g_iTileWidth[static_cast<std::size_t>(p)];
    const int h = s.g_iTileHeight[static_cast<std::size_t>(p)];
    CustomInfo& c = ctx.seats.custom[static_cast<std::size_t>(p)];
    // Saved before Advance, so they hold the place this tile was laid at.
    ctx.tiles.g_vSavedDiscardX = c.DiscardX;
    ctx.tiles.g_iSavedDiscardY = c.DiscardY;
    ctx.scene.place(img, c.DiscardX, c.DiscardY, w, h);
    StackOnPile(ctx, p, img);
    if (w == 0) {
        debuglog::line(QStringLiteral("pile: tile width 0, anchors of position %1 kept").arg(p));
    } else {
        pile::Advance(c, p, w, h, s.g_fScaleX, s.g_fScaleY);
    }
    ctx.tiles.g_iDiscardBlinks = kBlinkSteps;
    return true;
}
