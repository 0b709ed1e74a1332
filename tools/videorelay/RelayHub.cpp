#include "RelayHub.h"

#include <QHash>
#include <QSet>

#include <sys/ioctl.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

using relay::Message;
using relay::Type;

namespace {
// Time for a refusal to reach a client before its connection is cut anyway.
constexpr int kCloseGraceMs = 2000;
// The deadlines are checked this many times over the shorter of them, and
// at least once a second.
constexpr int kSweepsPerDeadline = 10;
constexpr int kMaxSweepMs = 1000;

// Channels a client may ask for; the table client uses three.
constexpr int kMaxChannels = 16;

// As many as the system lets wait in the listen queue: the kernel takes
// this for its own maximum (net.core.somaxconn).
constexpr int kListenBacklog = 65535;

// Connections turned away from a full lobby, taken into the waiting room, or
// closed past their deadline in one turn of the event loop, before the
// relay's other events (the players' frames) have theirs: closing or taking
// thousands at once would hold the frames up for a good part of a second.
constexpr int kTurnAwaysPerPass = 64;
constexpr int kTakenPerPass = 64;
constexpr int kClosedPerSweep = 64;

// An address that holds this share of the waiting room (or half the lobby,
// in a small room) is a flood's: only its connections are turned away from a
// full lobby.
constexpr int kFloodShareOfRoom = 16;

// After the listener stopped on an error of the system, such as no file
// left to open, it tries again this soon; it says so at most this often.
constexpr int kResumeAcceptingMs = 100;
constexpr qint64 kAcceptFailureLineMs = 60 * 1000;

struct Refusal {
    const char* why;
    RelayLog::Cause cause;
};

Refusal refusalReason(std::uint8_t state)
{
    switch (state) {
    case relay::kStateNameInUse:
        return {"the name is in use", RelayLog::Cause::NameInUse};
    case relay::kStateRelayFull:
        return {"the relay is full", RelayLog::Cause::RelayFull};
    default:
        return {"wrong proof: the client's secret is not this relay's", RelayLog::Cause::WrongProof};
    }
}


// Whether the peer has closed its side: the end of its data is all that is
// left to read.
bool peerClosed(const QAbstractSocket& s)
{
    if (s.state() != QAbstractSocket::ConnectedState)
        return true;
    char next = 0;
    const ssize_t n = ::recv(static_cast<int>(s.socketDescriptor()), &next, 1, MSG_PEEK | MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

// Closes with a reset: what is still queued, in the relay or in the kernel,
// is dropped at once. A plain close would leave the kernel sending it to a
// peer that does not read, and that peer would never see the end.
void cut(QTcpSocket& s)
{
    const qintptr fd = s.socketDescriptor();
    if (fd != -1) {
        const linger reset {1, 0};
        ::setsockopt(static_cast<int>(fd), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    }
    s.abort();
}

}  // namespace

RelayHub::RelayHub(RelayLimits limits, QByteArray secret)
    : m_limits(limits)
    , m_secret(std::move(secret))
    , m_room({limits.loginStallMs, limits.loginDeadlineMs, limits.householdPlaces})
{
    m_clock.start();
    // The deadlines and the log's second are kept to the millisecond.
    m_sweep.setTimerType(Qt::PreciseTimer);
    connect(&m_sweep, &QTimer::timeout, this, &RelayHub::sweep);
    const int shorter = std::min(m_limits.loginDeadlineMs, m_limits.idleTimeoutMs);
    m_sweep.start(std::clamp(shorter / kSweepsPerDeadline, 1, kMaxSweepMs));
    m_endMore.setSingleShot(true);
    connect(&m_endMore, &QTimer::timeout, this, &RelayHub::endPastDeadline);
    m_readMore.setSingleShot(true);
    connect(&m_readMore, &QTimer::timeout, this, &RelayHub::readMore);
    m_acceptMore.setSingleShot(true);
    connect(&m_acceptMore, &QTimer::timeout, this, &RelayHub::accept);
    m_acceptNow.setSingleShot(true);
    connect(&m_acceptNow, &QTimer::timeout, this, &RelayHub::accept);
    m_resumeAccepting.setSingleShot(true);
    connect(&m_resumeAccepting, &QTimer::timeout, this, [this] {
        m_acceptPaused = false;
        accept();
    });
}

RelayHub::~RelayHub()
{
    for (auto& p : m_peers) {
        if (p->socket) {
            p->socket->disconnect(this);
            p->socket->abort();
        }
    }
}

bool RelayHub::listen(const QHostAddress& address, quint16 port)
{
    // The connections that came in one turn of the event loop are taken in
    // one pass.
    m_server.onWaiting([this] { acceptSoon(); });
    return m_server.listen(address, port, kListenBacklog);
}

int RelayHub::clientCount() const
{
    return static_cast<int>(std::count_if(m_peers.begin(), m_peers.end(), [](const auto& p) { return !p->closing; }));
}

qint64 RelayHub::largestQueue() const
{
    qint64 most = 0;
    for (const auto& p : m_peers) {
        if (!p->closing && p->socket)
            most = std::max(most, p->socket->bytesToWrite());
    }
    return most;
}

void RelayHub::accept()
{
    // The addresses that could have no place in this pass: the room is
    // weighed once for each.
    QSet<QByteArray> mustWait;
    for (int turnedAway = 0, taken = 0;;) {
        if (taken == kTakenPerPass) {
            m_acceptNow.start(0);
            break;
        }
        fillLobby();
        const auto next = std::find_if(m_lobby.begin(), m_lobby.end(), [&](ArrivedSocket* s) {
            // One that has left already takes no place from anyone: it is
            // only heard out.
            if (s->state() != QAbstractSocket::ConnectedState || m_room.size() < m_limits.maxUnauthenticated)
                return true;
            if (mustWait.contains(s->origin))
                return false;
            const bool madeRoom = makeRoom(s->origin);
            if (!madeRoom)
                mustWait.insert(s->origin);
            return madeRoom;
        });
        if (next == m_lobby.end()) {
            // Nobody in a full lobby can have a place yet, and more wait
            // behind it.
            if (m_lobby.size() < kLobbySize)
                break;
            if (!m_server.hasWaiting()) {
                // One that comes next may take the place of one turned away.
                m_server.watch(toTurnAway() != m_lobby.end());
                return;
            }
            if (turnedAway == kTurnAwaysPerPass) {
                m_acceptNow.start(0);
                break;
            }
            if (!turnAwayFromLobby())
                break;
            ++turnedAway;
            continue;
        }
        ArrivedSocket* s = *next;
        m_lobby.erase(next);
        take(s);
        ++taken;
    }
    watchListenQueue();
}

void RelayHub::fillLobby()
{
    while (m_lobby.size() < kLobbySize && !m_acceptPaused) {
        const RelayListener::Accepted next = m_server.next(&m_server);
        if (next.error != 0)
            acceptFailed(next.error);
        if (!next.socket)
            return;
        m_lobby.push_back(next.socket);
    }
}

void RelayHub::watchListenQueue()
{
    m_server.watch(m_lobby.size() < kLobbySize && !m_acceptPaused);
}

void RelayHub::take(ArrivedSocket* s)
{
    s->setParent(this);
    auto peer = std::make_unique<Peer>();
    peer->socket = s;
    peer->id = m_nextId++;
    peer->from = s->from;
    peer->host = s->host;
    peer->origin = s->origin;
    peer->heard.start();
    Peer* p = peer.get();
    m_byId.emplace(p->id, p);
    m_peers.push_back(std::move(peer));
    toWaiting(*p);
    // One that left while it waited to be taken is heard out and closed at
    // once: its disconnection came with no signal left.
    if (s->state() != QAbstractSocket::ConnectedState) {
        read(*p);
        end(*p, Ending::Left);
        return;
    }
    connect(s, &QTcpSocket::readyRead, this, [this, p] { read(*p); });
    connect(s, &QTcpSocket::bytesWritten, this, [p] { p->heard.restart(); });
    connect(s, &QTcpSocket::disconnected, this, [this, p] { end(*p, Ending::Left); });
    // What came while it waited to be taken came with no signal left.
    if (s->bytesAvailable() > 0)
        read(*p);
}

bool RelayHub::hasUnread(const Peer& p)
{
    // What the relay will not read before the login cannot take it further.
    if (!p.socket || heldBack(p))
        return false;
    if (p.socket->bytesAvailable() > 0)
        return true;
    int queued = 0;
    return ::ioctl(static_cast<int>(p.socket->socketDescriptor()), FIONREAD, &queued) == 0 && queued > 0;
}

bool RelayHub::makeRoom(const QByteArray& origin)
{
    const RoomVerdict verdict
        = m_room.makeRoomFor(origin, now(), [this](WaitingRoom::Id id) { return hasUnread(*m_byId.at(id)); });
    if (!verdict.freed) {
        const int retry = static_cast<int>(verdict.retryMs);
        if (!m_acceptMore.isActive() || m_acceptMore.remainingTime() > retry)
            m_acceptMore.start(retry);
        return false;
    }
    Peer& freed = *m_byId.at(*verdict.freed);
    switch (verdict.because) {
    case FreedBecause::PastDeadline:
        end(freed, Ending::PastDeadline);
        break;
    case FreedBecause::Stalled:
        end(freed, Ending::Stalled);
        break;
    case FreedBecause::AddressHeldMore:
        end(freed, Ending::AddressHeldMore);
        break;
    }
    return true;
}

std::deque<ArrivedSocket*>::iterator RelayHub::toTurnAway()
{
    if (m_lobby.empty())
        return m_lobby.end();
    QHash<QByteArray, int> inLobby;
    for (const ArrivedSocket* s : m_lobby)
        ++inLobby[s->origin];
    const auto holds = [&](const ArrivedSocket* s) { return m_room.placesOf(s->origin) + inLobby.value(s->origin); };
    const auto extremes = std::minmax_element(m_lobby.begin(), m_lobby.end(),
        [&](const ArrivedSocket* x, const ArrivedSocket* y) { return holds(x) < holds(y); });
    const int most = holds(*extremes.second);
    // Nobody who may be a player is turned away: an address holding fewer
    // places than a flood's share may be a household or the players of one
    // router logging in at once, and one address that holds the whole room
    // and the lobby may be all of those players past the room. They wait for
    // places to come free.
    const int floodHolds = std::max<int>(kLobbySize / 2, m_limits.maxUnauthenticated / kFloodShareOfRoom);
    const QByteArray& fullest = (*extremes.second)->origin;
    if (most <= floodHolds || (inLobby.size() == 1 && m_room.placesOf(fullest) == m_room.size()))
        return m_lobby.end();
    // The first of the fullest: minmax_element gives the last.
    return std::find_if(m_lobby.begin(), m_lobby.end(), [&](const ArrivedSocket* s) { return holds(s) == most; });
}

bool RelayHub::turnAwayFromLobby()
{
    const auto turned = toTurnAway();
    if (turned == m_lobby.end())
        return false;
    ArrivedSocket* s = *turned;
    m_lobby.erase(turned);
    m_log.counted(s->origin, s->host, RelayLog::Cause::TurnedAway);
    cut(*s);
    s->deleteLater();
    return true;
}

void RelayHub::stepTo(Peer& p, LoginStep step)
{
    m_room.stepTo(p.id, step, now());
}

void RelayHub::owingChanged(const Peer& p)
{
    m_room.setOwesProof(p.id, owesProof(p));
}

void RelayHub::toWaiting(Peer& p)
{
    p.loggedIn = false;
    p.readWhileWaiting = 0;
    m_room.enter(p.id, p.origin, now());
    p.reader.limitTo(relay::kMaxShortMessageBytes);
    p.socket->setReadBufferSize(RelayListener::kWaitingReadBytes);
}

void RelayHub::read(Peer& p)
{
    p.heard.restart();
    const bool waiting = !p.loggedIn;
    const qint64 allowed = waiting ? std::max<qint64>(0, kReadWhileWaitingBytes - p.readWhileWaiting)
                                   : relay::kReadPieceBytes;
    qint64 budget = allowed;
    while (!p.closing) {
        const std::optional<Message> m = p.reader.next(*p.socket, budget);
        if (!m)
            break;
        handle(p, *m);
    }
    if (p.closing)
        return;
    if (waiting && !p.loggedIn)
        p.readWhileWaiting += allowed - budget;
    m_room.read(p.id);
    if (p.reader.failed())
        end(p, Ending::Malformed);
    else if (p.socket->bytesAvailable() > 0 && !heldBack(p))
        m_readMore.start(0);
}

void RelayHub::readMore()
{
    for (size_t i = 0; i < m_peers.size(); ++i) {
        Peer& p = *m_peers[i];
        if (!p.closing && p.socket && p.socket->bytesAvailable() > 0)
            read(p);
    }
}

void RelayHub::send(Peer& p, const Message& m)
{
    if (p.closing || !p.socket || p.socket->state() != QAbstractSocket::ConnectedState)
        return;
    const qint64 queued = p.socket->bytesToWrite();
    if (relay::IsMedia(m.type) && queued > m_limits.maxPendingBytes)
        return;
    if (queued > m_limits.maxPendingBytes + relay::kMaxMessageBytes + kStateSlackBytes) {
        end(p, Ending::NotReading);
        return;
    }
    const QByteArray bytes = relay::Encode(m);
    // A connection that is not logged in is sent only the few bytes of a
    // login, which a socket's own send buffer always has room for: straight
    // to it, so that it never needs a write buffer of the relay's.
    if (!p.loggedIn && queued == 0) {
        const ssize_t sent = ::send(static_cast<int>(p.socket->socketDescriptor()), bytes.constData(),
            static_cast<size_t>(bytes.size()), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent == bytes.size())
            return;
        if (sent > 0) {
            p.socket->write(bytes.sliced(sent));
            return;
        }
    }
    p.socket->write(bytes);
}

void RelayHub::handle(Peer& p, const Message& m)
{
    if (m.type == Type::Login) {
        login(p, m.name);
        return;
    }
    if (m.type == Type::Proof) {
        prove(p, m.data);
        return;
    }
    if (m.type == Type::Challenge) {
        proveRelay(p, m.data);
        return;
    }
    if (!p.loggedIn)
        return;
    switch (m.type) {
    case Type::Logout:
        unlinkAll(p);
        p.channels.clear();
        toWaiting(p);
        break;
    case Type::Connect:
        if (m.channel == 0 || m.channel > kMaxChannels)
            return;
        unlink(p, m.channel);
        p.channels[m.channel] = Link();
        p.channels[m.channel].wanted = m.name;
        pair(p);
        break;
    case Type::Disconnect:
        unlink(p, m.channel);
        p.channels.erase(m.channel);
        break;
    case Type::Format:
    case Type::Mode:
    case Type::Frame: {
        const auto it = p.channels.find(m.channel);
        if (it == p.channels.end() || !it->second.partner)
            return;
        Message out = m;
        out.channel = it->second.partnerChannel;
        send(*it->second.partner, out);
        break;
    }
    default:
        break;
    }
}

std::optional<std::uint8_t> RelayHub::refusal(const Peer& p, const QString& name) const
{
    int players = 0;
    for (const auto& q : m_peers) {
        if (q.get() == &p || q->closing || !q->loggedIn)
            continue;
        if (q->name == name)
            return relay::kStateNameInUse;
        ++players;
    }
    if (players >= m_limits.maxPlayers)
        return relay::kStateRelayFull;
    return std::nullopt;
}

void RelayHub::login(Peer& p, const QString& name)
{
    if (name.isEmpty())
        return;
    if (m_secret.isEmpty()) {
        if (const std::optional<std::uint8_t> no = refusal(p, name))
            refuse(p, name, *no);
        else
            admit(p, name);
        return;
    }
    // Whether the name is taken is told only after the proof, so that no
    // outsider learns who is online.
    if (p.loggedIn) {
        unlinkAll(p);
        toWaiting(p);
    }
    stepTo(p, LoginStep::Named);
    p.claimed = name;
    p.nonce = relay::NewNonce();
    p.clientNonce.clear();
    owingChanged(p);
    p.proofDelivered = false;
    Message challenge = relay::Of(Type::Challenge);
    challenge.data = p.nonce;
    p.challengeDelivered = !peerClosed(*p.socket);
    send(p, challenge);
}

void RelayHub::proveRelay(Peer& p, const QByteArray& clientNonce)
{
    // One answer per Login: the client asks once, with a nonce of its own.
    if (m_secret.isEmpty() || p.nonce.isEmpty() || !p.clientNonce.isEmpty())
        return;
    p.clientNonce = clientNonce;
    stepTo(p, LoginStep::Challenged);
    owingChanged(p);
    Message proof = relay::Of(Type::Proof);
    proof.data = relay::RelayProof(m_secret, p.nonce, p.clientNonce, p.claimed);
    // A client that gave up while it waited to be taken has left by now:
    // its Login and Challenge were read from what it had sent.
    p.proofDelivered = !peerClosed(*p.socket);
    send(p, proof);
}

void RelayHub::prove(Peer& p, const QByteArray& proof)
{
    // A Proof nobody asked for is ignored, as relays without a secret always
    // ignored what they did not expect.
    if (m_secret.isEmpty() || p.nonce.isEmpty())
        return;
    // A client that sent no nonce of its own cannot have checked the relay.
    const bool right = !p.clientNonce.isEmpty()
        && relay::SameProof(proof, relay::ClientProof(m_secret, p.nonce, p.clientNonce, p.claimed));
    p.nonce.clear();
    p.clientNonce.clear();
    owingChanged(p);
    const QString name = std::exchange(p.claimed, QString());
    if (!right) {
        refuse(p, name, relay::kStateWrongProof);
        return;
    }
    if (const std::optional<std::uint8_t> no = refusal(p, name)) {
        refuse(p, name, *no);
        return;
    }
    admit(p, name);
}

void RelayHub::refuse(Peer& p, const QString& name, std::uint8_t state)
{
    const Refusal refused = refusalReason(state);
    m_log.refused(p.origin, p.host, p.from, name, QLatin1String(refused.why), refused.cause);
    close(p, state);
}

RelayHub::NotLoggedIn RelayHub::whyNotLoggedIn(const Peer& p, Ending ending)
{
    switch (ending) {
    case Ending::Malformed:
        return {QStringLiteral("it sent a malformed message, or one longer than a login's before its login"), ending};
    case Ending::NotReading:
        return {QStringLiteral("it did not read what the relay sent it"), ending};
    case Ending::Stalled:
        return {QStringLiteral("its login stalled while the waiting room was full"), ending};
    case Ending::AddressHeldMore:
        return {QStringLiteral("its address held more waiting places than another newcomer's while the waiting room "
                               "was full"),
            ending};
    default:
        break;
    }
    // A client with another secret finds the relay's proof wrong and leaves
    // without one; a client with no secret it may use (none set, or one
    // longer than a relay takes) leaves at the relay's Challenge without
    // sending its own.
    if (p.proofDelivered)
        return {QStringLiteral("no proof came (the client's relaysecret is another or none)"), RelayLog::Cause::NoProof};
    if (p.challengeDelivered && p.clientNonce.isEmpty())
        return {QStringLiteral("it sent no challenge of its own after the relay's (the client's relaysecret is none, "
                               "or over %1 bytes)")
                    .arg(relay::kMaxSecretBytes),
            RelayLog::Cause::NoChallenge};
    if (ending == Ending::Left)
        return {QStringLiteral("it left before the relay had answered its login"), ending};
    return {QStringLiteral("its login did not go on to the relay's proof within the deadline"), ending};
}

void RelayHub::admit(Peer& p, const QString& name)
{
    unlinkAll(p);
    p.name = name;
    p.loggedIn = true;
    m_room.leave(p.id);
    p.reader.limitTo(relay::kMaxMessageBytes);
    p.socket->setReadBufferSize(relay::kReadPieceBytes);
    // Its waiting slot is free for a connection held back.
    acceptSoon();
    Message ok = relay::Of(Type::ServerState);
    ok.value = relay::kStateLoggedIn;
    send(p, ok);
    pair(p);
}

void RelayHub::pair(Peer& p)
{
    for (auto& [channel, link] : p.channels) {
        if (link.partner)
            continue;
        for (auto& other : m_peers) {
            Peer& q = *other;
            if (&q == &p || !q.loggedIn || q.name != link.wanted)
                continue;
            for (auto& [theirs, back] : q.channels) {
                if (back.partner || back.wanted != p.name)
                    continue;
                link.partner = &q;
                link.partnerChannel = theirs;
                back.partner = &p;
                back.partnerChannel = channel;
                Message mine = relay::Of(Type::PeerState);
                mine.channel = channel;
                mine.value = relay::kStatePaired;
                send(p, mine);
                Message their = relay::Of(Type::PeerState);
                their.channel = theirs;
                their.value = relay::kStatePaired;
                send(q, their);
                break;
            }
            if (link.partner)
                break;
        }
    }
}

void RelayHub::unlink(Peer& p, std::uint8_t channel)
{
    const auto it = p.channels.find(channel);
    if (it == p.channels.end() || !it->second.partner)
        return;
    Peer& q = *it->second.partner;
    const std::uint8_t theirs = it->second.partnerChannel;
    it->second.partner = nullptr;
    const auto back = q.channels.find(theirs);
    if (back != q.channels.end() && back->second.partner == &p) {
        back->second.partner = nullptr;
        Message gone = relay::Of(Type::PeerState);
        gone.channel = theirs;
        gone.value = relay::kStatePeerGone;
        send(q, gone);
    }
}

void RelayHub::unlinkAll(Peer& p)
{
    for (auto& [channel, link] : p.channels)
        unlink(p, channel);
}

void RelayHub::end(Peer& p, Ending ending)
{
    if (p.closing)
        return;
    if (!p.loggedIn) {
        if (p.claimed.isEmpty()) {
            m_log.counted(p.origin, p.host, ending);
        } else {
            const NotLoggedIn why = whyNotLoggedIn(p, ending);
            m_log.refused(p.origin, p.host, p.from, std::exchange(p.claimed, QString()), why.why, why.cause);
        }
    }
    close(p);
}

void RelayHub::close(Peer& p, std::optional<std::uint8_t> refusalState)
{
    if (p.closing)
        return;
    p.closing = true;
    p.loggedIn = false;
    m_room.leave(p.id);
    if (QTcpSocket* s = p.socket.data()) {
        s->disconnect(this);
        if (refusalState && s->state() == QAbstractSocket::ConnectedState) {
            Message no = relay::Of(Type::ServerState);
            no.value = *refusalState;
            s->write(relay::Encode(no));
            s->disconnectFromHost();
        } else {
            cut(*s);
        }
        if (s->state() == QAbstractSocket::UnconnectedState) {
            s->deleteLater();
        } else {
            connect(s, &QAbstractSocket::disconnected, s, &QObject::deleteLater);
            QTimer::singleShot(kCloseGraceMs, s, [s] {
                cut(*s);
                s->deleteLater();
            });
        }
    }
    if (!m_reapQueued) {
        m_reapQueued = true;
        QTimer::singleShot(0, this, &RelayHub::reap);
    }
}

void RelayHub::reap()
{
    m_reapQueued = false;
    // Telling partners may close more peers that do not read; they are
    // unlinked in the next round. m_peers keeps its size meanwhile: close()
    // only marks.
    for (bool unlinked = true; unlinked;) {
        unlinked = false;
        for (size_t i = 0; i < m_peers.size(); ++i) {
            Peer& p = *m_peers[i];
            if (p.closing && !p.channels.empty()) {
                unlinkAll(p);
                p.channels.clear();
                unlinked = true;
            }
        }
    }
    std::erase_if(m_peers, [this](const auto& p) {
        if (p->closing)
            m_byId.erase(p->id);
        return p->closing;
    });
    acceptSoon();
}

void RelayHub::acceptSoon()
{
    if (!m_acceptNow.isActive())
        m_acceptNow.start(0);
}

void RelayHub::sweep()
{
    endPastDeadline();
    for (size_t i = 0; i < m_peers.size(); ++i) {
        Peer& p = *m_peers[i];
        if (!p.closing && p.loggedIn && p.heard.hasExpired(m_limits.idleTimeoutMs))
            close(p);
    }
    m_log.flush();
}

void RelayHub::endPastDeadline()
{
    const std::vector<WaitingRoom::Id> late = m_room.pastDeadline(now(), kClosedPerSweep + 1);
    for (size_t i = 0; i < late.size() && i < kClosedPerSweep; ++i)
        end(*m_byId.at(late[i]), Ending::PastDeadline);
    if (late.size() > kClosedPerSweep)
        m_endMore.start(0);
}

void RelayHub::acceptFailed(int error)
{
    m_acceptPaused = true;
    m_server.watch(false);
    if (!m_acceptFailureSaid.isValid() || m_acceptFailureSaid.hasExpired(kAcceptFailureLineMs)) {
        m_acceptFailureSaid.start();
        m_log.say(QStringLiteral("accepting connections failed (%1); trying again every %2 ms")
                      .arg(QString::fromLocal8Bit(std::strerror(error)))
                      .arg(kResumeAcceptingMs));
    }
    m_resumeAccepting.start(kResumeAcceptingMs);
}
