/*
 * Carries out the session side of leaving a table and of resetting it. LeaveTable sends the leave
 * frame and gives it time on the wire but leaves the socket open. ResetTable ends the hand,
 * switches the tick and keep-alive off, closes the socket through CloseSocket, and empties the
 * seat, player and result state. ReturnToIdle runs ResetTable, then empties the hand cycle's seats
 * and table. Each path switches the tick steps off before anything that lets events run, so no
 * pass runs in between.
 */
#include "net/TableExit.h"

#include "net/FrameCodec.h"
#include "net/FrameTransport.h"
#include "net/ProxyConnector.h"
#include "net/SessionContext.h"
#include "net/TickTimers.h"


namespace {
// Granularity of the wait for the socket to close.
constexpr int kCloseWaitStepMs = 10;
}

void TableExit::StopTickSteps()
{
    // Only the on-flags go off and the link watch counter restarts; the other counters keep their
    // values.
    SessionState& net = m_ctx.net;
    net.g_vSendPending = false;
    net.g_vDataArrived = false;
    net.g_vConnecting = false;
    net.g_vBlink = false;
    net.g_vLinkWatch = false;
    net.g_vTurnTimer = false;
    net.g_vReadyTimer = false;
    net.g_vLinkWatchTicks = 0;
}

void TableExit::LeaveTable()
{
    const TableState& t = m_ctx.table;
    Frame leave = framecodec::BuildLeaveFrame(t.custom[0].Seat);
    // The proxy exchange is cancelled first, so it does not go on during the wait below.
    m_proxy.Cancel();
    if (t.g_bVideoOn) {
        m_ctx.sub.video.StopVideoForLeave();
        for (size_t k = 1; k < t.custom.size(); ++k)
            m_ctx.seats.custom[k].Account.clear();
    }
    // The tick is off before the wait, so no pass sends from the send ring or reads frames while
    // events run.
    StopTickSteps();
    m_timers.Disable();
    m_timers.StopKeepAlive();
    // Before the tunnel is up the socket reaches only the proxy, not the game server.
    if (m_ctx.socket.isConnected() && m_ctx.net.g_bDirectData)
        m_transport.WriteDirect(leave);
    // With the default timings, events run for 400 ms, or 800 ms after a reconnect, so the leave
    // frame can drain; the socket stays open.
    m_ctx.svc.clock.runEventsFor(m_ctx.net.g_bReconnected ? m_ctx.timings.leaveWaitReconnectedMs
                                                           : m_ctx.timings.leaveWaitMs);
    m_ctx.sub.chat.UnloadSpeechBubbles();
    m_ctx.sub.window.CloseShufflePanel();
    m_ctx.sub.window.HideShuffleWeb();
    m_ctx.switches.g_bHasVideo = false;
    m_ctx.net.g_bCanRecon = false;
    m_ctx.seating.g_bShuffleAsked = false;
    m_ctx.seating.g_bShuffleShown = false;
    m_ctx.net.g_iCamRefreshTicks = 0;
    m_ctx.net.g_bCamRefresh = false;
}

void TableExit::ReturnToIdle()
{
    ResetTable();
    m_ctx.sub.hand.ResetSeatData();
    // Cleared seats end the hand in progress, as on the clearing for the next hand.
    m_ctx.net.EndHand();
    m_ctx.sub.hand.ClearTable();
}

void TableExit::ResetTable()
{
    SessionState& net = m_ctx.net;
    const TableState& t = m_ctx.table;
    // The generation moves first, so hand-cycle animations waiting on it stop once CloseSocket
    // below lets events run.
    net.EndHand();
    net.g_bHoldLeaveFrames = false;
    m_ctx.seating.g_bAnNiuDown[2] = true;
    StopTickSteps();
    m_timers.Disable();
    m_timers.StopKeepAlive();
    m_ctx.sub.window.ClearSysmsg(0);
    m_ctx.sub.window.ClearSysmsg(1);
    CloseSocket();
    net.g_bLoginPending = false;
    for (size_t i = 0; i < t.custom.size(); ++i) {
        m_ctx.seats.custom[i].Account.clear();
        m_ctx.seats.custom[i].Seat = 0;
        m_ctx.seats.g_UserInfo[i] = UserInfo {};
    }
    m_ctx.seating.g_iOthersSeated = 0;
    net.g_bTableCleared = false;
    m_ctx.seating.juNum = 0;
    m_ctx.switches.g_iTimeouts = 0;
    m_ctx.switches.g_bStartButton = true;
    m_ctx.sub.results.ResetResults();
    m_ctx.sub.chat.ClearChatHistory();
    m_ctx.sub.chat.UnloadSpeechBubbles();
    m_ctx.sub.window.ResetTableWindow();
    // ExitGameDll is called only while the props plug-in is loaded.
    if (m_ctx.propLoaded())
        m_ctx.sub.props.ExitGameDll(0);
    // A result that waited on the plug-in goes with the table: the plug-in
    // step would show it on the next table.
    m_ctx.hand.g_iPropPhase = 0;
    m_ctx.handState.g_bAwaitPropScore = false;
    m_ctx.seating.g_lSeatWealthMultiple.fill(0);
}

void TableExit::CloseSocket()
{
    GameSocket& socket = m_ctx.socket;
    m_proxy.Cancel();
    socket.close();
    Clock& clock = m_ctx.svc.clock;
    // With the default limit the loop waits at most 2000 ms, running events in 10 ms steps, and
    // then aborts whatever is still open.
    const std::int64_t deadline = clock.steadyMs() + m_ctx.timings.socketCloseLimitMs;
    while (!socket.isIdle() && clock.steadyMs() < deadline)
        clock.runEventsFor(kCloseWaitStepMs);
    if (!socket.isIdle())
        socket.abort();
    // Wake restarts only an enabled tick, so after ResetTable's Disable the tick stays off.
    m_timers.Wake();
}
