#include "video/RelayTransport.h"

#include "common/GeneralHelpers.h"
#include "platform/DebugLog.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::int16_t kRequested = 1;
constexpr int kMaxChannels = 16;

}  // namespace

RelayTransport::RelayTransport(QByteArray secret, RelayClientLimits limits)
    : m_secret(std::move(secret)), m_limits(limits)
{
    connect(&m_socket, &QTcpSocket::connected, this, &RelayTransport::onConnected);
    m_socket.setReadBufferSize(relay::kReadPieceBytes);
    connect(&m_socket, &QTcpSocket::readyRead, this, &RelayTransport::onReadyRead);
    m_readMore.setSingleShot(true);
    connect(&m_readMore, &QTimer::timeout, this, &RelayTransport::onReadyRead);
    connect(&m_socket, &QTcpSocket::disconnected, this, &RelayTransport::onClosed);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &RelayTransport::onClosed);
    connect(&m_keepAlive, &QTimer::timeout, this,
        [this] { send(relay::Of(relay::Type::Disconnect, relay::kKeepAliveChannel)); });
    m_peerStateTimer.setSingleShot(true);
    connect(&m_peerStateTimer, &QTimer::timeout, this, &RelayTransport::reportPending);
}

RelayTransport::~RelayTransport()
{
    m_socket.disconnect(this);
    m_socket.abort();
    WipeBytes(m_secret);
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
    m_clientNonce.clear();
    m_relayNonce.clear();
    m_relayProved = false;
    m_refusalNamed = false;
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
    Channel& c = m_channels[static_cast<size_t>(channel - 1)];
    c = Channel {};
    c.state = kRequested;
    c.user = account;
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
    if (!validChannel(channel) || frame.size() > relay::kMaxMessageBytes - 16)
        return;
    relay::Message m = relay::Of(relay::Type::Frame);
    m.channel = static_cast<std::uint8_t>(channel);
    m.data = frame;
    send(m);
}

void RelayTransport::send(const relay::Message& m)
{
    if (m_socket.state() != QAbstractSocket::ConnectedState)
        return;
    // Until the relay has proved the secret it learns nothing of the table:
    // no names asked for, no pictures.
    if (!trusted() && m.type != relay::Type::Login && m.type != relay::Type::Challenge
        && m.type != relay::Type::Proof && m.type != relay::Type::Logout)
        return;
    const qint64 queued = m_socket.bytesToWrite();
    if (relay::IsMedia(m.type) && queued > m_limits.maxPendingBytes)
        return;
    if (queued > m_limits.maxPendingBytes + relay::kMaxMessageBytes + kStateSlackBytes) {
        debuglog::line(QStringLiteral("video relay: it does not read; the link is closed"));
        dropLink();
        return;
    }
    m_socket.write(relay::Encode(m));
}

void RelayTransport::dropLink()
{
    m_socket.abort();
    onClosed();
}

void RelayTransport::reportPeerState(int channel)
{
    Channel& c = m_channels[static_cast<size_t>(channel - 1)];
    if (c.reported.isValid() && !c.reported.hasExpired(m_limits.peerStateIntervalMs)) {
        c.pending = true;
        const int left = static_cast<int>(m_limits.peerStateIntervalMs - c.reported.elapsed());
        if (!m_peerStateTimer.isActive() || m_peerStateTimer.remainingTime() > left)
            m_peerStateTimer.start(std::max(left, 1));
        return;
    }
    c.pending = false;
    c.reported.start();
    if (PeerState)
        PeerState(channel, c.state);
}

void RelayTransport::reportPending()
{
    qint64 next = -1;
    for (size_t i = 0; i < m_channels.size(); ++i) {
        Channel& c = m_channels[i];
        if (!c.pending)
            continue;
        if (c.reported.hasExpired(m_limits.peerStateIntervalMs)) {
            // The report may call back into the transport; c is
            // not touched after it.
            reportPeerState(static_cast<int>(i + 1));
            continue;
        }
        const qint64 left = m_limits.peerStateIntervalMs - c.reported.elapsed();
        next = next < 0 ? left : std::min(next, left);
    }
    if (next >= 0 && (!m_peerStateTimer.isActive() || m_peerStateTimer.remainingTime() > next))
        m_peerStateTimer.start(static_cast<int>(std::max<qint64>(next, 1)));
}

