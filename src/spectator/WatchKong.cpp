/*
 * Lays kongs in the watcher's view. Fits tells whether the seat's meld slots, last concealed slot
 * and set-out rows can take the claim. LayKong and LayKaiGang move slot records from the concealed
 * hand into meld slots that end at MeldEnd, then place and picture the images using meldgeometry
 * and restoregeometry. They also update HandStart, HandCount and MeldEnd. Both set g_bNormalDraw
 * to 0 so the next single tile counts as a replacement, and an exposed kong first gives the
 * claimed discard's pile place back through takeFromPile.
 */
#include "spectator/WatchKong.h"

#include "common/Constants.h"
#include "common/SlotKinds.h"
#include "common/TileHelpers.h"
#include "spectator/WatchCommon.h"
#include "table/MeldGeometry.h"
#include "table/RestoreGeometry.h"

namespace watchkong {

namespace {

constexpr int kSetOutKinds = 4;  // red dragons 0..3, wild tiles 4..7
constexpr int kLift = meldgeometry::kStackedLift;
// A tile added to a peng stands this much above it on the side seats.
constexpr int kSideAddedLift = 17;

restoregeometry::HandOrigin origin(const CustomInfo& c)
{
    return {c.HandX, c.HandY};
}

restoregeometry::TileSize size(const TableState& s, int p)
{
    return {s.g_iTileWidth[static_cast<std::size_t>(p)], s.g_iTileHeight[static_cast<std::size_t>(p)]};
}

bool isRedDragon(int code)
{
    return code == TILE_HONGZHONG;
}

void restack(TileScene& scene, int img, TileZ z)
{
    if (z == TileZ::Front)
        scene.bringToFront(img);
    else if (z == TileZ::Back)
        scene.sendToBack(img);
}

// The claimed discard leaves its pile: that side's next discard takes its place.
void takeFromPile(HandContext& ctx)
{
    const TableState& s = ctx.state;
    // There is nothing to restore without a discard image, or when the discarder's position is
    // above POS_RIGHT.
    if (s.g_iLastDiscardImg < 0 || s.g_yDiscarderPos > POS_RIGHT)
        return;
    CustomInfo& d = ctx.seats.custom[s.g_yDiscarderPos];
    // The pile cursor returns to where the claimed tile was filed, so the discarder's next discard
    // lies in its place.
    d.DiscardX = s.g_vSavedDiscardX;
    d.DiscardY = s.g_iSavedDiscardY;
    // The right pile's count drops by one, never below zero.
    if (s.g_yDiscarderPos == POS_RIGHT && s.g_iRightDiscardCount > 0)
        --ctx.tiles.g_iRightDiscardCount;
}

}  // namespace

bool Fits(const TableState& s, int action, int p, const ClaimTiles& tiles)
{
    const CustomInfo& c = s.custom[static_cast<std::size_t>(p)];
    const int handLast = c.HandStart + c.HandCount - 1;
    // Meld slots MeldEnd-2..MeldEnd and the last concealed slot must all lie inside the seat's
    // slots; a negative HandStart also fails.
    if (!watch::slotsInside(c.MeldEnd - 2, c.MeldEnd) || c.HandStart < 0 || !watch::slotsInside(handLast, handLast))
        return false;
    if (action == ACT_KAIGANG) {
        if (c.HandCount < 1)
            return false;
        // Element 2 carries the kong's tile code.
        const int code = tiles[2];
        // A set-out red dragon or wild tile needs a free place among the four in its row: counts
        // 0..3 fit and 4 does not.
        if (isRedDragon(code))
            return c.HongZhongOut >= 0 && c.HongZhongOut < kSetOutKinds;
        if (code == s.g_iWildTile)
            return c.WildTileOut >= 0 && c.WildTileOut < kSetOutKinds;
        return true;
    }
    // An exposed kong takes three hand tiles besides the discard; a concealed one takes four from
    // the hand.
    return c.HandCount >= (action == ACT_ANGANG ? 4 : 3);
}

void LayKong(HandContext& ctx, int action, int p, const ClaimTiles& tiles)
{
    const TableState& s = ctx.state;
    CustomInfo& c = ctx.seats.custom[static_cast<std::size_t>(p)];
    const bool concealed = action == ACT_ANGANG;
    // 0 marks the next single tile as a kong's replacement draw.
    ctx.tiles.g_bNormalDraw = 0;
    if (!concealed)
        takeFromPile(ctx);
    const int m = c.MeldEnd;
    // The three front concealed records move into meld slots m, m-1 and m-2, in that order.
    watch::copySlot(c, m, c.HandStart);
    watch::copySlot(c, m - 1, c.HandStart + 1);
    watch::copySlot(c, m - 2, c.HandStart + 2);
    if (concealed)
        ctx.inPlay.g_iLastDiscardImg = watch::slot(c, c.HandStart + c.HandCount - 1).Img;
    // Without a discard shown an exposed kong lays its three tiles only.
    const int fourth = s.g_iLastDiscardImg;
    const bool hasFourth = ctx.scene.isImage(fourth);
    if (hasFourth)
        ctx.scene.bringToFront(fourth);
    // The hand loses its three front slots: HandStart 4 and HandCount 10 become 7 and 7.
    c.HandCount = static_cast<std::int16_t>(c.HandCount - 3);
    c.HandStart = static_cast<std::int16_t>(c.HandStart + 3);

    const double sx = s.g_fScaleX;
    const double sy = s.g_fScaleY;
    const restoregeometry::TileSize sz = size(s, p);
    for (int k = 0; k < 3; ++k) {
        const int slotIndex = m - 2 + k;
        const int img = watch::slot(c, slotIndex).Img;
        if (!ctx.scene.isImage(img))
            continue;
        const meldgeometry::Place at = meldgeometry::MeldTile(p, slotIndex, origin(c), sz, sx, sy);
        ctx.scene.place(img, at.left, at.top, sz.width, sz.height);
        // A concealed kong shows lying backs and an exposed one shows faces.
        int picture = watch::kPicturesPerView * p + PIC_BACK_LYING;
        if (!concealed)
            picture = TilePicture(p, tiles[static_cast<std::size_t>(p == POS_OWN ? 2 : k)]);
        hand::showTile(ctx, img, picture);
        if (p == POS_LEFT)
            ctx.scene.bringToFront(img);
        else if (p == POS_RIGHT)
            ctx.scene.sendToBack(img);
    }
    if (hasFourth) {
        const TileImage& middle = ctx.scene.image(watch::slot(c, m - 1).Img);
        double left = middle.left;
        // The fourth tile stands kLift design pixels, scaled by sy, above the middle tile.
        double top = middle.top - kLift * sy;
        // Own and top rows measure the height from the hand's top line instead.
        if (p == POS_OWN || p == POS_TOP)
            top = c.HandY - kLift * sy;
        // On the top row the left edge is HandX minus (m-1) tile widths, cut to whole pixels.
        if (p == POS_TOP)
            left = static_cast<std::int16_t>(c.HandX - (m - 1) * sz.width);
        ctx.scene.place(fourth, left, top, sz.width, sz.height);
        hand::showTile(ctx, fourth, TilePicture(p, tiles[2]));
        if (p == POS_LEFT || p == POS_RIGHT)
            ctx.scene.bringToFront(fourth);
    }
    // A concealed kong takes four hand tiles in all: three above, and the last one here, which was
    // read before the count fell.
    if (concealed)
        c.HandCount = static_cast<std::int16_t>(c.HandCount - 1);
    // MeldEnd moves on by three, to the last slot of the next meld.
    c.MeldEnd = static_cast<std::int16_t>(c.MeldEnd + 3);
}

void LayKaiGang(HandContext& ctx, int p, const ClaimTiles& tiles)
{
    const TableState& s = ctx.state;
    CustomInfo& c = ctx.seats.custom[static_cast<std::size_t>(p)];
    const int code = tiles[2];
    ctx.tiles.g_bNormalDraw = 0;
    // The tile's record goes into MeldEnd-2, the first slot of the next meld, and MeldEnd itself
    // does not move.
    const int out = c.MeldEnd - 2;
    watch::copySlot(c, out, c.HandStart + c.HandCount - 1);
    const int img = watch::slot(c, out).Img;
    const restoregeometry::TileSize sz = size(s, p);
    const bool shown = ctx.scene.isImage(img);
    if (shown) {
        ctx.scene.bringToFront(img);
        const TileImage& at = ctx.scene.image(img);
        // The image keeps its place but takes the seat's current tile size.
        ctx.scene.place(img, at.left, at.top, sz.width, sz.height);
    }
    c.HandCount = static_cast<std::int16_t>(c.HandCount - 1);
    // The first red dragon set out also copies its record into slot 0.
    if (isRedDragon(code) && c.HongZhongOut == 0)
        watch::copySlot(c, 0, out);

    auto& setOut = ctx.inPlay.g_iSetOutImg[static_cast<std::size_t>(p)];
    if (isRedDragon(code) || code == s.g_iWildTile) {
        const bool dragon = isRedDragon(code);
        std::int16_t& count = dragon ? c.HongZhongOut : c.WildTileOut;
        // n is the count before this tile: a dragon's image goes to setOut[n], a wild tile's to
        // setOut[n+4], so the second wild tile (n = 1) lands in entry 5.
        const int n = count;
        TileLayout l = dragon ? restoregeometry::SetOutDragon(p, n, origin(c), sz)
                              : restoregeometry::SetOutWild(p, n, origin(c), sz);
        setOut[static_cast<std::size_t>(dragon ? n : n + kSetOutKinds)] = static_cast<std::int16_t>(img);
        ++count;
        // The entry and the count are recorded even when the tile has no image; only the placing
        // is skipped.
        if (!shown)
            return;
        ctx.scene.place(img, l.left, l.top, sz.width, sz.height);
        hand::showTile(ctx, img, TilePicture(p, code));
        restack(ctx.scene, img, p == POS_LEFT ? TileZ::Back : p == POS_RIGHT ? TileZ::Front : TileZ::Unchanged);
        return;
    }
    // A tile added to a peng: the first of the seat's melds that is a peng of it.
    const int firstMeld = p == POS_OWN ? 1 : 2;
    // The last completed meld starts at MeldEnd-5: with MeldEnd 10 on a side seat, the melds
    // starting at 2 and 5 are checked.
    for (int first = firstMeld; first <= c.MeldEnd - 5; first += 3) {
        const PaiInfo& head = watch::slot(c, first);
        // Only a peng whose first slot carries the kong's code takes the tile; with no match the
        // tile stays where it stood.
        if (head.Kind != SLOT_PENG || head.Code != code)
            continue;
        if (!shown)
            return;
        const int mid = first + 1;
        const double sx = s.g_fScaleX;
        const double sy = s.g_fScaleY;
        const meldgeometry::Place below = meldgeometry::MeldTile(p, mid, origin(c), sz, sx, sy);
        double left = below.left;
        // Own and top positions stand the tile kLift above the hand's top line; side positions
        // stand it kSideAddedLift above the middle tile.
        double top = c.HandY - kLift * sy;
        if (p == POS_LEFT || p == POS_RIGHT)
            top = below.top - kSideAddedLift * sy;
        // On the right the left edge comes from the middle tile's image, when it has one.
        if (p == POS_RIGHT && ctx.scene.isImage(watch::slot(c, mid).Img))
            left = ctx.scene.image(watch::slot(c, mid).Img).left;
        ctx.scene.place(img, left, top, sz.width, sz.height);
        hand::showTile(ctx, img, TilePicture(p, code));
        return;
    }
}

}  // namespace watchkong
