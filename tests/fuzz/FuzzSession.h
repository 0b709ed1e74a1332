#pragma once

#include "common/Constants.h"
#include "common/Services.h"
#include "net/SessionState.h"

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

// What the frame fuzz target runs the program's client on: the game server's
// end of a loopback connection, a hall that answers from a switch, and a
// process end that is a finding unless a frame that may end the program was
// being handled or the hall is gone.

// The server's end: one listening socket for the whole run, one accepted
// connection per client.
class FuzzServer {
public:
    // After the application object exists.
    void listen() { m_server.listen(QHostAddress::LocalHost, 0); }
    quint16 port() const { return m_server.serverPort(); }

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
        // A connection the client opened again after a drop belongs to no one.
        while (QTcpSocket* late = m_server.nextPendingConnection()) {
            late->abort();
            delete late;
        }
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

// The frames whose handling may end the program: a refused login or
// reconnection, and a table state or player-left frame that takes the own
// player (or the watched one) off the table.
inline bool FrameMayEndProgram(std::uint8_t command)
{
    return command == CMD_LOGIN_REPLY || command == CMD_RECONNECT_REPLY || command == CMD_TABLE_STATE
        || command == CMD_PLAYER_LEFT;
}

// The program ends where its handlers say so; any other end is a finding,
// reported by aborting inside the call so the stack shows who ended it.
class FuzzExit final : public ProgramExit {
public:
    void endNow(int code) override
    {
        const bool byFrame = net && FrameMayEndProgram((*net).g_yCurFrame[3]);
        const bool hallGone = hall && !hall->up;
        if (!byFrame && !hallGone) {
            std::fprintf(stderr, "==fuzz== unexpected program end (code %d) while handling command %d\n", code,
                net ? (*net).g_yCurFrame[3] : -1);
            std::abort();
        }
        ended = true;
    }
    const SessionState* net = nullptr;
    const FuzzHall* hall = nullptr;
    bool ended = false;
};
