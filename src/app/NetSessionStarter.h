#pragma once

#include "app/SessionPorts.h"
#include "net/ServerSession.h"

// Start-up's calls into a server session. Start-up hands over the connection
// fields, then the login inputs, then asks for the connection; the session
// builds its login frame and connects in one step, so the inputs wait here
// until ConnectDirect or ProxyConnect, and the copy of the key is wiped as
// soon as the session has it (or at the end of start-up when no connection
// is made).
class NetSessionStarter final : public SessionStarter {
public:
    explicit NetSessionStarter(ServerSession& session) : m_session(session) {}
    ~NetSessionStarter() override;
    NetSessionStarter(const NetSessionStarter&) = delete;
    NetSessionStarter& operator=(const NetSessionStarter&) = delete;

    void ResetNetRings() override;
    void SetConnection(const ConnectionSettings& settings) override;
    void PrepareConnect() override;
    void BuildLoginFrame(const QByteArray& account, const QByteArray& loginKey) override;
    void ConnectDirect() override { startIn(CONNECT_DIRECT); }
    void ProxyConnect() override { startIn(CONNECT_SOCKS5); }
    void InstallHallListener(const QString& caption) override;
    void RemoveHallListener() override { m_session.RemoveHallListener(); }
    bool InGame() const override { return m_session.state().g_bInGame; }

    bool started() const { return m_started; }
    // True while a copy of the login key waits here (tests check it is gone).
    bool holdsLoginKey() const { return !m_loginKey.isEmpty(); }

private:
    void startIn(int mode);
    void forgetInputs();

    ServerSession& m_session;
    ConnectionSettings m_settings;
    QByteArray m_loginKey;
    bool m_started = false;
};
