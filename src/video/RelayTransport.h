#pragma once

#include "video/RelayProtocol.h"
#include "video/VideoTransport.h"

#include <QObject>
#include <QTcpSocket>

#include <vector>

// The transport over the relay of tools/videorelay. Logging in opens the
// TCP link to the relay; when nothing there answers in the relay's protocol
// the channels simply stay not connected. A channel asked for reads 1 until
// the relay pairs it (14), and 1 again when that peer goes away.
class RelayTransport final : public QObject, public VideoTransport {
public:
    RelayTransport();
    ~RelayTransport() override;

    void SetRelay(const QString& VideoServer, std::int32_t VideoPort, std::int16_t UserCount) override;
    std::int16_t UserCount() const override { return m_userCount; }
    void LoginServer(const QString& account) override;
    void LogoutServer() override;

    std::optional<std::int16_t> ChannelState(int channel) const override;
    std::optional<QString> UserID(int channel) const override;
    void ConnectUser(int channel, const QString& account) override;
    void DisconnectUser(int channel) override;

    void SendFormat(int channel, std::int32_t format) override;
    void SendMode(int channel, std::int16_t mode) override;
    void SendFrame(int channel, const QByteArray& frame) override;

private:
    struct Channel {
        std::int16_t state = 0;
        QString user;
    };

    bool validChannel(int channel) const { return channel >= 1 && channel <= static_cast<int>(m_channels.size()); }
    void send(const relay::Message& m);
    void onConnected();
    void onReadyRead();
    void onClosed();

    QString m_host;
    quint16 m_port = 0;
    std::int16_t m_userCount = 0;
    QString m_account;
    std::vector<Channel> m_channels;
    QTcpSocket m_socket;
    relay::Reader m_reader;
};