void RelayTransport::onConnected()
{
    m_keepAlive.start(m_limits.keepAliveMs);
    relay::Message login = relay::Of(relay::Type::Login);
    login.name = m_account;
    send(login);
    if (!m_secret.isEmpty()) {
        relay::Message challenge = relay::Of(relay::Type::Challenge);
        m_clientNonce = relay::NewNonce();
        challenge.data = m_clientNonce;
        send(challenge);
    }
    askChannels();
}

void RelayTransport::askChannels()
{
    // Channels asked for before the link stood (or before the login was
    // proved) are asked for again.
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
    qint64 budget = relay::kReadPieceBytes;
    // An event handler may close or replace the link.
    while (m_socket.state() == QAbstractSocket::ConnectedState) {
        const std::optional<relay::Message> next = m_reader.next(m_socket, budget);
        if (!next)
            break;
        const relay::Message& m = *next;
        switch (m.type) {
        case relay::Type::ServerState:
            if (m.value == relay::kStateLoggedIn && !trusted()) {
                refused(QStringLiteral("it asks for no shared secret although relaysecret is set, so it is not the "
                                       "relay that secret is for; nothing was sent to it"));
                dropLink();
                return;
            }
            if (m.value == relay::kStateNameInUse)
                refused(QStringLiteral("it refused the login: %1 is logged in there already").arg(m_account));
            else if (m.value == relay::kStateRelayFull)
                refused(QStringLiteral("it refused the login: it is full"));
            else if (m.value == relay::kStateWrongProof)
                refused(QStringLiteral("it refused the login: relaysecret in vidiosetting.ini is not its secret"));
            else if (m.value != relay::kStateLoggedIn)
                refused(QStringLiteral("it refused the login (state %1)").arg(m.value));
            if (ServerState)
                ServerState(m.value);
            break;
        case relay::Type::Challenge:
            if (m_secret.isEmpty()) {
                refused(QStringLiteral("it asks for a shared secret and vidiosetting.ini sets no relaysecret"));
                dropLink();
                return;
            }
            if (m_relayNonce.isEmpty())
                m_relayNonce = m.data;
            break;
        case relay::Type::Proof:
            if (!m_secret.isEmpty() && !m_relayProved)
                answer(m.data);
            break;
        case relay::Type::PeerState:
            if (!trusted() || !validChannel(m.channel) || m_channels[m.channel - 1u].state <= 0)
                break;
            m_channels[m.channel - 1u].state = static_cast<std::int16_t>(m.value);
            reportPeerState(m.channel);
            break;
        case relay::Type::Frame:
            if (trusted() && validChannel(m.channel) && FrameArrival)
                FrameArrival(m.channel, m.data);
            break;
        default:
            break;
        }
    }
    if (m_reader.failed())
        dropLink();
    else if (m_socket.bytesAvailable() > 0)
        m_readMore.start(0);
}

void RelayTransport::answer(const QByteArray& relayProof)
{
    const QString name = relay::WireName(m_account);
    if (m_relayNonce.isEmpty()
        || !relay::SameProof(relayProof, relay::RelayProof(m_secret, m_relayNonce, m_clientNonce, name))) {
        refused(QStringLiteral("it does not prove relaysecret of vidiosetting.ini (another secret, or not the "
                               "real relay); no proof was sent to it"));
        dropLink();
        return;
    }
    m_relayProved = true;
    relay::Message proof = relay::Of(relay::Type::Proof);
    proof.data = relay::ClientProof(m_secret, m_relayNonce, m_clientNonce, name);
    send(proof);
    // The relay ignored them until now, and was not told them.
    askChannels();
}

void RelayTransport::refused(const QString& why)
{
    // Once a login: a relay that repeats itself does not fill the output.
    if (std::exchange(m_refusalNamed, true))
        return;
    std::fprintf(stderr, "mohe: no video from the relay at %s:%u: %s\n", m_host.toUtf8().constData(),
        static_cast<unsigned>(m_port), why.toUtf8().constData());
}

void RelayTransport::onClosed()
{
    m_keepAlive.stop();
    for (Channel& c : m_channels) {
        if (c.state > 0)
            c.state = kRequested;
    }
}
