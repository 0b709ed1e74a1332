#pragma once

#include "FuzzSetUp.h"
#include "common/Constants.h"
#include "common/Services.h"
#include "common/TableState.h"
#include "net/EndWithoutHall.h"
#include "net/SessionState.h"

#include <QByteArray>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

// What the frame fuzz target runs the program's client on: the game server's
// end of a loopback connection, a hall that answers from a switch, and a
// process end that is a finding unless the frame being handled says the
// program ends or the hall is gone.

// The server's end: one listening socket for the whole run, one accepted
// connection per client.
class FuzzServer {
public:
    // After the application object exists.
    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QString error() const { return m_server.errorString(); }
    // Where it listens, and where the client is sent: 127.0.0.1.
    QHostAddress address() const { return m_server.serverAddress(); }
    quint16 port() const { return m_server.serverPort(); }
    // The errno of the client's connect to exactly that address and port
    // when the system did not give it (the harness's set-up failed), 0 when
    // none met an error of the system; a refusal, the server's end
    // listening, is a finding (FuzzSetUp.h).
    int connectError() const
    {
        return SetUpConnectError(
            address(), port(), "the server's end", "the client's connection did not reach the server's end");
    }

    // A connection of the client's has come, taken or not.
    bool reached() const { return m_peer || m_server.hasPendingConnections(); }
    // The client's connection, once it has arrived.
    QTcpSocket* accept()
    {
        if (!m_peer && m_server.hasPendingConnections())
            m_peer = m_server.nextPendingConnection();
        return m_peer;
    }
    void drop()
    {
        if (m_peer) {
            m_peer->abort();
            delete m_peer;
            m_peer = nullptr;
        }
        // A connection the client opened again belongs to no one; one the
        // server has not taken from the kernel yet would otherwise be the
        // next client's.
        do {
            while (QTcpSocket* late = m_server.nextPendingConnection()) {
                late->abort();
                delete late;
            }
        } while (m_server.waitForNewConnection(0));
    }

private:
    QTcpServer m_server;
    QTcpSocket* m_peer = nullptr;
};

class FuzzHall final : public HallPoster {
public:
    bool windowExists(const QString&) override { return up; }
    bool post(const QString&, const std::vector<HallMessage>& messages) override
    {
        posted += static_cast<int>(messages.size());
        return up;
    }
    bool up = true;
    int posted = 0;
};

// The ends a frame may bring about, each only as the frame says so: a login
// or reconnection reply that refuses; a player-left frame that names the own
// account; a players-left notice whose mask of those who left holds the own
// seat bit. A spectator's table ends at every player-left frame and at every
// players-left or coins-short notice. The own account is the command line's,
// not what the own record holds: a frame that took the own record over would
// otherwise make its owner's leaving look like the client's own.
struct EndingFrame {
    const Frame& frame;
    const TableState& table;
    bool watch = false;
    QString ownAccount;
};

// The name a player-left frame carries: bytes 16..31 up to a 0 byte, the
// first sent one higher when byte 8 is 1.
inline QString LeavingName(const Frame& f)
{
    int first = f[16];
    if (f[8] == 1)
        --first;
    if (first <= 0)
        return {};
    QByteArray name(1, static_cast<char>(first));
    for (std::size_t i = 17; i < 32 && f[i] != 0; ++i)
        name += static_cast<char>(f[i]);
    return QString::fromLatin1(name);
}

inline bool FrameMayEndProgram(const EndingFrame& e)
{
    const Frame& f = e.frame;
    const bool ownRecordIsOwn = e.table.custom[0].Account.compare(e.ownAccount, Qt::CaseInsensitive) == 0;
    switch (f[3]) {
    case CMD_LOGIN_REPLY: return f[15] != LOGIN_OK;
    case CMD_RECONNECT_REPLY: return f[15] != RECONNECT_OK;
    case CMD_PLAYER_LEFT: return e.watch || LeavingName(f).compare(e.ownAccount, Qt::CaseInsensitive) == 0;
    case CMD_TABLE_STATE: {
        const int kind = f[15];
        const int left = 0x0F - (f[6] & 0x0F);
        if (kind == TABLE_ROUND_OVER || kind == TABLE_ENTERED || (kind == TABLE_PLAYERS_LEFT && left == 0))
            return false;
        if (e.watch)
            return true;
        return kind == TABLE_PLAYERS_LEFT && ownRecordIsOwn && (left & e.table.custom[0].Seat) != 0;
    }
    default: return false;
    }
}

// The program ends where its handlers say so; any other end is a finding,
// reported by aborting inside the call so the stack shows who ended it.
// While the client starts and connects to `connectingTo`, the end it makes
// with its connection-failed code when its connect() to exactly the
// server's end's address and port met an error of the system other than a
// refusal (FuzzSetUp.h) and did not reach it is the harness's set-up
// failing, not a finding (`unreachable`).
class FuzzExit final : public ProgramExit {
public:
    void endNow(int code) override
    {
        if (connectingTo && !connectingTo->reached()) {
            if (code == kExitConnectionFailed && connectingTo->connectError() != 0) {
                unreachable = true;
                ended = true;
                return;
            }
            FuzzFinding("the client ended (code %d) while connecting to the server's end, which listens, and no "
                        "connect to it at %s:%d met an error of the system (connects that did: %s)",
                code, qPrintable(connectingTo->address().toString()), connectingTo->port(), FailedConnects().c_str());
        }
        const bool byFrame = net && table
            && FrameMayEndProgram({.frame = net->g_yCurFrame, .table = *table, .watch = watch, .ownAccount = ownAccount});
        const bool hallGone = hall && !hall->up;
        if (!byFrame && !hallGone)
            FuzzFinding("unexpected program end (code %d) while handling command %d", code,
                net ? net->g_yCurFrame[3] : -1);
        ended = true;
    }
    const SessionState* net = nullptr;
    const TableState* table = nullptr;
    const FuzzHall* hall = nullptr;
    const FuzzServer* connectingTo = nullptr;
    bool unreachable = false;
    bool watch = false;
    QString ownAccount;
    bool ended = false;
};
