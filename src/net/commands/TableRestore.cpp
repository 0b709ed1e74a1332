#include "net/commands/TableRestore.h"

#include "common/Texts.h"
#include "common/TileHelpers.h"
#include "net/SessionControl.h"
#include "platform/DebugLog.h"
#include "table/RestoreGeometry.h"

#include <algorithm>
#include <optional>

namespace {
constexpr int kRestoreFrames = 4;
constexpr int kConcealedCapacity = 14;
constexpr int kExposedCapacity = 24;
constexpr int kSetOutKinds = 4;       // red dragons 0..3, wild tiles 4..7 of g_iSetOutImg
constexpr int kPicturesPerView = 36;
constexpr int kRedDragonPicture = 4;  // in each view
constexpr int kWallSideImages = 18;
constexpr int kSlotPeng = 3;


int ringImage(int index)
{
    return ((index % TILE_IMAGES) + TILE_IMAGES) % TILE_IMAGES;
}

bool validSlot(int s)
{
    return s >= 0 && s < SEAT_SLOTS;
}

restoregeometry::HandOrigin originOf(const CustomInfo& c)
{
    return {c.HandX, c.HandY};
}

restoregeometry::TileSize sizeOf(const TableState& t, int p)
{
    return {t.g_iTileWidth[static_cast<std::size_t>(p)], t.g_iTileHeight[static_cast<std::size_t>(p)]};
}
}

void TableRestore::OnRestoreTable(const CmdRec& info, const Frame&)
{
    const handframes::RestoreTable h = handframes::ReadRestoreTable(info);
    for (int i = 0; i < 3; ++i)
        m_seating.g_bAnNiuDown[static_cast<std::size_t>(i)] = true;
    m_session.ClearTableForNextHand(SessionControl::Stake::Keep);
    // The reset ends the hand in progress; a reconnected player's restored
    // table is that hand still running, to be left only with the warning.
    if (!m_table.g_bWatchMode)
        m_session.BeginHand();
    // Each restore lays its tiles from the wall cursor afresh, so a second
    // restore in one run gets its tiles and discard piles like the first.
    m_restoreRecord.g_iRebuildCount = 0;
    m_restoreOpen = true;
    m_restoreFrames = 0;
    m_sub.window.DisableStartButtons();
    m_sub.window.SetZhuangCaption(QString::fromUtf8(texts::hand::kDealerWinds).mid(BitIndex(h.dealer), 1));
    m_sub.window.ShowHostAndZhuang();
    m_seating.g_yRestoreDealer = h.dealer;
    m_play.g_iWildTile = h.wildTile;
    m_restoreRecord.g_vIndicatorTile = h.indicatorTile;
    m_seating.g_iRestoreDice = h.dice;
}

int TableRestore::nextRestoreImage()
{
    const int img = ringImage(m_table.g_iWallPos + m_table.g_iRebuildCount);
    ++m_restoreRecord.g_iRebuildCount;
    return img;
}

void TableRestore::setTileSizes(TileSizeOf sizeAt)
{
    for (int p = 0; p < 4; ++p) {
        const restoregeometry::TileSize size = sizeAt(p, m_table.g_fScaleX, m_table.g_fScaleY);
        m_play.g_iTileWidth[static_cast<std::size_t>(p)] = static_cast<std::int16_t>(size.width);
        m_play.g_iTileHeight[static_cast<std::size_t>(p)] = static_cast<std::int16_t>(size.height);
    }
}

void TableRestore::OnRestoreSeat(const CmdRec& info, const Frame& frame)
{
    if (!m_restoreOpen) {
        debuglog::line(QStringLiteral("restore seat frame without a restore header dropped"));
        return;
    }
    const handframes::RestoreSeat r = handframes::ReadRestoreSeat(info, frame);
    const TableState& t = m_table;
    const int p = positionOf(r.seat);
    if (p == POS_OWN)
        m_seats.g_UserInfo[0].ShowHand = 0;
    m_restoreRecord.g_iRebuildDiscards[static_cast<std::size_t>(p)] = r.discards;
    if (++m_restoreFrames == 1) {
        m_restoreRecord.g_iRebuildLimit = r.budget;
        m_restoreRecord.g_iRebuildShift = r.shift;
    }
    m_restoreRecord.g_iRebuildLimit = std::max(t.g_iRebuildLimit, r.budget);
    m_restoreRecord.g_iRebuildShift = std::min(t.g_iRebuildShift, r.shift);

    std::vector<std::int16_t> exposed;
    std::vector<std::int16_t> concealed;
    for (int k = 0; k < handframes::RestoreSeat::kPairs; ++k) {
        const int type = r.types[static_cast<std::size_t>(k)] & 0xF0;
        const std::int16_t tile = r.tiles[static_cast<std::size_t>(k)];
        if (type == 0x10 && concealed.size() < kConcealedCapacity)
            concealed.push_back(tile);
        else if (type == 0x20 && exposed.size() < kExposedCapacity)
            exposed.push_back(tile);
        else if (type == 0x10)
            debuglog::line(QStringLiteral("restore: concealed tile beyond %1 dropped").arg(kConcealedCapacity));
    }

    setTileSizes(restoregeometry::OpenTileSize);
    layRestoreSetOut(p, exposed);
    CustomInfo& c = m_seats.custom[static_cast<std::size_t>(p)];
    c.HandStart = static_cast<std::int16_t>(c.HandStart + static_cast<int>(exposed.size()));
    m_sub.spectator.SortPai(exposed);
    layRestoreExposed(p, exposed);
    setTileSizes(restoregeometry::HandTileSize);
    layRestoreConcealed(p, concealed);
    stackRestoreSides(p);
    if (m_restoreFrames >= kRestoreFrames)
        finishRestore();
}

