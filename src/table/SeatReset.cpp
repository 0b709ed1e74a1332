/*
 * Two resets run between hands. ResetSeatData zeroes the four seat records, the per-seat totals
 * and hu units, and the reveal, discard and set-out tables, and sets the wild tile, normal draw
 * and winner back to -1. ClearHandView works on the scene. It hides every tile image, hides and
 * disables the claim buttons, moves the ready-hand marks to their scaled places and hides them,
 * and clears the seat names and the 报叫 flags.
 */
#include "table/SeatReset.h"

#include "table/HandContext.h"
#include "table/PileGeometry.h"

namespace {

// Number of Operation controls, indexes 0 to 4, that ClearHandView hides and disables.
constexpr int kClaimButtons = 5;

struct TingMark {
    int index;
    int left;
    int top;
};
// The left mark moves in on a small table, where 85 would cover the hand.
constexpr TingMark kTingMarks[] = {{1, 85, 300}, {2, 460, 175}, {3, 766, 300}, {0, 440, 550}};
constexpr int kTingLeftSmallTable = 60;

}  // namespace

void ResetSeatData(HandContext& ctx, OwnClaimOffer& offer, HuTables& hu, HandResultTotals& totals)
{
    for (std::size_t p = 0; p < 4; ++p) {
        totals.g_lSubTotal[p] = 0;
        CustomInfo& c = ctx.seats.custom[p];
        c.HandWin = 0;
        c.IsZhuang = 0;
        for (PaiInfo& slot : c.Pai) {
            slot.Kind = 0;
            // An image index of -1 lies outside the scene's pool, so the slot points at no tile
            // image.
            slot.Img = -1;
        }
        c.HandStart = 4;
        c.HandCount = 0;
        c.HongZhongOut = 0;
        c.WildTileOut = 0;
        // The own melds end just below the concealed run; the others' last
        // meld slot is the first concealed one.
        c.MeldEnd = p == POS_OWN ? 3 : 4;
        hu.g_dHandUnits[p] = 0;
        ctx.seating.g_sSeatName[p].clear();
    }
    ctx.inPlay.g_iWildTile = -1;
    ctx.tiles.g_bNormalDraw = -1;
    offer.g_bMyDiscard = false;
    ctx.seating.g_iSeatFrameCount = 0;
    for (auto& row : ctx.tiles.g_iRevealTable)
        row.fill(0);
    ctx.tiles.g_iRevealCount.fill(0);
    ctx.tiles.g_iRightDiscardImg.fill(0);
    ctx.tiles.g_iRightDiscardCount = 0;
    for (auto& row : ctx.inPlay.g_iSetOutImg)
        row.fill(0);
    ctx.tiles.g_iWinnerPos = -1;
    hu.g_iResultFrames = 0;
}

void ClearHandView(HandContext& ctx, OwnClaimOffer& offer)
{
    const TableState& state = ctx.state;
    TileScene& scene = ctx.scene;
    ctx.inPlay.g_iLastDiscardImg = -1;
    ctx.tiles.g_iBlinkedImg = -1;
    hand::setTileSizes(state, ctx.inPlay, pile::kTileSizes);
    // Images are hidden but re-enabled, so a tile shown in the next hand needs no separate enable.
    for (int img = 0; img < scene.imageCount(); ++img) {
        scene.setVisible(img, false);
        scene.setEnabled(img, true);
    }
    for (int i = 0; i < kClaimButtons; ++i) {
        scene.setControlEnabled(SceneControlId::Operation, i, false);
        scene.setControlVisible(SceneControlId::Operation, i, false);
    }
    for (QString& name : ctx.seating.g_sSeatName)
        name.clear();
    const double sx = state.g_fScaleX;
    const double sy = state.g_fScaleY;
    for (const TingMark& m : kTingMarks) {
        // Only mark 1 moves in, and only when the horizontal scale is below 1. With sx 0.8 its
        // left is 60 * 0.8 = 48 rather than 85 * 0.8 = 68.
        const int left = m.index == 1 && sx < 1 ? kTingLeftSmallTable : m.left;
        scene.moveControl(SceneControlId::imgTing, m.index, left * sx, m.top * sy);
    }
    for (int i = 0; i < 4; ++i)
        scene.setControlVisible(SceneControlId::imgTing, i, false);
    offer.g_bBaoJiao = false;
    ctx.tiles.g_bBaoJiaoSent = false;
    // In watch mode the dealer caption is left as it stands.
    if (!state.g_bWatchMode)
        scene.setControlCaption(SceneControlId::Zhuang, 0, QString());
}
