/*
 * Provides the shared helpers of the claim layouts. They turn slot indices into checked seat slots
 * and images (raising MeldFault when out of range), map tile codes to face and back pictures,
 * scale design offsets, and set the per-position tile sizes. Every helper reads or writes through
 * the MeldContext's hand context.
 */
#include "claims/MeldContext.h"

#include "common/TileHelpers.h"

namespace {

// Width and height of a lying meld tile for each position, indexed by position.
constexpr int kMeldSizes[4][2] = {{45, 60}, {45, 35}, {34, 40}, {45, 35}};
constexpr int kOwnHandWidth = 48;
constexpr int kOwnHandHeight = 78;

}  // namespace

namespace meld {

PaiInfo& slot(CustomInfo& seat, int k)
{
    // Valid slots are 0 .. SEAT_SLOTS - 1; any other index raises a MeldFault instead of reading
    // past the array.
    if (k < 0 || k >= SEAT_SLOTS)
        throw MeldFault("slot " + std::to_string(k) + " outside the seat record");
    return seat.Pai[static_cast<std::size_t>(k)];
}

int imageOf(const MeldContext& ctx, CustomInfo& seat, int k)
{
    const int img = slot(seat, k).Img;
    if (!ctx.scene().isImage(img))
        throw MeldFault("slot " + std::to_string(k) + " shows no tile image (" + std::to_string(img) + ")");
    return img;
}

int checkedImage(const MeldContext& ctx, int img, const char* what)
{
    if (!ctx.scene().isImage(img))
        throw MeldFault(std::string(what) + " has no tile image (" + std::to_string(img) + ")");
    return img;
}

int face(int p, int code)
{
    return TilePicture(p, code);
}

int back(int p)
{
    // Each position's pictures lie 36 apart, so position 2's lying back is picture 72 +
    // PIC_BACK_LYING.
    return 36 * p + PIC_BACK_LYING;
}

int width(const TableState& s, int p)
{
    return s.g_iTileWidth[static_cast<std::size_t>(p)];
}

int height(const TableState& s, int p)
{
    return s.g_iTileHeight[static_cast<std::size_t>(p)];
}

meldgeometry::Place slotPlace(const TableState& s, int p, int slot)
{
    // The place is worked out from the hand origin in the table state, not from a mutable seat
    // record.
    const CustomInfo& c = s.custom[static_cast<std::size_t>(p)];
    return meldgeometry::MeldTile(p, slot, {c.HandX, c.HandY}, {width(s, p), height(s, p)},
        static_cast<double>(s.g_fScaleX), static_cast<double>(s.g_fScaleY));
}

double sx(const TableState& s, double design)
{
    return design * static_cast<double>(s.g_fScaleX);
}

double sy(const TableState& s, double design)
{
    return design * static_cast<double>(s.g_fScaleY);
}

void setMeldSizes(const TableState& s, HandInPlay& inPlay)
{
    hand::setTileSizes(s, inPlay, kMeldSizes);
}

void setOwnHandSize(const TableState& s, HandInPlay& inPlay)
{
    hand::setTileSize(s, inPlay, POS_OWN, kOwnHandWidth, kOwnHandHeight);
}

void placeSized(MeldContext& ctx, int img, int p, double left, double top)
{
    ctx.scene().place(img, left, top, width(ctx.state(), p), height(ctx.state(), p));
}

void applyZ(MeldContext& ctx, int img, TileZ z)
{
    // Any other TileZ value leaves the image's stacking unchanged.
    if (z == TileZ::Front)
        ctx.scene().bringToFront(img);
    else if (z == TileZ::Back)
        ctx.scene().sendToBack(img);
}

}  // namespace meld
