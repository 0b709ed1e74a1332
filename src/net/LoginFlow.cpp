/*
 * Turns a connection into a session. StartUp builds the login frame from the account and key,
 * wipes the key and connects. ConnectStep either opens a direct socket, whose session frame the
 * main tick's connect step then writes, or hands the work to the proxy connector. ReconnectServer
 * builds and arms a reconnect frame from the login frame and the values the server gave, then
 * connects again. The two reply handlers reset hand and prop state, record the server's limits,
 * and either open the session or return the player to the hall and end.
 */
#include "net/LoginFlow.h"

#include "common/Texts.h"
#include "common/WebAddress.h"

#include "net/FrameCodec.h"
#include "net/FrameTransport.h"
#include "net/ProxyConnector.h"
#include "net/SessionContext.h"
#include "net/TickTimers.h"
#include "platform/DebugLog.h"

#include <QUrl>

#include <algorithm>

namespace {
const QString kGameAdSuffix = QStringLiteral(".gamead");

// The advert address is read as Latin-1 text from the 100 bytes that start at byte 16 of the login
// reply.
constexpr int kAdUrlOffset = 16;
constexpr int kAdUrlBytes = 100;

}

void LoginFlow::StartUp(const QByteArray& account, QByteArray& loginKey)
{
    m_ctx.sub.window.ClearSysmsg(0);
    m_ctx.sub.window.AddSysmsg(0, QString::fromUtf8(texts::startup::kConnecting));
    // The timers stay off until ConnectStep enables them, which it does only in direct mode.
    m_timers.Disable();
    m_ctx.net.g_bDirectData = true;
    m_ctx.net.g_yLoginFrame = framecodec::BuildLoginFrame(account, loginKey);
    // Overwrites the key's bytes with zeros before emptying the array, so the caller's buffer no
    // longer holds the key once the frame is built.
    std::fill(loginKey.begin(), loginKey.end(), '\0');
    loginKey.clear();
    // Only ReconnectServer arms this flag, so a fresh start does not carry over an earlier
    // reconnect.
    m_ctx.net.reconnectFrameArmed = false;
    m_transport.ResetNetRings();
    ConnectStep(ConnectOrigin::StartUp);
}

void LoginFlow::ConnectStep(ConnectOrigin origin)
{
    SessionState& net = m_ctx.net;
    const ConnectionSettings& s = m_ctx.settings;
    if (s.connectMode == CONNECT_DIRECT) {
        // A new connection starts from empty receive state: no half frame of
        // the old one survives.
        m_ctx.socket.abort();
        m_transport.ResetReceive();
        // While this flag is false, MainTick::StepSend leaves queued frames in the send ring.
        net.sessionFrameSent = false;
        m_ctx.socket.connectToHost(s.serverHost, s.serverPort);
        // A reconnect leaves the timers as they are; start-up and hall connects enable them.
        if (origin != ConnectOrigin::Reconnect)
            m_timers.Enable();
        // With connecting on and its counter at zero, the main tick's connect step runs every
        // fourth pass until the socket is up. Wake resumes a tick that is resting.
        net.g_vConnecting = true;
        net.g_vConnectTicks = 0;
        m_timers.Wake();
    } else if (s.connectMode == CONNECT_SOCKS5) {
        // Connecting stays off, so the main tick's connect step does not run for this connection.
        net.g_vConnecting = false;
        m_proxy.ProxyConnect(origin);
    }
}

void LoginFlow::ReconnectServer()
{
    SessionState& net = m_ctx.net;
    m_ctx.sub.window.ClearSysmsg(0);
    m_ctx.sub.window.ClearSysmsg(1);
    m_ctx.sub.window.AddSysmsg(0, QString::fromUtf8(texts::session::kReconnecting));
    net.reconnectFrame = framecodec::BuildReconnectFrame(net.g_yLoginFrame, net.g_yServerToken, net.g_lReconnectKey);
    net.reconnectFrameArmed = true;
    net.g_bDirectData = true;
    // Aborted here as well, because the SOCKS5 branch of ConnectStep does not abort the socket
    // itself.
    m_ctx.socket.abort();
    ConnectStep(ConnectOrigin::Reconnect);
}

