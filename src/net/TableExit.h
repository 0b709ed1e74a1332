#pragma once

class FrameTransport;
class ProxyConnector;
class TickTimers;
struct SessionContext;

// The session's part of leaving the table: the leave frame, the main tick and
// keep-alive switched off, the socket closed within a time limit, the seat and
// player records emptied, the boards emptied and the round record file
// deleted. The display parts
// are the table services' (StopVideoForLeave, FinishLeave, ResetTableDisplay).
class TableExit {
public:
    TableExit(SessionContext& ctx, FrameTransport& transport, TickTimers& timers, ProxyConnector& proxy)
        : m_ctx(ctx), m_transport(transport), m_timers(timers), m_proxy(proxy)
    {
    }

    void LeaveTable();
    void ResetTable();
    // Back to no table at all: the session's reset, then the seat records
    // and the table display emptied.
    void ReturnToIdle();
    // Every main-tick step off; the claim bubble flag cleared.
    void StopTickSteps();
    // Closes the socket, letting events run until it is closed or the close
    // limit has passed; then drops it.
    void CloseSocket();

private:
    SessionContext& m_ctx;
    FrameTransport& m_transport;
    TickTimers& m_timers;
    ProxyConnector& m_proxy;
};
