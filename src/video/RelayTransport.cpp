#include "video/RelayTransport.h"

#include <algorithm>

namespace {

// Frames are dropped rather than queued while the link is this far behind:
// only the newest picture matters.
constexpr qint64 kMaxPendingBytes = 4 * 1024 * 1024;
constexpr std::int16_t kRequested = 1;
constexpr int kMaxChannels = 16;

}  // namespace

RelayTransport::RelayTransport()
{
    connect(&m_socket, &QTcpSocket::connected, this, &RelayTransport::onConnected);
    connect(&m_socket, &QTcpSocket::readyRead, this, &RelayTransport::onReadyRead);
    connect(&m_socket, &QTcpSocket::disconnected, this, &RelayTransport::onClosed);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &RelayTransport::onClosed);
}

RelayTransport::~RelayTransport()
{
    m_socket.disconnect(this);
    m_socket.abort();
}

void RelayTransport::SetRelay(const QString& VideoServer, std::int32_t VideoPort, std::int16_t count)
{
    m_host = VideoServer;
    m_port = static_cast<quint16>(VideoPort);
    m_userCount = std::clamp<std::int16_t>(count, 0, kMaxChannels);
    m_channels.resize(static_cast<size_t>(m_userCount));
}

void RelayTransport::LoginServer(const QString& account)
{
    m_account = account;
    m_reader = relay::Reader();
    m_socket.abort();
    if (!m_host.isEmpty() && m_port != 0)
        m_socket.connectToHost(m_host, m_port);
}

void RelayTransport::LogoutServer()
{
    if (m_socket.state() == QAbstractSocket::ConnectedState) {
        send(relay::Of(relay::Type::Logout));
        m_socket.flush();
    }
    m_socket.abort();
    for (Channel& c : m_channels)
        c = Channel {};
}

std::optional<std::int16_t> RelayTransport::ChannelState(int channel) const
{
    if (!validChannel(channel))
        return std::nullopt;
    return m_channels[static_cast<size_t>(channel - 1)].state;
}

std::optional<QString> RelayTransport::UserID(int channel) const
{
    if (!validChannel(channel))
        return std::nullopt;
    return m_channels[static_cast<size_t>(channel - 1)].user;
}

void RelayTransport::ConnectUser(int channel, const QString& account)
{
    if (!validChannel(channel))
        return;
    m_channels[static_cast<size_t>(channel - 1)] = Channel {kRequested, account};
    relay::Message m = relay::Of(relay::Type::Connect);
    m.channel = static_cast<std::uint8_t>(channel);
    m.name = account;
    send(m);
}

void RelayTransport::DisconnectUser(int channel)
{
    if (!validChannel(channel))
        return;
    m_channels[static_cast<size_t>(channel - 1)] = Channel {};
    relay::Message m = relay::Of(relay::Type::Disconnect);
    m.channel = static_cast<std::uint8_t>(channel);
    send(m);
}

void RelayTransport::SendFormat(int channel, std::int32_t format)
{
    relay::Message m = relay::Of(relay::Type::Format);
    m.channel = static_cast<std::uint8_t>(channel);
    m.value = format;
    if (validChannel(channel))
        send(m);
}

void RelayTransport::SendMode(int channel, std::int16_t mode)
{
    relay::Message m = relay::Of(relay::Type::Mode);
    m.channel = static_cast<std::uint8_t>(channel);
    m.value = mode;
    if (validChannel(channel))
        send(m);
}

void RelayTransport::SendFrame(int channel, const QByteArray& frame)
{
    if (!validChannel(channel) || frame.size() > relay::kMaxMessageBytes - 16
        || m_socket.bytesToWrite() > kMaxPendingBytes)
        return;
    relay::Message m = relay::Of(relay::Type::Frame);
    m.channel = static_cast<std::uint8_t>(channel);
    m.data = frame;
    send(m);
}

void RelayTransport::send(const relay::Message& m)
{
    if (m_socket.state() == QAbstractSocket::ConnectedState)
        m_socket.write(relay::Encode(m));
}

void RelayTransport::onConnected()
{
    relay::Message login = relay::Of(relay::Type::Login);
    login.name = m_account;
    send(login);
    // Channels asked for before the link stood are asked for again.
    for (size_t i = 0; i < m_channels.size(); ++i) {
        if (m_channels[i].state <= 0)
            continue;
        relay::Message m = relay::Of(relay::Type::Connect);
        m.channel = static_cast<std::uint8_t>(i + 1);
        m.name = m_channels[i].user;
        send(m);
    }
}

void RelayTransport::onReadyRead()
{
    const std::vector<relay::Message> messages = m_reader.feed(m_socket.readAll());
    for (const relay::Message& m : messages) {
        switch (m.type) {
        case relay::Type::ServerState:
            if (ServerState)
                ServerState(m.value);
            break;
        case relay::Type::PeerState:
            if (!validChannel(m.channel) || m_channels[m.channel - 1u].state <= 0)
                break;
            m_channels[m.channel - 1u].state = static_cast<std::int16_t>(m.value);
            if (PeerState)
                PeerState(m.channel, m.value);
            break;
        case relay::Type::Frame:
            if (validChannel(m.channel) && FrameArrival)
                FrameArrival(m.channel, m.data);
            break;
        default:
            break;
        }
    }
    if (m_reader.failed())
        m_socket.abort();
}

void RelayTransport::onClosed()
{
    for (Channel& c : m_channels) {
        if (c.state > 0)
            c.state = kRequested;
    }
}
