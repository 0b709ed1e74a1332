#include "RelayHub.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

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

// Connections taken from the listen queue that wait for a place in order of
// arrival, so that one that must wait for its own address's places to turn
// over holds up none behind it.
constexpr size_t kLobbySize = 32;

// Connections the kernel holds for the relay while its waiting slots are
// full: every player of a full relay may log in at once and wait there,
// Login and all, rather than be refused.
constexpr int kListenBacklog = 512;

// The Login's name as a log line may show it: no control character can end
// the line or fake another, no format character (such as U+202E, which
// reverses what follows) can change how the rest of the line reads or hide
// part of it, and no quotation mark can end the name early, so that the rest
// of the name cannot pass for the rest of the line.
QString printable(const QString& name)
{
    QString out;
    for (const char32_t c : name.toUcs4()) {
        const QChar::Category kind = QChar::category(c);
        if (c == U'"' || c == U'\\')
            out += QChar(u'\\');
        if (kind == QChar::Other_Control || kind == QChar::Other_Format || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            out += QChar(QChar::ReplacementCharacter);
        else
            out += QString::fromUcs4(&c, 1);
    }
    return out;
}

// What the waiting room counts as one address: an IPv4 address, or the /64
// of an IPv6 one.
QByteArray originOf(const QHostAddress& a)
{
    bool mapped = false;
    const quint32 v4 = a.toIPv4Address(&mapped);
    if (mapped)
        return QByteArray::number(v4);
    const Q_IPV6ADDR v6 = a.toIPv6Address();
    return QByteArray(reinterpret_cast<const char*>(v6.c), 8);
}

QString addressOf(const QAbstractSocket& s)
{
    const QHostAddress a = s.peerAddress();
    bool mapped = false;
    const QHostAddress v4(a.toIPv4Address(&mapped));
    if (mapped)
        return QStringLiteral("%1:%2").arg(v4.toString()).arg(s.peerPort());
    return QStringLiteral("[%1]:%2").arg(a.toString()).arg(s.peerPort());
}

const char* refusalReason(std::uint8_t state)
{
    switch (state) {
    case relay::kStateWrongProof:
        return "wrong proof: the client's secret is not this relay's";
    case relay::kStateNameInUse:
        return "the name is in use";
    case relay::kStateRelayFull:
        return "the relay is full";
    default:
        return "refused";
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

void log(const QString& line)
{
    std::fprintf(stderr, "videorelay: %s\n", line.toUtf8().constData());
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

void RelayListener::incomingConnection(qintptr descriptor)
{
    auto* s = new ArrivedSocket(this);
    s->setReadBufferSize(relay::kReadPieceBytes);
    s->setSocketDescriptor(descriptor);
    s->from = addressOf(*s);
    s->origin = originOf(s->peerAddress());
    addPendingConnection(s);
}

RelayHub::RelayHub(RelayLimits limits, QByteArray secret) : m_limits(limits), m_secret(std::move(secret))
{
    connect(&m_sweep, &QTimer::timeout, this, &RelayHub::sweep);
    const int shorter = std::min(m_limits.loginDeadlineMs, m_limits.idleTimeoutMs);
    m_sweep.start(std::clamp(shorter / kSweepsPerDeadline, 1, kMaxSweepMs));
    m_readMore.setSingleShot(true);
    connect(&m_readMore, &QTimer::timeout, this, &RelayHub::readMore);
    m_acceptMore.setSingleShot(true);
    connect(&m_acceptMore, &QTimer::timeout, this, &RelayHub::accept);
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
    connect(&m_server, &QTcpServer::newConnection, this, &RelayHub::accept);
    m_server.setListenBacklogSize(kListenBacklog);
    return m_server.listen(address, port);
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

int RelayHub::unauthenticatedCount() const
{
    return static_cast<int>(
        std::count_if(m_peers.begin(), m_peers.end(), [](const auto& p) { return !p->closing && !p->loggedIn; }));
}

void RelayHub::accept()
{
    for (;;) {
        while (m_lobby.size() < kLobbySize && m_server.hasPendingConnections())
            m_lobby.push_back(static_cast<ArrivedSocket*>(m_server.nextPendingConnection()));
        bool madeRoom = false;
        const auto next = std::find_if(m_lobby.begin(), m_lobby.end(), [&](ArrivedSocket* s) {
            // One that has left already takes no place from anyone: it is
            // only heard out.
            if (s->state() != QAbstractSocket::ConnectedState
                || unauthenticatedCount() < m_limits.maxUnauthenticated)
                return true;
            return madeRoom = makeRoom(s->origin);
        });
        if (next == m_lobby.end())
            return;
        ArrivedSocket* s = *next;
        m_lobby.erase(next);
        take(s);
        // A place made for it is one of many while connections turn over:
        // what the others sent is read before the next is weighed.
        if (madeRoom) {
            m_acceptMore.start(0);
            return;
        }
    }
}

void RelayHub::take(ArrivedSocket* s)
{
    s->setParent(this);
    auto peer = std::make_unique<Peer>();
    peer->socket = s;
    peer->from = s->from;
    peer->origin = s->origin;
    peer->heard.start();
    toWaiting(*peer);
    Peer* p = peer.get();
    m_peers.push_back(std::move(peer));
    // One that left while it waited to be taken is heard out and closed at
    // once: its disconnection came with no signal left.
    if (s->state() != QAbstractSocket::ConnectedState) {
        read(*p);
        close(*p);
        return;
    }
    connect(s, &QTcpSocket::readyRead, this, [this, p] { read(*p); });
    connect(s, &QTcpSocket::bytesWritten, this, [p] { p->heard.restart(); });
    connect(s, &QTcpSocket::disconnected, this, [this, p] { close(*p); });
    // What came while it waited to be taken came with no signal left.
    if (s->bytesAvailable() > 0)
        read(*p);
}

bool RelayHub::makeRoom(const QByteArray& origin)
{
    // What the waiting connections sent has been read as it came, so a
    // Login or Proof on its way has been heard. m_peers is in order of
    // arrival.
    qint64 soonest = m_limits.loginStallMs;
    Peer* stalled = nullptr;
    struct Held {
        int places = 0;
        Peer* oldest = nullptr;
    };
    std::map<QByteArray, Held> held;
    for (const auto& p : m_peers) {
        if (p->closing || p->loggedIn)
            continue;
        if (p->since.hasExpired(m_limits.loginDeadlineMs)) {
            close(*p);
            return true;
        }
        Held& mine = held[p->origin];
        ++mine.places;
        if (!mine.oldest || p->since.elapsed() > mine.oldest->since.elapsed())
            mine.oldest = p.get();
        if (owesProof(*p))
            continue;
        const qint64 left = m_limits.loginStallMs - p->progressed.elapsed();
        if (left < 0) {
            if (!stalled || p->furthest < stalled->furthest)
                stalled = p.get();
            continue;
        }
        soonest = std::min(soonest, left);
    }
    if (stalled) {
        if (!stalled->claimed.isEmpty())
            logRefusal(*stalled, std::exchange(stalled->claimed, QString()),
                QLatin1String("its login stalled while other connections waited"));
        close(*stalled);
        return true;
    }
    // A place goes from the address that holds the most, the newcomer's
    // own counting one more (and between equals another address first),
    // among those whose oldest has had its half second: new places turn
    // over only once they have. It never goes from an address that holds
    // fewer than the newcomer's.
    // The ages are read once: a clock read in the comparison would change
    // between comparisons, and the sort needs an order that holds still.
    struct Candidate {
        Peer* oldest;
        qint64 age;
        int places;
        bool own;
    };
    const int ownPlaces = held.contains(origin) ? held.at(origin).places : 0;
    std::vector<Candidate> candidates;
    for (const auto& [address, h] : held) {
        if (h.places >= ownPlaces) {
            const bool own = address == origin;
            candidates.push_back({h.oldest, h.oldest->since.elapsed(), own ? h.places + 1 : h.places, own});
        }
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& x, const Candidate& y) {
        if (x.places != y.places)
            return x.places > y.places;
        if (x.own != y.own)
            return y.own;
        return x.age > y.age;
    });
    qint64 turn = m_limits.loginStallMs;
    for (const Candidate& c : candidates) {
        Peer& oldest = *c.oldest;
        const qint64 left = m_limits.loginStallMs - c.age;
        if (left >= 0) {
            turn = std::min(turn, left);
            continue;
        }
        if (!oldest.claimed.isEmpty())
            logRefusal(oldest, std::exchange(oldest.claimed, QString()),
                QLatin1String("its address held the most waiting places while another connection waited"));
        close(oldest);
        return true;
    }
    const int retry = static_cast<int>(std::min(soonest, turn)) + 1;
    if (!m_acceptMore.isActive() || m_acceptMore.remainingTime() > retry)
        m_acceptMore.start(retry);
    return false;
}

void RelayHub::stepTo(Peer& p, LoginStep step)
{
    // Repeating a step, or going back to one, is no progress.
    if (step <= p.furthest)
        return;
    p.furthest = step;
    p.progressed.restart();
}

void RelayHub::toWaiting(Peer& p)
{
    p.loggedIn = false;
    p.since.restart();
    p.progressed.restart();
    p.furthest = LoginStep::Connected;
    p.reader.limitTo(relay::kMaxShortMessageBytes);
}

void RelayHub::read(Peer& p)
{
    p.heard.restart();
    qint64 budget = relay::kReadPieceBytes;
    while (!p.closing) {
        const std::optional<Message> m = p.reader.next(*p.socket, budget);
        if (!m)
            break;
        handle(p, *m);
    }
    if (p.closing)
        return;
    if (p.reader.failed())
        close(p);
    else if (p.socket->bytesAvailable() > 0)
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
        close(p);
        return;
    }
    p.socket->write(relay::Encode(m));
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
    p.proofDelivered = false;
    Message challenge = relay::Of(Type::Challenge);
    challenge.data = p.nonce;
    send(p, challenge);
}

void RelayHub::proveRelay(Peer& p, const QByteArray& clientNonce)
{
    // One answer per Login: the client asks once, with a nonce of its own.
    if (m_secret.isEmpty() || p.nonce.isEmpty() || !p.clientNonce.isEmpty())
        return;
    p.clientNonce = clientNonce;
    stepTo(p, LoginStep::Challenged);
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
    logRefusal(p, name, QLatin1String(refusalReason(state)));
    close(p, state);
}

void RelayHub::logRefusal(const Peer& p, const QString& name, QLatin1String why)
{
    log(QStringLiteral("login of \"%1\" from %2 refused: %3").arg(printable(name), p.from, why));
}

QLatin1String RelayHub::withoutProof(const Peer& p)
{
    // A client with another secret finds the relay's proof wrong and leaves
    // without one; so does a client with none.
    if (p.proofDelivered)
        return QLatin1String("no proof came (the client's relaysecret is another or none)");
    if (!p.socket || peerClosed(*p.socket))
        return QLatin1String("it left before the relay had answered its login");
    return QLatin1String("its login did not go on to the relay's proof within the deadline");
}

void RelayHub::admit(Peer& p, const QString& name)
{
    unlinkAll(p);
    p.name = name;
    p.loggedIn = true;
    p.reader.limitTo(relay::kMaxMessageBytes);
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

void RelayHub::close(Peer& p, std::optional<std::uint8_t> refusalState)
{
    if (p.closing)
        return;
    p.closing = true;
    p.loggedIn = false;
    if (!p.claimed.isEmpty() && !refusalState)
        logRefusal(p, std::exchange(p.claimed, QString()), withoutProof(p));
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
    std::erase_if(m_peers, [](const auto& p) { return p->closing; });
    acceptSoon();
}

void RelayHub::acceptSoon()
{
    if (!m_lobby.empty() || m_server.hasPendingConnections())
        m_acceptMore.start(0);
}

void RelayHub::sweep()
{
    for (size_t i = 0; i < m_peers.size(); ++i) {
        Peer& p = *m_peers[i];
        if (p.closing)
            continue;
        if (!p.loggedIn && p.since.hasExpired(m_limits.loginDeadlineMs))
            close(p);
        else if (p.loggedIn && p.heard.hasExpired(m_limits.idleTimeoutMs))
            close(p);
    }
}
