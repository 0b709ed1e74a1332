#pragma once

#include "net/ServerSession.h"

// The tests' and benchmarks' one way into a session's parts; the program
// reaches a session only through its intents. ServerSession names this class
// its friend.
//
//   ServerSessionProbe(session).tick().Pass();
class ServerSessionProbe {
public:
    explicit ServerSessionProbe(ServerSession& session) : m_session(session) {}

    SessionState& state() const { return m_session.m_net; }
    SessionContext& context() const { return m_session.m_ctx; }
    GameSocket& socket() const { return *m_session.m_socket; }
    MainTick& tick() const { return m_session.m_tick; }
    Dispatcher& dispatcher() const { return m_session.m_dispatcher; }
    Reconnector& reconnector() const { return m_session.m_reconnector; }
    FrameHold& hold() const { return m_session.m_hold; }
    PlayerInfoCommand& playerInfo() const { return m_session.m_playerInfo; }
    PlayersLeaving& playersLeaving() const { return m_session.m_leaving; }
    LeaveDialog& leaveDialog() const { return m_session.m_leaveDialog; }
    // A copy of the login key still waits for the connection.
    bool holdsLoginKey() const { return m_session.m_start.HoldsLoginKey(); }

private:
    ServerSession& m_session;
};
