/*
 * Lays out a 开杠 (adding a tile to a kong or pile) for any seat. LayKaiGang checks the pile, takes
 * the tile's image from the own meld source or from the end of another seat's hand, and sizes it.
 * It then hands the image to layDragon, layWild or layFourth according to the tile code, records
 * it in g_iSetOutImg for the two piles, and ends with the kong notice. The piles' fill levels live
 * in HongZhongOut and WildTileOut, and each tile laid onto a pile raises its level by one.
 */
#include "claims/KaiGang.h"

#include "claims/OwnMeldSource.h"
#include "claims/OwnMelds.h"
#include "common/SlotKinds.h"

namespace kaigang {

namespace {

// Each pile grows upward by this much per tile; the side seats' tiles overlap
// by the second value.
constexpr double kPileStep = 18;
constexpr double kSideOverlap = 17;

enum class Kind { Dragon, Wild, Fourth };

// The red dragon is tested before the wild tile, so a red-dragon code always goes to the
// red-dragon pile.
Kind kindOf(const TableState& s, int code)
{
    if (code == TILE_HONGZHONG)
        return Kind::Dragon;
    if (code == s.g_iWildTile)
        return Kind::Wild;
    return Kind::Fourth;
}

void layDragon(MeldContext& ctx, int img, int n)
{
    const TableState& s = ctx.state();
    const CustomInfo& c = ctx.seat();
    const int p = ctx.position;
    // The n-th tile of a pile rises kPileStep above the hand per tile already in the pile. For
    // example, n = 2 at scale 1 puts it 36 pixels above HandY.
    const double top = c.HandY - kPileStep * n * s.g_fScaleY;
    const double left = p == POS_RIGHT ? c.HandX - meld::sx(s, 10) : c.HandX;
    ctx.scene().moveTo(img, left, top);
    hand::showTile(ctx.hand, img, meld::face(p, TILE_HONGZHONG));
    // The left seat's pile tiles go behind and the right seat's go in front, so the newest tile
    // takes its place in the side column's overlap.
    if (p == POS_LEFT)
        meld::applyZ(ctx, img, TileZ::Back);
    else if (p == POS_RIGHT)
        meld::applyZ(ctx, img, TileZ::Front);
}

void layWild(MeldContext& ctx, int img, int n)
{
    const TableState& s = ctx.state();
    const CustomInfo& c = ctx.seat();
    const int p = ctx.position;
    const double rise = kPileStep * n * s.g_fScaleY;
    const double overlap = meld::sy(s, kSideOverlap);
    switch (p) {
    // The own wild pile stands just right of HandX, overlapping the tile's own width by 2 pixels.
    case POS_OWN: ctx.scene().moveTo(img, c.HandX + ctx.scene().image(img).width - 2, c.HandY - rise); break;
    case POS_LEFT:
        ctx.scene().moveTo(img, c.HandX - meld::sx(s, 5), c.HandY + meld::height(s, POS_LEFT) - overlap - rise);
        break;
    case POS_TOP: ctx.scene().moveTo(img, c.HandX - meld::width(s, POS_TOP), c.HandY - rise); break;
    default:
        ctx.scene().moveTo(img, c.HandX - meld::sx(s, 15), c.HandY - meld::height(s, POS_RIGHT) + overlap - rise);
        break;
    }
    hand::showTile(ctx.hand, img, meld::face(p, ctx.tiles[2]));
    if (p == POS_LEFT)
        meld::applyZ(ctx, img, TileZ::Back);
    else if (p == POS_RIGHT)
        meld::applyZ(ctx, img, TileZ::Front);
}

void layFourth(MeldContext& ctx, int img)
{
    const TableState& s = ctx.state();
    CustomInfo& c = ctx.seat();
    const int p = ctx.position;
    int peng = -1;
    // Meld slots are scanned in steps of three, starting at 1 for the own seat and 2 for the
    // others, up to MeldEnd - 5, and the first peng of tiles[2] is taken.
    for (int i = p == POS_OWN ? 1 : 2; i <= c.MeldEnd - 5 && peng < 0; i += 3) {
        const PaiInfo& m = meld::slot(c, i);
        if (m.Code == ctx.tiles[2] && m.Kind == SLOT_PENG)
            peng = i;
    }
    // Without a matching peng, the image keeps the place and face it was given.
    if (peng < 0)
        return;
    // On the peng's middle tile: raised over the row, or one overlap up the
    // column of a side seat.
    const int m = peng + 1;
    const meldgeometry::Place middle = meld::slotPlace(s, p, m);
    const double overlap = meld::sy(s, kSideOverlap);
    const double lift = meld::sy(s, meldgeometry::kStackedLift);
    switch (p) {
    // The own and right seats take the middle tile's actual left edge from the scene. The left and
    // top seats use the computed slot place.
    case POS_OWN: ctx.scene().moveTo(img, ctx.scene().image(meld::imageOf(ctx, c, m)).left, middle.top - lift); break;
    case POS_LEFT: ctx.scene().moveTo(img, middle.left, middle.top - overlap); break;
    case POS_TOP: ctx.scene().moveTo(img, middle.left, middle.top - lift); break;
    default:
        ctx.scene().moveTo(img, ctx.scene().image(meld::imageOf(ctx, c, m)).left, middle.top - overlap);
        break;
    }
    hand::showTile(ctx.hand, img, meld::face(p, ctx.tiles[2]));
}

// Another seat's tile leaves the hand: its last concealed tile, still a back.
int takeFromOtherHand(MeldContext& ctx)
{
    CustomInfo& c = ctx.seat();
    const int last = c.HandStart + c.HandCount - 1;
    const int img = meld::imageOf(ctx, c, last);
    // The hand's last slot is copied into the meld slot MeldEnd - 2, the slot LayKaiGang reads and
    // checks for the kong tile.
    meld::slot(c, c.MeldEnd - 2) = meld::slot(c, last);
    ctx.scene().setVisible(img, false);
    // The hidden tile becomes the last discard, with the code of the tile laid, so later layouts
    // treat it as the claimed tile.
    ctx.inPlay().g_iLastDiscardImg = static_cast<std::int16_t>(img);
    ctx.display().g_iLastDiscardCode = ctx.tiles[2];
    c.HandCount = static_cast<std::int16_t>(c.HandCount - 1);
    return img;
}

}  // namespace

void LayKaiGang(MeldContext& ctx)
{
    const TableState& s = ctx.state();
    CustomInfo& c = ctx.seat();
    const int p = ctx.position;
    const Kind kind = kindOf(s, ctx.tiles[2]);
    // A peng's fourth tile has no pile, so n stays 0 and no pile index is checked.
    const int n = kind == Kind::Dragon ? c.HongZhongOut : kind == Kind::Wild ? c.WildTileOut : 0;
    if (kind != Kind::Fourth && (n < 0 || n >= kPileTiles))
        throw MeldFault("开杠: the pile of position " + std::to_string(p) + " already holds " + std::to_string(n)
            + " tiles");
    // Checking the slot index first means a record too short for the kong slot fails before any
    // state changes.
    meld::slot(c, c.MeldEnd - 2);
    // The own slot is resolved before the table is touched and is handed to LayOwnKaiGang later.
    const int ownSlot = p == POS_OWN ? ownsource::KaiGang(ctx) : -1;

    ctx.display().g_bNormalDraw = 0;
    ctx.inPlay().g_bKeepLastDiscard = true;
    const int img = p == POS_OWN ? meld::imageOf(ctx, c, c.MeldEnd - 2) : takeFromOtherHand(ctx);
    ctx.scene().bringToFront(img);
    const TileImage& at = ctx.scene().image(img);
    meld::placeSized(ctx, img, p, at.left, at.top);
    // The first red dragon set out (the pile still empty, since its count rises only below) is
    // copied into slot 0 of the record.
    if (kind == Kind::Dragon && c.HongZhongOut == 0)
        meld::slot(c, 0) = meld::slot(c, c.MeldEnd - 2);
    if (p == POS_OWN) {
        ownmeld::LayOwnKaiGang(ctx, ownSlot);
        // Another seat's count already dropped in takeFromOtherHand; the own seat's drops here,
        // after its meld layout.
        c.HandCount = static_cast<std::int16_t>(c.HandCount - 1);
    }
    switch (kind) {
    case Kind::Dragon:
        layDragon(ctx, img, n);
        // Red-dragon pile tiles take set-out indices 0..3 and wild-pile tiles take kPileTiles + n,
        // that is 4..7, of the position's row.
        ctx.inPlay().g_iSetOutImg[static_cast<std::size_t>(p)][static_cast<std::size_t>(n)] = static_cast<std::int16_t>(img);
        c.HongZhongOut = static_cast<std::int16_t>(n + 1);
        break;
    case Kind::Wild:
        layWild(ctx, img, n);
        ctx.inPlay().g_iSetOutImg[static_cast<std::size_t>(p)][static_cast<std::size_t>(kPileTiles + n)] =
            static_cast<std::int16_t>(img);
        c.WildTileOut = static_cast<std::int16_t>(n + 1);
        break;
    case Kind::Fourth: layFourth(ctx, img); break;
    }
    // Another seat's image was hidden when it left the hand, and it is shown again only now that
    // it lies in place.
    if (p != POS_OWN)
        ctx.scene().setVisible(img, true);
    ctx.boards.ShowGangNotice(p, ACT_KAIGANG, ctx.tiles);
}

}  // namespace kaigang
