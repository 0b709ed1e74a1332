#include "net/commands/LeaveFrames.h"

#include "common/Gbk.h"

#include <span>

namespace leaveframes {

namespace {
constexpr std::size_t kAbortTextFrom = 16;
constexpr std::size_t kAbortTextLast = 215;
}

GameAbort ReadGameAbort(const Frame& frame)
{
    // The field ends the span, so a lead byte at its last place stands alone.
    const std::span<const std::uint8_t> field(frame.data(), kAbortTextLast + 1);
    return GameAbort {.text = gbk::readField(field, kAbortTextFrom, kAbortTextLast)};
}

}
