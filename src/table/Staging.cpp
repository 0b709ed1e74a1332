/*
 * Stages a hand on the tile scene in timed steps. DrawSeatWind lays four standing backs near
 * mid-table and turns one random tile to the own wind's face. BuildWall shows stack 0 of each
 * side, then stacks 1 to 8 on all four sides together, posts the hand start to the hall and clears
 * the per-hand tallies. RollDice animates both dice before showing the given faces. Every pause
 * goes through hand::sleepSeconds or hand::waitSeconds, and a false result ends the step where it
 * stands.
 */
#include "table/Staging.h"

#include "common/Constants.h"
#include "common/Sound.h"
#include "common/TileHelpers.h"
#include "platform/DebugLog.h"
#include "table/WallLayout.h"

namespace {

constexpr int kWindDrawTiles = 4;
constexpr float kWindDrawPauseSeconds = 0.5f;
// The north wind's standing face; the other winds come before it.
constexpr int kNorthFacePicture = 147;
// Stacks per side. Stack 0 gets each side's back picture, and stacks 1 to 8 copy it.
constexpr int kStacks = 9;
constexpr float kWallStepSeconds = 0.01f;
constexpr int kWallBackPicture[4] = {8, 44, 80, 116};

constexpr double kDiceLeft[2] = {400, 560};
constexpr double kDiceTop = 344;
constexpr int kMinRollFrames = 21;
constexpr int kExtraRollFrames = 5;
constexpr int kRollPictures = 10;
constexpr float kRollFrameSeconds = 0.002f;
constexpr float kDiceShownSeconds = 0.6f;
constexpr int kDieFaces = 6;

// Side 3 lays its lower tile first, the others their upper tile.
void showStack(HandContext& ctx, int side, int stack)
{
    const int first = side == 3 ? 0 : 1;
    for (int layer : {first, 1 - first}) {
        const int img = wall::image(side, stack, layer);
        // Each stack copies the picture of stack 0 in the same side and layer, so stack 0 must be
        // shown first, as BuildWall does.
        ctx.scene.setPicture(img, ctx.scene.image(wall::image(side, 0, layer)).picture);
        ctx.scene.setVisible(img, true);
    }
}

void resetTallies(HandContext& ctx, OwnClaimOffer& offer, HuTables& hu, HandTallies& tallies)
{
    TileDisplay& tiles = ctx.tiles;
    tiles.g_iDealStep = 0;
    tallies.g_iHuTextCount = 0;
    hu.g_vHuLogCount = 0;
    tallies.g_iGangCount = 0;
    tallies.g_iHuNoticeCount = 0;
    offer.g_iActionExtra = 0;
    tiles.g_iIsHu.fill(0);
    offer.g_bBaoJiao = false;
    tiles.g_bBaoJiaoSent = false;
    for (QString& name : tallies.g_sHuTypeName)
        name = QString(6, QLatin1Char(' '));
    for (auto& row : hu.check_Pig)
        row.fill(0);
    hu.g_iSeatBaoJiao.fill(0);
    hu.g_iGuiCount.fill(0);
    for (auto& row : hu.g_iCurHuItem)
        row.fill(0);
    for (auto& event : hu.g_iHuItemLog)
        for (auto& row : event)
            row.fill(0);
    for (auto& row : hu.g_lJiaoTypeFlag)
        row.fill(0);
    for (auto& row : tallies.g_sHuTypeNameEach)
        for (QString& text : row)
            text.clear();
    for (auto& row : tallies.g_iHuBefore)
        row.fill(0);
    tallies.g_iGangFrom.fill(0);
    for (auto& row : tallies.g_iGangState)
        row.fill(0);
    for (auto& row : tallies.g_iGangTile)
        row.fill(0);
    tallies.g_iIsQiangGang = 0;
    tallies.g_vGangKind.fill(0);
    offer.g_iHuSeat.fill(0);
    // What only a hu-detail group overwrites: a hand without one must not
    // settle with the last hand's 查叫 amounts, units or coins per unit.
    for (auto& row : hu.g_iChaJiao)
        row.fill(0);
    // Units are cleared for every seat here, while ResetSeatData clears the same array too.
    hu.g_dHandUnits.fill(0);
    hu.g_lUnitGold = 0;
}

}  // namespace

