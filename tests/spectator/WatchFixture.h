#pragma once

#include "table/HandFixture.h"

#include "common/SlotKinds.h"
#include "spectator/SceneSpectator.h"
#include "support/Recorders.h"

#include <functional>

// Runs `onPaint` whenever the scene is painted before a blocking pause: what
// the watcher sees during it.
class PausePainter final : public TileSceneObserver {
public:
    void imageChanged(int) override {}
    void stackingChanged() override {}
    void controlChanged(SceneControlId, int) override {}
    void paintNow() override
    {
        if (onPaint)
            onPaint();
    }
    std::function<void()> onPaint;
};

// A watched table: the watched seat bit 1 at position 0, the others at
// positions 1..3 (seat bits 8, 4, 2); the hand cycle's resets and wall, and
// the watcher's view over the same scene.
class WatchFixture : public HandFixture {
protected:
    WatchFixture()
    {
        state.g_bWatchMode = true;
        scene.setObserver(&painter);
    }

    // Deals position p `count` standing backs, four at a time, then singles.
    void dealTo(int p, int count, std::int16_t code = 0x11)
    {
        for (; count >= 4; count -= 4)
            watcher.SideFaPai(seatOf(p), 4, TileValues {code, code, code, code});
        for (; count > 0; --count)
            watcher.SideFaPai(seatOf(p), 1, TileValues {0, 0, 0, code});
    }
    // A fresh hand with every position dealt `count` tiles.
    void dealtHand(int count = 13)
    {
        startHand();
        for (int p = 0; p < 4; ++p)
            dealTo(p, count);
    }
    void discard(int p, std::int16_t tile) { watcher.SideDaPai(seatOf(p), tile, state.g_iLastDiscardImg); }
    void claim(int action, int p, ClaimTiles tiles) { watcher.SideShowAction(static_cast<std::int16_t>(action), seatOf(p), tiles); }

    CustomInfo& seat(int p) { return state.custom[static_cast<std::size_t>(p)]; }
    int img(int p, int slot) { return seat(p).Pai[static_cast<std::size_t>(slot)].Img; }
    std::int64_t blocked() const { return t.clock.blockedMs(); }

    PausePainter painter;
    CallLog boardLog;
    RecordingTableBoards boards {boardLog};
    SceneSpectator watcher {state, {state, state, state, state}, state, scene, t.services, sound, boards};
};
