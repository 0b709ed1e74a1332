/*
 * Lays out a confirmed hu of any seat and remembers which discard image it last laid beside a
 * winner. LayHu checks the hand's first and last slots, marks the winner, turns the score names
 * green, and then either shows the own hand face up or turns another seat's hand into lying backs.
 * It puts the winning tile beside the hand: the drawn tile for a self-drawn hu, otherwise the last
 * discard. claimedTileImage and noteClaimedTile share the m_shown fields, so a second winner of
 * the same discard in the same hand gets its own copy of the tile.
 */
#include "claims/HuDisplay.h"

#include "common/TileHelpers.h"
#include "platform/DebugLog.h"


#include <cmath>

namespace {

// The left seat's winning tile lies at one place of the design grid, at this size.
constexpr double kLeftWinLeft = 30;
constexpr double kLeftWinTop = 526;
constexpr double kLeftWinWidth = 50;
constexpr double kLeftWinHeight = 36;
// The own claimed tile stands this many tiles right of the last hand tile.
constexpr double kOwnApart = 1.5;
constexpr double kTopApart = 10;
constexpr double kRightApartX = 8;
constexpr double kRightApartY = 17;
constexpr double kRightRise = 1.5;
// Green, as the record file stores colours (0x00BBGGRR).
constexpr std::int32_t kWonNameColour = 0xFF00;

// A hand that holds its drawn tile counts 2 more than a multiple of 3. For example, 14 tiles gives
// (14 - 2) % 3 == 0, so the hu was self-drawn; 13 gives 11 % 3 == 2, so the winner took a discard.
bool selfDrawn(const CustomInfo& c)
{
    return (c.HandCount - 2) % 3 == 0;
}

void layLeftWinningTile(MeldContext& ctx, int img)
{
    const TableState& s = ctx.state();
    ctx.scene().place(img, meld::sx(s, kLeftWinLeft), meld::sy(s, kLeftWinTop),
        hand::nearest(meld::sx(s, kLeftWinWidth)), hand::nearest(meld::sy(s, kLeftWinHeight)));
    ctx.scene().bringToFront(img);
}

}  // namespace

int HuDisplay::claimedTileImage(MeldContext& ctx)
{
    // Without a valid last-discard image there is nothing to lay beside the hand, and the caller
    // logs that.
    const int img = ctx.state().g_iLastDiscardImg;
    if (!ctx.scene().isImage(img))
        return -1;
    const TileImage& at = ctx.scene().image(img);
    // The image is shared only when it is still visible at exactly the spot recorded for an
    // earlier winner in the same hand (juNum). In that case a fresh image is taken and placed over
    // it, and the caller moves that copy.
    const bool besideEarlierWinner = img == m_shownImg && ctx.state().juNum == m_shownHand && at.visible
        && at.left == m_shownLeft && at.top == m_shownTop;
    if (!besideEarlierWinner)
        return img;
    const int copy = ctx.scene().TakeImage(-1);
    ctx.scene().place(copy, at.left, at.top, at.width, at.height);
    return copy;
}

void HuDisplay::noteClaimedTile(MeldContext& ctx, int img)
{
    // Only the discard image itself is recorded, never a copy, so every later winner of that
    // discard compares against the first placement and gets a copy too.
    if (img != ctx.state().g_iLastDiscardImg)
        return;
    const TileImage& at = ctx.scene().image(img);
    m_shownImg = img;
    m_shownHand = ctx.state().juNum;
    m_shownLeft = at.left;
    m_shownTop = at.top;
}

