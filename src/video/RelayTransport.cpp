/*
 * Runs the client side of a video relay link over one TCP socket. LoginServer opens the socket,
 * and onConnected sends the Login; when a secret is set it also sends a Challenge with a fresh
 * nonce and starts the proof deadline. The relay's Challenge nonce and Proof then reach answer,
 * which checks the relay's proof, sends this side's proof and asks for the channels again. Until
 * trusted() holds, send lets only the handshake messages through. Incoming messages are read in
 * budgeted passes and dispatched by type; PeerState reports are throttled per channel by one
 * shared timer, and each login names at most one failure on stderr.
 */
#include "video/RelayTransport.h"

#include "common/GeneralHelpers.h"
#include "platform/DebugLog.h"

#include <algorithm>
#include <cstdio>

namespace {

// The state a channel holds once this side has asked for it and before the relay reports a peer;
// onClosed returns paired channels to it, so askChannels asks for them again on the next link.
constexpr std::int16_t kRequested = 1;
// SetRelay clamps the count to 0..16: a count of 20 gives 16 channels, and -3 gives none; channel
// numbers 1..16 fit the one-byte channel field.
constexpr int kMaxChannels = 16;

// What a refusal state says, as the line that names it ends.
QString refusalReason(std::int32_t state, const QString& account)
{
    // The text follows "refused the login" directly, so each known state starts with ": ", and any
    // other state is shown as its number in parentheses.
    switch (state) {
    case relay::kStateNameInUse:
        return QStringLiteral(": %1 is logged in there already").arg(account);
    case relay::kStateRelayFull:
        return QStringLiteral(": it is full");
    case relay::kStateWrongProof:
        return QStringLiteral(": relaysecret in vidiosetting.ini is not its secret");
    default:
        return QStringLiteral(" (state %1)").arg(state);
    }
}

// What the transport says of a secret longer than a relay takes.
QString secretTooLongWords()
{
    return QStringLiteral("relaysecret in vidiosetting.ini is over %1 bytes, more than a relay takes, so it is not used")
        .arg(relay::kMaxSecretBytes);
}

}  // namespace

RelayTransport::RelayTransport(QByteArray secret, RelayClientLimits limits)
    : m_limits(limits)
{
    // Going through SetSecret means an over-long secret is cleared here as well, and only its
    // length is remembered.
    SetSecret(std::move(secret));
    connect(&m_socket, &QTcpSocket::connected, this, &RelayTransport::onConnected);
    m_socket.setReadBufferSize(relay::kReadPieceBytes);
    connect(&m_socket, &QTcpSocket::readyRead, this, &RelayTransport::onReadyRead);
    // onReadyRead reads only one budget per pass; readyRead does not fire again for bytes already
    // buffered, so this zero-delay single shot resumes the reading.
    m_readMore.setSingleShot(true);
    connect(&m_readMore, &QTimer::timeout, this, &RelayTransport::onReadyRead);
    // Both signals can come for one loss; the exchange on m_linked in onClosed keeps the second
    // call quiet.
    connect(&m_socket, &QTcpSocket::disconnected, this, &RelayTransport::onClosed);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &RelayTransport::onClosed);
    // Disconnect is not among the handshake types, so send drops this keep-alive until the relay
    // is trusted.
    connect(&m_keepAlive, &QTimer::timeout, this,
        [this] { send(relay::Of(relay::Type::Disconnect, relay::kKeepAliveChannel)); });
    m_peerStateTimer.setSingleShot(true);
    connect(&m_peerStateTimer, &QTimer::timeout, this, &RelayTransport::reportPending);
    m_relayProofDeadline.setSingleShot(true);
    connect(&m_relayProofDeadline, &QTimer::timeout, this, [this] {
        const double seconds = m_limits.relayProofDeadlineMs / 1000.0;
        // m_heard picks the wording: whether any message came at all, or messages came but no
        // valid proof.
        tellOnce(m_heard ? QStringLiteral("it did not prove relaysecret of vidiosetting.ini within %1 s of the login; "
                                          "the link is closed until the next login")
                               .arg(seconds)
                         : QStringLiteral("it did not answer the login within %1 s; the link is closed until the next "
                                          "login")
                               .arg(seconds));
        dropLink();
    });
}

RelayTransport::~RelayTransport()
{
    // The socket's signals are cut first, so the abort in closeLink cannot run onClosed during
    // destruction.
    m_socket.disconnect(this);
    closeLink();
    // The secret is overwritten before its buffer is freed.
    WipeBytes(m_secret);
}

void RelayTransport::SetRelay(const QString& VideoServer, std::int32_t VideoPort, std::int16_t count)
{
    m_host = VideoServer;
    m_port = static_cast<quint16>(VideoPort);
    m_userCount = std::clamp<std::int16_t>(count, 0, kMaxChannels);
    // resize keeps the existing channels and drops those past the new count.
    m_channels.resize(static_cast<size_t>(m_userCount));
}

