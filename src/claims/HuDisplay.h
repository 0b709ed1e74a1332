#pragma once

#include "claims/MeldContext.h"

// A confirmed hu of any seat: the winner marked, the hand laid down (the own
// hand face up, another seat's as lying backs) with the winning tile beside
// it, and the score board's names turned green.
class HuDisplay {
public:
    void LayHu(MeldContext& ctx);

private:
    // The winning tile beside a winner who took a discard: that discard's
    // image, or a copy of it when it already lies beside an earlier winner of
    // the same discard, so every winner shows the tile.
    int claimedTileImage(MeldContext& ctx);
    void noteClaimedTile(MeldContext& ctx, int img);

    // The discard image last laid beside a winner, in which hand, and where.
    int m_shownImg = -1;
    std::int32_t m_shownHand = -1;
    double m_shownLeft = 0;
    double m_shownTop = 0;
};
