#pragma once

#include "common/TableState.h"
#include "support/Recorders.h"

// What the hand cycle's seat reset does to the seat records, for tests that
// run hands while that display is a stand-in: empty slots, the first meld
// and hand slots of a new hand, and the per-hand counters cleared.
inline void ResetSeatRecords(TableState& table)
{
    for (std::size_t p = 0; p < 4; ++p) {
        CustomInfo& c = table.custom[p];
        c.HandWin = 0;
        c.IsZhuang = 0;
        for (PaiInfo& slot : c.Pai) {
            slot.Kind = 0;
            slot.Img = -1;
        }
        c.MeldEnd = p == 0 ? 3 : 4;
        c.HandStart = 4;
        c.HandCount = 0;
        c.HongZhongOut = 0;
        c.WildTileOut = 0;
        table.g_iSetOutImg[p].fill(0);
    }
    table.g_iWildTile = -1;
    table.g_iSeatFrameCount = 0;
    table.g_iResultFrames = 0;
    table.g_dHandUnits.fill(0);
}

// The hand-cycle recorder with the one effect whole hands rely on: the seat
// reset (alone or in the clearing for the next hand) leaves the seat records
// as the hand cycle's own reset does.
class SeatResettingHandCycle final : public RecordingHandCycle {
public:
    SeatResettingHandCycle(CallLog& log, TableState& table) : RecordingHandCycle(log), m_table(table) {}
    void ResetSeatData() override
    {
        RecordingHandCycle::ResetSeatData();
        ResetSeatRecords(m_table);
    }
    void ClearForNextHand() override
    {
        RecordingHandCycle::ClearForNextHand();
        ResetSeatRecords(m_table);
    }

private:
    TableState& m_table;
};
