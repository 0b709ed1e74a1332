/*
 * Turns four hall messages into status replies, table leaving or a fresh connect, and passes any
 * other message to the table window. Replies go through PostToHall, which posts only when the hall
 * window exists.
 */
#include "net/HallRequests.h"

#include "net/FrameTransport.h"
#include "net/LoginFlow.h"
#include "net/SessionContext.h"
#include "net/TableExit.h"

void HallRequests::MainWndProc(const HallMessage& message)
{
    switch (message.msg) {
    case HM_IN_GAME: StatusQuery(); break;
    case HM_CONNECTED: LeaveRequest(); break;
    case HM_CLOSED: LeaveNow(); break;
    case HM_CONNECT: ConnectAgain(); break;
    default: m_ctx.sub.window.PassOnHallMessage(message); break;
    }
}

void HallRequests::StatusQuery()
{
    if (!m_ctx.hall.Exists())
        return;
    m_ctx.hall.PostToHall(m_ctx.net.g_bInGame ? HM_IN_GAME : HM_CLOSED);
}

void HallRequests::LeaveRequest()
{
    SessionState& net = m_ctx.net;
    if (!m_ctx.hall.Exists())
        return;
    // A pending login or a running game refuses the leave. The hall is told why, and the table is
    // left as it is.
    if (net.g_bLoginPending) {
        m_ctx.hall.PostToHall(HM_LOGIN_PENDING);
        return;
    }
    if (net.g_bInGame) {
        m_ctx.hall.PostToHall(HM_IN_GAME);
        return;
    }
    if (m_ctx.socket.isConnected()) {
        net.g_vLinkWatch = false;
        net.g_vLinkWatchTicks = 0;
        m_exit.LeaveTable();
    }
    // Runs even without a connection, so the hall gets HM_CLOSED only after the table is reset.
    m_exit.ResetTable();
    m_ctx.hall.PostToHall(HM_CLOSED);
}

void HallRequests::LeaveNow()
{
    SessionState& net = m_ctx.net;
    if (m_ctx.socket.isConnected()) {
        net.g_vLinkWatch = false;
        net.g_vLinkWatchTicks = 0;
        m_exit.LeaveTable();
    }
    m_exit.ResetTable();
}

void HallRequests::ConnectAgain()
{
    SessionState& net = m_ctx.net;
    net.g_bDirectData = true;
    net.g_bLoginPending = true;
    // The hall asks for a new login: the fresh login frame, not a reconnect frame.
    net.reconnectFrameArmed = false;
    if (m_ctx.settings.connectMode == CONNECT_DIRECT)
        m_transport.ResetNetRings();
    m_login.ConnectStep(ConnectOrigin::Hall);
    m_ctx.seating.g_bAnNiuDown[2] = false;
    m_ctx.sub.window.ResetReadyButton();
}
