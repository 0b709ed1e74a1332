#include "net/ProxyConnector.h"

#include "common/Texts.h"
#include "net/FrameTransport.h"
#include "net/SessionContext.h"
#include "net/TickTimers.h"

ProxyConnector::ProxyConnector(SessionContext& ctx, FrameTransport& transport, TickTimers& timers)
    : m_ctx(ctx), m_transport(transport), m_timers(timers)
{
    m_limit.setSingleShot(true);
    // A proxy that never accepts, or accepts and then leaves a request
    // unanswered, is one the client cannot reach.
    connect(&m_limit, &QTimer::timeout, this, [this] { Fail(QString::fromUtf8(texts::session::kProxyUnreachable)); });
}

void ProxyConnector::ProxyConnect(ConnectOrigin origin)
{
    SessionState& net = m_ctx.net;
    // Dropping the old connection must not read as the old exchange failing.
    Cancel();
    m_ctx.socket.abort();
    // A reconnection keeps the frames queued during the outage; they follow
    // the reconnect frame.
    if (origin == ConnectOrigin::Reconnect)
        m_transport.ResetReceive();
    else
        m_transport.ResetNetRings();
    m_origin = origin;
    m_phase = Phase::Connecting;
    net.sessionFrameSent = false;
    net.g_bDirectData = false;
    const ConnectionSettings& s = m_ctx.settings;
    m_handshake.emplace(Socks5Handshake::Target {s.serverHost, s.serverPort, s.proxyUser, s.proxyPass});
    m_limit.start(m_ctx.timings.proxyConnectLimitMs);
    m_ctx.socket.connectToHost(s.proxyHost, s.proxyPort);
}

void ProxyConnector::Cancel()
{
    m_phase = Phase::Idle;
    m_limit.stop();
    m_handshake.reset();
}

void ProxyConnector::OnSocketConnected()
{
    if (m_phase != Phase::Connecting)
        return;
    m_phase = Phase::Exchanging;
    m_ctx.net.g_bLoginPending = true;
    Send(m_handshake->Start());
    m_ctx.net.g_vLinkWatch = true;
    m_ctx.net.g_vLinkWatchTicks = 0;
}

void ProxyConnector::OnData()
{
    QByteArray bytes = m_ctx.socket.read(m_ctx.socket.bytesAvailable());
    if (m_phase != Phase::Exchanging || !m_handshake)
        return;
    Socks5Handshake::Step step = m_handshake->Feed(bytes);
    switch (step.kind) {
    case Socks5Handshake::Step::Kind::NeedMore:
        break;
    case Socks5Handshake::Step::Kind::Send:
        Send(step.send);
        break;
    case Socks5Handshake::Step::Kind::Up:
        TunnelUp(step.leftover);
        break;
    case Socks5Handshake::Step::Kind::Failed:
        Fail(step.message);
        break;
    }
}

void ProxyConnector::OnSocketLost()
{
    if (m_phase == Phase::Idle)
        return;
    if (m_phase == Phase::Connecting) {
        Fail(QString::fromUtf8(texts::session::kProxyUnreachable));
        return;
    }
    // Accepted, then closed before the tunnel was up: the stage's message.
    Fail(m_handshake ? m_handshake->StageMessage() : QString::fromUtf8(texts::session::kOfferFailed));
}

void ProxyConnector::Send(const QByteArray& bytes)
{
    // Each request gets the whole limit for its reply.
    m_limit.start(m_ctx.timings.proxyConnectLimitMs);
    m_ctx.socket.write(bytes);
}

void ProxyConnector::TunnelUp(const QByteArray& leftover)
{
    Cancel();
    m_ctx.net.g_bDirectData = true;
    m_ctx.hall.PostToHall(HM_CONNECTED);
    m_ctx.sub.window.ClearSysmsg(0);
    m_ctx.sub.window.AddSysmsg(0, QString::fromUtf8(texts::session::kTunnelUp));
    m_transport.WriteSessionFrame();
    m_timers.Enable();
    m_transport.AppendReceived(leftover);
    m_transport.PullReceived();
}

void ProxyConnector::Fail(const QString& message)
{
    Cancel();
    m_ctx.socket.abort();
    // The link watch must see the socket down even if it closed silently.
    m_timers.Wake();
    // During the silent reconnection a failed attempt only waits for the next
    // one: the link watch sees the socket down and the reconnector counts it.
    if (m_origin == ConnectOrigin::Reconnect)
        return;
    m_ctx.svc.boxes.show(QString(), message, BoxButtons::Ok);
    m_ctx.hall.RestoreHall();
    m_ctx.svc.exit.endNow(0);
}
