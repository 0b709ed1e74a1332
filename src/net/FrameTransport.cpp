/*
 * Moves bytes between the socket and the two session rings. Arriving data fills the receive ring,
 * and ReadFrame takes whole frames out of it together with their header. QueueFrame stamps the
 * token, fills the send ring and wakes the tick timers. Login, reconnect and leave frames skip the
 * send ring and go straight to the socket.
 */
#include "net/FrameTransport.h"

#include "net/FrameCodec.h"
#include "net/SessionContext.h"
#include "net/TickTimers.h"
#include "platform/DebugLog.h"

#include <algorithm>

void FrameTransport::OnDataArrival()
{
    PullReceived();
}

void FrameTransport::PullReceived()
{
    SessionState& net = m_ctx.net;
    // Without the direct-data flag the bytes stay unread in the socket.
    if (!net.g_bDirectData)
        return;
    // Never reads more than the ring can take, so the append below does not fail on these bytes.
    qint64 take = std::min<qint64>(m_ctx.socket.bytesAvailable(), net.g_yRecvRing.room());
    if (take <= 0)
        return;
    AppendReceived(m_ctx.socket.read(take));
}

void FrameTransport::AppendReceived(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    SessionState& net = m_ctx.net;
    if (!net.g_yRecvRing.append(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<int>(bytes.size()))) {
        // A failed append stores nothing: the whole chunk is lost, not only the part that did not
        // fit.
        debuglog::line(QStringLiteral("receive ring full: %1 bytes dropped").arg(bytes.size()));
        return;
    }
    // Only the first arrival arms the step: a trickle of data events must not
    // keep pushing the next read back.
    if (!net.g_vDataArrived) {
        net.g_vDataArrived = true;
        net.g_vRecvTicks = 0;
    }
}

void FrameTransport::ResetNetRings()
{
    m_ctx.net.g_yRecvRing.reset();
    m_ctx.net.g_ySendRing.reset();
}

void FrameTransport::ResetReceive()
{
    m_ctx.net.g_yRecvRing.reset();
}

bool FrameTransport::ReadFrame()
{
    SessionState& net = m_ctx.net;
    if (net.g_yRecvRing.waiting() < FRAME_SIZE)
        return false;
    net.g_yRecvRing.peek(net.g_yCurFrame.data(), FRAME_SIZE);
    // Peek followed by advance consumes exactly one frame. Bytes of the next frame stay waiting.
    net.g_yRecvRing.advance(FRAME_SIZE);
    net.info = framecodec::ReadHeader(net.g_yCurFrame);
    return true;
}

bool FrameTransport::QueueFrame(Frame& frame)
{
    SessionState& net = m_ctx.net;
    framecodec::StampToken(frame, net.g_yServerToken);
    if (!net.g_ySendRing.append(frame.data(), FRAME_SIZE)) {
        debuglog::line(QStringLiteral("send ring full: command %1 dropped").arg(frame[3]));
        return false;
    }
    net.g_vSendPending = true;
    net.g_vSendTicks = 0;
    m_timers.Wake();
    return true;
}

void FrameTransport::WriteDirect(const Frame& frame)
{
    m_ctx.socket.write(QByteArray(reinterpret_cast<const char*>(frame.data()), FRAME_SIZE));
}

void FrameTransport::WriteSessionFrame()
{
    SessionState& net = m_ctx.net;
    WriteDirect(net.reconnectFrameArmed ? net.reconnectFrame : net.g_yLoginFrame);
    net.sessionFrameSent = true;
}
