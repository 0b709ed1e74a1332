#include "net/ServerSession.h"

#include "net/TcpGameSocket.h"
#include "platform/HallListener.h"

ServerSession::ServerSession(TableState& table, Services services, HandDisplay& handDisplay,
    RosterDisplay& rosterDisplay, TableServices& tableServices, SessionView& view, std::unique_ptr<GameSocket> socket,
    SessionTimings timings)
    : m_socket(socket ? std::move(socket) : std::make_unique<TcpGameSocket>())
    , m_ctx {table, m_net, services, tableServices, view, *m_socket, timings,
          HallWindow(services.hall, services.exit, table.g_sHallTitle), {}}
    , m_transport(m_ctx)
    , m_roster(table, services, rosterDisplay, *this)
    , m_hand(table, services, handDisplay, *this, m_roster)
    , m_dispatcher(m_ctx, m_hand, m_roster)
    , m_tick(m_ctx)
    , m_login(m_ctx)
    , m_reconnector(m_ctx)
    , m_proxy(m_ctx)
    , m_exit(m_ctx)
    , m_hallRequests(m_ctx)
{
    m_ctx.transport = &m_transport;
    m_ctx.dispatcher = &m_dispatcher;
    m_ctx.tick = &m_tick;
    m_ctx.login = &m_login;
    m_ctx.reconnector = &m_reconnector;
    m_ctx.proxy = &m_proxy;
    m_ctx.leave = &m_exit;
    connect(m_socket.get(), &GameSocket::dataArrived, this, &ServerSession::OnDataArrived);
    connect(m_socket.get(), &GameSocket::closed, this, &ServerSession::OnClosed);
    connect(m_socket.get(), &GameSocket::failed, this, &ServerSession::OnFailed);
    connect(m_socket.get(), &GameSocket::connected, &m_proxy, &ProxyConnector::OnSocketConnected);
}

ServerSession::~ServerSession()
{
    RemoveHallListener();
    m_socket->disconnect(this);
    m_socket->disconnect(&m_proxy);
}

void ServerSession::start(ConnectionSettings settings)
{
    QByteArray key = std::move(settings.loginKey);
    settings.loginKey.clear();
    m_ctx.settings = std::move(settings);
    m_net.g_bCanRecon = false;
    m_login.StartUp(m_ctx.settings.account, key);
}

bool ServerSession::InstallHallListener(const QString& caption)
{
    m_listener = std::make_unique<HallListener>([this](const HallMessage& m) { HandleHallMessage(m); });
    if (m_listener->listen(caption))
        return true;
    m_listener.reset();
    return false;
}

void ServerSession::RemoveHallListener()
{
    m_listener.reset();
}

void ServerSession::OnDataArrived()
{
    if (m_net.g_bDirectData)
        m_transport.OnDataArrival();
    else
        m_proxy.OnData();
}

void ServerSession::OnClosed()
{
    // The connection watch decides what a closed link means.
    m_proxy.OnSocketLost();
}

void ServerSession::OnFailed(int number)
{
    // During the silent reconnection a failure is one failed attempt.
    if (m_reconnector.Active())
        return;
    if (m_proxy.Busy()) {
        m_proxy.OnSocketLost();
        return;
    }
    m_transport.ShowNetError(number);
}
