/*
 * Forwards each display call of the watcher's view to the free function of the same name, handing
 * it the one HandContext built at construction, plus the restore record or the score boards where
 * that function needs them.
 */
#include "spectator/SceneSpectator.h"

#include "spectator/RestoreDisplay.h"
#include "spectator/RestoredSeat.h"
#include "spectator/WatchClaim.h"
#include "spectator/WatchDeal.h"
#include "spectator/WatchDiscard.h"

SceneSpectator::SceneSpectator(const TableState& state, HandRecords records, RestoreRecord& restore,
                               TileScene& scene, Services& services, SoundPlayer& sound, TableBoards& boards)
    : m_ctx {state, records.seats, records.seating, records.inPlay, records.tiles, scene,
             services.clock, services.random, sound, services.hall, {}}
    , m_boards(boards)
    , m_restore(restore)
{
}

// The leading :: reaches the free function; without it the call would name this member again.
void SceneSpectator::SideFaPai(std::uint8_t seat, int count, const TileValues& tiles)
{
    ::SideFaPai(m_ctx, seat, count, tiles);
}

void SceneSpectator::SideDaPai(std::uint8_t seat, std::int16_t tile, std::int16_t)
{
    ::SideDaPai(m_ctx, seat, tile);
}

void SceneSpectator::SideShowAction(std::int16_t action, std::uint8_t seat, const ClaimTiles& tiles)
{
    ::SideShowAction(m_ctx, m_boards, action, seat, tiles);
}

void SceneSpectator::SortPai(std::span<std::int16_t> codes)
{
    ::SortPai(codes);
}

// Only the value of img is passed on; the reference is never written.
void SceneSpectator::SideShowIndicator(std::int16_t& img)
{
    ::SideShowIndicator(m_ctx, img);
}

void SceneSpectator::SideShowDiscards()
{
    ::SideShowDiscards(m_ctx, m_restore);
}

void SceneSpectator::LayRestoredSeat(int position, std::span<const RestoredTile> tiles)
{
    ::LayRestoredSeat(m_ctx, m_restore, position, tiles);
}

void SceneSpectator::ShowRestoredWall(int seatsFrom)
{
    ::ShowRestoredWall(m_ctx, seatsFrom);
}
