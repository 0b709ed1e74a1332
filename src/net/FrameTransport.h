#pragma once

#include "common/TableState.h"

#include <QByteArray>

struct SessionContext;

// The two rings between the socket and the main tick. The socket's data event
// only appends; the main tick alone reads frames and drains the send ring.
class FrameTransport {
public:
    explicit FrameTransport(SessionContext& ctx) : m_ctx(ctx) {}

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
    void SendCommand(const CmdRec& rec);
    // Writes a frame straight to the socket: the login, reconnect and leave frames.
    void WriteDirect(const Frame& frame);

private:
    SessionContext& m_ctx;
};
