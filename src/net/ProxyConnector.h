#pragma once

#include "net/LoginFlow.h"
#include "net/Socks5Handshake.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <optional>

class FrameTransport;
class TickTimers;
struct SessionContext;

// Opens the game connection through the SOCKS5 proxy: connects to the proxy,
// runs the exchange on the bytes that arrive, and once the tunnel is up hands
// the stream to the frame transport, which sends the login or reconnect frame.
// The connection and every reply of the exchange are each waited for at most
// the proxy time limit.
class ProxyConnector final : public QObject {
    Q_OBJECT
public:
    ProxyConnector(SessionContext& ctx, FrameTransport& transport, TickTimers& timers);

    // Starts a new exchange; one still running is cancelled first.
    void ProxyConnect(ConnectOrigin origin);
    // Gives up a running exchange without reporting anything: the session
    // closes or replaces the connection on purpose.
    void Cancel();
    // From connect until the tunnel is up, the exchange has failed or it was cancelled.
    bool Busy() const { return m_phase != Phase::Idle; }

    void OnSocketConnected();
    void OnData();
    // The socket closed or failed before the tunnel was up.
    void OnSocketLost();

private:
    enum class Phase : std::uint8_t { Idle, Connecting, Exchanging };

    void Send(const QByteArray& bytes);
    void TunnelUp(const QByteArray& leftover);
    void Fail(const QString& message);

    SessionContext& m_ctx;
    FrameTransport& m_transport;
    TickTimers& m_timers;
    QTimer m_limit;
    std::optional<Socks5Handshake> m_handshake;
    ConnectOrigin m_origin = ConnectOrigin::StartUp;
    Phase m_phase = Phase::Idle;
};
