#include "net/FrameTransport.h"

#include "net/Dispatcher.h"
#include "net/FrameCodec.h"
#include "net/SessionContext.h"
#include "platform/DebugLog.h"

#include <QStringList>

#include <algorithm>

namespace {
const QString kNetErrorTitle = QStringLiteral("墨禾麻将 - 网络连接提示");
const QString kNetErrorHead = QStringLiteral("尊敬的用户，");
const QString kNetErrorTail = QStringLiteral("感谢您对檀木游戏中心的支持！");

QStringList reasonLines(int number)
{
    switch (number) {
    case 10057:
        return {QStringLiteral("可能您的机器上装有防火墙，游戏程序被阻止，"),
            QStringLiteral("请退出游戏重新设置防火墙或关闭防火墙，再登陆游戏，")};
    case 10058:
        return {QStringLiteral("连接已被关闭，请您退出游戏并重新登陆，")};
    case 10061:
        return {QStringLiteral("游戏程序可能被您的防火墙(杀毒软件)阻止，"),
            QStringLiteral("导致游戏无法成功连接，请退出游戏重新设置防火墙或关闭防火墙，")};
    case 11053:
        return {QStringLiteral("网络连接超时，请您选择相应的服务器专区，")};
    default:
        return {};
    }
}
}

void FrameTransport::OnDataArrival()
{
    PullReceived();
}

void FrameTransport::PullReceived()
{
    SessionState& net = m_ctx.net;
    if (!net.g_bDirectData)
        return;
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
    return true;
}

void FrameTransport::SendCommand(const CmdRec& rec)
{
    Frame frame = framecodec::EncodeCommand(rec);
    if (!m_ctx.dispatcher->PrepareOutgoing(frame))
        return;
    QueueFrame(frame);
}

void FrameTransport::WriteDirect(const Frame& frame)
{
    m_ctx.socket.write(QByteArray(reinterpret_cast<const char*>(frame.data()), FRAME_SIZE));
}

void FrameTransport::ShowNetError(int number)
{
    QStringList lines = reasonLines(number);
    if (lines.isEmpty())
        return;
    m_ctx.hall.MinimizeHall();
    QString text = kNetErrorHead;
    for (const QString& l : lines)
        text += l + QStringLiteral("\r\n");
    text += kNetErrorTail;
    m_ctx.svc.boxes.show(kNetErrorTitle, text, BoxButtons::Ok);
    m_ctx.hall.RestoreHall();
    m_ctx.svc.exit.endNow(0);
}
