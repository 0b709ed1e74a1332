#pragma once

#include "results/Results.h"
#include "social/props/HandEndBoards.h"

// The props round's hand end on the results subsystem's boards.
class HandEndBoardsOnResults final : public HandEndBoards {
public:
    explicit HandEndBoardsOnResults(Results& results) : m_results(results) {}

    void ShowDrawnHand() override { m_results.ShowHuangZhuang(); }
    void ShowSettledHand() override
    {
        m_results.BuildSettleLog();
        m_results.ShowRoundScore();
    }

private:
    Results& m_results;
};
