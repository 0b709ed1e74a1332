#include "net/ConnectionEvents.h"

#include "common/Texts.h"
#include "net/EndWithoutHall.h"
#include "net/FrameTransport.h"
#include "net/ProxyConnector.h"
#include "net/Reconnector.h"
#include "net/SessionContext.h"
#include "platform/Warning.h"

#include <QStringList>

namespace {

QStringList reasonLines(int number)
{
    switch (number) {
    case 10057:
        return {QString::fromUtf8(texts::session::kFirewallBlocked[0]),
            QString::fromUtf8(texts::session::kFirewallBlocked[1])};
    case 10058:
        return {QString::fromUtf8(texts::session::kConnectionClosed)};
    case 10061:
        return {QString::fromUtf8(texts::session::kFirewallRefused[0]),
            QString::fromUtf8(texts::session::kFirewallRefused[1])};
    case 11053:
        return {QString::fromUtf8(texts::session::kTimedOut)};
    default:
        return {};
    }
}

// What each known error number means, for the error output.
const char* reasonInWords(int number)
{
    switch (number) {
    case 10057:
        return "the network cannot be reached";
    case 10058:
        return "the connection was shut down";
    case 10061:
        return "the connection was refused, or the host is not known";
    case 11053:
        return "the connection timed out";
    default:
        return "the connection failed";
    }
}
}  // namespace

ConnectionEvents::ConnectionEvents(
    SessionContext& ctx, FrameTransport& transport, ProxyConnector& proxy, Reconnector& reconnector)
    : m_ctx(ctx), m_transport(transport), m_proxy(proxy), m_reconnector(reconnector)
{
    connect(&m_ctx.socket, &GameSocket::dataArrived, this, &ConnectionEvents::OnDataArrived);
    connect(&m_ctx.socket, &GameSocket::closed, this, &ConnectionEvents::OnClosed);
    connect(&m_ctx.socket, &GameSocket::failed, this, &ConnectionEvents::OnFailed);
    connect(&m_ctx.socket, &GameSocket::connected, this, &ConnectionEvents::OnConnected);
}

void ConnectionEvents::OnDataArrived()
{
    if (m_ctx.net.g_bDirectData)
        m_transport.OnDataArrival();
    else
        m_proxy.OnData();
}

void ConnectionEvents::OnConnected()
{
    m_proxy.OnSocketConnected();
}

void ConnectionEvents::OnClosed()
{
    if (m_proxy.Busy()) {
        m_proxy.OnSocketLost();
        return;
    }
    // With a hall the connection watch decides what a closed link means. A
    // link closed before the login frame went out is one the watch never
    // looks at: the connect step waits for a socket that will not connect
    // again, and only the hall could ask for another connection.
    if (!LinkKept() || m_ctx.hall.Exists())
        return;
    if (m_ctx.propLoaded())
        m_ctx.sub.props.PropLinkState(false);
    EndWithoutHall(m_ctx, QStringLiteral("the connection to the game server %1 port %2 was closed from the other end")
                              .arg(m_ctx.settings.serverHost)
                              .arg(m_ctx.settings.serverPort));
}

bool ConnectionEvents::LinkKept() const
{
    const SessionState& net = m_ctx.net;
    return net.g_bDirectData && (net.g_vConnecting || net.g_vLinkWatch) && !m_reconnector.Active();
}

void ConnectionEvents::OnFailed(int number)
{
    // During the silent reconnection a failure is one failed attempt.
    if (m_reconnector.Active())
        return;
    if (m_proxy.Busy()) {
        m_proxy.OnSocketLost();
        return;
    }
    ShowNetError(number);
}

void ConnectionEvents::ShowNetError(int number)
{
    QStringList lines = reasonLines(number);
    if (lines.isEmpty())
        return;
    WarnOnStderr(QStringLiteral("no connection to the game server %1 port %2: %3")
                     .arg(m_ctx.settings.serverHost)
                     .arg(m_ctx.settings.serverPort)
                     .arg(QLatin1String(reasonInWords(number))));
    // Without its hall the client ends at once, with no box, as minimising a
    // missing hall would end it; this way the status says it failed.
    if (m_ctx.hall.Gone()) {
        EndWithoutHall(m_ctx, QString());
        return;
    }
    m_ctx.hall.MinimizeHall();
    QString text = QString::fromUtf8(texts::session::kNetErrorHead);
    for (const QString& l : lines)
        text += l + QStringLiteral("\r\n");
    text += QString::fromUtf8(texts::session::kNetErrorTail);
    m_ctx.svc.boxes.show(QString::fromUtf8(texts::session::kNetErrorTitle), text, BoxButtons::Ok);
    m_ctx.hall.RestoreHall();
    m_ctx.svc.exit.endNow(kExitConnectionFailed);
}
