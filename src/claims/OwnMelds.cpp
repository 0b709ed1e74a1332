/*
 * Places the own seat's new meld on the board once the meld slots MeldEnd - 2 .. MeldEnd hold
 * their records. Most layouts set the meld size, place the meld images and switch back to the own
 * hand size. They then move the remaining concealed records and images so the hand continues after
 * the meld. Right shifts run from the highest slot downward, so each source slot is read before it
 * is overwritten.
 */
#include "claims/OwnMelds.h"

namespace ownmeld {

namespace {

CustomInfo& own(MeldContext& ctx)
{
    return ctx.seatAt(POS_OWN);
}

// Slot i takes the record of slot i - n and its image moves n hand tiles right.
void shiftRight(MeldContext& ctx, int i, int n)
{
    CustomInfo& c = own(ctx);
    meld::slot(c, i) = meld::slot(c, i - n);
    const int img = meld::imageOf(ctx, c, i);
    const TileImage& at = ctx.scene().image(img);
    // The image moves n widths at the current own size, so callers switch to the hand size before
    // shifting.
    ctx.scene().moveTo(img, at.left + n * meld::width(ctx.state(), POS_OWN), at.top);
}

// The three meld slots to their places in the row, faces up, in front.
void layFaces(MeldContext& ctx)
{
    CustomInfo& c = own(ctx);
    for (int j = 0; j < 3; ++j) {
        const int k = c.MeldEnd - 2 + j;
        const int img = meld::imageOf(ctx, c, k);
        meld::placeSized(ctx, img, POS_OWN, meldLeft(ctx.state(), k), c.HandY);
        // Faces come from ctx.tiles[0], [1] and [2] in order, at the meld size the caller has set.
        hand::showTile(ctx.hand, img, meld::face(POS_OWN, ctx.tiles[static_cast<std::size_t>(j)]));
        ctx.scene().bringToFront(img);
    }
}

// The kong's fourth tile on the middle meld tile, raised, face up, in front.
void layFourth(MeldContext& ctx, int img)
{
    CustomInfo& c = own(ctx);
    const double left = ctx.scene().image(meld::imageOf(ctx, c, c.MeldEnd - 1)).left;
    // The fourth tile sits at the middle meld tile's left edge, lifted by kStackedLift scaled by
    // sy.
    meld::placeSized(ctx, img, POS_OWN, left, c.HandY - meld::sy(ctx.state(), meldgeometry::kStackedLift));
    ctx.scene().bringToFront(img);
    hand::showTile(ctx.hand, img, meld::face(POS_OWN, ctx.tiles[2]));
}

}  // namespace

double meldLeft(const TableState& s, int k)
{
    // Meld slot 0 is the own hand's origin; the melds start one step right.
    return meld::slotPlace(s, POS_OWN, k + 1).left;
}

void LayOwnChi(MeldContext& ctx, int first, int second)
{
    meld::setMeldSizes(ctx.state(), ctx.inPlay());
    layFaces(ctx);
    meld::setOwnHandSize(ctx.state(), ctx.inPlay());
    const CustomInfo& c = own(ctx);
    const int hs = c.HandStart;
    const int hc = c.HandCount;
    // Needs first < second. With hs 0 and hc 4, codes A B C D, first 1 and second 3, the first
    // loop gives A B C C and the second gives A B A C. The third loop then moves the hc - 2
    // remaining tiles up by one, leaving A C in slots 3 and 4.
    for (int i = second; i >= first + 2; --i)
        shiftRight(ctx, i, 1);
    for (int i = first + 1; i >= hs + 2; --i)
        shiftRight(ctx, i, 2);
    for (int i = hs + hc; i >= hs + 3; --i)
        shiftRight(ctx, i, 1);
}

void LayOwnPeng(MeldContext& ctx)
{
    const TableState& s = ctx.state();
    ctx.display().g_iFreshPengTile = 0;
    meld::setMeldSizes(s, ctx.inPlay());
    layFaces(ctx);
    meld::setOwnHandSize(s, ctx.inPlay());
    CustomInfo& c = own(ctx);
    const int hs = c.HandStart;
    const int hc = c.HandCount;
    const std::int16_t tile = ctx.tiles[0];
    int pair = -1;
    // The first pair of adjacent concealed slots holding the claimed code.
    for (int p = hs; p <= hs + hc - 2 && pair < 0; ++p) {
        if (meld::slot(c, p).Code == tile && meld::slot(c, p + 1).Code == tile)
            pair = p;
    }
    if (pair < 0)
        throw MeldFault("own peng: no pair of the claimed tile in the hand");
    for (int i = hs; i <= hs + hc - 3; ++i) {
        // Slots i and i + 2 both holding the tile set the fresh marks; otherwise g_iFreshPengTile
        // stays at the 0 set above.
        if (meld::slot(c, i).Code == tile && meld::slot(c, i + 2).Code == tile) {
            ctx.display().g_bFreshPeng = true;
            ctx.display().g_iFreshPengTile = tile;
            break;
        }
    }
    // As in chi with second = pair + 1: the first chi loop would be empty, so the slots before the
    // pair simply move two right over it.
    for (int i = pair + 1; i >= hs + 2; --i)
        shiftRight(ctx, i, 2);
    for (int i = hs + hc; i >= hs + 3; --i)
        shiftRight(ctx, i, 1);
}

void LayOwnMingGang(MeldContext& ctx, int first)
{
    const TableState& s = ctx.state();
    meld::setMeldSizes(s, ctx.inPlay());
    CustomInfo& c = own(ctx);
    for (int k = c.MeldEnd - 2; k <= c.MeldEnd; ++k) {
        const int img = meld::imageOf(ctx, c, k);
        ctx.scene().moveTo(img, meldLeft(s, k), c.HandY);
        hand::showTile(ctx.hand, img, meld::face(POS_OWN, ctx.tiles[2]));
    }
    layFourth(ctx, meld::checkedImage(ctx, s.g_iLastDiscardImg, "the konged discard"));
    meld::setOwnHandSize(s, ctx.inPlay());
    // Slots hs .. first - 1 move three right over the run first .. first + 2, and later slots stay
    // put. With hs 0 and first 2, for example, slot 4 takes slot 1 and slot 3 takes slot 0.
    for (int i = first + 2; i >= c.HandStart + 3; --i)
        shiftRight(ctx, i, 3);
}

void LayOwnAnGang(MeldContext& ctx, int first)
{
    const TableState& s = ctx.state();
    meld::setMeldSizes(s, ctx.inPlay());
    CustomInfo& c = own(ctx);
    for (int k = c.MeldEnd - 2; k <= c.MeldEnd; ++k) {
        const int img = meld::imageOf(ctx, c, k);
        meld::placeSized(ctx, img, POS_OWN, meldLeft(s, k), c.HandY);
        // The three meld tiles lie face down; only the stacked fourth shows its face.
        hand::showTile(ctx.hand, img, meld::back(POS_OWN));
    }
    const int fourth = meld::imageOf(ctx, c, first + 3);
    ctx.inPlay().g_iLastDiscardImg = static_cast<std::int16_t>(fourth);
    layFourth(ctx, fourth);
    meld::setOwnHandSize(s, ctx.inPlay());
    const int hs = c.HandStart;
    const int hc = c.HandCount;
    for (int i = first + 3; i >= hs + 4; --i)
        meld::slot(c, i) = meld::slot(c, i - 4);
    const int w = meld::width(s, POS_OWN);
    // Everything from hs + 4 moves back one slot and is placed at hand size, leaving hc - 4 tiles
    // from hs + 3. With hs 0, hc 14 and first 5, slots 0..4 go to 4..8, then slots 3..12 take
    // 4..13.
    for (int i = hs + 3; i <= hs + hc - 2; ++i) {
        meld::slot(c, i) = meld::slot(c, i + 1);
        ctx.scene().place(meld::imageOf(ctx, c, i), c.HandX + i * w, c.HandY, w, meld::height(s, POS_OWN));
    }
}

void LayOwnKaiGang(MeldContext& ctx, int slot)
{
    const TableState& s = ctx.state();
    CustomInfo& c = own(ctx);
    ctx.inPlay().g_iLastDiscardImg = static_cast<std::int16_t>(meld::imageOf(ctx, c, c.MeldEnd - 2));
    // Read before the loop overwrites this slot with its right-hand neighbour.
    ctx.display().g_iLastDiscardCode = meld::slot(c, slot).Code;
    meld::setOwnHandSize(s, ctx.inPlay());
    const int w = meld::width(s, POS_OWN);
    // The tiles right of the set-out one move one slot left and one hand width left; the hand size
    // is set just above, so w is the hand width.
    for (int i = slot; i <= c.HandStart + c.HandCount - 2; ++i) {
        meld::slot(c, i) = meld::slot(c, i + 1);
        const int img = meld::imageOf(ctx, c, i);
        const TileImage& at = ctx.scene().image(img);
        ctx.scene().moveTo(img, at.left - w, at.top);
    }
}

}  // namespace ownmeld
