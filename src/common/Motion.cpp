#include "common/Motion.h"

#include "common/Gbk.h"

#include <cstdint>

namespace {

constexpr int kMoveSteps = 5;
// Five pauses of 37 ms make a slide of about 185 ms: long enough for the eye
// to follow a treasure box, short enough not to hold up the round.
constexpr int kMoveStepPauseMs = 37;

}  // namespace

void WaitMs(Clock& clock, int ms)
{
    if (ms <= 0)
        return;
    const auto wanted = static_cast<std::uint32_t>(ms);
    const auto start = static_cast<std::uint32_t>(clock.steadyMs());
    // Elapsed time modulo 2^32, so a wrap of a 32-bit millisecond count cannot
    // make the wait longer.
    auto elapsed = [&] { return static_cast<std::uint32_t>(clock.steadyMs()) - start; };
    for (std::uint32_t passed = 0; passed < wanted; passed = elapsed())
        clock.runEventsFor(static_cast<int>(wanted - passed));
}

bool MoveSmooth(Clock& clock, int x0, int y0, int x1, int y1, Movable& control)
{
    const auto stepX = static_cast<float>((static_cast<double>(x1) - x0) / kMoveSteps);
    const auto stepY = static_cast<float>((static_cast<double>(y1) - y0) / kMoveSteps);
    for (int i = 1; i <= kMoveSteps; ++i) {
        if (!control.moveTo(x0 + i * static_cast<double>(stepX), y0 + i * static_cast<double>(stepY)))
            return false;
        WaitMs(clock, kMoveStepPauseMs);
    }
    return true;
}

int GetStrWidth(const QString& text)
{
    return gbk::displayWidth(text);
}
