/*
 * Adapts the HandCycle interface to the free staging, dealing, discard, reveal and reset
 * functions, which all share one HandContext built from the records, scene and services given
 * here. Arguments the free functions do not take, the dealer position of RollDice and the image of
 * ShowDiscard, are dropped. BlinkStep is the only logic of its own: it counts down the last
 * discard's blink on the scene.
 */
#include "table/TableHandCycle.h"

#include "table/Deal.h"
#include "table/DiscardDisplay.h"
#include "table/Reveal.h"
#include "table/SeatReset.h"
#include "table/Staging.h"
#include "table/WallLayout.h"

#include <utility>

TableHandCycle::TableHandCycle(const TableState& state, HandRecords records, HandCycleRecords cycle,
                               TileScene& scene, Services& services, SoundPlayer& sound,
                               std::function<std::uint32_t()> tableGeneration, HandCycleHooks hooks)
    : m_ctx {state, records.seats, records.seating, records.inPlay, records.tiles, scene,
             services.clock, services.random, sound, services.hall, std::move(tableGeneration)}
    , m_records(cycle)
    , m_hooks(std::move(hooks))
{
}

void TableHandCycle::ClearHandView()
{
    ::ClearHandView(m_ctx, m_records.offer);
}

void TableHandCycle::ClearTable()
{
    ::ClearTable(m_ctx, m_records.offer, m_records.props);
    // Both hooks are optional and run only after the table is cleared, the drawn-hand hook first.
    if (m_hooks.drawnHandCleared)
        m_hooks.drawnHandCleared();
    if (m_hooks.tableCleared)
        m_hooks.tableCleared();
}

void TableHandCycle::ResetSeatData()
{
    ::ResetSeatData(m_ctx, m_records.offer, m_records.hu, m_records.totals);
}

void TableHandCycle::ClearForNextHand()
{
    ClearHandView();
    ClearTable();
    ResetSeatData();
}

void TableHandCycle::BuildWall()
{
    ::BuildWall(m_ctx, m_records.offer, m_records.hu, m_records.tallies);
}

void TableHandCycle::RollDice(int, TileValues& values)
{
    ::RollDice(m_ctx, values);
}

void TableHandCycle::DrawSeatWind(int ownSeatIndex)
{
    ::DrawSeatWind(m_ctx, ownSeatIndex);
}

void TableHandCycle::ShowZhiNan()
{
    ::ShowZhiNan(m_ctx);
}

void TableHandCycle::DealToSeat(std::uint8_t seat, int count, const TileValues& tiles)
{
    ::DealToSeat(m_ctx, seat, count, tiles);
}

void TableHandCycle::ShowDiscard(std::uint8_t seat, std::int16_t tile, std::int16_t)
{
    ::ShowDiscard(m_ctx, m_records.tallies, seat, tile);
}

void TableHandCycle::RevealHand(std::uint8_t seat, const TileValues& tiles)
{
    ::RevealHand(m_ctx, seat, tiles);
}

void TableHandCycle::BlinkStep()
{
    TileDisplay& s = m_ctx.tiles;
    // Each call uses up one blink. Once the count reaches 0, further calls do nothing.
    if (s.g_iDiscardBlinks <= 0)
        return;
    --s.g_iDiscardBlinks;
    const int img = m_ctx.state.g_iLastDiscardImg;
    const bool blinking = m_ctx.scene.isImage(img);
    if (blinking) {
        // The blink ends with the tile shown, whatever the count of changes.
        const bool shown = s.g_iDiscardBlinks == 0 || !m_ctx.scene.image(img).visible;
        m_ctx.scene.setVisible(img, shown);
    }
    // A newer discard took over the blink while the filed tile was hidden.
    if (s.g_iBlinkedImg != img && m_ctx.scene.isImage(s.g_iBlinkedImg))
        m_ctx.scene.setVisible(s.g_iBlinkedImg, true);
    // Records the image being blinked so that a later call can show it again if the last discard
    // has moved to another image.
    s.g_iBlinkedImg = static_cast<std::int16_t>(blinking ? img : -1);
}
