#pragma once

#include "common/Services.h"
#include "common/SoundPlayer.h"
#include "common/TableState.h"
#include "table/HandContext.h"
#include "table/HandCycle.h"
#include "table/TileScene.h"

#include <cstdint>
#include <functional>

// What the hand cycle writes besides the records of the hand context: the
// resets between hands and the wall build clear these, a discard counts in
// the kong ledger.
struct HandCycleRecords {
    OwnClaimOffer& offer;
    HuTables& hu;
    HandResultTotals& totals;
    PropResults& props;
    HandTallies& tallies;
};

// What a cleared table tells the rest of the table, each optional: the
// drawn-hand mark goes, and the windows of other subsystems close (the chat
// history and the phrase window). The session ends the hand itself wherever
// it resets the seats.
struct HandCycleHooks {
    std::function<void()> drawnHandCleared;
    std::function<void()> tableCleared;
};

// The hand cycle shown on the tile scene. `tableGeneration` moves on when the
// hand in progress ends or the table is left; a step that sees it move
// during a wait stops there.
class TableHandCycle final : public HandCycle {
public:
    TableHandCycle(const TableState& state, HandRecords records, HandCycleRecords cycle, TileScene& scene,
                   Services& services, SoundPlayer& sound, std::function<std::uint32_t()> tableGeneration,
                   HandCycleHooks hooks = {});

    void ClearHandView() override;
    void ClearTable() override;
    void ResetSeatData() override;
    void ClearForNextHand() override;
    void BuildWall() override;
    void RollDice(int dealerPosition, TileValues& values) override;
    void DrawSeatWind(int ownSeatIndex) override;
    void ShowZhiNan() override;
    void DealToSeat(std::uint8_t seat, int count, const TileValues& tiles) override;
    void ShowDiscard(std::uint8_t seat, std::int16_t tile, std::int16_t img) override;
    void RevealHand(std::uint8_t seat, const TileValues& tiles) override;
    void BlinkStep() override;

private:
    HandContext m_ctx;
    HandCycleRecords m_records;
    HandCycleHooks m_hooks;
};
