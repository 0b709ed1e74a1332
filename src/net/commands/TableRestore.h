#pragma once

#include "net/commands/CommandFamily.h"
#include "net/commands/HandFrames.h"
#include "table/RestoreGeometry.h"

#include <array>
#include <cstdint>
#include <vector>

// The restore of a running hand: a header, then one frame per seat.
class TableRestore : public CommandFamily {
public:
    TableRestore(TableState& table, Services services, Subsystems sub, SessionControl& session)
        : CommandFamily(table, services, sub, session)
    {
    }

    void OnRestoreTable(const CmdRec& info, const Frame& frame);
    void OnRestoreSeat(const CmdRec& info, const Frame& frame);

private:
    int nextRestoreImage();
    using TileSizeOf = restoregeometry::TileSize (*)(int position, float scaleX, float scaleY);
    void setTileSizes(TileSizeOf sizeAt);
    void layRestoreSetOut(int p, std::vector<std::int16_t>& exposed);
    void layRestoreExposed(int p, const std::vector<std::int16_t>& exposed);
    void layRestoreConcealed(int p, const std::vector<std::int16_t>& concealed);
    void stackRestoreSides(int p);
    void finishRestore();

    // A restore header opened a group of seat frames; the frames counted.
    bool m_restoreOpen = false;
    int m_restoreFrames = 0;
};
