/*
 * Shows a discard for a watcher. SideDaPai checks the seat, the tile code and that the hand's last
 * concealed slot holds an image. It then records the code, the discarder and the image, plays the
 * voice, and turns that tile to its face at pile size. Once the table is ready it holds the tile
 * enlarged in the middle, and finally files it at the seat's next pile place. The saved pile place
 * lets a claim move the pile cursor back, and HandCount falls by one only at the very end.
 */
#include "spectator/WatchDiscard.h"

#include "common/Constants.h"
#include "common/GeneralHelpers.h"
#include "common/TileHelpers.h"
#include "common/VoiceNames.h"
#include "spectator/WatchCommon.h"
#include "table/DiscardPile.h"
#include "table/PileGeometry.h"

#include <cmath>

namespace {

// The watcher sees each discard in the middle this long; a blocking pause.
constexpr float kCentreSeconds = 1.0f;
constexpr double kCentreGrowth = 1.2;
constexpr int kFullVolume = 3000;
// Hand tile sizes set after the discard; the top hand's is one pixel wider
// than the deal's.
constexpr int kHandSizesAfter[4][2] = {{48, 78}, {35, 66}, {37, 50}, {35, 66}};

}  // namespace

void SideDaPai(HandContext& ctx, std::uint8_t seat, std::int16_t tile)
{
    const TableState& s = ctx.state;
    const int p = hand::positionOfSeatBit(s, seat, "watch discard");
    if (p < 0)
        return;
    if (!IsTileCode(tile))
        return watch::drop("watch discard", QStringLiteral("tile code %1 refused").arg(tile));
    CustomInfo& c = ctx.seats.custom[static_cast<std::size_t>(p)];
    // The discard is the hand's last concealed tile: HandStart 3 and HandCount 11 give slot 13.
    const int last = c.HandStart + c.HandCount - 1;
    if (c.HandCount <= 0 || !watch::slotsInside(last, last))
        return watch::drop("watch discard", QStringLiteral("position %1 has no concealed tile").arg(p));
    const int img = watch::slot(c, last).Img;
    if (!ctx.scene.isImage(img))
        return watch::drop("watch discard", QStringLiteral("slot %1 of position %2 shows no tile").arg(last).arg(p));

    ctx.tiles.g_iLastDiscardCode = tile;
    if (s.g_bSoundOn) {
        const QString base = voice::base(ctx.sound.VoiceDir(), s.g_UserInfo[static_cast<std::size_t>(p)]);
        ctx.sound.PlayWav(voice::discard(base, tile), false);
        ctx.sound.SetWavVolume(kFullVolume);
    }
    ctx.tiles.g_yDiscarderPos = static_cast<std::uint8_t>(p);
    // Pile size is set before w and h are read, so both the middle and the pile placements use
    // pile dimensions.
    hand::setTileSize(s, ctx.inPlay, p, pile::kTileSizes[p][0], pile::kTileSizes[p][1]);
    const int w = s.g_iTileWidth[static_cast<std::size_t>(p)];
    const int h = s.g_iTileHeight[static_cast<std::size_t>(p)];
    ctx.inPlay.g_iLastDiscardImg = static_cast<std::int16_t>(img);
    hand::showTile(ctx, img, TilePicture(p, tile));

    if (s.g_bWatchReady) {
        // The middle tile is 1.2 times pile size, rounded: a 35 by 50 tile shows as 42 by 60.
        const int cw = static_cast<int>(std::lround(w * kCentreGrowth));
        const int ch = static_cast<int>(std::lround(h * kCentreGrowth));
        ctx.scene.place(img, (ctx.scene.tableWidth() - cw) / 2.0, (ctx.scene.tableHeight() - ch) / 2.0, cw, ch);
        // The discard in the middle already takes its pile's order; the right
        // pile is restacked once it lies there.
        OrderAsOnPile(ctx.scene, p, img);
        // The scene is painted before the blocking sleep so the enlarged tile is on screen while
        // it lasts.
        ctx.scene.paintNow();
        SleepSeconds(ctx.clock, kCentreSeconds);
    }

    ctx.scene.place(img, c.DiscardX, c.DiscardY, w, h);
    StackOnPile(ctx, p, img);
    // The place the tile was filed at is saved before Advance moves the cursor; watchkong's
    // takeFromPile puts the cursor back there when the discard is claimed.
    ctx.tiles.g_vSavedDiscardX = c.DiscardX;
    ctx.tiles.g_iSavedDiscardY = c.DiscardY;
    pile::Advance(c, p, w, h, s.g_fScaleX, s.g_fScaleY);
    // Sizes go back to hand sizes so the seat's later hand tiles are not laid at pile size.
    hand::setTileSize(s, ctx.inPlay, p, kHandSizesAfter[p][0], kHandSizesAfter[p][1]);
    c.HandCount = static_cast<std::int16_t>(c.HandCount - 1);
    // The indicator is raised last so the filed tile does not cover it.
    if (ctx.scene.isImage(s.g_iIndicatorImg))
        ctx.scene.bringToFront(s.g_iIndicatorImg);
}
