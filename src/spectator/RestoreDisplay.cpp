#include "spectator/RestoreDisplay.h"

#include "common/Constants.h"
#include "common/TileHelpers.h"
#include "platform/DebugLog.h"
#include "spectator/WatchCommon.h"
#include "table/DiscardPile.h"
#include "table/PileGeometry.h"

#include <algorithm>
#include <utility>

namespace {

// The original wall ran 34 images a side; the indicator's view follows it.
constexpr int kIndicatorSideImages = 34;
// Indicator sizes (design pixels) and how far it stands above the wall end
// (pixels, unscaled), by side.
constexpr int kIndicatorSizes[4][3] = {{36, 50, 22}, {48, 35, 20}, {30, 36, 16}, {48, 35, 20}};
constexpr int kSetOutKinds = 4;
// The wall's images run a side's view at a time, as the wall was built.
constexpr int kWallSideImages = TileScene::kWallImages / 4;

int ringImage(int index)
{
    return ((index % TileScene::kWallImages) + TileScene::kWallImages) % TileScene::kWallImages;
}

int suitOf(int code)
{
    return (code >> 4) & 0xF;
}

int rankOf(int code)
{
    return code & 0xF;
}

void hold(TileScene& scene, int img)
{
    if (img >= 0 && img < TileScene::kWallImages)
        scene.TakeImage(img);
}

// The restore lays its hands and melds straight on wall images; they stay
// with their tiles until the next hand.
void holdRestoredImages(HandContext& ctx)
{
    const TableState& s = ctx.state;
    for (std::size_t p = 0; p < 4; ++p) {
        const CustomInfo& c = s.custom[p];
        for (const PaiInfo& slot : c.Pai) {
            if (slot.Kind != 0 || slot.Img >= 0)
                hold(ctx.scene, slot.Img);
        }
        for (int n = 0; n < kSetOutKinds; ++n) {
            if (n < c.HongZhongOut)
                hold(ctx.scene, s.g_iSetOutImg[p][static_cast<std::size_t>(n)]);
            if (n < c.WildTileOut)
                hold(ctx.scene, s.g_iSetOutImg[p][static_cast<std::size_t>(n + kSetOutKinds)]);
        }
    }
    hold(ctx.scene, s.g_iIndicatorImg);
}

}  // namespace

void SortPai(std::span<std::int16_t> codes)
{
    const std::size_t n = codes.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            const int si = suitOf(codes[i]);
            const int sj = suitOf(codes[j]);
            if (sj > si || (sj == si && rankOf(codes[j]) < rankOf(codes[i])))
                std::swap(codes[i], codes[j]);
        }
    }
}

void ShowRestoredWall(HandContext& ctx, int seatsFrom)
{
    const TableState& s = ctx.state;
    const int laid = std::clamp<int>(s.g_iRebuildCount, 0, TileScene::kWallImages);
    auto seatImage = [&](int i) { return ringImage(i - seatsFrom) < laid; };
    // A wall end outside the pool (107 for a wall that starts at 0) ends the
    // wall at the last image. When no image is left, none is shown.
    const int first = ringImage(s.g_iRebuildLimit + s.g_iWallPos);
    const int last = s.g_iWallEnd >= 0 && s.g_iWallEnd < TileScene::kWallImages ? s.g_iWallEnd
                                                                                : TileScene::kWallImages - 1;
    auto show = [&](int from, int to) {
        for (int i = from; i <= to; ++i) {
            if (!seatImage(i))
                hand::showTile(ctx, i, watch::kPicturesPerView * (i / kWallSideImages) + PIC_BACK_LYING);
        }
    };
    if (first <= last) {
        show(first, last);
    } else if (first != last + 1) {
        show(first, TileScene::kWallImages - 1);
        show(0, last);
    }
}

void SideShowIndicator(HandContext& ctx, int img)
{
    const TableState& s = ctx.state;
    if (!ctx.scene.isImage(img)) {
        watch::drop("indicator", QStringLiteral("image %1 outside the pool").arg(img));
        return;
    }
    // A wall end past the pool ends the wall at its last image, as the
    // restored wall does.
    const int wallEnd = s.g_iWallEnd >= 0 && s.g_iWallEnd < TileScene::kWallImages ? s.g_iWallEnd
                                                                                    : TileScene::kWallImages - 1;
    const int side = wallEnd / kIndicatorSideImages;
    const TileImage& end = ctx.scene.image(wallEnd);
    const int w = hand::scaled(kIndicatorSizes[side][0], s.g_fScaleX);
    const int h = hand::scaled(kIndicatorSizes[side][1], s.g_fScaleY);
    ctx.scene.place(img, end.left, end.top - kIndicatorSizes[side][2], w, h);
    int picture = TilePicture(side, s.g_vIndicatorTile);
    if (picture < 0) {
        // A code that names no tile shows the tile face down.
        debuglog::line(QStringLiteral("indicator: code %1 has no picture").arg(s.g_vIndicatorTile));
        picture = watch::kPicturesPerView * side + PIC_BACK_LYING;
    }
    hand::showTile(ctx, img, picture);
    ctx.scene.bringToFront(img);
}

void SideShowDiscards(HandContext& ctx, RestoreRecord& restore)
{
    const TableState& s = ctx.state;
    hand::setTileSizes(s, ctx.inPlay, pile::kTileSizes);
    holdRestoredImages(ctx);
    int lastSide = -1;
    for (int p = 0; p < 4; ++p) {
        CustomInfo& c = ctx.seats.custom[static_cast<std::size_t>(p)];
        const int w = s.g_iTileWidth[static_cast<std::size_t>(p)];
        const int h = s.g_iTileHeight[static_cast<std::size_t>(p)];
        for (int k = 0; k < s.g_iRebuildDiscards[static_cast<std::size_t>(p)]; ++k) {
            // The image at the budget is the one the next tile dealt or
            // drawn takes: the piles stop before it.
            if (s.g_iRebuildCount >= s.g_iRebuildLimit) {
                if (lastSide >= 0)
                    ctx.tiles.g_yDiscarderPos = static_cast<std::uint8_t>(lastSide);
                return;
            }
            const int wallIndex = (((s.g_iWallPos + s.g_iRebuildCount) % TileScene::kWallImages)
                                      + TileScene::kWallImages)
                % TileScene::kWallImages;
            ++restore.g_iRebuildCount;
            const int img = ctx.scene.TakeImage(wallIndex);
            // Kept as the last discard so a claim can still take it, but it
            // lies in its pile already: a delivery before the next discard
            // must not file it.
            ctx.inPlay.g_iLastDiscardImg = static_cast<std::int16_t>(img);
            ctx.inPlay.g_bKeepLastDiscard = true;
            ctx.scene.place(img, c.DiscardX, c.DiscardY, w, h);
            hand::showTile(ctx, img, watch::kPicturesPerView * p + PIC_BACK_LYING);
            StackOnPile(ctx, p, img);
            ctx.tiles.g_vSavedDiscardX = c.DiscardX;
            ctx.tiles.g_iSavedDiscardY = c.DiscardY;
            pile::Advance(c, p, w, h, s.g_fScaleX, s.g_fScaleY);
            lastSide = p;
        }
    }
    if (lastSide >= 0)
        ctx.tiles.g_yDiscarderPos = static_cast<std::uint8_t>(lastSide);
}