void DrawSeatWind(HandContext& ctx, int ownSeatIndex)
{
    if (ownSeatIndex < 0 || ownSeatIndex > 3) {
        debuglog::line(QStringLiteral("seat wind: own seat index %1 refused").arg(ownSeatIndex));
        return;
    }
    hand::playSound(ctx, SOUND_DRAW);
    const TableState& s = ctx.state;
    const int w = s.g_iTileWidth[POS_OWN];
    const int h = s.g_iTileHeight[POS_OWN];
    // Centres the row of four tiles: its left edge lies 2w left of centre. With a table 1024 wide
    // and w 36, x0 = 512 - 72 = 440.
    const double x0 = ctx.scene.tableWidth() / 2.0 - 2.0 * w;
    // The top lies one tile height above mid-table, so the row ends on the table's horizontal
    // middle line.
    const double y0 = hand::nearest(ctx.scene.tableHeight() / 2.0 - h);
    for (int i = 0; i < kWindDrawTiles; ++i) {
        hand::layImage(ctx, i, x0 + i * w, y0, w, h);
        hand::showTile(ctx, i, PIC_BACK_STANDING);
    }
    if (!hand::sleepSeconds(ctx, kWindDrawPauseSeconds))
        return;
    const int k = ctx.random.below(kWindDrawTiles);
    // The picture counts down from north by the seat index: seat 0 shows 147, and seat 3 shows
    // 144.
    hand::showTile(ctx, k, kNorthFacePicture - ownSeatIndex);
    if (!hand::sleepSeconds(ctx, kWindDrawPauseSeconds))
        return;
    for (int i = 0; i < kWindDrawTiles; ++i)
        ctx.scene.setVisible(i, false);
}

void ShowZhiNan(HandContext& ctx)
{
    CustomInfo& own = ctx.seats.custom[POS_OWN];
    if (own.Seat == 0)
        own.Seat = 1;
    const int index = BitIndex(own.Seat);
    // Refused when the bit index is above 3 or Seat has more than one bit set, and the compass
    // then keeps its picture. Otherwise it shows 126 plus the index, so seat bit 4 gives index 2
    // and picture 128.
    if (index > 3 || (own.Seat & (own.Seat - 1)) != 0) {
        debuglog::line(QStringLiteral("compass: own seat bit %1 refused").arg(own.Seat));
        return;
    }
    ctx.scene.setControlPicture(SceneControlId::ZhiNan, 0, kZhiNanPicture + index);
}

void BuildWall(HandContext& ctx, OwnClaimOffer& offer, HuTables& hu, HandTallies& tallies)
{
    hand::playSound(ctx, SOUND_WALL);
    for (int side = 0; side < 4; ++side) {
        const int first = side == 3 ? 0 : 1;
        for (int layer : {first, 1 - first}) {
            const int img = wall::image(side, 0, layer);
            hand::showTile(ctx, img, kWallBackPicture[side]);
        }
    }
    // Each pass adds one stack on all four sides, then waits 0.01 s, so the wall grows in eight
    // steps after stack 0.
    for (int stack = 1; stack < kStacks; ++stack) {
        for (int side = 0; side < 4; ++side)
            showStack(ctx, side, stack);
        // A reset during the build leaves the tallies to the next hand start.
        if (!hand::waitSeconds(ctx, kWallStepSeconds))
            return;
    }
    // No hall window is no reason to stop the hand.
    ctx.hall.post(ctx.state.g_sHallTitle, {HallMessage {HM_HAND_START, 0, 0}});
    resetTallies(ctx, offer, hu, tallies);
}

void RollDice(HandContext& ctx, TileValues& values)
{
    hand::playSound(ctx, SOUND_DICE);
    // Zero values are rewritten in the caller's array before the roll, so the face loop below
    // reads 1 for them.
    for (std::int16_t& v : values) {
        if (v == 0)
            v = 1;
    }
    const double sx = ctx.state.g_fScaleX;
    const double sy = ctx.state.g_fScaleY;
    constexpr SceneControlId dice = SceneControlId::Sai_Image;
    for (int d = 0; d < 2; ++d) {
        ctx.scene.moveControl(dice, d, kDiceLeft[d] * sx, kDiceTop * sy);
        ctx.scene.setControlVisible(dice, d, true);
    }
    // The frame count is 21 plus a random part, so the length of the roll differs between rolls.
    const int frames = kMinRollFrames + ctx.random.below(kExtraRollFrames);
    for (int i = 0; i < frames; ++i) {
        for (int d = 0; d < 2; ++d)
            ctx.scene.setControlPicture(dice, d, kDiceRollPicture + ctx.random.below(kRollPictures));
        if (!hand::waitSeconds(ctx, kRollFrameSeconds))
            return;
    }
    for (int d = 0; d < 2; ++d) {
        const int face = values[static_cast<std::size_t>(d)];
        // A face outside 1 to 6 is logged, and that die keeps its last rolling picture. Face 4
        // shows 161 + 3 = 164.
        if (face < 1 || face > kDieFaces) {
            debuglog::line(QStringLiteral("dice: face %1 refused").arg(face));
            continue;
        }
        ctx.scene.setControlPicture(dice, d, kDiceFacePicture + face - 1);
    }
    // The dice are hidden only after the full 0.6 s pause. A cut-short pause leaves them visible.
    if (!hand::sleepSeconds(ctx, kDiceShownSeconds))
        return;
    for (int d = 0; d < 2; ++d)
        ctx.scene.setControlVisible(dice, d, false);
}
