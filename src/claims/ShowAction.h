#pragma once

#include "table/TableBoards.h"
#include "claims/ClaimBubble.h"
#include "claims/HuDisplay.h"
#include "common/Services.h"
#include "common/SoundPlayer.h"
#include "common/TileValues.h"
#include "table/HandContext.h"
#include "table/TileScene.h"

#include <cstdint>

// Every claim the server confirms, for any seat, on the tile scene: another
// seat's bubble, word and voice, then the meld (chi, peng, both kongs, 开杠)
// or the hu, then the stacking of the side hands. A claim the seat record
// cannot take is dropped whole at the point it was found, with a debug-log
// line; the rest of the table stays as it was.
class ClaimDisplay {
public:
    ClaimDisplay(const TableState& state, HandRecords records, TileScene& scene, Services& services, SoundPlayer& sound,
                 TableBoards& boards);

    // byte22 is the claim frame's byte 22; it is read, never changed.
    void ShowAction(std::int16_t action, std::uint8_t seat, const ClaimTiles& tiles, std::int16_t& byte22);

    // The ready-hand mark imgTing(position), shown in front of the tiles.
    void ShowReadyHandMark(int position);

    const ClaimBubble& bubble() const { return m_bubble; }
    // One pass of the main tick.
    void BubbleTick() { m_bubble.Tick(m_ctx.scene); }

private:
    void layOut(int position, std::int16_t action, const ClaimTiles& tiles, std::int16_t byte22);
    void repairSideStacking();

    HandContext m_ctx;
    TableBoards& m_boards;
    ClaimBubble m_bubble;
    HuDisplay m_hu;
};
