#pragma once

#include "social/Props.h"

#include <functional>

class Results;
struct HandState;
struct TableState;

// The main tick's plug-in step, run on every pass. While the plug-in runs
// (g_bPropReady): the plug-in's item pump, the end of a hand whose result
// waits for the plug-in (g_bAwaitPropScore), and the treasure-box round's
// choice countdown, in that order. The end of a hand is the tick's; the
// plug-in only answers GetScoreInfo and runs the box round, whose end comes
// back here as ShowHandResult. A plug-in that goes away (shut down or
// refused) before the result is shown, in the wait or anywhere in the box
// round, leaves the hand to end here without props, so the table goes on.
class PluginStep final : public HandResultShow {
public:
    // roundSummaryShown: what the session settles once the hand's result is
    // on the table (held frames, props phase, ready countdown).
    PluginStep(const TableState& table, HandState& hand, Props& props, Results& results,
        std::function<void()> roundSummaryShown);

    void Pass();
    // The drawn-hand board for a hand marked drawn, otherwise the settlement
    // log and the round summary; then the summary's bookkeeping. Only while
    // the hand's result is awaited (g_iPropPhase 1), so at most once a hand.
    void ShowHandResult() override;

private:
    void awaitedResult();
    // The plug-in's results of the hand dropped, then the result shown.
    void endWithoutPlugIn();
    // The result shown, then the plug-in readied for the next hand while it
    // is still loaded (the summary may have shut it down).
    void showAndReadyNext();

    const TableState& m_table;
    HandState& m_hand;
    Props& m_props;
    Results& m_results;
    std::function<void()> m_roundSummaryShown;
};
