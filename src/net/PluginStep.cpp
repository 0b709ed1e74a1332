#include "net/PluginStep.h"

#include "common/TableState.h"
#include "platform/DebugLog.h"
#include "results/Results.h"

namespace {
// g_iPropPhase from the end of a hand with the plug-in loaded until its
// result is shown.
constexpr std::int16_t kResultAwaited = 1;
}

PluginStep::PluginStep(const TableState& table, HandState& hand, Props& props, Results& results,
    std::function<void()> roundSummaryShown)
    : m_table(table), m_hand(hand), m_props(props), m_results(results), m_roundSummaryShown(std::move(roundSummaryShown))
{
}

bool PluginStep::HandEndPending() const
{
    return m_table.g_iPropPhase == kResultAwaited;
}

bool PluginStep::Pass()
{
    if (m_table.g_iPropState <= 0) {
        if (!HandEndPending())
            return true;
        endWithoutPlugIn();
        return false;
    }
    if (!m_table.g_bPropReady)
        return true;
    m_props.PumpItems();
    // An item's handler shut the plug-in down: whatever waits on it is
    // settled on the next pass, without it.
    if (m_table.g_iPropState <= 0)
        return false;
    if (!awaitedResult())
        return false;
    m_props.BaoCountdownStep();
    return true;
}

void PluginStep::endWithoutPlugIn()
{
    debuglog::line(QStringLiteral("props plug-in gone before the hand's result; shown with what it had handed over"));
    m_hand.g_bPropScoreMsg = false;
    ShowHandResult();
}

bool PluginStep::awaitedResult()
{
    if (!m_table.g_bAwaitPropScore)
        return true;
    if (!m_table.g_bPropScoreMsg) {
        m_hand.g_bAwaitPropScore = false;
        showAndReadyNext();
        return true;
    }
    // Asked again on every pass until the plug-in has the results; the
    // bridge shuts down a plug-in that fails or never has them.
    if (m_props.GetScoreInfo() != PROP_SCORE_READY)
        return m_table.g_iPropState > 0;
    m_hand.g_bPropScoreMsg = false;
    m_hand.g_bAwaitPropScore = false;
    if (!m_props.PlayBaoXiang())
        showAndReadyNext();
    return true;
}

void PluginStep::showAndReadyNext()
{
    ShowHandResult();
    if (m_table.g_iPropState > 0)
        m_props.InitShowNext(false);
}

void PluginStep::ShowHandResult()
{
    // Once per hand: when the plug-in goes away during the prize slides, the
    // main tick shows the result before the round's end asks for it.
    if (m_table.g_iPropPhase != kResultAwaited)
        return;
    m_hand.g_bAwaitPropScore = false;
    debuglog::line(QStringLiteral("hand results shown after the props round"));
    if (m_table.g_bDrawnHand) {
        m_results.ShowHuangZhuang();
    } else {
        m_results.BuildSettleLog();
        m_results.ShowRoundScore();
    }
    m_roundSummaryShown();
}
