/*
 * Decodes the player-left and game-abort frames into plain values.
 */
#include "net/commands/LeaveFrames.h"

#include "common/Gbk.h"
#include "net/FrameCodec.h"

#include <span>

namespace leaveframes {

namespace {
constexpr std::size_t kAbortTextFrom = 16;
constexpr std::size_t kAbortTextLast = 215;
}

PlayerLeft ReadPlayerLeft(const Frame& frame)
{
    framecodec::FrameReader r(frame);
    PlayerLeft out;
    out.shortCountdown = r.u8(11) == 1;
    int first = r.u8(16);
    // With byte 8 at 1 the first name byte is lowered by one; a result of 0 or less gives an empty
    // name, for example byte 16 = 1 with byte 8 = 1.
    if (r.u8(8) == 1)
        --first;
    if (first <= 0)
        return out;
    QByteArray bytes(1, static_cast<char>(first));
    bytes += r.latin1Text(17, 15);
    out.name = framecodec::SingleByteText(bytes);
    return out;
}

GameAbort ReadGameAbort(const Frame& frame)
{
    // The field ends the span, so a lead byte at its last place stands alone.
    const std::span<const std::uint8_t> field(frame.data(), kAbortTextLast + 1);
    return GameAbort {.text = gbk::readField(field, kAbortTextFrom, kAbortTextLast)};
}

}
