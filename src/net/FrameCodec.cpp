/*
 * Converts the fixed 272-byte frame to header records and back, and builds the client's own login,
 * reconnect and leave frames. FrameReader and ReadHeader treat bytes outside the frame as 0.
 * EncodeCommand and the frame builders start from a zeroed frame, so any byte they do not set goes
 * out as 0. The server token and the reconnect key are copied byte by byte at fixed offsets.
 */
#include "net/FrameCodec.h"

#include <algorithm>

namespace framecodec {

std::uint8_t FrameReader::u8(int at) const
{
    return (at >= 0 && at < FRAME_SIZE) ? m_frame[static_cast<size_t>(at)] : 0;
}

std::uint16_t FrameReader::be16(int at) const
{
    return static_cast<std::uint16_t>((u8(at) << 8) | u8(at + 1));
}

double FrameReader::le64(int at) const
{
    double v = 0;
    // Goes from the most significant byte down. With byte at = 1 and the rest 0 the result is 1;
    // with byte at+1 = 1 it is 256. Above 2^53 the double loses low bits.
    for (int i = 7; i >= 0; --i)
        v = v * 256.0 + u8(at + i);
    return v;
}

QByteArray FrameReader::latin1Text(int from, int max) const
{
    QByteArray out;
    for (int i = from; i < from + max && i < FRAME_SIZE; ++i) {
        std::uint8_t b = u8(i);
        if (b == 0)
            break;
        out.append(static_cast<char>(b));
    }
    return out;
}

QString SingleByteText(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

CmdRec ReadHeader(const Frame& frame)
{
    FrameReader r(frame);
    CmdRec rec;
    rec.Cmd = r.u8(3);
    rec.ParamA = r.u8(5);
    rec.Seat = r.u8(6) & 0x0F;
    rec.ParamB = r.u8(7);
    for (int i = 0; i < 4; ++i) {
        int hi = 8 + 2 * i;
        // Command 17 keeps the whole signed big-endian value, so bytes FF FE give -2. Every other
        // command keeps only the second byte, so the same bytes give 254.
        rec.value[static_cast<size_t>(i)] = rec.Cmd == CMD_HU_DETAIL
            ? static_cast<std::int16_t>(r.be16(hi))
            : static_cast<std::int16_t>(r.u8(hi + 1));
    }
    return rec;
}

Frame EncodeCommand(const CmdRec& rec)
{
    Frame f {};
    auto cmd = static_cast<std::uint16_t>(rec.Cmd);
    f[2] = static_cast<std::uint8_t>(cmd >> 8);
    f[3] = static_cast<std::uint8_t>(cmd & 0xFF);
    f[5] = rec.ParamA;
    f[6] = rec.Seat;
    f[7] = rec.ParamB;
    for (size_t i = 0; i < 4; ++i) {
        // A negative value goes out as two's complement: -2 becomes bytes FF FE.
        auto v = static_cast<std::uint16_t>(rec.value[i]);
        f[8 + 2 * i] = static_cast<std::uint8_t>(v >> 8);
        f[9 + 2 * i] = static_cast<std::uint8_t>(v & 0xFF);
    }
    return f;
}

ServerToken TakeToken(const Frame& frame)
{
    return {frame[FRAME_TOKEN_OFFSET], frame[FRAME_TOKEN_OFFSET + 1]};
}

void StampToken(Frame& frame, const ServerToken& token)
{
    frame[FRAME_TOKEN_OFFSET] = token[0];
    frame[FRAME_TOKEN_OFFSET + 1] = token[1];
}

std::uint32_t ReadReconnectKey(const Frame& frame)
{
    std::uint32_t key = 0;
    // Byte 268 ends up least significant: bytes 01 02 03 04 at 268..271 give 0x04030201.
    for (int i = 3; i >= 0; --i)
        key = (key << 8) | frame[static_cast<size_t>(FRAME_RECONNECT_KEY_OFFSET + i)];
    return key;
}

namespace {
constexpr int kAccountOffset = 16;
constexpr int kAccountBytes = 16;
constexpr int kKeyOffset = 32;

void putBytes(Frame& f, int at, const QByteArray& bytes, int max)
{
    // Longer input is cut at max bytes. Shorter input leaves the rest of the field 0, which is
    // where latin1Text stops reading.
    int n = std::min<int>(static_cast<int>(bytes.size()), max);
    for (int i = 0; i < n; ++i)
        f[static_cast<size_t>(at + i)] = static_cast<std::uint8_t>(bytes[i]);
}
}

Frame BuildLoginFrame(const QByteArray& account, const QByteArray& loginKey)
{
    Frame f {};
    f[3] = CMD_LOGIN;
    f[14] = 1;
    putBytes(f, kAccountOffset, account, kAccountBytes);
    putBytes(f, kKeyOffset, loginKey, FRAME_SIZE - kKeyOffset);
    return f;
}

Frame BuildReconnectFrame(const Frame& loginFrame, const ServerToken& token, std::uint32_t reconnectKey)
{
    // Starts from the login frame, so the account and login key bytes carry over unchanged.
    Frame f = loginFrame;
    f[3] = CMD_RECONNECT;
    StampToken(f, token);
    for (size_t i = 0; i < 4; ++i)
        f[FRAME_RECONNECT_KEY_OFFSET + i] = static_cast<std::uint8_t>((reconnectKey >> (8 * i)) & 0xFF);
    return f;
}

Frame BuildLeaveFrame(std::uint8_t ownSeat)
{
    Frame f {};
    f[3] = CMD_CONTINUE;
    f[6] = ownSeat;
    return f;
}

}
