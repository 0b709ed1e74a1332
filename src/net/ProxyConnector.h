#pragma once

#include "net/LoginFlow.h"
#include "net/Socks5Handshake.h"

#include <QObject>
#include <QTimer>

#include <optional>

struct SessionContext;

// Opens the game connection through the SOCKS5 proxy: connects to the proxy
// (within a time limit), runs the exchange on the bytes that arrive, and once
// the tunnel is up hands the stream to the frame transport and sends the
// login or reconnect frame.
class ProxyConnector final : public QObject {
    Q_OBJECT
public:
    explicit ProxyConnector(SessionContext& ctx);

    void ProxyConnect(ConnectOrigin origin);
    // From connect until the tunnel is up or the exchange has failed.
    bool Busy() const { return m_busy; }

    void OnSocketConnected();
    void OnData();
    // The socket closed or failed before the tunnel was up.
    void OnSocketLost();

private:
    void Send(const QByteArray& bytes);
    void TunnelUp(const QByteArray& leftover);
    void Fail(const QString& message);

    SessionContext& m_ctx;
    QTimer m_connectLimit;
    std::optional<Socks5Handshake> m_handshake;
    ConnectOrigin m_origin = ConnectOrigin::StartUp;
    bool m_busy = false;
};
