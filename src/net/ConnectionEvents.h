#pragma once

#include <QObject>

class FrameTransport;
class ProxyConnector;
class Reconnector;
struct SessionContext;

// The game socket's events, answered for the session: arriving bytes go to
// the frame transport, or to the proxy exchange while the tunnel is not up;
// a connection or a closed link goes to the proxy connector while it
// exchanges. A failure outside a reconnection and a proxy exchange is
// written to the error output and shows the message for its error number,
// then the hall comes back and the client ends with status 1 (at once,
// without the message, when the hall window has gone). A link to the game
// server closed from the other end is left to the connection watch while a
// hall is there; without one the client ends at once, says why on the error
// output, and its status is 1.
class ConnectionEvents final : public QObject {
    Q_OBJECT
public:
    ConnectionEvents(SessionContext& ctx, FrameTransport& transport, ProxyConnector& proxy, Reconnector& reconnector);

private:
    void OnDataArrived();
    void OnConnected();
    void OnClosed();
    void OnFailed(int number);
    // The session keeps this link up: a login or reconnect frame is on its
    // way or the connection watch runs, outside a reconnection's attempts.
    bool LinkKept() const;
    // One of the four socket error numbers (GameSocket::failed); any other
    // number shows nothing and the client goes on.
    void ShowNetError(int number);

    SessionContext& m_ctx;
    FrameTransport& m_transport;
    ProxyConnector& m_proxy;
    const Reconnector& m_reconnector;
};
