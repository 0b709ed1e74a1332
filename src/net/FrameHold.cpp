/*
 * Holds player-left frames and the end-of-hand prop frames from round over until the round summary
 * is shown, then settles the hand and starts the ready countdown. The hold flags and held frames
 * are in the shared session state. HoldAtRoundOver sets them, Holds is checked for each frame
 * read, and RoundSummaryShown lifts the leave hold.
 */
#include "net/FrameHold.h"

#include "common/Texts.h"
#include "net/Countdowns.h"
#include "net/FrameTransport.h"
#include "net/SessionContext.h"

namespace {
constexpr int kReadySeconds = 15;
// Props phase after the summary: results shown, or the plug-in shut down.
constexpr int kPropPhaseShown = 2;
constexpr int kPropPhaseClosed = 0;
}

FrameHold::FrameHold(SessionContext& ctx, FrameTransport& transport, Countdowns& countdowns)
    : m_ctx(ctx), m_transport(transport), m_countdowns(countdowns)
{
}

void FrameHold::HoldAtRoundOver()
{
    SessionState& s = m_ctx.net;
    // The leave hold is also the guard, so a repeated round over does not wipe prop frames already
    // held.
    if (s.g_bHoldLeaveFrames)
        return;
    s.g_bHoldPropFrame1 = true;
    s.g_bHoldPropFrame2 = true;
    // A zeroed frame has command byte 0, which sendHeldPropFrame reads as nothing held.
    s.g_yHeldPropFrame1.fill(0);
    s.g_yHeldPropFrame2.fill(0);
    s.g_bHoldLeaveFrames = true;
}

bool FrameHold::Holds(const CmdRec& info) const
{
    return m_ctx.net.g_bHoldLeaveFrames && info.Cmd == CMD_PLAYER_LEFT;
}

void FrameHold::Release()
{
    m_ctx.net.g_bHoldLeaveFrames = false;
}

void FrameHold::RoundSummaryShown()
{
    const TableState& t = m_ctx.table;
    SessionState& s = m_ctx.net;
    if (t.g_bPropExitPending) {
        if (m_ctx.propLoaded())
            m_ctx.sub.props.ExitGameDll(0);
        m_ctx.hand.g_iPropPhase = kPropPhaseClosed;
    } else {
        m_ctx.hand.g_iPropPhase = kPropPhaseShown;
    }
    TableWindow& view = m_ctx.sub.window;
    view.ClearSysmsg(0);
    view.AddSysmsg(0, QString::fromUtf8(texts::hand::kPressContinue));
    m_ctx.seating.g_bAnNiuDown[2] = false;
    s.EndHand();
    s.g_bTableCleared = false;
    view.ClearSysmsg(1);
    view.AddSysmsg(1, QString::fromUtf8(texts::hand::kStartsSoon));
    // Released before the watch-mode return, so watchers also get the held leave frames.
    Release();
    if (t.g_bWatchMode)
        return;
    m_countdowns.StartReady(kReadySeconds);
}

void FrameHold::SendHeldPropFrames(std::uint8_t ownSeat)
{
    SessionState& s = m_ctx.net;
    sendHeldPropFrame(s.g_yHeldPropFrame1, s.g_bHoldPropFrame1, ownSeat);
    sendHeldPropFrame(s.g_yHeldPropFrame2, s.g_bHoldPropFrame2, ownSeat);
    s.g_bHoldPropFrame1 = false;
}

void FrameHold::sendHeldPropFrame(Frame& held, bool hold, std::uint8_t ownSeat)
{
    if (held[3] == 0 || hold)
        return;
    held[6] = ownSeat;
    m_transport.QueueFrame(held);
    // Clearing the command byte marks the frame as sent, so a later call does not queue it again.
    held[3] = 0;
}
