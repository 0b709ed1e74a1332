#include "app/NetSessionStarter.h"

#include "app/HallCommandLine.h"
#include "platform/DebugLog.h"

#include <cstdio>

NetSessionStarter::~NetSessionStarter()
{
    forgetInputs();
}

void NetSessionStarter::ResetNetRings()
{
    m_session.context().transport->ResetNetRings();
}

void NetSessionStarter::SetConnection(const ConnectionSettings& settings)
{
    m_settings = settings;
    // The key comes only through BuildLoginFrame; the password is a copy of
    // our own, so that wiping it here wipes no buffer shared with the caller.
    m_settings.loginKey.clear();
    m_settings.proxyPass = QByteArray(settings.proxyPass.constData(), settings.proxyPass.size());
}

void NetSessionStarter::PrepareConnect()
{
    m_session.tick().Disable();
    m_session.state().g_bDirectData = true;
}

void NetSessionStarter::BuildLoginFrame(const QByteArray& account, const QByteArray& loginKey)
{
    m_settings.account = account;
    WipeBytes(m_loginKey);
    // A copy of its own: the caller wipes its buffer next.
    m_loginKey = QByteArray(loginKey.constData(), loginKey.size());
}

void NetSessionStarter::startIn(int mode)
{
    if (m_started) {
        debuglog::line(QStringLiteral("session already started; second connection request ignored"));
        return;
    }
    m_started = true;
    ConnectionSettings settings = std::move(m_settings);
    settings.connectMode = mode;
    settings.loginKey = std::move(m_loginKey);
    // start() wipes the key once it is in the login frame.
    m_session.start(std::move(settings));
    forgetInputs();
}

void NetSessionStarter::InstallHallListener(const QString& caption)
{
    // Start-up is over: a key that no connection took is not kept.
    forgetInputs();
    if (!m_session.InstallHallListener(caption))
        std::fprintf(stderr, "mohe-table: the hall link cannot listen as \"%s\"; the hall cannot reach this table\n",
            caption.toUtf8().constData());
}

void NetSessionStarter::forgetInputs()
{
    WipeBytes(m_loginKey);
    m_loginKey.clear();
    WipeBytes(m_settings.proxyPass);
    m_settings = ConnectionSettings {};
}
