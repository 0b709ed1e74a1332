#pragma once

#include "common/TableState.h"
#include "common/TileValues.h"
#include "table/HandContext.h"

#include <cstdint>

// What another seat's confirmed claim shows and plays before its meld: the
// speech bubble Speak(position - 1) with the action word Words on it, the
// discard click, the claimer's voice, and the bubble timer's index. Only one
// bubble is up at a time.
class ClaimBubble {
public:
    void Show(HandContext& ctx, int position, std::int16_t action, const ClaimTiles& tiles);

    // The bubble the main tick hides when its two seconds are up; -1 none.
    int bubbleIndex() const { return m_bubbleIdx; }

    // One pass of the main tick: every 40 passes (two seconds) the last
    // bubble and the word go down; showing a bubble restarts the count.
    void Tick(TileScene& scene);

    // Picture number of the action word for a claim, 0 for none (the word
    // keeps the picture it had).
    static int WordPicture(const TableState& s, std::int16_t action, const ClaimTiles& tiles);

private:
    int m_bubbleIdx = -1;
    int m_ticks = 0;
};
