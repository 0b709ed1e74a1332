#pragma once

#include "RelayListener.h"
#include "RelayLog.h"
#include "WaitingRoom.h"
#include "video/RelayProtocol.h"

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

struct RelayLimits {
    // Players logged in at once: the 256 connections the relay always took,
    // now kept for players alone.
    int maxPlayers = 256;
    // Connections not logged in yet. One needs a socket and the few hundred
    // bytes of a login (its read buffer holds no more than a login's
    // messages), so the room is sized for thousands: a burst of every player
    // of a full relay logging in again never meets a full room, and a flood
    // needs thousands of connections to fill it. When it is full, a newcomer
    // gets a place only as MakeRoomFor (WaitingRoom.h) decides: from a
    // connection past its deadline or stalled, or from an address that holds
    // more places than the newcomer's own would and than a household's.
    // main() raises the process's file limit to fit, or makes the room
    // smaller when it cannot.
    int maxUnauthenticated = 4096;
    // The players of one household or router logging in at once: an address
    // that holds this many places or fewer gives none up to another
    // address's newcomer for holding more, and waits with it for places that
    // come free.
    int householdPlaces = 16;
    // Stalled: its login has not gone a step further (the connection came,
    // its Login, its Challenge) for this long. A client sends its Login and
    // Challenge the moment it connects, so only a dead, idle or hostile one
    // stalls this long; nothing else it sends counts. A connection that has
    // the relay's Proof owes its own one round trip later, however long the
    // way is: it does not stall. Only a full room frees stalled places.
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
    quint16 port() const { return m_server.port(); }
    // Open connections, logged in or not.
    int clientCount() const;
    // Bytes waiting to be written to the connection furthest behind.
    qint64 largestQueue() const;
    // Past maxPendingBytes, the frame that crossed that line and this many
    // bytes of state messages: thousands, where a pairing causes two. A peer
    // this far behind does not read at all and is closed.
    static constexpr qint64 kStateSlackBytes = 256 * 1024;
    // Connections taken from the listen queue that wait for a place, in
    // order of arrival, so that one that must wait for its own address's
    // places to turn over holds up none behind it.
    static constexpr size_t kLobbySize = 32;
    // What a connection not logged in is read of at most, until it logs in or
    // logs out again: its Login, Challenge and Proof and a request for each of
    // its channels (under 400 bytes), and more. What it sends beyond is left
    // unread, held back by TCP, so that connections that keep talking before
    // their login cost the relay nothing more and take no turn from the
    // players' frames; such a connection ends at its login deadline.
    static constexpr qint64 kReadWhileWaitingBytes = 512;

    // Why a connection ends other than by a refusal the relay tells it: the
    // peer left, its deadline passed, it sent what the relay does not take,
    // it does not read, or its place went to a newcomer.
    using Ending = RelayLog::Cause;

private:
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
        // Its place in the waiting room while it is not logged in.
        WaitingRoom::Id id = 0;
        // What was read of it since it came or logged out, while not logged
        // in.
        qint64 readWhileWaiting = 0;
        // Since a byte last came from it or went to it: the idle time-out.
        QElapsedTimer heard;
        // The Challenge sent and the name it is for, while a Proof is awaited,
        // and the client's own Challenge, answered once.
        QByteArray nonce;
        QString claimed;
        QByteArray clientNonce;
        // Whether the relay's Challenge, and then its Proof, went out while
        // the peer was there to take them: only then is a missing Challenge
        // or Proof the client's answer.
        bool challengeDelivered = false;
        bool proofDelivered = false;
        // Where it came from, as ArrivedSocket tells it.
        QString from;
        QString host;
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
    // Frees a waiting place for a newcomer from `origin` as the waiting
    // room's rule decides, or arms the next try for when one may come free.
    bool makeRoom(const QByteArray& origin);
    // Fills the lobby from the listen queue.
    void fillLobby();
    // When the lobby is full of connections that cannot have a place, the
    // first of those whose address holds the most places in the room and
    // the lobby is turned away, so that one from another address can come
    // in from the listen queue; but only when that address holds a flood's
    // share of the room and another address holds places in the room or the
    // lobby. The rest wait for places to come free: nobody who may be a
    // player is turned away.
    bool turnAwayFromLobby();
    // The connection the lobby would turn away, or its end: none.
    std::deque<ArrivedSocket*>::iterator toTurnAway();
    // Whether what the peer sent is not all read yet, here or in the kernel,
    // and will be read before its login.
    static bool hasUnread(const Peer& p);
    // Whether it has sent all that is read of it before its login.
    static bool heldBack(const Peer& p)
    {
        return !p.loggedIn && p.readWhileWaiting >= kReadWhileWaitingBytes;
    }
    void stepTo(Peer& p, LoginStep step);
    // Tells the waiting room whether the peer owes its Proof.
    void owingChanged(const Peer& p);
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
    struct NotLoggedIn {
        QString why;
        RelayLog::Cause cause;
    };
    // Why a connection that claimed a name ends without having logged in.
    static NotLoggedIn whyNotLoggedIn(const Peer& p, Ending ending);
    void admit(Peer& p, const QString& name);
    std::optional<std::uint8_t> refusal(const Peer& p, const QString& name) const;
    void pair(Peer& p);
    void unlink(Peer& p, std::uint8_t channel);
    void unlinkAll(Peer& p);
    void send(Peer& p, const relay::Message& m);
    // Ends the connection at once, logging why for a login that claimed a
    // name and did not get in.
    void end(Peer& p, Ending ending);
    // Ends the connection at once, or after the refusal state is written.
    // The peer stays in m_peers, marked closing, until reap(), so that no
    // caller's loop over peers or channels loses its footing.
    void close(Peer& p, std::optional<std::uint8_t> refusalState = std::nullopt);
    void reap();
    void sweep();
    // Ends the places past their login deadline, a few at a time.
    void endPastDeadline();
    // Accepting met a limit of the system (such as no file left to open):
    // it says so and tries again shortly.
    void acceptFailed(int error);
    // Watches the listen queue while the lobby has room and accepting is
    // not paused.
    void watchListenQueue();
    qint64 now() const { return m_clock.elapsed(); }

    RelayLimits m_limits;
    QByteArray m_secret;
    RelayListener m_server;
    RelayLog m_log;
    // The steady clock of the waiting room.
    QElapsedTimer m_clock;
    WaitingRoom m_room;
    // Every peer by its id, for the waiting room's answers.
    std::unordered_map<WaitingRoom::Id, Peer*> m_byId;
    WaitingRoom::Id m_nextId = 1;
    QTimer m_sweep;
    QTimer m_readMore;
    QTimer m_endMore;
    // The next pass of accept(): at once, or when a place may come free.
    QTimer m_acceptNow;
    QTimer m_acceptMore;
    QTimer m_resumeAccepting;
    QElapsedTimer m_acceptFailureSaid;
    bool m_acceptPaused = false;
    bool m_reapQueued = false;
    // Connections taken from the listen queue to learn their addresses,
    // while they wait for places, in order of arrival. The listener owns
    // them until they are taken.
    std::deque<ArrivedSocket*> m_lobby;
    std::vector<std::unique_ptr<Peer>> m_peers;
};
