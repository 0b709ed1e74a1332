#pragma once

#include "common/Services.h"
#include "common/SoundPlayer.h"
#include "common/TableState.h"
#include "spectator/Spectator.h"
#include "table/HandContext.h"
#include "table/TableBoards.h"
#include "table/TileScene.h"

// The watcher's view on the tile scene of the hand cycle: the same table,
// laid by the watcher's rules, and the parts of a restored table the restore
// leaves to it. Its pauses block (nothing else runs meanwhile), so a step
// never finds the table changed under it.
class SceneSpectator final : public Spectator {
public:
    // The restored seats and piles count the images they take in the restore record;
    // the first hu of a hand colours the score board's names on `boards`.
    SceneSpectator(const TableState& state, HandRecords records, RestoreRecord& restore, TileScene& scene,
                   Services& services, SoundPlayer& sound, TableBoards& boards);

    void SideFaPai(std::uint8_t seat, int count, const TileValues& tiles) override;
    void SideDaPai(std::uint8_t seat, std::int16_t tile, std::int16_t img) override;
    void SideShowAction(std::int16_t action, std::uint8_t seat, const ClaimTiles& tiles) override;
    void SortPai(std::span<std::int16_t> codes) override;
    void SideShowIndicator(std::int16_t& img) override;
    void SideShowDiscards() override;
    void LayRestoredSeat(int position, std::span<const RestoredTile> tiles) override;
    void ShowRestoredWall(int seatsFrom) override;

private:
    HandContext m_ctx;
    TableBoards& m_boards;
    RestoreRecord& m_restore;
};
