/*
 * Lays a confirmed chi, peng or kong into the claimer's meld area and keeps the seat record in
 * step: the Pai slots, HandStart, HandCount and MeldEnd. For the own seat, ownsource first gathers
 * the meld's tiles into slots MeldEnd - 2 .. MeldEnd and ownmeld lays them out. For the other
 * seats this file copies the hand slots into those meld slots itself, then layOtherMeld places and
 * faces them through OtherSlotPlace. MeldEnd moves by three only after the layout, because the
 * layout finds the meld slots from the old MeldEnd. Chi and peng clear the keep-discard flag and
 * forget the claimed discard; kongs set that flag and set g_bNormalDraw to 0.
 */
#include "claims/SeatMelds.h"

#include "claims/OwnMeldSource.h"
#include "claims/OwnMelds.h"
#include "common/SlotKinds.h"

namespace seatmeld {

namespace {

// The last concealed tile of a side seat that must discard drifts this far
// sideways from the one before it.
constexpr double kSideDrift = 5;
// The last concealed tile of a seat that must discard stands apart by this
// much of a tile.
constexpr double kApart = 1.3;

// The three meld slots of another seat at their places, showing `picture(j)`.
template <typename Picture>
void layOtherMeld(MeldContext& ctx, Picture picture)
{
    // Slot j of the meld is MeldEnd - 2 + j with MeldEnd not yet advanced; each tile gets its
    // picture, its sized place and the stacking that its position gives.
    CustomInfo& c = ctx.seat();
    const int p = ctx.position;
    for (int j = 0; j < 3; ++j) {
        const int k = c.MeldEnd - 2 + j;
        const int img = meld::imageOf(ctx, c, k);
        hand::showTile(ctx.hand, img, picture(j));
        const SlotPlace at = OtherSlotPlace(ctx.state(), p, k);
        meld::placeSized(ctx, img, p, at.left, at.top);
        meld::applyZ(ctx, img, at.z);
    }
}

// b is the last concealed slot, the tile the seat must discard. Left moves it drift to the left
// and half of 1.3 widths down from the tile before it; right moves it the same amount up. The top
// row is measured leftwards from HandX, so with b = 10 and width 20 the tile lands at HandX - 226.
void setApartLastTile(MeldContext& ctx)
{
    CustomInfo& c = ctx.seat();
    const TableState& s = ctx.state();
    const int p = ctx.position;
    const int b = c.HandStart + c.HandCount - 1;
    const int img = meld::imageOf(ctx, c, b);
    const TileImage& before = ctx.scene().image(meld::imageOf(ctx, c, b - 1));
    const double drift = meld::sx(s, kSideDrift);
    const double w = meld::width(s, p);
    switch (p) {
    case POS_LEFT: ctx.scene().moveTo(img, before.left - drift, before.top + kApart * w * 0.5); break;
    case POS_TOP: ctx.scene().moveTo(img, c.HandX - (b + kApart) * w, ctx.scene().image(img).top); break;
    default: ctx.scene().moveTo(img, before.left - drift, before.top - kApart * w * 0.5); break;
    }
}

void ownChiPeng(MeldContext& ctx, std::int16_t action)
{
    if (action == ACT_CHI) {
        const ownsource::ChiSlots chi = ownsource::Chi(ctx);
        ownmeld::LayOwnChi(ctx, chi.first, chi.second);
    } else {
        ownsource::Peng(ctx);
        ownmeld::LayOwnPeng(ctx);
    }
    CustomInfo& c = ctx.seat();
    // Two hand tiles leave and the third meld tile came from outside, so the hand shrinks by two
    // while its start moves past the three meld slots.
    c.HandCount = static_cast<std::int16_t>(c.HandCount - 2);
    c.HandStart = static_cast<std::int16_t>(c.HandStart + 3);
    c.MeldEnd = static_cast<std::int16_t>(c.MeldEnd + 3);
}

// The claimed discard lies in the meld now: no later delivery may file it
// into a pile, even when the claimer's discard arrives without its tile
// image (the server playing for the own seat).
void forgetClaimedDiscard(HandInPlay& inPlay)
{
    inPlay.g_iLastDiscardImg = -1;
}

// Resizes the three meld slots to the seat's meld size and leaves each at its current left and
// top; the layouts place them afterwards.
void sizeMeldSlots(MeldContext& ctx)
{
    CustomInfo& c = ctx.seat();
    for (int k = c.MeldEnd - 2; k <= c.MeldEnd; ++k) {
        const int img = meld::imageOf(ctx, c, k);
        const TileImage& at = ctx.scene().image(img);
        meld::placeSized(ctx, img, ctx.position, at.left, at.top);
    }
}

void ownKong(MeldContext& ctx, std::int16_t action)
{
    const bool concealed = action == ACT_ANGANG;
    const int first = concealed ? ownsource::AnGang(ctx) : ownsource::MingGang(ctx);
    sizeMeldSlots(ctx);
    if (concealed)
        ownmeld::LayOwnAnGang(ctx, first);
    else
        ownmeld::LayOwnMingGang(ctx, first);
    CustomInfo& c = ctx.seat();
    c.HandCount = static_cast<std::int16_t>(c.HandCount - (concealed ? 4 : 3));
    c.HandStart = static_cast<std::int16_t>(c.HandStart + 3);
    c.MeldEnd = static_cast<std::int16_t>(c.MeldEnd + 3);
}

}  // namespace

SlotPlace OtherSlotPlace(const TableState& s, int position, int k)
{
    const meldgeometry::Place at = meld::slotPlace(s, position, k);
    switch (position) {
    case POS_LEFT: return {at.left, at.top, TileZ::Front};
    case POS_TOP: return {at.left, at.top, TileZ::Unchanged};
    default: return {at.left, at.top, TileZ::Back};
    }
}

void LayChiPeng(MeldContext& ctx, std::int16_t action)
{
    const TableState& s = ctx.state();
    if (ctx.position == POS_OWN) {
        ownChiPeng(ctx, action);
        // The claimed discard is now in the meld, so it is neither kept nor remembered.
        ctx.inPlay().g_bKeepLastDiscard = false;
        forgetClaimedDiscard(ctx.inPlay());
        return;
    }

    CustomInfo& c = ctx.seat();
    const int me = c.MeldEnd;
    const int hs = c.HandStart;
    const int claimed = meld::checkedImage(ctx, s.g_iLastDiscardImg, "the claimed discard");
    // Called only for their check, as in LayKong: the slot past the hand and the first meld slot
    // must exist before the record changes.
    meld::slot(c, hs + c.HandCount);
    meld::slot(c, me - 2);
    ctx.inPlay().g_bKeepLastDiscard = false;
    // hs and hs + 1 become the first two meld slots and the claimed discard the third; only the
    // third slot's image is set.
    meld::slot(c, me - 2) = meld::slot(c, hs);
    meld::slot(c, me - 1) = meld::slot(c, hs + 1);
    meld::slot(c, me).Img = static_cast<std::int16_t>(claimed);
    // A peng's three slots are marked as peng and coded with the claimed tiles; a chi keeps what
    // the copied slots held.
    if (action == ACT_PENG) {
        for (int j = 0; j < 3; ++j) {
            PaiInfo& m = meld::slot(c, me - 2 + j);
            m.Kind = SLOT_PENG;
            m.Code = ctx.tiles[static_cast<std::size_t>(j)];
        }
    }
    // Slot hs + 2 stays concealed and moves to the end of the shrunken hand. With HandStart 3 and
    // HandCount 10, slot 5 goes to slot 13 and the hand becomes slots 6..13, eight tiles.
    meld::slot(c, hs + c.HandCount) = meld::slot(c, hs + 2);
    c.HandCount = static_cast<std::int16_t>(c.HandCount - 2);
    c.HandStart = static_cast<std::int16_t>(c.HandStart + 3);

    layOtherMeld(ctx, [&](int j) { return meld::face(ctx.position, ctx.tiles[static_cast<std::size_t>(j)]); });
    c.MeldEnd = static_cast<std::int16_t>(c.MeldEnd + 3);
    // setApartLastTile reads the new HandStart and HandCount, so it must come after them.
    setApartLastTile(ctx);
    forgetClaimedDiscard(ctx.inPlay());
}

void LayKong(MeldContext& ctx, std::int16_t action)
{
    const TableState& s = ctx.state();
    const bool concealed = action == ACT_ANGANG;
    if (ctx.position == POS_OWN) {
        ownKong(ctx, action);
        ctx.display().g_bNormalDraw = 0;
        ctx.inPlay().g_bKeepLastDiscard = true;
        ctx.boards.ShowGangNotice(POS_OWN, action, ctx.tiles);
        return;
    }

    CustomInfo& c = ctx.seat();
    const int me = c.MeldEnd;
    const int hs = c.HandStart;
    const int last = hs + c.HandCount - 1;
    // Checked before anything moves, so that a refused claim changes nothing.
    meld::slot(c, hs + 2);
    // In a concealed kong the fourth tile is the hand's last slot; in an exposed one it is the
    // last discard, which must name a real image.
    const int fourth = concealed ? meld::imageOf(ctx, c, last)
                                 : meld::checkedImage(ctx, s.g_iLastDiscardImg, "the konged discard");
    meld::slot(c, me - 2);
    ctx.display().g_bNormalDraw = 0;
    ctx.inPlay().g_bKeepLastDiscard = true;
    // The three hand slots fill the meld from its end backwards: hs goes to MeldEnd and hs + 2 to
    // MeldEnd - 2.
    meld::slot(c, me) = meld::slot(c, hs);
    meld::slot(c, me - 1) = meld::slot(c, hs + 1);
    meld::slot(c, me - 2) = meld::slot(c, hs + 2);
    ctx.inPlay().g_iLastDiscardImg = static_cast<std::int16_t>(fourth);
    ctx.scene().bringToFront(fourth);
    c.HandCount = static_cast<std::int16_t>(c.HandCount - 3);
    c.HandStart = static_cast<std::int16_t>(c.HandStart + 3);
    sizeMeldSlots(ctx);

    const int p = ctx.position;
    const TileImage& f = ctx.scene().image(fourth);
    meld::placeSized(ctx, fourth, p, f.left, f.top);
    layOtherMeld(ctx, [&](int j) {
        return concealed ? meld::back(p) : meld::face(p, ctx.tiles[static_cast<std::size_t>(j)]);
    });
    const TileImage& middle = ctx.scene().image(meld::imageOf(ctx, c, me - 1));
    const double lift = meld::sy(s, meldgeometry::kStackedLift);
    // The fourth stands lifted over the middle meld tile. The top seat computes the spot from
    // HandX and HandY, because its row runs leftwards, and keeps its stacking unchanged.
    if (p == POS_TOP)
        ctx.scene().moveTo(fourth, c.HandX - (me - 1) * meld::width(s, POS_TOP), c.HandY - lift);
    else
        ctx.scene().moveTo(fourth, middle.left, middle.top - lift);
    if (p != POS_TOP)
        ctx.scene().bringToFront(fourth);
    // The fourth tile always shows the face of tiles[2], even in a concealed kong whose other
    // three show backs.
    hand::showTile(ctx.hand, fourth, meld::face(p, ctx.tiles[2]));
    // The concealed fourth came out of the hand, so the hand loses one more tile: four in all,
    // against three for an exposed kong.
    if (concealed)
        c.HandCount = static_cast<std::int16_t>(c.HandCount - 1);
    c.MeldEnd = static_cast<std::int16_t>(c.MeldEnd + 3);
    ctx.boards.ShowGangNotice(p, action, ctx.tiles);
}

}  // namespace seatmeld
