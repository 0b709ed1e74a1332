/*
 * Decodes both coin payloads into CoinChange values; ReadOtherCoins reuses ReadOwnCoins for the
 * sign and amount, then adds the account name.
 */
#include "net/commands/CoinFrames.h"

#include "common/Gbk.h"
#include "net/FrameCodec.h"

#include <span>

namespace coinframes {

CoinChange ReadOwnCoins(const Frame& frame)
{
    framecodec::FrameReader r(frame);
    CoinChange out;
    out.amount = r.le64(17);
    if (r.u8(16) != 0)
        out.amount = -out.amount;
    return out;
}

CoinChange ReadOtherCoins(const Frame& frame)
{
    CoinChange out = ReadOwnCoins(frame);
    out.account = gbk::readField(std::span<const std::uint8_t>(frame.data(), frame.size()), 25, 41);
    return out;
}

}
