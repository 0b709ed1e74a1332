#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// The client side of a SOCKS5 exchange (RFC 1928, with the user and password
// sub-negotiation of RFC 1929) as a pure byte-stream machine: replies may come
// split over several reads, and game bytes may follow the last reply in the
// same read.
class Socks5Handshake {
public:
    enum class State : std::uint8_t {
        Idle = 0,
        SendOffer = 1,
        WaitMethod = 2,
        SendAuth = 3,
        WaitAuth = 4,
        SendConnect = 5,
        WaitConnect = 6,
        Up = 7,
        Failed = 8,
    };

    struct Target {
        QString host;  // dotted IPv4 goes as address type 1, anything else as a name (type 3)
        quint16 port = 0;
        QByteArray user;  // secret-free, at most 255 bytes are sent
        QByteArray pass;  // secret: never logged
    };

    struct Step {
        enum class Kind { NeedMore, Send, Up, Failed };
        Kind kind = Kind::NeedMore;
        QByteArray send;      // Send: the next request
        QByteArray leftover;  // Up: bytes after the CONNECT reply, for the game stream
        QString message;      // Failed: the message of the state that failed
    };

    explicit Socks5Handshake(Target target) : m_target(std::move(target)) {}

    // The method offer 05 02 00 02; the machine then waits for the method.
    QByteArray Start();
    Step Feed(const QByteArray& bytes);
    State state() const { return m_state; }
    // The message for a failure in the current stage.
    QString StageMessage() const;

    static QByteArray MethodOffer();
    static QByteArray AuthRequest(const QByteArray& user, const QByteArray& pass);
    static QByteArray ConnectRequest(const QString& host, quint16 port);

private:
    Step Fail();
    Step OnMethod();
    Step OnAuth();
    Step OnConnect();

    Target m_target;
    State m_state = State::Idle;
    QByteArray m_buffer;
};
