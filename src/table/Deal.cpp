/*
 * Shows tiles arriving in a seat's hand during play. DealToSeat refuses bad counts, files the
 * previous discard, resolves the seat, checks the slot range and the own tile codes, sets standing
 * sizes, and then hands over to dealOwn or dealOther. Both take images from the wall cursor
 * through takeImage and lay them with layTile, which also records each image and its kind in the
 * slot. Every single tile counts a deal step, and the fifth one sets g_iWildTile to 1. Before
 * that, an own single tile may end the deal with backs, a pause and a sort.
 */
#include "table/Deal.h"

#include "common/Constants.h"
#include "common/TileHelpers.h"
#include "platform/DebugLog.h"
#include "table/DiscardPile.h"
#include "table/HandGeometry.h"
#include "common/SlotKinds.h"

namespace {

// Standing back picture per position; the own entry is PIC_BACK_STANDING.
constexpr int kStandingBack[4] = {PIC_BACK_STANDING, 43, 79, 115};
// The dealt hand shows its backs this long before it is sorted.
constexpr float kDealEndPauseSeconds = 1.0f;
constexpr int kDealSteps = 5;
constexpr int kFullHand = 14;
// A dealer's deal ends at 14 tiles and a non-dealer's at 13.
constexpr int kDealtHand = 13;
// A set-apart tile moves by kSetApart.
constexpr double kSetApart = 10;

struct Place {
    double left;
    double top;
};

Place slotPlace(const TableState& s, int p, int slot)
{
    const handgeometry::Place at = handgeometry::StandingTile(s, p, slot);
    return {at.left, at.top};
}

// Shift per position: own moves right by half a tile; left moves down, top left and right up, each
// by kSetApart design pixels scaled, so with sy 1.5 a left tile drops 15 pixels.
Place setApart(const TableState& s, int p, Place at)
{
    const double sx = s.g_fScaleX;
    const double sy = s.g_fScaleY;
    switch (p) {
    case POS_OWN:
        return {at.left + s.g_iTileWidth[POS_OWN] / 2.0, at.top};
    case POS_LEFT:
        return {at.left, at.top + kSetApart * sy};
    case POS_TOP:
        return {at.left - kSetApart * sx, at.top};
    default:
        return {at.left, at.top - kSetApart * sy};
    }
}

void applyZ(HandContext& ctx, int p, int img)
{
    if (p == POS_LEFT)
        ctx.scene.bringToFront(img);
    else if (p == POS_RIGHT)
        ctx.scene.sendToBack(img);
}

// The image the next tile takes; the cursor moves on unless told not to.
int takeImage(HandContext& ctx, bool advance)
{
    TableSeating& s = ctx.seating;
    if (s.g_iWallPos < 0 || s.g_iWallPos >= TileScene::kWallImages) {
        debuglog::line(QStringLiteral("deal: wall position %1 brought into the wall").arg(s.g_iWallPos));
        // Out-of-range positions wrap into the wall: -1 becomes 71.
        s.g_iWallPos = static_cast<std::int16_t>(((s.g_iWallPos % 72) + 72) % 72);
    }
    const int img = ctx.scene.TakeImage(s.g_iWallPos);
    // Without advance the cursor stays on the same wall position.
    if (advance)
        s.g_iWallPos = static_cast<std::int16_t>((s.g_iWallPos + 1) % TileScene::kWallImages);
    return img;
}

void layTile(HandContext& ctx, int p, int slot, int img, Place at, int picture)
{
    const TableState& s = ctx.state;
    hand::layImage(ctx, img, at.left, at.top, s.g_iTileWidth[static_cast<std::size_t>(p)],
                   s.g_iTileHeight[static_cast<std::size_t>(p)]);
    hand::showTile(ctx, img, picture);
    applyZ(ctx, p, img);
    PaiInfo& pai = ctx.seats.custom[static_cast<std::size_t>(p)].Pai[static_cast<std::size_t>(slot)];
    pai.Img = static_cast<std::int16_t>(img);
    pai.Kind = SLOT_HAND;
}

int ownFace(int code)
{
    return TilePicture(VIEW_OWN_HAND, code);
}

// The own deal is over: backs for a moment, then the hand sorted. False when
// the hand ended during the pause.
bool endOwnDeal(HandContext& ctx)
{
    const CustomInfo& own = ctx.state.custom[POS_OWN];
    // Own is a dealer at 14 tiles, and a non-dealer (IsZhuang 0) ends at 13; any other count means
    // the deal goes on.
    const bool dealer = own.HandCount == kFullHand;
    if (!dealer && !(own.IsZhuang == 0 && own.HandCount == kDealtHand))
        return true;
    // A dealer shows 13 backs and keeps its 14th tile face up; a non-dealer shows all 13 tiles as
    // backs.
    const int backs = dealer ? own.HandCount - 1 : own.HandCount;
    for (int slot = own.HandStart; slot < own.HandStart + backs; ++slot)
        hand::showTile(ctx, own.Pai[static_cast<std::size_t>(slot)].Img, PIC_BACK_STANDING);
    if (dealer) {
        const PaiInfo& last = own.Pai[static_cast<std::size_t>(own.HandStart + backs)];
        hand::showTile(ctx, last.Img, ownFace(last.Code));
    }
    // If the hand ends during the pause, sorting is skipped and false reaches DealToSeat.
    if (!hand::sleepSeconds(ctx, kDealEndPauseSeconds))
        return false;
    // Only the first backs slots are sorted, so the dealer's 14th tile stays apart.
    hand::sortAndShowHand(ctx, POS_OWN, backs);
    return true;
}

// False when the hand ended during the pause at the end of the deal.
bool dealOwn(HandContext& ctx, int count, const TileValues& tiles)
{
    const TableState& s = ctx.state;
    CustomInfo& own = ctx.seats.custom[POS_OWN];
    const int w = s.g_iTileWidth[POS_OWN];
    // New tiles follow the concealed ones; the count is raised before laying.
    int slot = own.HandStart + own.HandCount;
    own.HandCount = static_cast<std::int16_t>(own.HandCount + count);
    if (count == 4) {
        for (int i = 0; i < 4; ++i, ++slot) {
            const int code = tiles[static_cast<std::size_t>(i)] & 0xFF;
            own.Pai[static_cast<std::size_t>(slot)].Code = static_cast<std::int16_t>(code);
            layTile(ctx, POS_OWN, slot, takeImage(ctx, true), slotPlace(s, POS_OWN, slot), ownFace(code));
        }
        return true;
    }
    // With a wild tile in play the earlier standing tiles go back onto the row, and after a
    // replacement draw the hand is sorted without the new tile, which is already counted.
    if (s.g_iWildTile > 0) {
        // Lays back a tile the mouse may have lifted.
        for (int i = own.HandStart; i <= own.HandStart + own.HandCount - 2; ++i) {
            const int img = own.Pai[static_cast<std::size_t>(i)].Img;
            ctx.scene.moveTo(img, own.HandX + static_cast<double>(w) * i, own.HandY);
        }
        if (s.g_bNormalDraw == 0)
            hand::sortAndShowHand(ctx, POS_OWN, own.HandCount - 1);
    }
    const int code = tiles[3] & 0xFF;
    own.Pai[static_cast<std::size_t>(slot)].Code = static_cast<std::int16_t>(code);
    Place at = slotPlace(s, POS_OWN, slot);
    // A replacement draw always stands apart and clears the fresh-peng mark.
    if (s.g_bNormalDraw == 0) {
        ctx.tiles.g_bFreshPeng = false;
        at = setApart(s, POS_OWN, at);
    } else if ((own.HandCount - 2) % 3 == 0) {
        at = setApart(s, POS_OWN, at);
    }
    layTile(ctx, POS_OWN, slot, takeImage(ctx, true), at, ownFace(code));
    // From the fifth step on the deal end is not checked; before that, endOwnDeal decides.
    return s.g_iDealStep >= kDealSteps || endOwnDeal(ctx);
}

// False at the wall end, which skips the common end of the delivery.
bool dealOther(HandContext& ctx, int p, int count)
{
    const TableState& s = ctx.state;
    CustomInfo& c = ctx.seats.custom[static_cast<std::size_t>(p)];
    int slot = c.HandStart + c.HandCount;
    const int back = kStandingBack[p];
    // At the wall end only one tile is added whatever the count, and false makes DealToSeat skip
    // the step count and the draw-flag reset.
    if (s.g_iWallPos == s.g_iWallEnd) {
        // The wall end shows apart from the hand and the cursor stays on it;
        // each tile still gets an image of its own.
        c.HandCount = static_cast<std::int16_t>(c.HandCount + 1);
        layTile(ctx, p, slot, takeImage(ctx, false), setApart(s, p, slotPlace(s, p, slot)), back);
        return false;
    }
    c.HandCount = static_cast<std::int16_t>(c.HandCount + count);
    // Another seat's replacement draw stands apart.
    if (count == 1 && s.g_bNormalDraw == 0) {
        layTile(ctx, p, slot, takeImage(ctx, true), setApart(s, p, slotPlace(s, p, slot)), back);
        return true;
    }
    // A normal single tile stands apart when a wild tile is in play or when it makes 14 tiles.
    const bool apart = count == 1 && (s.g_iWildTile > 0 || c.HandCount == kFullHand);
    for (int i = 0; i < count; ++i, ++slot) {
        Place at = slotPlace(s, p, slot);
        if (apart)
            at = setApart(s, p, at);
        layTile(ctx, p, slot, takeImage(ctx, true), at, back);
    }
    return true;
}

}  // namespace

