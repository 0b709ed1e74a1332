#pragma once

#include "video/RelayProtocol.h"

#include <QHostAddress>
#include <QObject>
#include <QTcpSocket>

#include <functional>

class QSocketNotifier;

// A connection as the relay accepted it, with where it came from, taken
// while the peer is surely still there: once a socket has seen its peer go,
// it no longer tells the peer's address.
class ArrivedSocket final : public QTcpSocket {
public:
    using QTcpSocket::QTcpSocket;
    // The address and port, for the log of refusals, and the address alone.
    QString from;
    QString host;
    // The address as the waiting room counts it: an IPv4 address, or the
    // /64 of an IPv6 one.
    QByteArray origin;
};

// The relay's listening socket. It accepts only when asked, so that
// connections the relay has no room for wait in the system's listen queue,
// holding no descriptor of the relay's; and when accepting meets a limit of
// the system (no descriptor or memory left) it says so and stops watching,
// rather than being woken again at once by the same full queue.
class RelayListener final : public QObject {
public:
    // A client's Login and Challenge, each as long as a message before the
    // login may be: what a waiting connection sends at once. A connection is
    // read no further ahead than this until it logs in.
    static constexpr qint64 kWaitingReadBytes = 2 * (4 + relay::kMaxShortMessageBytes);

    struct Accepted {
        // The connection, or none: nothing waits, or accepting failed.
        ArrivedSocket* socket = nullptr;
        // The system's error when accepting failed on a limit of its own
        // (EMFILE, ENFILE, ENOBUFS, ENOMEM), else 0.
        int error = 0;
    };

    ~RelayListener() override;

    bool listen(const QHostAddress& address, quint16 port, int backlog);
    quint16 port() const { return m_port; }
    // Called when connections wait, while watching.
    void onWaiting(std::function<void()> waiting) { m_waiting = std::move(waiting); }
    void watch(bool on);
    // Whether connections wait in the listen queue.
    bool hasWaiting() const;
    // The next connection of the listen queue, owned by `parent`.
    Accepted next(QObject* parent);

private:
    int m_fd = -1;
    quint16 m_port = 0;
    QSocketNotifier* m_notifier = nullptr;
    std::function<void()> m_waiting;
};
