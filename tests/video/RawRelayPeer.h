#pragma once

#include "video/RelayProtocol.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One side of a relay link spoken byte by byte over a plain socket, as a
// hostile program would: it sends whatever it is given and, when deaf,
// never reads a byte. The event loop runs while it waits, so a relay or a
// transport in this process goes on working.
class RawRelayPeer {
public:
    RawRelayPeer(int fd, bool deaf) : m_fd(fd), m_deaf(deaf) {}

    // A deaf peer also asks the kernel for a small receive buffer, so that
    // what it does not read piles up at the sender soon. The link goes to
    // 127.0.0.1 from `from`, another loopback address when the peer stands
    // for another host.
    static RawRelayPeer connectTo(quint16 port, bool deaf = false, quint32 from = INADDR_LOOPBACK)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return RawRelayPeer(-1, deaf, errno);
        if (deaf) {
            const int small = 4096;
            ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        }
        if (from != INADDR_LOOPBACK) {
            sockaddr_in at {};
            at.sin_family = AF_INET;
            at.sin_addr.s_addr = htonl(from);
            if (::bind(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0)
                return RawRelayPeer(fd, deaf, errno);
        }
        sockaddr_in to {};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS)
            return RawRelayPeer(fd, deaf, errno);
        return RawRelayPeer(fd, deaf);
    }

    RawRelayPeer(RawRelayPeer&& o) noexcept
        : m_fd(std::exchange(o.m_fd, -1)), m_deaf(o.m_deaf), m_reader(o.m_reader), m_got(std::move(o.m_got)),
          m_closed(o.m_closed), m_error(o.m_error)
    {
    }
    RawRelayPeer& operator=(RawRelayPeer&& o) noexcept
    {
        if (this != &o) {
            if (m_fd >= 0)
                ::close(m_fd);
            m_fd = std::exchange(o.m_fd, -1);
            m_deaf = o.m_deaf;
            m_reader = o.m_reader;
            m_got = std::move(o.m_got);
            m_closed = o.m_closed;
            m_error = o.m_error;
        }
        return *this;
    }
    RawRelayPeer(const RawRelayPeer&) = delete;
    RawRelayPeer& operator=(const RawRelayPeer&) = delete;
    ~RawRelayPeer()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    // Whether the link came up, waiting while the connection is under way.
    // If not, error() holds why: a socket, a local address or a connection
    // the kernel did not give, or one that was refused.
    bool connected(int timeoutMs = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        while (m_error == 0) {
            pollfd p {m_fd, POLLOUT, 0};
            if (::poll(&p, 1, 0) > 0) {
                int error = 0;
                socklen_t length = sizeof error;
                ::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length);
                if (error != 0)
                    m_error = error;
                else if (p.revents & POLLOUT)
                    return true;
                else
                    m_error = ENOTCONN;
                break;
            }
            if (clock.hasExpired(timeoutMs)) {
                m_error = ETIMEDOUT;
                break;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return false;
    }
    int error() const { return m_error; }
    // The same, waiting in poll() alone: no event of this process runs
    // meanwhile, so that connections line up in the listen queue of a relay
    // in this process, in the order they were made, before it takes any.
    bool connectedQuietly(int timeoutMs = 10000)
    {
        if (m_error != 0)
            return false;
        pollfd p {m_fd, POLLOUT, 0};
        const int ready = ::poll(&p, 1, timeoutMs);
        int error = 0;
        socklen_t length = sizeof error;
        ::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length);
        if (ready <= 0 && error == 0)
            error = ETIMEDOUT;
        m_error = error != 0 ? error : (p.revents & POLLOUT) != 0 ? 0 : ENOTCONN;
        return m_error == 0;
    }

    // Sends all of bytes unless the other side closes first or the time runs out.
    bool send(const QByteArray& bytes, int timeoutMs = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        qsizetype at = 0;
        while (at < bytes.size()) {
            const ssize_t n
                = ::send(m_fd, bytes.constData() + at, static_cast<size_t>(bytes.size() - at), MSG_NOSIGNAL);
            if (n > 0) {
                at += n;
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != ENOTCONN)
                return false;
            if (clock.hasExpired(timeoutMs))
                return false;
            pump();
        }
        return true;
    }
    bool send(const relay::Message& m) { return send(relay::Encode(m)); }
    // The other side reads to the end of what was sent, then sees the end.
    void finishSending() { ::shutdown(m_fd, SHUT_WR); }

    // Lets the event loop run once and, unless deaf, takes what came.
    void pump()
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (m_deaf)
            return;
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                for (relay::Message& m : m_reader.feed(QByteArray(buffer, n)))
                    m_got.push_back(std::move(m));
                continue;
            }
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != ENOTCONN))
                m_closed = true;
            return;
        }
    }

    // Waits until `count` messages came in all or the link closed.
    const std::vector<relay::Message>& await(size_t count, int timeoutMs = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        while (m_got.size() < count && !closed() && !clock.hasExpired(timeoutMs))
            pump();
        return m_got;
    }
    // Lets the event loop run for a while, taking what comes.
    const std::vector<relay::Message>& listen(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (!clock.hasExpired(ms))
            pump();
        return m_got;
    }
    const std::vector<relay::Message>& got() const { return m_got; }
    // From now on it reads.
    void hear() { m_deaf = false; }
    // Ends the link at once, as a program that goes away, or with a reset,
    // as the relay cuts a connection.
    void hangUp(bool reset = false)
    {
        if (reset) {
            const linger now {1, 0};
            ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
        }
        ::close(std::exchange(m_fd, -1));
        m_closed = true;
    }

    // The other side closed the link (seen even by a deaf peer).
    bool closed()
    {
        if (m_deaf) {
            pollfd p {m_fd, POLLRDHUP, 0};
            return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
        }
        return m_closed;
    }
    bool waitClosed(int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (!closed() && !clock.hasExpired(timeoutMs))
            pump();
        return closed();
    }

