#include "net/ConnectionStart.h"

#include "common/GeneralHelpers.h"
#include "net/LoginFlow.h"
#include "net/SessionContext.h"
#include "net/TickTimers.h"
#include "platform/DebugLog.h"

ConnectionStart::~ConnectionStart()
{
    Forget();
}

void ConnectionStart::Start(ConnectionSettings settings)
{
    QByteArray key = std::move(settings.loginKey);
    settings.loginKey.clear();
    m_ctx.settings = std::move(settings);
    m_ctx.net.g_bCanRecon = false;
    m_login.StartUp(m_ctx.settings.account, key);
}

void ConnectionStart::SetConnection(const ConnectionSettings& settings)
{
    m_settings = settings;
    // The key comes only through BuildLoginFrame; the password is a copy of
    // our own, so that wiping it here wipes no buffer shared with the caller.
    m_settings.loginKey.clear();
    m_settings.proxyPass = QByteArray(settings.proxyPass.constData(), settings.proxyPass.size());
}

void ConnectionStart::PrepareConnect()
{
    m_timers.Disable();
    m_ctx.net.g_bDirectData = true;
}

void ConnectionStart::BuildLoginFrame(const QByteArray& account, const QByteArray& loginKey)
{
    m_settings.account = account;
    WipeBytes(m_key);
    // A copy of its own: the caller wipes its buffer next.
    m_key = QByteArray(loginKey.constData(), loginKey.size());
}

void ConnectionStart::ConnectIn(int mode)
{
    if (m_started) {
        debuglog::line(QStringLiteral("session already started; second connection request ignored"));
        return;
    }
    m_started = true;
    ConnectionSettings settings = std::move(m_settings);
    settings.connectMode = mode;
    settings.loginKey = std::move(m_key);
    // Start() wipes the key once it is in the login frame.
    Start(std::move(settings));
    Forget();
}

void ConnectionStart::Forget()
{
    WipeBytes(m_key);
    m_key.clear();
    WipeBytes(m_settings.proxyPass);
    m_settings = ConnectionSettings {};
}
