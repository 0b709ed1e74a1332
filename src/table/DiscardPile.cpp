#include "table/DiscardPile.h"

#include "common/Constants.h"
#include "platform/DebugLog.h"

#include <algorithm>

namespace {

// Before the tile jumps to the pile, so the eye sees where it came from.
constexpr int kFilePauseMs = 150;
constexpr int kPileSizes[4][2] = {{36, 50}, {48, 35}, {30, 36}, {48, 35}};
constexpr int kRowTiles = 8;
// The side piles drift this many pixels per tile, unscaled; a new row takes
// the eight drifts back.
constexpr int kSideDrift = 5;
constexpr int kRowDriftBack = 40;
constexpr int kBlinkSteps = 3;

using hand::nearest;

// Advances the pile anchors of position p past the tile just laid.
void advance(CustomInfo& c, int p, int w, int h, double sx, double sy)
{
    switch (p) {
    case POS_OWN:
        c.DiscardX = static_cast<std::int16_t>(c.DiscardX + w);
        if ((c.DiscardX - c.DiscardRowX) / w == kRowTiles) {
            c.DiscardX = c.DiscardRowX;
            c.DiscardY = nearest(c.DiscardY - h + 18 * sy);
        }
        break;
    case POS_LEFT: {
        c.DiscardY = nearest(c.DiscardY + h - 17 * sy);
        c.DiscardX = static_cast<std::int16_t>(c.DiscardX - kSideDrift);
        const int step = nearest(h - 17 * sy);
        if (step != 0 && (c.DiscardY - c.DiscardRowY) / step == kRowTiles) {
            c.DiscardY = c.DiscardRowY;
            c.DiscardX = nearest(c.DiscardX + kRowDriftBack + w - kSideDrift * sx);
        }
        break;
    }
    case POS_TOP:
        c.DiscardX = static_cast<std::int16_t>(c.DiscardX - w);
        if ((c.DiscardRowX - c.DiscardX) / w == kRowTiles) {
            c.DiscardX = c.DiscardRowX;
            c.DiscardY = nearest(c.DiscardY + h - 14 * sy);
        }
        break;
    default: {
        c.DiscardY = nearest(c.DiscardY - h + 17 * sy);
        c.DiscardX = static_cast<std::int16_t>(c.DiscardX - kSideDrift);
        const int step = nearest(h - 17 * sy);
        if (step != 0 && (c.DiscardRowY - c.DiscardY) / step == kRowTiles) {
            c.DiscardY = c.DiscardRowY;
            c.DiscardX = nearest(c.DiscardX + kRowDriftBack - w + kSideDrift * sx);
        }
        break;
    }
    }
}

}  // namespace

void RestackRightPile(HandContext& ctx, int img)
{
    TableState& s = ctx.state;
    const int capacity = static_cast<int>(s.g_iRightDiscardImg.size());
    if (s.g_iRightDiscardCount < 0 || s.g_iRightDiscardCount >= capacity) {
        debuglog::line(QStringLiteral("right pile: tile %1 not restacked, list full").arg(img));
        return;
    }
    s.g_iRightDiscardImg[static_cast<std::size_t>(s.g_iRightDiscardCount)] = static_cast<std::int16_t>(img);
    const int n = ++s.g_iRightDiscardCount;
    auto raise = [&](int from, int downTo) {
        for (int i = from; i >= downTo; --i)
            ctx.scene.bringToFront(s.g_iRightDiscardImg[static_cast<std::size_t>(i)]);
    };
    if (n <= kRowTiles) {
        raise(n - 1, 0);
        return;
    }
    // The first row lies at the back already; every later row is raised in
    // turn, so the newest ends in front.
    for (int rowStart = kRowTiles; rowStart < n; rowStart += kRowTiles)
        raise(std::min(rowStart + kRowTiles, n) - 1, rowStart);
}

bool FileLastDiscard(HandContext& ctx, bool singleTile)
{
    TableState& s = ctx.state;
    const bool file = !s.g_bKeepLastDiscard && s.g_iLastDiscardImg > -1;
    s.g_bKeepLastDiscard = false;
    if (!file)
        return true;
    if (singleTile && !hand::waitMs(ctx, kFilePauseMs))
        return false;
    const int p = s.g_yDiscarderPos;
    const int img = s.g_iLastDiscardImg;
    if (p > 3 || !ctx.scene.isImage(img)) {
        debuglog::line(QStringLiteral("pile: discard image %1 of position %2 not filed").arg(img).arg(p));
        return true;
    }
    hand::setTileSize(s, p, kPileSizes[p][0], kPileSizes[p][1]);
    const int w = s.g_iTileWidth[static_cast<std::size_t>(p)];
    const int h = s.g_iTileHeight[static_cast<std::size_t>(p)];
    CustomInfo& c = s.custom[static_cast<std::size_t>(p)];
    s.g_vSavedDiscardX = c.DiscardX;
    s.g_iSavedDiscardY = c.DiscardY;
    ctx.scene.place(img, c.DiscardX, c.DiscardY, w, h);
    if (p == POS_LEFT || p == POS_TOP) {
        ctx.scene.bringToFront(img);
    } else {
        ctx.scene.sendToBack(img);
        if (p == POS_RIGHT)
            RestackRightPile(ctx, img);
    }
    if (w == 0) {
        debuglog::line(QStringLiteral("pile: tile width 0, anchors of position %1 kept").arg(p));
    } else {
        advance(c, p, w, h, s.g_fScaleX, s.g_fScaleY);
    }
    s.g_iDiscardBlinks = kBlinkSteps;
    return true;
}