private:
    RawRelayPeer(int fd, bool deaf, int error) : m_fd(fd), m_deaf(deaf), m_closed(true), m_error(error) {}

    int m_fd = -1;
    bool m_deaf = false;
    relay::Reader m_reader;
    std::vector<relay::Message> m_got;
    bool m_closed = false;
    int m_error = 0;
};

inline relay::Message LoginAs(const QString& name)
{
    relay::Message m = relay::Of(relay::Type::Login);
    m.name = name;
    return m;
}

inline relay::Message ConnectTo(std::uint8_t channel, const QString& name)
{
    relay::Message m = relay::Of(relay::Type::Connect, channel);
    m.name = name;
    return m;
}

// A message of that type with a body of bytes (a Challenge, a Proof, a Frame).
inline relay::Message Carrying(relay::Type type, const QByteArray& data, std::uint8_t channel = 0)
{
    relay::Message m = relay::Of(type, channel);
    m.data = data;
    return m;
}

// How many times `part` occurs in captured output.
inline int LinesWith(const std::string& out, const std::string& part)
{
    int n = 0;
    for (size_t at = out.find(part); at != std::string::npos; at = out.find(part, at + 1))
        ++n;
    return n;
}

// A relay of the test's own on a loopback port, for a transport to meet.
class RawRelayListener {
public:
    // Connections it accepts get a small receive buffer when deaf.
    explicit RawRelayListener(bool deaf = false) : m_deaf(deaf)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (m_fd < 0) {
            m_error = errno;
            return;
        }
        if (deaf) {
            const int small = 4096;
            ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        }
        sockaddr_in at {};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof at;
        if (::bind(m_fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0 || ::listen(m_fd, 16) != 0
            || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&at), &length) != 0) {
            m_error = errno;
            return;
        }
        m_port = ntohs(at.sin_port);
    }
    RawRelayListener(const RawRelayListener&) = delete;
    RawRelayListener& operator=(const RawRelayListener&) = delete;
    ~RawRelayListener()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    // 0 when it is not listening: see error().
    quint16 port() const { return m_port; }
    bool listening() const { return m_port != 0; }
    // The errno of the step that failed, 0 when listening.
    int error() const { return m_error; }

    // Resets every connection that has come but was not taken, so that one
    // listener can serve one transport after another.
    void dropWaiting()
    {
        for (int fd; (fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;)
            RawRelayPeer(fd, false).hangUp(true);
    }

    // The next connection, or none in time.
    std::optional<RawRelayPeer> accept(int timeoutMs = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        while (listening() && !clock.hasExpired(timeoutMs)) {
            const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd >= 0)
                return RawRelayPeer(fd, m_deaf);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return std::nullopt;
    }

private:
    int m_fd = -1;
    bool m_deaf = false;
    quint16 m_port = 0;
    int m_error = 0;
};