void DealToSeat(HandContext& ctx, std::uint8_t seat, int count, const TileValues& tiles)
{
    const TableState& s = ctx.state;
    if (count != 1 && count != 4) {
        debuglog::line(QStringLiteral("deal: count %1 refused").arg(count));
        return;
    }
    // The previous discard is filed into its pile first; when that reports false, nothing is
    // dealt.
    if (!FileLastDiscard(ctx, count == 1))
        return;
    const int p = hand::positionOfSeatBit(s, seat, "deal");
    if (p < 0)
        return;
    const CustomInfo& c = s.custom[static_cast<std::size_t>(p)];
    // The wall end adds one tile whatever the count.
    const int adding = p != POS_OWN && s.g_iWallPos == s.g_iWallEnd ? 1 : count;
    // Start plus count plus the tiles being added must not pass SEAT_SLOTS, so that the last new
    // slot lies inside.
    if (c.HandStart < 0 || c.HandCount < 0 || c.HandStart + c.HandCount + adding > SEAT_SLOTS) {
        debuglog::line(QStringLiteral("deal: %1 tiles beyond the slots of position %2 dropped").arg(adding).arg(p));
        return;
    }
    if (p == POS_OWN) {
        // A batch checks all four codes; a single own tile checks element 3 only.
        for (int i = count == 4 ? 0 : 3; i < 4; ++i) {
            if (!IsTileCode(tiles[static_cast<std::size_t>(i)] & 0xFF)) {
                debuglog::line(QStringLiteral("deal: tile code %1 refused").arg(tiles[static_cast<std::size_t>(i)]));
                return;
            }
        }
    }
    hand::setTileSizes(s, ctx.inPlay, handgeometry::kStandingSizes);
    const bool goOn = p == POS_OWN ? dealOwn(ctx, count, tiles) : dealOther(ctx, p, count);
    if (!goOn)
        return;
    // Pre-increment makes only the step that reaches exactly 5 set g_iWildTile to 1.
    if (count == 1 && ++ctx.tiles.g_iDealStep == kDealSteps)
        ctx.inPlay.g_iWildTile = 1;
    // -1 marks the next delivery as a normal draw again.
    ctx.tiles.g_bNormalDraw = -1;
}
