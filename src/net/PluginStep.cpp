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

void PluginStep::Pass()
{
    if (m_table.g_iPropState <= 0) {
        if (m_table.g_iPropPhase == kResultAwaited)
            endWithoutPlugIn();
        return;
    }
    if (!m_table.g_bPropReady)
        return;
    m_props.PumpItems();
    awaitedResult();
    m_props.BaoCountdownStep();
}

void PluginStep::endWithoutPlugIn()
{
    debuglog::line(QStringLiteral("props plug-in gone before the hand's result; shown without props"));
    m_hand.g_bPropScoreMsg = false;
    m_props.ErasePropResults();
    ShowHandResult();
}

void PluginStep::awaitedResult()
{
    if (!m_table.g_bAwaitPropScore)
        return;
    if (!m_table.g_bPropScoreMsg) {
        m_hand.g_bAwaitPropScore = false;
        showAndReadyNext();
        return;
    }
    // Asked again on every pass until the plug-in has the results.
    if (m_props.GetScoreInfo() != PROP_SCORE_READY)
        return;
    m_hand.g_bPropScoreMsg = false;
    m_hand.g_bAwaitPropScore = false;
    if (!m_props.PlayBaoXiang())
        showAndReadyNext();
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
