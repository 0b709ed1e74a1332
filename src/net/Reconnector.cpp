#include "net/Reconnector.h"

#include "common/Texts.h"
#include "net/LoginFlow.h"
#include "net/SessionContext.h"
#include "net/TableExit.h"

namespace {
// The controller's first timer only hands over to the attempt timer.
constexpr int kStartDelayMs = 1;
}

Reconnector::Reconnector(SessionContext& ctx, LoginFlow& login, TableExit& exit)
    : m_ctx(ctx), m_login(login), m_exit(exit)
{
    m_startTimer.setSingleShot(true);
    m_startTimer.setInterval(kStartDelayMs);
    connect(&m_startTimer, &QTimer::timeout, this, &Reconnector::StartTick);
    connect(&m_countTimer, &QTimer::timeout, this, &Reconnector::CountTick);
}

void Reconnector::Load()
{
    if (m_active)
        return;
    m_active = true;
    m_ctx.net.g_iReconnectCountdown = 0;
    m_startTimer.start();
}

void Reconnector::StartTick()
{
    if (--m_ctx.net.g_iReconnectCountdown > 0)
        return;
    m_ctx.net.g_iReconnectCountdown = 0;
    m_countTimer.start(m_ctx.timings.reconnectIntervalMs);
}

void Reconnector::CountTick()
{
    SessionState& net = m_ctx.net;
    if (m_ctx.socket.isConnected()) {
        // A direct attempt's socket is the link watch's only once the connect
        // step has sent its frame on it; until then the attempts stay on, or
        // a connection dropped in between would be seen by nothing and the
        // client would wait for ever.
        if (!net.g_vConnecting)
            Unload();
        return;
    }
    if (net.g_iReconnectTries <= m_ctx.timings.reconnectLastTry) {
        ++net.g_iReconnectTries;
        m_login.ReconnectServer();
        return;
    }
    GiveUp();
}

void Reconnector::GiveUp()
{
    m_ctx.sub.window.MinimizeMain();
    m_ctx.hall.RestoreHall();
    Unload();
    m_ctx.net.g_iReconnectTries = 0;
    m_exit.ReturnToIdle();
    m_ctx.sub.window.SetLeaveNoticeText(QString::fromUtf8(texts::session::kGaveUp));
    m_ctx.sub.window.ShowLeaveNotice();
}

void Reconnector::Unload()
{
    m_startTimer.stop();
    m_countTimer.stop();
    m_active = false;
}
