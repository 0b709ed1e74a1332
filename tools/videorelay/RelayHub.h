#pragma once

#include "video/RelayProtocol.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

struct RelayLimits {
    // Players logged in at once: the 256 connections the relay always took,
    // now kept for players alone.
    int maxPlayers = 256;
    // Connections not logged in yet: room for half a full relay's players
    // logging in again at once; the rest wait their turn in the kernel's
    // listen queue. Before its login a connection may send no message
    // longer than relay::kMaxShortMessageBytes, so each holds at most a read
    // piece (relay::kReadPieceBytes): together 8 MB. When all are taken, the
    // next connection gets the place of one past the login deadline, else of
    // a stalled one (the one whose login went least far first), else of the
    // oldest connection of the address that holds the most places, counting
    // the newcomer as one of its own address's, among the addresses whose
    // oldest has had loginStallMs; never of an address that holds fewer than
    // the newcomer's. So connections that never log in cannot lock a player
    // out, however few addresses they come from: no address keeps more than
    // its share while another waits. An IPv6 address counts by its /64,
    // which one host usually holds whole.
    int maxUnauthenticated = 128;
    // Stalled: its login has not gone a step further (the connection came,
    // its Login, its Challenge) for this long. A client sends its Login and
    // Challenge the moment it connects, so only a dead, idle or hostile one
    // stalls this long; nothing else it sends counts. A connection that has
    // the relay's Proof owes its own one round trip later, however long the
    // way is: it does not stall. Every connection keeps its place at least
    // this long, unless its login deadline passes.
    int loginStallMs = 500;
    // A client sends its Login as soon as it connects, and its Proof one
    // round trip later: seconds even on a slow line.
    int loginDeadlineMs = 10 * 1000;
    // Four keep-alives of the client (RelayClientLimits) missed in a row.
    int idleTimeoutMs = 2 * 60 * 1000;
    // A peer this far behind in reading loses frames (and their Format and
    // Mode) rather than the relay growing its buffer: over a hundred frames
    // of the table's camera.
    qint64 maxPendingBytes = 8 * 1024 * 1024;
};

// A connection as the relay accepted it, with where it came from, taken
// while the peer is surely still there: once a socket has seen its peer go,
// it no longer tells the peer's address.
class ArrivedSocket final : public QTcpSocket {
public:
    using QTcpSocket::QTcpSocket;
    // The address and port, for the log of refusals.
    QString from;
    // The address as the waiting room counts it: an IPv4 address, or the
    // /64 of an IPv6 one.
    QByteArray origin;
};

// Reads at most relay::kReadPieceBytes of a connection ahead from the moment
// it is accepted, also while it waits to be taken.
class RelayListener final : public QTcpServer {
protected:
    void incomingConnection(qintptr descriptor) override;
};

// The relay: clients log in with their account name and ask for a peer on
// a channel of theirs; when two clients have asked for each other, both
// channels are paired (state 14) and Format, Mode and Frame messages on one
// are forwarded to the other under the other's channel number. A peer that
// closes its channel, logs out or goes away leaves its partner's channel
// at state 1.
//
// A name belongs to the first connection that logs in with it until that
// connection logs out or goes away; a second login under it is refused.
// Names are not checked against the game server, which issues nothing the
// relay could check: without a shared secret anyone who reaches the relay
// can log in under a name nobody holds yet. With a secret only clients that
// answer the relay's challenge with it log in at all, and the relay proves
// the secret to them in turn. Each refused login is logged on stderr with
// the peer's address, never with the secret.
//
// Nothing waits without bound: a connection has a short time to log in, a
// logged-in one that neither sends nor takes anything for a while is closed,
// a peer that does not read loses frames and then its connection, and what
// a peer sends is read a piece at a time, so one that sends faster than the
// relay handles it is slowed down by TCP.
class RelayHub final : public QObject {
public:
    explicit RelayHub(RelayLimits limits = RelayLimits {}, QByteArray secret = {});
    ~RelayHub() override;

