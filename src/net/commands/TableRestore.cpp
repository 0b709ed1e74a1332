#include "net/commands/TableRestore.h"

#include "common/SlotKinds.h"
#include "common/Texts.h"
#include "common/TileHelpers.h"
#include "net/SessionControl.h"
#include "platform/DebugLog.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
constexpr int kRestoreFrames = 4;
constexpr int kConcealedCapacity = 14;
constexpr int kExposedCapacity = 24;
// Places beside a hand for red dragons, and as many for wild tiles.
constexpr int kSetOutKinds = 4;

int ringImage(int index)
{
    return ((index % TILE_IMAGES) + TILE_IMAGES) % TILE_IMAGES;
}

bool validSlot(int s)
{
    return s >= 0 && s < SEAT_SLOTS;
}
}

void TableRestore::OnRestoreTable(const CmdRec& info, const Frame&)
{
    const handframes::RestoreTable h = handframes::ReadRestoreTable(info);
    for (int i = 0; i < 3; ++i)
        m_seating.g_bAnNiuDown[static_cast<std::size_t>(i)] = true;
    m_session.ClearTableForNextHand(SessionControl::Stake::Keep);
    // The reset ends the hand in progress, but the restored table is a hand
    // still running, for a reconnected player and a watcher alike: the hall
    // hears that a hand is in progress until it ends, and a player leaves it
    // only with the warning.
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

    const std::vector<RestoredTile> tiles = recordSeat(p, std::move(exposed), concealed);
    m_sub.spectator.LayRestoredSeat(p, tiles);
    if (m_restoreFrames >= kRestoreFrames)
        finishRestore();
}

// The seat's records in the order its tiles are laid: the red dragons and
// wild tiles among the open tiles set out beside the hand, taking no slot (a
// fifth of a kind stays with the melds); the other open tiles sorted into
// pengs, a kong's fourth tile taking no slot of its own; then the concealed
// tiles after every open tile.
std::vector<RestoredTile> TableRestore::recordSeat(int p, std::vector<std::int16_t> open,
    const std::vector<std::int16_t>& concealed)
{
    using Place = RestoredTile::Place;
    CustomInfo& c = m_seats.custom[static_cast<std::size_t>(p)];
    std::vector<RestoredTile> tiles;
    std::size_t k = 0;
    while (k < open.size()) {
        const std::int16_t tile = open[k];
        const bool dragon = tile == TILE_HONGZHONG;
        const bool wild = !dragon && tile == m_table.g_iWildTile;
        std::int16_t& out = dragon ? c.HongZhongOut : c.WildTileOut;
        if ((!dragon && !wild) || out < 0 || out >= kSetOutKinds) {
            ++k;
            continue;
        }
        tiles.push_back({dragon ? Place::Dragon : Place::Wild, out, tile});
        ++out;
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(k));
    }

    c.HandStart = static_cast<std::int16_t>(c.HandStart + static_cast<int>(open.size()));
    m_sub.spectator.SortPai(open);
    const int e = static_cast<int>(open.size());
    const int m = c.MeldEnd;
    for (int v = 0; v + 2 < e; ++v) {
        if (open[v] != open[v + 1] || open[v] != open[v + 2])
            continue;
        for (int i = 0; i < 3; ++i)
            if (validSlot(m + v + i))
                c.Pai[static_cast<std::size_t>(m + v + i)].Kind = SLOT_PENG;
    }
    for (int i = 0; i < e; ++i) {
        const int s = c.MeldEnd;
        if (!validSlot(s)) {
            debuglog::line(QStringLiteral("restore: open tiles of position %1 beyond slot 17 dropped").arg(p));
            break;
        }
        const std::int16_t tile = open[static_cast<std::size_t>(i)];
        const bool kongFourth = i >= 3 && tile == open[static_cast<std::size_t>(i - 3)];
        c.Pai[static_cast<std::size_t>(s)].Code = tile;
        tiles.push_back({kongFourth ? Place::KongFourth : Place::Open, s, tile});
        if (!kongFourth)
            ++c.MeldEnd;
    }

    for (std::int16_t tile : concealed) {
        const int s = c.HandStart + c.HandCount;
        if (!validSlot(s)) {
            debuglog::line(QStringLiteral("restore: concealed tiles of position %1 beyond slot 17 dropped").arg(p));
            break;
        }
        ++c.HandCount;
        c.Pai[static_cast<std::size_t>(s)].Code = tile;
        tiles.push_back({Place::Concealed, s, tile});
    }
    return tiles;
}

void TableRestore::finishRestore()
{
    const TableState& t = m_table;
    m_restoreFrames = 0;
    m_restoreOpen = false;
    // The seats were laid from the cursor the header left; the wall shown
    // from the moved cursor leaves their images alone.
    const int seatsFrom = t.g_iWallPos;
    m_seating.g_iWallPos = static_cast<std::int16_t>(ringImage(t.g_iRebuildShift + t.g_iWallPos + 1));
    m_sub.spectator.ShowRestoredWall(seatsFrom);
    std::int16_t indicator = static_cast<std::int16_t>(nextRestoreImage());
    m_restoreRecord.g_iIndicatorImg = indicator;
    m_sub.spectator.SideShowIndicator(indicator);
    m_sub.spectator.SideShowDiscards();
    m_restoreRecord.g_bWatchReady = true;
    m_seating.g_iWallPos = static_cast<std::int16_t>(ringImage(t.g_iRebuildLimit + t.g_iWallPos));
}