// Red dragons and wild tiles among the open tiles stand beside the hand, one
// above the other, and take no slot.
void TableRestore::layRestoreSetOut(int p, std::vector<std::int16_t>& exposed)
{
    const TableState& t = m_table;
    CustomInfo& c = m_seats.custom[static_cast<std::size_t>(p)];
    const restoregeometry::TileSize size = sizeOf(t, p);
    auto& setOut = m_play.g_iSetOutImg[static_cast<std::size_t>(p)];
    std::size_t k = 0;
    while (k < exposed.size()) {
        const std::int16_t tile = exposed[k];
        const bool dragon = tile == TILE_HONGZHONG;
        const bool wild = !dragon && tile == t.g_iWildTile;
        std::int16_t& out = dragon ? c.HongZhongOut : c.WildTileOut;
        if ((!dragon && !wild) || out < 0 || out >= kSetOutKinds) {
            ++k;
            continue;
        }
        const int n = out;
        TileLayout l = dragon ? restoregeometry::SetOutDragon(p, n, originOf(c), size)
                              : restoregeometry::SetOutWild(p, n, originOf(c), size);
        l.img = nextRestoreImage();
        if (dragon) {
            l.picture = kPicturesPerView * p + kRedDragonPicture;
            setOut[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(l.img);
        } else {
            l.picture = TilePicture(p, tile);
            setOut[static_cast<std::size_t>(n + kSetOutKinds)] = static_cast<std::int16_t>(l.img);
        }
        m_sub.hand.LayTile(l);
        ++out;
        exposed.erase(exposed.begin() + static_cast<std::ptrdiff_t>(k));
    }
}

void TableRestore::layRestoreExposed(int p, const std::vector<std::int16_t>& exposed)
{
    const TableState& t = m_table;
    CustomInfo& c = m_seats.custom[static_cast<std::size_t>(p)];
    const restoregeometry::TileSize size = sizeOf(t, p);
    const int e = static_cast<int>(exposed.size());
    const int m = c.MeldEnd;
    for (int v = 0; v + 2 < e; ++v) {
        if (exposed[v] != exposed[v + 1] || exposed[v] != exposed[v + 2])
            continue;
        for (int i = 0; i < 3; ++i)
            if (validSlot(m + v + i))
                c.Pai[static_cast<std::size_t>(m + v + i)].Kind = kSlotPeng;
    }

    // Where each image of this seat was laid, for a kong's fourth tile.
    std::array<std::optional<std::pair<int, int>>, TILE_IMAGES> laid {};
    for (int i = 0; i < e; ++i) {
        const int s = c.MeldEnd;
        if (!validSlot(s)) {
            debuglog::line(QStringLiteral("restore: open tiles of position %1 beyond slot 17 dropped").arg(p));
            return;
        }
        TileLayout l = restoregeometry::OpenTile(p, s, originOf(c), size);
        l.img = nextRestoreImage();
        l.picture = TilePicture(p, exposed[i]);
        PaiInfo& slot = c.Pai[static_cast<std::size_t>(s)];
        slot.Img = static_cast<std::int16_t>(l.img);
        slot.Code = exposed[i];
        const bool kongFourth = i >= 3 && exposed[i] == exposed[i - 3];
        const auto& below = laid[static_cast<std::size_t>(ringImage(l.img - 2))];
        if (kongFourth && below)
            l = restoregeometry::KongFourth(l, below->first, below->second);
        laid[static_cast<std::size_t>(l.img)] = std::make_pair(l.left, l.top);
        m_sub.hand.LayTile(l);
        if (!kongFourth)
            ++c.MeldEnd;
    }
}

void TableRestore::layRestoreConcealed(int p, const std::vector<std::int16_t>& concealed)
{
    const TableState& t = m_table;
    CustomInfo& c = m_seats.custom[static_cast<std::size_t>(p)];
    const restoregeometry::TileSize size = sizeOf(t, p);
    for (std::int16_t tile : concealed) {
        const int s = c.HandStart + c.HandCount;
        if (!validSlot(s)) {
            debuglog::line(QStringLiteral("restore: concealed tiles of position %1 beyond slot 17 dropped").arg(p));
            return;
        }
        ++c.HandCount;
        TileLayout l = restoregeometry::ConcealedTile(p, s, originOf(c), size);
        l.img = nextRestoreImage();
        l.picture = kPicturesPerView * p + PIC_BACK_STANDING;
        PaiInfo& slot = c.Pai[static_cast<std::size_t>(s)];
        slot.Img = static_cast<std::int16_t>(l.img);
        slot.Code = tile;
        m_sub.hand.LayTile(l);
    }
}

// The side hands overlap: the left hand and its wild tiles in front, the right
// hand behind its tiles set out.
void TableRestore::stackRestoreSides(int p)
{
    if (p != POS_LEFT && p != POS_RIGHT)
        return;
    const CustomInfo& c = m_table.custom[static_cast<std::size_t>(p)];
    const auto& setOut = m_table.g_iSetOutImg[static_cast<std::size_t>(p)];
    const TileZ handZ = p == POS_LEFT ? TileZ::Front : TileZ::Back;
    for (int s = c.HandStart; s < c.HandStart + c.HandCount; ++s)
        if (validSlot(s))
            m_sub.hand.SetTileZOrder(c.Pai[static_cast<std::size_t>(s)].Img, handZ);
    const int wild = std::clamp<int>(c.WildTileOut, 0, kSetOutKinds);
    if (p == POS_LEFT) {
        for (int n = 1; n < wild; ++n)
            m_sub.hand.SetTileZOrder(setOut[static_cast<std::size_t>(n + kSetOutKinds)], TileZ::Front);
        return;
    }
    for (int n = 0; n < wild; ++n)
        m_sub.hand.SetTileZOrder(setOut[static_cast<std::size_t>(n + kSetOutKinds)], TileZ::Front);
    const int dragons = std::clamp<int>(c.HongZhongOut, 0, kSetOutKinds);
    for (int n = 0; n < dragons; ++n)
        m_sub.hand.SetTileZOrder(setOut[static_cast<std::size_t>(n)], TileZ::Front);
}

void TableRestore::finishRestore()
{
    const TableState& t = m_table;
    m_restoreFrames = 0;
    m_restoreOpen = false;
    // The images the seats' tiles were laid on; the wall never paints over them.
    const int laidFrom = t.g_iWallPos;
    const int laid = std::clamp<int>(t.g_iRebuildCount, 0, TILE_IMAGES);
    auto restoredTile = [&](int i) { return ringImage(i - laidFrom) < laid; };
    m_seating.g_iWallPos = static_cast<std::int16_t>(ringImage(t.g_iRebuildShift + t.g_iWallPos + 1));

    // The wall runs from the first image after the budget to the wall end; a
    // wall end outside the pool (107 for a wall that starts at 0) ends it at
    // the last image. When no image is left, none is shown.
    const int first = ringImage(t.g_iRebuildLimit + t.g_iWallPos);
    const int last = (t.g_iWallEnd >= 0 && t.g_iWallEnd < TILE_IMAGES) ? t.g_iWallEnd : TILE_IMAGES - 1;
    auto showWall = [&](int from, int to) {
        for (int i = from; i <= to; ++i) {
            if (!restoredTile(i))
                m_sub.hand.ShowTileImage(i, kPicturesPerView * (i / kWallSideImages) + PIC_BACK_LYING);
        }
    };
    if (first <= last) {
        showWall(first, last);
    } else if (first != last + 1) {
        showWall(first, TILE_IMAGES - 1);
        showWall(0, last);
    }

    std::int16_t indicator = static_cast<std::int16_t>(nextRestoreImage());
    m_restoreRecord.g_iIndicatorImg = indicator;
    m_sub.spectator.SideShowIndicator(indicator);
    m_sub.spectator.SideShowDiscards();
    m_restoreRecord.g_bWatchReady = true;
    m_seating.g_iWallPos = static_cast<std::int16_t>(ringImage(t.g_iRebuildLimit + t.g_iWallPos));
}