void LoginFlow::OnLoginReply()
{
    SessionState& net = m_ctx.net;
    const Frame& f = m_ctx.net.g_yCurFrame;
    // These resets run before the result is checked, so a refused login also clears the held prop
    // frames, the leave hold and the table counters.
    net.g_bHoldPropFrame1 = false;
    net.g_bHoldPropFrame2 = false;
    net.g_yHeldPropFrame1.fill(0);
    net.g_yHeldPropFrame2.fill(0);
    net.g_bHoldLeaveFrames = false;
    // A login reply starts a table afresh: no hand has been played at it yet.
    m_ctx.seating.g_bPropResetArmed = false;
    m_ctx.seating.g_iHandStarted = 0;
    m_ctx.seating.g_dSessionTotal.fill(0);
    m_ctx.seating.g_bReadyArmed = true;
    m_timers.StartKeepAlive();
    net.g_bLoginPending = false;

    // Byte 15 carries the result; any value other than LOGIN_OK goes to LoginRefused.
    int result = f[15];
    if (result != LOGIN_OK) {
        LoginRefused(result);
        return;
    }
    m_ctx.sub.window.ClearSysmsg(0);
    m_ctx.sub.window.ClearSysmsg(1);
    m_ctx.sub.window.AddSysmsg(0, QString::fromUtf8(texts::session::kLoginOk));
    m_ctx.sub.window.AddSysmsg(1, QString::fromUtf8(texts::session::kWelcome) + QStringLiteral(" ") + m_ctx.settings.webHost);
    net.g_bConnected = true;
    m_ctx.hall.PostToHall(HM_CONNECTED);
    net.g_iTimeoutLimit = f[9];
    net.g_bCanRecon = true;
    // With autoplay the turn is fixed at 2 seconds. Otherwise it is twice the low four bits of
    // byte 11; for example, 0x37 gives 7 × 2 = 14 seconds.
    m_ctx.switches.g_iTurnSeconds = static_cast<std::int16_t>(m_ctx.table.g_bAutoPlay ? 2 : 2 * (f[11] & 0x0F));
    net.g_iReconnectTries = 0;
    QString url = QString::fromLatin1(framecodec::FrameReader(f).latin1Text(kAdUrlOffset, kAdUrlBytes));
    net.g_sAdUrl = url;
    // An empty address leaves g_sAdUrl empty and g_sGameAdUrl untouched.
    if (url.isEmpty())
        return;
    // Set even when the address is not opened below.
    net.g_sGameAdUrl = url + kGameAdSuffix;
    if (IsWebAddress(url))
        m_ctx.sub.window.NavigateAdPanel(url);
    else
        debuglog::line(QStringLiteral("advert address is not http or https; not opened"));
}

void LoginFlow::LoginRefused(int result)
{
    m_ctx.hall.PostToHall(HM_CONNECT);
    m_ctx.sub.window.ClearSysmsg(0);
    m_ctx.sub.window.ClearSysmsg(1);
    // LOGIN_START_FAILED has its own text; every other refusal shows the verification failure.
    m_ctx.sub.window.AddSysmsg(0,
        QString::fromUtf8(result == LOGIN_START_FAILED ? texts::session::kStartFailed : texts::session::kVerifyFailed));
    m_ctx.hall.RestoreHall();
    m_ctx.svc.exit.endNow(0);
}

void LoginFlow::OnReconnectReply()
{
    SessionState& net = m_ctx.net;
    // The reconnect frame's reply ends the wait as a login reply does;
    // otherwise the hall's leave request would be put off for good.
    net.g_bLoginPending = false;
    // Byte 15 holds the result here too. A refusal shows a box, restores the hall and ends, as a
    // refused login does.
    if (m_ctx.net.g_yCurFrame[15] != RECONNECT_OK) {
        m_ctx.svc.boxes.show(QString(), QString::fromUtf8(texts::session::kReconnectRefused), BoxButtons::Ok);
        m_ctx.hall.RestoreHall();
        m_ctx.svc.exit.endNow(0);
        return;
    }
    net.g_bConnected = true;
    net.g_bReconnected = true;
    net.g_iReconnectTries = 0;
    m_ctx.sub.window.ClearSysmsg(0);
    m_ctx.sub.window.ClearSysmsg(1);
    m_ctx.sub.window.AddSysmsg(0, QString::fromUtf8(texts::session::kReconnectOk));
    // Frames queued while disconnected left the send step idle. Setting the pending flag and
    // waking the tick lets them go out now.
    net.g_vSendPending = true;
    m_timers.Wake();
    if (m_ctx.table.custom[0].HandCount == 0)
        m_ctx.sub.window.AddSysmsg(1, QString::fromUtf8(texts::session::kReconnectSlow));
    if (m_ctx.propLoaded())
        m_ctx.sub.props.PropLinkState(true);
}
