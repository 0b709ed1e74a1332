#include "RelayHub.h"

#include <algorithm>

using relay::Message;
using relay::Type;

namespace {
// A peer this far behind in reading loses frames rather than the relay
// growing its buffer.
constexpr qint64 kMaxPendingBytes = 8 * 1024 * 1024;
}  // namespace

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
    return m_server.listen(address, port);
}

void RelayHub::accept()
{
    while (QTcpSocket* s = m_server.nextPendingConnection()) {
        s->setParent(this);
        if (static_cast<int>(m_peers.size()) >= kMaxClients) {
            s->abort();
            s->deleteLater();
            continue;
        }
        auto peer = std::make_unique<Peer>();
        peer->socket = s;
        Peer* p = peer.get();
        m_peers.push_back(std::move(peer));
        connect(s, &QTcpSocket::readyRead, this, [this, p] { read(*p); });
        connect(s, &QTcpSocket::disconnected, this, [this, p] { drop(p); });
    }
}

void RelayHub::read(Peer& p)
{
    const std::vector<Message> messages = p.reader.feed(p.socket->readAll());
    for (const Message& m : messages) {
        handle(p, m);
        if (!p.socket)
            return;
    }
    if (p.reader.failed())
        drop(&p);
}

void RelayHub::send(Peer& p, const Message& m)
{
    if (!p.socket || p.socket->state() != QAbstractSocket::ConnectedState)
        return;
    if (m.type == Type::Frame && p.socket->bytesToWrite() > kMaxPendingBytes)
        return;
    p.socket->write(relay::Encode(m));
}

void RelayHub::handle(Peer& p, const Message& m)
{
    if (m.type == Type::Login) {
        if (m.name.isEmpty())
            return;
        for (auto& other : m_peers) {
            if (other.get() != &p && other->loggedIn && other->name == m.name) {
                drop(other.get());
                break;
            }
        }
        unlinkAll(p);
        p.name = m.name;
        p.loggedIn = true;
        Message ok = relay::Of(Type::ServerState);
        ok.value = relay::kStateLoggedIn;
        send(p, ok);
        pair(p);
        return;
    }
    if (!p.loggedIn)
        return;
    switch (m.type) {
    case Type::Logout:
        unlinkAll(p);
        p.channels.clear();
        p.loggedIn = false;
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

void RelayHub::drop(Peer* p)
{
    const auto it = std::find_if(m_peers.begin(), m_peers.end(), [p](const auto& q) { return q.get() == p; });
    if (it == m_peers.end())
        return;
    std::unique_ptr<Peer> gone = std::move(*it);
    m_peers.erase(it);
    unlinkAll(*gone);
    if (QTcpSocket* s = gone->socket.data()) {
        s->disconnect(this);
        s->abort();
        s->deleteLater();
    }
}