// Each per-login flag is reset, so a new login can report a failure once more.
void RelayTransport::LoginServer(const QString& account)
{
    m_account = account;
    m_reader = relay::Reader();
    m_clientNonce.clear();
    m_relayNonce.clear();
    m_relayProved = false;
    m_heard = false;
    m_toldNoVideo = false;
    m_toldSecretUnused = false;
    m_loggedIn = false;
    closeLink();
    // An empty host or port 0 opens no link, and the channels stay only recorded.
    if (!m_host.isEmpty() && m_port != 0)
        m_socket.connectToHost(m_host, m_port);
}

void RelayTransport::LogoutServer()
{
    if (m_socket.state() == QAbstractSocket::ConnectedState) {
        send(relay::Of(relay::Type::Logout));
        // flush pushes the Logout to the socket before abort discards anything still waiting to be
        // written.
        m_socket.flush();
    }
    closeLink();
    // The channels are cleared so the next login asks for none of them.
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
    // The request is recorded even when send drops it (no link, or not yet trusted); askChannels
    // repeats it later.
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
    // A frame larger than kMaxMessageBytes minus 16 is dropped without notice.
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
    // Media is dropped once more than maxPendingBytes wait. Other messages still queue until the
    // larger bound, and past that bound the relay is taken as not reading at all.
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

void RelayTransport::closeLink()
{
    // m_linked is cleared before abort, so an onClosed run by the abort names nothing: an end from
    // this side is never reported as the relay's.
    m_linked = false;
    m_relayProofDeadline.stop();
    m_socket.abort();
}

void RelayTransport::dropLink()
{
    closeLink();
    // m_linked is already false here, so onClosed only stops the keep-alive and sets paired
    // channels back to requested; the caller has already named the reason.
    onClosed();
}

void RelayTransport::reportPeerState(int channel)
{
    Channel& c = m_channels[static_cast<size_t>(channel - 1)];
    // Within the interval the newest state waits. For example, with 1000 ms and a report 300 ms
    // ago, left is 700, and the shared timer starts at 700 unless it already fires sooner.
    if (c.reported.isValid() && !c.reported.hasExpired(m_limits.peerStateIntervalMs)) {
        c.pending = true;
        const int left = static_cast<int>(m_limits.peerStateIntervalMs - c.reported.elapsed());
        if (!m_peerStateTimer.isActive() || m_peerStateTimer.remainingTime() > left)
            m_peerStateTimer.start(std::max(left, 1));
        return;
    }
    // pending and the clock are updated before the callback, so a callback that reaches the
    // transport again sees this report as done.
    c.pending = false;
    c.reported.start();
    if (PeerState)
        PeerState(channel, c.state);
}

void RelayTransport::reportPending()
{
    // next collects the earliest remaining wait among the channels not yet due; it stays -1 when
    // none waits.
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

// With a secret, the Connects that askChannels sends here are all dropped by send, because
// trusted() is still false; answer sends them again after the proofs.
void RelayTransport::onConnected()
{
    m_linked = true;
    m_keepAlive.start(m_limits.keepAliveMs);
    relay::Message login = relay::Of(relay::Type::Login);
    login.name = m_account;
    send(login);
    if (!m_secret.isEmpty()) {
        relay::Message challenge = relay::Of(relay::Type::Challenge);
        m_clientNonce = relay::NewNonce();
        challenge.data = m_clientNonce;
        send(challenge);
        m_relayProofDeadline.start(m_limits.relayProofDeadlineMs);
    }
    askChannels();
}

void RelayTransport::askChannels()
{
    // Channels asked for before the link stood (or before the login was
    // proved) are asked for again.
    for (size_t i = 0; i < m_channels.size(); ++i) {
        // A state of 0 or less means the channel was never asked for, or was given up.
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
    // One budget serves the whole pass, so a steady stream cannot keep this handler from returning
    // to the event loop.
    qint64 budget = relay::kReadPieceBytes;
    // An event handler may close or replace the link.
    while (m_socket.state() == QAbstractSocket::ConnectedState) {
        const std::optional<relay::Message> next = m_reader.next(m_socket, budget);
        if (!next)
            break;
        const relay::Message& m = *next;
        m_heard = true;
        switch (m.type) {
        case relay::Type::ServerState:
            onServerState(m.value);
            break;
        case relay::Type::Challenge:
            onChallenge(m.data);
            break;
        case relay::Type::Proof:
            // The relay's proof is checked only with a secret and only once in a login; later
            // Proofs are ignored.
            if (!m_secret.isEmpty() && !m_relayProved)
                answer(m.data);
            break;
        case relay::Type::PeerState:
            // A channel that this side disconnected has state 0, so a late PeerState for it cannot
            // revive it.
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
    // A failed reader ends the link; otherwise any unread bytes are left for m_readMore.
    if (m_reader.failed())
        dropLink();
    else if (m_socket.bytesAvailable() > 0)
        m_readMore.start(0);
}

void RelayTransport::SetSecret(QByteArray secret)
{
    WipeBytes(m_secret);
    m_secret = std::move(secret);
    // An over-long secret is wiped and cleared, so trusted() treats it as no secret, while
    // m_secretTooLong keeps the reason for the messages.
    m_secretTooLong = m_secret.size() > relay::kMaxSecretBytes;
    if (m_secretTooLong) {
        WipeBytes(m_secret);
        m_secret.clear();
    }
}

void RelayTransport::onServerState(std::int32_t state)
{
    // With a secret set, a relay that logs this side in before proving it skipped the proofs, so
    // the link is ended without calling ServerState.
    if (state == relay::kStateLoggedIn && !trusted()) {
        tellOnce(QStringLiteral("it asks for no shared secret although relaysecret is set, so it is not the relay "
                                "that secret is for; it was sent the login (the account name and a random "
                                "challenge) and nothing more"));
        dropLink();
        return;
    }
    if (state == relay::kStateLoggedIn) {
        m_loggedIn = true;
        // The video goes on over this open relay; the player still learns
        // that the secret meant to close it was never used.
        if (m_secretTooLong)
            sayOnce(m_toldSecretUnused,
                QStringLiteral("the relay at %1 asks for no shared secret; %2").arg(relayName(), secretTooLongWords()));
    } else if (!trusted()) {
        // The relay the secret is for answers the name only after both
        // proofs; whoever says this before proving the secret may be anyone.
        tellOnce(QStringLiteral("before proving relaysecret it said it refused the login%1; the relay that secret "
                                "is for never says so before the proofs")
                     .arg(refusalReason(state, m_account)));
    } else {
        tellOnce(QStringLiteral("it refused the login%1").arg(refusalReason(state, m_account)));
    }
    // Reached for a login and for each refusal, after any stderr line.
    if (ServerState)
        ServerState(state);
}

void RelayTransport::onChallenge(const QByteArray& relayNonce)
{
    // An over-long secret shows as an empty m_secret, so this check must come before the
    // empty-secret check for the right message.
    if (m_secretTooLong) {
        tellOnce(QStringLiteral("it asks for a shared secret, and %1").arg(secretTooLongWords()));
        dropLink();
        return;
    }
    if (m_secret.isEmpty()) {
        tellOnce(QStringLiteral("it asks for a shared secret and vidiosetting.ini sets no relaysecret"));
        dropLink();
        return;
    }
    // Only the first nonce of a login counts; any later Challenge is ignored.
    if (m_relayNonce.isEmpty())
        m_relayNonce = relayNonce;
}

void RelayTransport::answer(const QByteArray& relayProof)
{
    const QString name = relay::WireName(m_account);
    // An empty relay nonce means no Challenge came before the Proof, and that fails like a wrong
    // proof.
    if (m_relayNonce.isEmpty()
        || !relay::SameProof(relayProof, relay::RelayProof(m_secret, m_relayNonce, m_clientNonce, name))) {
        tellOnce(QStringLiteral("it does not prove relaysecret of vidiosetting.ini (another secret, or not the "
                                "real relay); no proof was sent to it"));
        dropLink();
        return;
    }
    // From here trusted() is true, so the proof and the repeated Connects pass send.
    m_relayProved = true;
    m_relayProofDeadline.stop();
    relay::Message proof = relay::Of(relay::Type::Proof);
    proof.data = relay::ClientProof(m_secret, m_relayNonce, m_clientNonce, name);
    send(proof);
    // The relay ignored them until now, and was not told them.
    askChannels();
}

void RelayTransport::tellOnce(const QString& what)
{
    sayOnce(m_toldNoVideo, QStringLiteral("no video from the relay at %1: %2").arg(relayName(), what));
}

void RelayTransport::sayOnce(bool& told, const QString& line)
{
    // exchange returns the old flag: only the first call of a login prints.
    if (std::exchange(told, true))
        return;
    std::fprintf(stderr, "mohe: %s\n", line.toUtf8().constData());
}

QString RelayTransport::relayName() const
{
    return QStringLiteral("%1:%2").arg(m_host).arg(m_port);
}

void RelayTransport::onClosed()
{
    if (std::exchange(m_linked, false)) {
        m_relayProofDeadline.stop();
        tellOnce(m_loggedIn ? QStringLiteral("it closed the link; the next login tries again")
                           : QStringLiteral("it closed the link before the login was done"));
    }
    m_keepAlive.stop();
    // Only channels with a peer (state above 0) go back to requested; untouched channels stay at
    // 0.
    for (Channel& c : m_channels) {
        if (c.state > 0)
            c.state = kRequested;
    }
}
