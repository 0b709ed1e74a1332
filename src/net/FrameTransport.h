#pragma once

#include "common/TableState.h"

#include <QByteArray>

class TickTimers;
struct SessionContext;

// The two rings between the socket and the main tick. The socket's data event
// only appends; the main tick alone reads frames and drains the send ring,
// which a queued frame wakes.
class FrameTransport {
public:
    FrameTransport(SessionContext& ctx, TickTimers& timers) : m_ctx(ctx), m_timers(timers) {}

    // The socket's data event.
    void OnDataArrival();
    // Moves waiting socket bytes into the receive ring, as many as fit. A full
    // ring leaves the rest in the socket until a frame has been taken.
    void PullReceived();
    // Game bytes that came in with the last proxy reply.
    void AppendReceived(const QByteArray& bytes);

    void ResetNetRings();
    void ResetReceive();

    // Takes one frame (at least 272 bytes must wait) into g_yCurFrame and
    // its header into info. False when fewer bytes wait.
    bool ReadFrame();
    // Stamps the server token into bytes 260-261 and queues the frame; false
    // (frame dropped) when the send ring has no room for it.
    bool QueueFrame(Frame& frame);
    // Writes a frame straight to the socket: the login, reconnect and leave frames.
    void WriteDirect(const Frame& frame);
    // The login frame, or the reconnect frame after a reconnect attempt,
    // straight to the socket: always the first frame of a connection.
    void WriteSessionFrame();

private:
    SessionContext& m_ctx;
    TickTimers& m_timers;
};
