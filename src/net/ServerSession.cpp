#include "net/ServerSession.h"

#include "common/Texts.h"
#include "net/TcpGameSocket.h"
#include "common/GeneralHelpers.h"
#include "platform/DebugLog.h"
#include "platform/HallListener.h"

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
}  // namespace

ServerSession::ServerSession(TableState& table, Services services, Subsystems subsystems,
    std::unique_ptr<GameSocket> socket, SessionTimings timings)
    : m_socket(socket ? std::move(socket) : std::make_unique<TcpGameSocket>())
    , m_ctx {.table = table, .seats = table, .switches = table, .seating = table, .hand = table, .offer = table,
          .tiles = table, .handState = table, .net = m_net, .svc = services, .sub = subsystems, .socket = *m_socket, .timings = timings,
          .hall = HallWindow(services.hall, services.exit, table.g_sHallTitle), .settings = {}}
    , m_transport(m_ctx)
    // Each family reads the whole state and gets the records it writes.
    , m_seating(table, table, table, services, subsystems, *this)
    , m_playerInfo(table, table, table, table, services, subsystems, *this)
    , m_leaving(table, table, table, services, subsystems, *this)
    , m_leaveDialog(table, table, services, subsystems, *this, m_leaving)
    , m_chat(table, table, services, subsystems, *this)
    , m_handFlow(table, table, table, table, table, table, services, subsystems, *this)
    , m_handResult(table, table, table, table, table, table, table, services, subsystems, *this)
    , m_tableState(table, table, table, table, table, services, subsystems, *this, m_leaving)
    , m_restore(table, table, table, table, table, services, subsystems, *this)
    , m_replies(table, services, subsystems, *this, m_login, m_net.g_lReconnectKey)
    , m_coins(table, table, services, subsystems, *this)
    , m_propFrames(table, table, services, subsystems, *this)
    , m_dispatcher(m_net.g_yServerToken,
          std::tie(m_handFlow, m_handResult, m_tableState, m_restore, m_seating, m_playerInfo, m_leaving, m_chat,
              m_replies, m_coins, m_propFrames))
    , m_tick(m_ctx)
    , m_pluginStep(table, table, subsystems.props, subsystems.results, [this] { m_hold.RoundSummaryShown(); })
    , m_login(m_ctx)
    , m_reconnector(m_ctx)
    , m_proxy(m_ctx)
    , m_exit(m_ctx)
    , m_hold(m_ctx)
    , m_countdowns(m_ctx, *this)
    , m_hallRequests(m_ctx)
{
    m_ctx.transport = &m_transport;
    m_ctx.dispatcher = &m_dispatcher;
    m_ctx.tick = &m_tick;
    m_ctx.plugin = &m_pluginStep;
    m_ctx.login = &m_login;
    m_ctx.reconnector = &m_reconnector;
    m_ctx.proxy = &m_proxy;
    m_ctx.leave = &m_exit;
    m_ctx.hold = &m_hold;
    m_ctx.countdowns = &m_countdowns;
    connect(m_socket.get(), &GameSocket::dataArrived, this, &ServerSession::OnDataArrived);
    connect(m_socket.get(), &GameSocket::closed, this, &ServerSession::OnClosed);
    connect(m_socket.get(), &GameSocket::failed, this, &ServerSession::OnFailed);
    connect(m_socket.get(), &GameSocket::connected, &m_proxy, &ProxyConnector::OnSocketConnected);
}

