#pragma once

#include "social/Props.h"

#include <functional>

class Results;
struct HandState;
struct TableState;

// The main tick's plug-in step, run on every pass once the plug-in has
// started (g_bPropReady): the plug-in's item pump, the end of a hand whose
// result waits for the plug-in (g_bAwaitPropScore), and the treasure-box
// round's choice countdown, in that order. The end of a hand is the tick's;
// the plug-in only answers GetScoreInfo and runs the box round, whose end
// comes back here as ShowHandResult.
class PluginStep final : public HandResultShow {
public:
    // roundSummaryShown: what the session settles once the hand's result is
    // on the table (held frames, props phase, ready countdown).
    PluginStep(const TableState& table, HandState& hand, Props& props, Results& results,
        std::function<void()> roundSummaryShown);

    void Pass();
    // The drawn-hand board for a hand marked drawn, otherwise the settlement
    // log and the round summary; then the summary's bookkeeping.
    void ShowHandResult() override;

private:
    // False when the plug-in went away while the result waited: the
    // countdown waits for the next pass.
    bool awaitedResult();
    // The result shown, then the plug-in readied for the next hand while it
    // is still loaded (the summary may have shut it down).
    void showAndReadyNext();

    const TableState& m_table;
    HandState& m_hand;
    Props& m_props;
    Results& m_results;
    std::function<void()> m_roundSummaryShown;
};
