#pragma once

#include <QByteArray>

class FrameTransport;
class ProxyConnector;
class TickTimers;
struct SessionContext;

enum class ConnectOrigin { StartUp, Hall, Reconnect };

// The login frame, the connect step of every connection (direct, or through
// the proxy connector), the reconnect frame, and the replies to both.
class LoginFlow {
public:
    LoginFlow(SessionContext& ctx, FrameTransport& transport, TickTimers& timers, ProxyConnector& proxy)
        : m_ctx(ctx), m_transport(transport), m_timers(timers), m_proxy(proxy)
    {
    }

    // Builds the login frame and wipes the caller's key; then connects.
    void StartUp(const QByteArray& account, QByteArray& loginKey);
    void ConnectStep(ConnectOrigin origin);
    void ReconnectServer();

    void OnLoginReply();
    void OnReconnectReply();

private:
    void LoginRefused(int result);

    SessionContext& m_ctx;
    FrameTransport& m_transport;
    TickTimers& m_timers;
    ProxyConnector& m_proxy;
};
