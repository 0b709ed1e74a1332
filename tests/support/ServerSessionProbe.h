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
    TickTimers& timers() const { return m_session.m_timers; }
    MainTick& tick() const { return m_session.m_tick; }
    FrameTransport& transport() const { return m_session.m_transport; }
    Dispatcher& dispatcher() const { return m_session.m_dispatcher; }
    Reconnector& reconnector() const { return m_session.m_reconnector; }
    FrameHold& hold() const { return m_session.m_hold; }
    TableExit& exit() const { return m_session.m_exit; }
    PlayerInfoCommand& playerInfo() const { return m_session.m_playerInfo; }
    PlayersLeaving& playersLeaving() const { return m_session.m_leaving; }
    LeaveDialog& leaveDialog() const { return m_session.m_leaveDialog; }
    // A copy of the login key still waits for the connection.
    bool holdsLoginKey() const { return m_session.m_start.HoldsLoginKey(); }
    // Start-up asked for its one connection.
    bool started() const { return m_session.m_start.Started(); }

private:
    ServerSession& m_session;
};