void HuDisplay::LayHu(MeldContext& ctx)
{
    const TableState& s = ctx.state();
    CustomInfo& c = ctx.seat();
    const int p = ctx.position;
    const int first = c.HandStart;
    const int last = c.HandStart + c.HandCount - 1;
    // Checking the first slot, and the last one when the hand is not empty, raises a MeldFault
    // before anything on the table changes.
    meld::slot(c, first);
    if (c.HandCount > 0)
        meld::slot(c, last);

    ctx.inPlay().g_bKeepLastDiscard = true;
    for (int j = 0; j < 4; ++j)
        ctx.boards.SetScoreNameColour(j, kWonNameColour);
    ctx.display().g_iWinnerPos = static_cast<std::int16_t>(p);
    ctx.display().g_iIsHu[static_cast<std::size_t>(p)] = 1;
    const bool drawn = selfDrawn(c);
    // A byte22 of kMeldNoClaimedTile keeps the discard away from the hand even when the winner
    // took it.
    const bool besideHand = !drawn && ctx.byte22 != kMeldNoClaimedTile;
    const int claimed = besideHand ? claimedTileImage(ctx) : -1;
    if (besideHand && claimed < 0)
        debuglog::line(QStringLiteral("hu: no discard to lay beside position %1").arg(p));

    if (p == POS_OWN) {
        // The own size is set first, so w is the standing hand-tile width used to space the
        // claimed tile.
        meld::setOwnHandSize(s, ctx.inPlay());
        const int w = meld::width(s, POS_OWN);
        if (claimed >= 0 && c.HandCount > 0) {
            // The claimed tile goes kOwnApart tile widths right of the last hand tile, rounded by
            // hand::nearest. For example, w = 48 gives 72 pixels.
            const double left = ctx.scene().image(meld::imageOf(ctx, c, last)).left + hand::nearest(kOwnApart * w);
            ctx.scene().setVisible(claimed, false);
            ctx.scene().place(claimed, left, c.HandY, w, meld::height(s, POS_OWN));
            hand::showTile(ctx.hand, claimed, meld::face(POS_OWN, s.g_iLastDiscardCode));
            noteClaimedTile(ctx, claimed);
        }
        for (int k = first; k <= last; ++k)
            hand::showTile(ctx.hand, meld::imageOf(ctx, c, k), meld::face(POS_OWN, meld::slot(c, k).Code));
        ctx.display().g_iWinnerPos = -1;
        return;
    }

    // Every concealed tile becomes a lying back. Only the top seat keeps each tile's current size;
    // the side seats are resized to their position's tile size where they stand.
    for (int k = first; k <= last; ++k) {
        const int img = meld::imageOf(ctx, c, k);
        hand::showTile(ctx.hand, img, meld::back(p));
        if (p != POS_TOP) {
            const TileImage& at = ctx.scene().image(img);
            meld::placeSized(ctx, img, p, at.left, at.top);
        }
    }
    const int wk = meld::width(s, p);
    const int hk = meld::height(s, p);
    if (drawn && c.HandCount > 0) {
        const int img = meld::imageOf(ctx, c, last);
        // The drawn tile's face comes from g_iActionExtra, not from the slot's code.
        hand::showTile(ctx.hand, img, meld::face(p, s.g_iActionExtra));
        if (p == POS_LEFT)
            layLeftWinningTile(ctx, img);
        else
            meld::placeSized(ctx, img, p, ctx.scene().image(img).left, ctx.scene().image(img).top);
    } else if (claimed >= 0) {
        hand::showTile(ctx.hand, claimed, meld::face(p, s.g_iLastDiscardCode));
        if (p == POS_LEFT) {
            layLeftWinningTile(ctx, claimed);
        } else if (p == POS_TOP) {
            // The top seat's tile lies left of the whole record plus one tile, less kTopApart. For
            // example, HandX 600, HandStart 0, HandCount 13, wk 34 at scale 1 gives 600 - 14 * 34
            // - 10 = 124.
            ctx.scene().place(claimed, c.HandX - (c.HandCount + c.HandStart + 1) * wk - meld::sx(s, kTopApart), c.HandY,
                wk, hk);
        } else {
            const TileImage* lastImage = c.HandCount > 0 ? &ctx.scene().image(meld::imageOf(ctx, c, last)) : nullptr;
            const double left = lastImage != nullptr ? lastImage->left : c.HandX;
            const double top = lastImage != nullptr ? lastImage->top : c.HandY;
            // Any other seat gets the tile up and to the left of its last hand tile, or of
            // HandX/HandY when the hand is empty. For example, hk 35 at scale 1 gives top - 52.5 +
            // 17 = top - 35.5.
            ctx.scene().place(claimed, left - meld::sx(s, kRightApartX), top - kRightRise * hk + meld::sy(s, kRightApartY),
                wk, hk);
            ctx.scene().sendToBack(claimed);
        }
        noteClaimedTile(ctx, claimed);
    }
    // g_iWinnerPos holds the winner only while this layout runs; both exits clear it.
    ctx.display().g_iWinnerPos = -1;
}
