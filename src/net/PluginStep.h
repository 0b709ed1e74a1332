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
// back here as ShowHandResult. A plug-in that goes away (shut down, refused,
// or given up as failing) before the result is shown, in the wait or
// anywhere in the box round, leaves the hand to end here with whatever it
// had already handed over, so the table goes on.
class PluginStep final : public HandResultShow {
public:
    // roundSummaryShown: what the session settles once the hand's result is
    // on the table (held frames, props phase, ready countdown).
    PluginStep(const TableState& table, HandState& hand, Props& props, Results& results,
        std::function<void()> roundSummaryShown);

    // False when the pass ends here: an item of the pump or the plug-in's
    // answer shut the plug-in down (the hand then ends on the next pass), or
    // this pass ended the hand without it.
    bool Pass();
    // The hand's result still waits on this step: the tick has a next pass
    // to run even when nothing else is going on.
    bool HandEndPending() const;
    // The drawn-hand board for a hand marked drawn, otherwise the settlement
    // log and the round summary; then the summary's bookkeeping. Only while
    // the hand's result is awaited (g_iPropPhase 1), so at most once a hand.
    void ShowHandResult() override;

private:
    // False when the plug-in was shut down while asked for its results.
    bool awaitedResult();
    // The result shown with what the plug-in handed over before it went
    // (nothing, unless its coin count had begun: see PropBridge).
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