    bool listen(const QHostAddress& address, quint16 port);
    quint16 port() const { return m_server.serverPort(); }
    // Open connections, logged in or not.
    int clientCount() const;
    // Bytes waiting to be written to the connection furthest behind.
    qint64 largestQueue() const;
    // Past maxPendingBytes, the frame that crossed that line and this many
    // bytes of state messages: thousands, where a pairing causes two. A peer
    // this far behind does not read at all and is closed.
    static constexpr qint64 kStateSlackBytes = 256 * 1024;

private:
    enum class LoginStep { Connected, Named, Challenged };
    struct Peer;
    struct Link {
        QString wanted;
        Peer* partner = nullptr;
        std::uint8_t partnerChannel = 0;
    };
    struct Peer {
        QPointer<QTcpSocket> socket;
        relay::Reader reader;
        QString name;
        bool loggedIn = false;
        // Closed or being closed; taken out at the next reap.
        bool closing = false;
        std::map<std::uint8_t, Link> channels;
        // Since the connection came or logged out: the login deadline.
        QElapsedTimer since;
        // Since its login last went a step further: whether it is stalled.
        QElapsedTimer progressed;
        // The furthest step its login has gone since it came or logged out.
        LoginStep furthest = LoginStep::Connected;
        // Since a byte last came from it or went to it: the idle time-out.
        QElapsedTimer heard;
        // The Challenge sent and the name it is for, while a Proof is awaited,
        // and the client's own Challenge, answered once.
        QByteArray nonce;
        QString claimed;
        QByteArray clientNonce;
        // Whether the relay's Proof went out while the peer was there to
        // take it: only then is a missing Proof the client's answer.
        bool proofDelivered = false;
        // Where it came from, as ArrivedSocket tells it.
        QString from;
        QByteArray origin;
    };
    // Whether the relay's Proof went out and the client's is owed.
    static bool owesProof(const Peer& p) { return !p.nonce.isEmpty() && !p.clientNonce.isEmpty(); }

    // Takes connections into the waiting room while it has places, or can
    // make one.
    void accept();
    void take(ArrivedSocket* s);
    // Takes the next waiting connections on the next pass, when any wait.
    void acceptSoon();
    // Closes a waiting connection whose place goes to a newcomer from
    // `origin`, or arms the next try for when one can give its place.
    bool makeRoom(const QByteArray& origin);
    void stepTo(Peer& p, LoginStep step);
    // Back to waiting for a login, as when the connection came.
    void toWaiting(Peer& p);
    void read(Peer& p);
    // Reads on where a pass stopped with bytes left in a socket.
    void readMore();
    void handle(Peer& p, const relay::Message& m);
    void login(Peer& p, const QString& name);
    void prove(Peer& p, const QByteArray& proof);
    void proveRelay(Peer& p, const QByteArray& clientNonce);
    // Logs the refusal with the peer's address and closes with its state.
    void refuse(Peer& p, const QString& name, std::uint8_t state);
    void logRefusal(const Peer& p, const QString& name, QLatin1String why);
    // Why a connection that claimed a name goes without a Proof.
    static QLatin1String withoutProof(const Peer& p);
    void admit(Peer& p, const QString& name);
    std::optional<std::uint8_t> refusal(const Peer& p, const QString& name) const;
    void pair(Peer& p);
    void unlink(Peer& p, std::uint8_t channel);
    void unlinkAll(Peer& p);
    void send(Peer& p, const relay::Message& m);
    // Ends the connection at once, or after the refusal state is written.
    // The peer stays in m_peers, marked closing, until reap(), so that no
    // caller's loop over peers or channels loses its footing.
    void close(Peer& p, std::optional<std::uint8_t> refusalState = std::nullopt);
    void reap();
    void sweep();
    int unauthenticatedCount() const;

    RelayLimits m_limits;
    QByteArray m_secret;
    RelayListener m_server;
    QTimer m_sweep;
    QTimer m_readMore;
    QTimer m_acceptMore;
    bool m_reapQueued = false;
    // Connections taken from the server to learn their addresses, while
    // they wait for places. The server owns them until they are taken.
    std::deque<ArrivedSocket*> m_lobby;
    std::vector<std::unique_ptr<Peer>> m_peers;
};
