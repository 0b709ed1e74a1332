#include "net/TableExit.h"

#include "net/FrameCodec.h"
#include "net/FrameTransport.h"
#include "net/MainTick.h"
#include "net/SessionContext.h"

namespace {
// Granularity of the wait for the socket to close.
constexpr int kCloseWaitStepMs = 10;
}

void TableExit::StopTickSteps()
{
    SessionState& net = m_ctx.net;
    net.g_vSendPending = false;
    net.g_vDataArrived = false;
    net.g_vConnecting = false;
    net.g_vBlink = false;
    net.g_vLinkWatch = false;
    net.g_vTurnTimer = false;
    net.g_vReadyTimer = false;
    net.g_vLinkWatchTicks = 0;
    net.g_bBubbleShown = false;
}

void TableExit::LeaveTable()
{
    Frame leave = framecodec::BuildLeaveFrame(m_ctx.table.custom[0].Seat);
    m_ctx.services.StopVideoForLeave();
    StopTickSteps();
    m_ctx.tick->Disable();
    m_ctx.tick->StopKeepAlive();
    if (m_ctx.socket.isConnected())
        m_ctx.transport->WriteDirect(leave);
    m_ctx.svc.clock.runEventsFor(m_ctx.net.g_bReconnected ? m_ctx.timings.leaveWaitReconnectedMs
                                                           : m_ctx.timings.leaveWaitMs);
    m_ctx.services.FinishLeave();
    m_ctx.net.g_bCanRecon = false;
}

void TableExit::ResetTable()
{
    SessionState& net = m_ctx.net;
    net.g_bInGame = false;
    net.g_bHoldLeaveFrames = false;
    StopTickSteps();
    m_ctx.tick->Disable();
    m_ctx.tick->StopKeepAlive();
    m_ctx.view.ClearSysmsg(0);
    m_ctx.view.ClearSysmsg(1);
    CloseSocket();
    net.g_bLoginPending = false;
    net.g_bTableCleared = false;
    m_ctx.services.ResetTableDisplay();
}

void TableExit::CloseSocket()
{
    GameSocket& socket = m_ctx.socket;
    socket.close();
    Clock& clock = m_ctx.svc.clock;
    const std::int64_t deadline = clock.steadyMs() + m_ctx.timings.socketCloseLimitMs;
    while (!socket.isIdle() && clock.steadyMs() < deadline)
        clock.runEventsFor(kCloseWaitStepMs);
    if (!socket.isIdle())
        socket.abort();
}
