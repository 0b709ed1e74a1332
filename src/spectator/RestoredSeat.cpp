/*
 * Lays a restored seat's tiles on consecutive wall images, starting at the wall cursor.
 * LayRestoredSeat checks the position, builds a SeatLay for it and feeds it the tiles in two
 * passes, each after its own tile size is set: first the tiles set out and the open tiles, then
 * the concealed ones, so the non-concealed tiles take the earlier images. SeatLay::lay places and
 * pictures one tile and writes its image into the seat's slot or set-out entry, and stackSides
 * last orders the side hands' overlap.
 */
#include "spectator/RestoredSeat.h"

#include "common/Constants.h"
#include "common/TileHelpers.h"
#include "spectator/WatchCommon.h"
#include "table/RestoreGeometry.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace {

constexpr int kSetOutKinds = 4;       // red dragons 0..3, wild tiles 4..7 of g_iSetOutImg
constexpr int kRedDragonPicture = 4;  // in each view

using Place = RestoredTile::Place;
using TileSizeOf = restoregeometry::TileSize (*)(int position, float scaleX, float scaleY);

// Wraps any index, negative ones too, into the image pool: -1 gives TILE_IMAGES - 1, and
// TILE_IMAGES gives 0.
int ringImage(int index)
{
    return ((index % TILE_IMAGES) + TILE_IMAGES) % TILE_IMAGES;
}

// A set-out tile must name one of its kind's four entries (at 0..3), any other tile a seat slot; a
// red dragon at 4, say, fails here and is dropped before it takes an image.
bool inside(const RestoredTile& t)
{
    const bool setOut = t.place == Place::Dragon || t.place == Place::Wild;
    return t.at >= 0 && t.at < (setOut ? kSetOutKinds : SEAT_SLOTS);
}

class SeatLay {
public:
    SeatLay(HandContext& ctx, RestoreRecord& restore, int p)
        : m_ctx(ctx), m_restore(restore), m_p(p), m_c(ctx.seats.custom[static_cast<std::size_t>(p)])
    {
    }

    void setTileSizes(TileSizeOf sizeAt);
    void lay(const RestoredTile& t);
    void stackSides();

private:
    int nextImage();

    HandContext& m_ctx;
    RestoreRecord& m_restore;
    const int m_p;
    CustomInfo& m_c;
    // Where each open tile's image was laid, for a kong's fourth tile.
    std::array<std::optional<std::pair<int, int>>, TILE_IMAGES> m_openAt {};
};

// The seats' images follow one another from the wall cursor.
int SeatLay::nextImage()
{
    const TableState& s = m_ctx.state;
    // The image is the wall cursor plus the count of images the restore has taken, wrapped round
    // the pool, and the restore record's count goes up by one for it.
    const int img = ringImage(s.g_iWallPos + s.g_iRebuildCount);
    ++m_restore.g_iRebuildCount;
    return img;
}

void SeatLay::setTileSizes(TileSizeOf sizeAt)
{
    const TableState& s = m_ctx.state;
    for (std::size_t p = 0; p < 4; ++p) {
        // Writes the sizes of all four positions, not only this seat's, at the table's scale; lay
        // reads this seat's width and height back from the table state.
        const restoregeometry::TileSize size = sizeAt(static_cast<int>(p), s.g_fScaleX, s.g_fScaleY);
        m_ctx.inPlay.g_iTileWidth[p] = static_cast<std::int16_t>(size.width);
        m_ctx.inPlay.g_iTileHeight[p] = static_cast<std::int16_t>(size.height);
    }
}

