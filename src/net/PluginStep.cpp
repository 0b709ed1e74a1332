#include "net/PluginStep.h"

#include "common/TableState.h"
#include "platform/DebugLog.h"
#include "results/Results.h"

PluginStep::PluginStep(const TableState& table, HandState& hand, Props& props, Results& results,
    std::function<void()> roundSummaryShown)
    : m_table(table), m_hand(hand), m_props(props), m_results(results), m_roundSummaryShown(std::move(roundSummaryShown))
{
}

void PluginStep::Pass()
{
    if (m_table.g_iPropState > 0)
        m_props.PumpItems();
    if (!awaitedResult())
        return;
    m_props.BaoCountdownStep();
}

bool PluginStep::awaitedResult()
{
    if (!m_table.g_bAwaitPropScore)
        return true;
    if (m_table.g_iPropState <= 0) {
        m_hand.g_bAwaitPropScore = false;
        ShowHandResult();
        return false;
    }
    if (!m_table.g_bPropScoreMsg) {
        m_hand.g_bAwaitPropScore = false;
        showAndReadyNext();
        return true;
    }
    // Asked again on every pass until the plug-in has the results.
    if (m_props.GetScoreInfo() != PROP_SCORE_READY)
        return true;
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
    debuglog::line(QStringLiteral("hand results shown after the props round"));
    if (m_table.g_bDrawnHand) {
        m_results.ShowHuangZhuang();
    } else {
        m_results.BuildSettleLog();
        m_results.ShowRoundScore();
    }
    m_roundSummaryShown();
}
