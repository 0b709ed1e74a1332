#pragma once

#include "common/TableState.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

using ServerToken = std::array<std::uint8_t, 2>;

// The 272-byte frame, both directions:
//   0-1     unused, 0
//   2-3     command, big-endian; a receiver reads byte 3 only (0..255)
//   4       unused, 0
//   5       ParamA
//   6       Seat; a receiver keeps the low nibble
//   7       ParamB
//   8-15    value(0..3), big-endian 16-bit; received, only command 17 reads the
//           whole signed value, every other command the second byte (0..255)
//   16-271  payload; 260-261 the server token, 268-271 the reconnect key
//           (byte 268 least significant) of the table-entered state
namespace framecodec {

// Reads outside the frame give 0.
class FrameReader {
public:
    explicit FrameReader(const Frame& frame) : m_frame(frame) {}
    std::uint8_t u8(int at) const;
    std::uint16_t be16(int at) const;
    // Unsigned little-endian 64-bit, in double precision.
    double le64(int at) const;
    // Single-byte text from `from` up to the first zero byte, at most `max` bytes.
    QByteArray latin1Text(int from, int max) const;

private:
    const Frame& m_frame;
};

// Text of a field sent one byte per character (account names, portrait and
// voice codes): each byte is the character of that code, 0x80..0xFF included,
// so one account reads the same from every command that carries it.
QString SingleByteText(const QByteArray& bytes);

CmdRec ReadHeader(const Frame& frame);
Frame EncodeCommand(const CmdRec& rec);

ServerToken TakeToken(const Frame& frame);
void StampToken(Frame& frame, const ServerToken& token);
std::uint32_t ReadReconnectKey(const Frame& frame);

// Command 18, seat 0, byte 14 = 1; account at 16..31 (at most 16 bytes), the
// login key from 32 (at most 240 bytes); token bytes stay 0.
Frame BuildLoginFrame(const QByteArray& account, const QByteArray& loginKey);
// The login frame with command 28, the token at 260-261 and the key at 268-271.
Frame BuildReconnectFrame(const Frame& loginFrame, const ServerToken& token, std::uint32_t reconnectKey);
// Command 16 with every value 0 and the own seat bit; no token.
Frame BuildLeaveFrame(std::uint8_t ownSeat);

}