void SeatLay::lay(const RestoredTile& t)
{
    const TableState& s = m_ctx.state;
    const restoregeometry::HandOrigin origin {m_c.HandX, m_c.HandY};
    const restoregeometry::TileSize size {s.g_iTileWidth[static_cast<std::size_t>(m_p)],
        s.g_iTileHeight[static_cast<std::size_t>(m_p)]};
    auto& setOut = m_ctx.inPlay.g_iSetOutImg[static_cast<std::size_t>(m_p)];
    const auto at = static_cast<std::size_t>(t.at);
    // The image is taken before the switch, so every tile laid, whatever its place, uses one
    // image, in the order the tiles come.
    const int img = nextImage();
    TileLayout l;
    switch (t.place) {
    case Place::Dragon:
        l = restoregeometry::SetOutDragon(m_p, t.at, origin, size);
        l.picture = watch::kPicturesPerView * m_p + kRedDragonPicture;
        // Red dragons fill set-out entries 0..3 and wild tiles 4..7, so a wild tile at 1 names
        // entry 5.
        setOut[at] = static_cast<std::int16_t>(img);
        break;
    case Place::Wild:
        l = restoregeometry::SetOutWild(m_p, t.at, origin, size);
        l.picture = TilePicture(m_p, t.code);
        setOut[at + kSetOutKinds] = static_cast<std::int16_t>(img);
        break;
    case Place::Open:
    case Place::KongFourth: {
        l = restoregeometry::OpenTile(m_p, t.at, origin, size);
        l.picture = TilePicture(m_p, t.code);
        m_c.Pai[at].Img = static_cast<std::int16_t>(img);
        // The fourth stands on the middle tile of the three laid before it.
        const auto& middle = m_openAt[static_cast<std::size_t>(ringImage(img - 2))];
        if (t.place == Place::KongFourth && middle)
            l = restoregeometry::KongFourth(l, middle->first, middle->second);
        m_openAt[static_cast<std::size_t>(img)] = std::make_pair(l.left, l.top);
        break;
    }
    case Place::Concealed:
        l = restoregeometry::ConcealedTile(m_p, t.at, origin, size);
        l.picture = watch::kPicturesPerView * m_p + PIC_BACK_STANDING;
        m_c.Pai[at].Img = static_cast<std::int16_t>(img);
        break;
    }
    l.img = img;
    m_ctx.scene.place(l.img, l.left, l.top, l.width, l.height);
    hand::showTile(m_ctx, l.img, l.picture);
    if (l.z == TileZ::Front)
        m_ctx.scene.bringToFront(l.img);
    else if (l.z == TileZ::Back)
        m_ctx.scene.sendToBack(l.img);
}

// The side hands overlap: the left hand and its wild tiles in front, the right
// hand behind its tiles set out.
void SeatLay::stackSides()
{
    if (m_p != POS_LEFT && m_p != POS_RIGHT)
        return;
    TileScene& scene = m_ctx.scene;
    const auto& setOut = m_ctx.state.g_iSetOutImg[static_cast<std::size_t>(m_p)];
    for (int slot = std::max<int>(m_c.HandStart, 0); slot < std::min(m_c.HandStart + m_c.HandCount, SEAT_SLOTS);
         ++slot) {
        const int img = m_c.Pai[static_cast<std::size_t>(slot)].Img;
        if (m_p == POS_LEFT)
            scene.bringToFront(img);
        else
            scene.sendToBack(img);
    }
    const int wild = std::clamp<int>(m_c.WildTileOut, 0, kSetOutKinds);
    if (m_p == POS_LEFT) {
        // On the left the first wild tile is not raised; only the second and later come in front.
        for (int n = 1; n < wild; ++n)
            scene.bringToFront(setOut[static_cast<std::size_t>(n + kSetOutKinds)]);
        return;
    }
    // On the right the wild tiles and then the red dragons come in front of the hand just sent
    // back.
    for (int n = 0; n < wild; ++n)
        scene.bringToFront(setOut[static_cast<std::size_t>(n + kSetOutKinds)]);
    const int dragons = std::clamp<int>(m_c.HongZhongOut, 0, kSetOutKinds);
    for (int n = 0; n < dragons; ++n)
        scene.bringToFront(setOut[static_cast<std::size_t>(n)]);
}

}  // namespace

void LayRestoredSeat(HandContext& ctx, RestoreRecord& restore, int p, std::span<const RestoredTile> tiles)
{
    if (p < 0 || p > 3)
        return watch::drop("restored seat", QStringLiteral("position %1").arg(p));
    SeatLay seat(ctx, restore, p);
    auto layWhere = [&](bool concealed) {
        for (const RestoredTile& t : tiles) {
            // Each pass lays only its own kind, in the span's order; a tile outside its seat is
            // reported and takes no image, so the tiles after it move up one image.
            if ((t.place == Place::Concealed) != concealed)
                continue;
            if (inside(t))
                seat.lay(t);
            else
                watch::drop("restored seat", QStringLiteral("place %1 of position %2").arg(t.at).arg(p));
        }
    };
    seat.setTileSizes(restoregeometry::OpenTileSize);
    layWhere(false);
    seat.setTileSizes(restoregeometry::HandTileSize);
    layWhere(true);
    seat.stackSides();
}
