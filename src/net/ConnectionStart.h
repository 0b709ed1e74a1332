#pragma once

#include "net/ConnectionSettings.h"

#include <QByteArray>

class LoginFlow;
class TickTimers;
struct SessionContext;

// Start-up's inputs, held between the steps start-up takes: the connection
// fields, then the account and the login key, then the one connection in the
// mode start-up asks for. The copy of the key is wiped as soon as the login
// frame holds it, or at the end of start-up when no connection was asked
// for; the proxy password goes with the fields.
class ConnectionStart {
public:
    ConnectionStart(SessionContext& ctx, TickTimers& timers, LoginFlow& login)
        : m_ctx(ctx), m_timers(timers), m_login(login)
    {
    }
    ~ConnectionStart();
    ConnectionStart(const ConnectionStart&) = delete;
    ConnectionStart& operator=(const ConnectionStart&) = delete;

    // Builds the login frame, wipes settings.loginKey, and connects in the
    // settings' mode.
    void Start(ConnectionSettings settings);

    void SetConnection(const ConnectionSettings& settings);
    void PrepareConnect();
    void BuildLoginFrame(const QByteArray& account, const QByteArray& loginKey);
    // The inputs held so far, connected in mode; start-up connects once, so
    // a second request is ignored.
    void ConnectIn(int mode);
    // Start-up is over: a key that no connection took is not kept.
    void Forget();

    bool Started() const { return m_started; }
    bool HoldsLoginKey() const { return !m_key.isEmpty(); }

private:
    SessionContext& m_ctx;
    TickTimers& m_timers;
    LoginFlow& m_login;
    ConnectionSettings m_settings;
    QByteArray m_key;
    bool m_started = false;
};