ServerSession::~ServerSession()
{
    forgetStartInputs();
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

void ServerSession::SetConnection(const ConnectionSettings& settings)
{
    m_startSettings = settings;
    // The key comes only through BuildLoginFrame; the password is a copy of
    // our own, so that wiping it here wipes no buffer shared with the caller.
    m_startSettings.loginKey.clear();
    m_startSettings.proxyPass = QByteArray(settings.proxyPass.constData(), settings.proxyPass.size());
}

void ServerSession::PrepareConnect()
{
    m_tick.Disable();
    m_net.g_bDirectData = true;
}

void ServerSession::BuildLoginFrame(const QByteArray& account, const QByteArray& loginKey)
{
    m_startSettings.account = account;
    WipeBytes(m_startKey);
    // A copy of its own: the caller wipes its buffer next.
    m_startKey = QByteArray(loginKey.constData(), loginKey.size());
}

void ServerSession::startIn(int mode)
{
    if (m_started) {
        debuglog::line(QStringLiteral("session already started; second connection request ignored"));
        return;
    }
    m_started = true;
    ConnectionSettings settings = std::move(m_startSettings);
    settings.connectMode = mode;
    settings.loginKey = std::move(m_startKey);
    // start() wipes the key once it is in the login frame.
    start(std::move(settings));
    forgetStartInputs();
}

void ServerSession::forgetStartInputs()
{
    WipeBytes(m_startKey);
    m_startKey.clear();
    WipeBytes(m_startSettings.proxyPass);
    m_startSettings = ConnectionSettings {};
}

void ServerSession::ClearTableForNextHand(Stake stake)
{
    m_ctx.sub.hand.ClearForNextHand();
    if (stake == Stake::Zero)
        m_ctx.handState.g_lRoomBaseGold = 0;
    MarkTableCleared();
}

void ServerSession::RequestCameraRefresh()
{
    m_net.g_bCamRefresh = true;
    m_net.g_iCamRefreshTicks = 0;
    m_tick.Wake();
}

void ServerSession::StartBlink()
{
    m_net.g_vBlink = true;
    m_net.g_vBlinkTicks = 0;
    m_tick.Wake();
}

void ServerSession::StartTurnCountdown(std::int16_t seconds)
{
    m_ctx.seating.g_iCountdown = seconds;
    m_ctx.sub.window.ShowTurnCountdown(seconds);
    m_net.g_vTurnTimer = true;
    m_net.g_vTurnStepTime = m_ctx.svc.clock.secondsSinceMidnight();
    m_tick.Wake();
}

void ServerSession::StopTurnCountdown()
{
    m_net.g_vTurnTimer = false;
    m_ctx.sub.window.HideCountdown();
}

void ServerSession::RunTurnCountdownHidden(std::int16_t seconds)
{
    m_ctx.seating.g_iCountdown = seconds;
    m_net.g_vTurnTimer = true;
    m_net.g_vTurnStepTime = m_ctx.svc.clock.secondsSinceMidnight();
    m_tick.Wake();
}

void ServerSession::StartReadyCountdown(std::int16_t seconds)
{
    m_countdowns.StartReady(seconds);
}

void ServerSession::StopLinkWatch()
{
    m_net.g_vLinkWatch = false;
    m_net.g_vLinkWatchTicks = 0;
}

void ServerSession::ForgetReconnectTries()
{
    m_net.g_iReconnectTries = 0;
    m_net.g_iReconnectCountdown = 0;
}

void ServerSession::SendHeldPropFrames(std::uint8_t ownSeat)
{
    sendHeldPropFrame(m_net.g_yHeldPropFrame1, m_net.g_bHoldPropFrame1, ownSeat);
    sendHeldPropFrame(m_net.g_yHeldPropFrame2, m_net.g_bHoldPropFrame2, ownSeat);
    m_net.g_bHoldPropFrame1 = false;
}

void ServerSession::sendHeldPropFrame(Frame& held, bool hold, std::uint8_t ownSeat)
{
    if (held[3] == 0 || hold)
        return;
    held[6] = ownSeat;
    QueueFrame(held);
    held[3] = 0;
}

void ServerSession::DropConnectionForGood()
{
    m_net.g_vConnecting = false;
    m_net.g_bCanRecon = false;
    m_net.g_vLinkWatch = false;
    m_tick.Disable();
    m_socket->close();
}

bool ServerSession::InstallHallListener(const QString& caption)
{
    // Start-up is over: a key that no connection took is not kept.
    forgetStartInputs();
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
    ShowNetError(number);
}

void ServerSession::ShowNetError(int number)
{
    QStringList lines = reasonLines(number);
    if (lines.isEmpty())
        return;
    m_ctx.hall.MinimizeHall();
    QString text = QString::fromUtf8(texts::session::kNetErrorHead);
    for (const QString& l : lines)
        text += l + QStringLiteral("\r\n");
    text += QString::fromUtf8(texts::session::kNetErrorTail);
    m_ctx.svc.boxes.show(QString::fromUtf8(texts::session::kNetErrorTitle), text, BoxButtons::Ok);
    m_ctx.hall.RestoreHall();
    m_ctx.svc.exit.endNow(0);
}
