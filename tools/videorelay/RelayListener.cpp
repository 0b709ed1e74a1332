/*
 * Accepts TCP connections on a raw non-blocking socket only when the relay asks, so connections it
 * has no room for stay in the system's listen queue. listen() binds the socket and starts a
 * notifier that calls the onWaiting callback whenever the queue has something. watch() turns that
 * notifier on and off, and hasWaiting() looks at the queue without accepting. next() accepts one
 * connection, wraps it in an ArrivedSocket with a capped read buffer and records its address at
 * once, or returns the system error that stopped it so the caller can back off.
 */
#include "RelayListener.h"

#include <QSocketNotifier>

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// What the waiting room counts as one address: an IPv4 address, or the /64
// of an IPv6 one.
QByteArray originOf(const QHostAddress& a)
{
    // An IPv4 address, plain or mapped into IPv6, counts as the decimal number of its 32 bits. Any
    // other address keeps only its first 8 bytes, so every address of one /64 shares one origin.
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
    // Mapped addresses print as plain IPv4 with the port. Others go in brackets so the port's
    // colon cannot be read as part of the address, e.g. [2001:db8::1]:4000.
    bool mapped = false;
    const QHostAddress v4(a.toIPv4Address(&mapped));
    if (mapped)
        return QStringLiteral("%1:%2").arg(v4.toString()).arg(s.peerPort());
    return QStringLiteral("[%1]:%2").arg(a.toString()).arg(s.peerPort());
}

// Errors of accept() that say the system is out of something: accepting
// again at once would only meet them again.
bool outOfResources(int error)
{
    return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

// The socket address to bind, with whether it is IPv6 and takes IPv4 too.
struct Bound {
    sockaddr_storage address {};
    socklen_t length = 0;
    bool dualStack = false;
};

Bound boundFor(const QHostAddress& address, quint16 port)
{
    Bound b;
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        auto* in = reinterpret_cast<sockaddr_in*>(&b.address);
        in->sin_family = AF_INET;
        in->sin_port = htons(port);
        in->sin_addr.s_addr = htonl(address.toIPv4Address());
        b.length = sizeof(sockaddr_in);
        return b;
    }
    auto* in6 = reinterpret_cast<sockaddr_in6*>(&b.address);
    in6->sin6_family = AF_INET6;
    in6->sin6_port = htons(port);
    const Q_IPV6ADDR v6 = address.toIPv6Address();
    std::memcpy(&in6->sin6_addr, v6.c, sizeof v6.c);
    const QString scope = address.scopeId();
    // A scope id may be an interface index or an interface name. A name the system does not know
    // gives index 0.
    if (!scope.isEmpty()) {
        bool numeric = false;
        const uint index = scope.toUInt(&numeric);
        in6->sin6_scope_id = numeric ? index : ::if_nametoindex(scope.toLocal8Bit().constData());
    }
    b.length = sizeof(sockaddr_in6);
    // Only "any address" of either kind listens on both.
    b.dualStack = address.protocol() == QAbstractSocket::AnyIPProtocol;
    return b;
}

}  // namespace

RelayListener::~RelayListener()
{
    // The notifier goes before the descriptor is closed, so it never watches a closed one.
    delete m_notifier;
    if (m_fd != -1)
        ::close(m_fd);
}

bool RelayListener::listen(const QHostAddress& address, quint16 port, int backlog)
{
    // A second listen on the same listener, or a null address, fails without touching the socket
    // already open.
    if (m_fd != -1 || address.isNull())
        return false;
    const Bound b = boundFor(address, port);
    const int fd = ::socket(b.address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd == -1)
        return false;
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (b.address.ss_family == AF_INET6) {
        // IPV6_V6ONLY is set explicitly both ways because the system's default may differ: 0 lets
        // an any-address socket take IPv4 too, and 1 keeps a specific IPv6 address to IPv6.
        const int v6only = b.dualStack ? 0 : 1;
        ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &v6only, sizeof v6only);
    }
    // getsockname gives the port actually bound, which differs from `port` when 0 asked the system
    // to pick one.
    sockaddr_storage bound {};
    socklen_t length = sizeof bound;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&b.address), b.length) != 0 || ::listen(fd, backlog) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_port = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<const sockaddr_in6*>(&bound)->sin6_port
                                               : reinterpret_cast<const sockaddr_in*>(&bound)->sin_port);
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read);
    // The notifier only passes the wake-up on; nothing is accepted until the owner calls next().
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        if (m_waiting)
            m_waiting();
    });
    return true;
}

void RelayListener::watch(bool on)
{
    if (m_notifier && m_notifier->isEnabled() != on)
        m_notifier->setEnabled(on);
}

bool RelayListener::hasWaiting() const
{
    if (m_fd == -1)
        return false;
    pollfd p {m_fd, POLLIN, 0};
    // A zero timeout makes this a peek: it never blocks and accepts nothing.
    return ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN) != 0;
}

RelayListener::Accepted RelayListener::next(QObject* parent)
{
    if (m_fd == -1)
        return {};
    for (;;) {
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd == -1) {
            const int error = errno;
            // The error goes back with no socket, so the caller can pause rather than be woken
            // again at once by the same queue.
            if (outOfResources(error))
                return {nullptr, error};
            // A connection that was given up in the queue, or a signal:
            // the next one may be there.
            if (error == ECONNABORTED || error == EINTR || error == EPROTO)
                continue;
            // EAGAIN and every other error end the pass as if nothing waited.
            return {};
        }
        auto* s = new ArrivedSocket(parent);
        // Capped before any byte is read, so Qt buffers no more of the connection than
        // kWaitingReadBytes.
        s->setReadBufferSize(kWaitingReadBytes);
        // On failure the descriptor is still the listener's to close, and the loop moves on to the
        // next connection.
        if (!s->setSocketDescriptor(fd)) {
            ::close(fd);
            delete s;
            continue;
        }
        // Read now, while the peer is surely there. host drops the port after the last colon, e.g.
        // [::1]:4000 becomes [::1].
        s->from = addressOf(*s);
        s->host = s->from.left(s->from.lastIndexOf(u':'));
        s->origin = originOf(s->peerAddress());
        return {s, 0};
    }
}
