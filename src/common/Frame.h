#pragma once

#include "common/Constants.h"

#include <array>
#include <cstdint>

// A command record: the header of a frame being handled, or an outgoing command.
struct CmdRec {
    std::int16_t Cmd = 0;
    std::uint8_t ParamA = 0;
    std::uint8_t Seat = 0;
    std::uint8_t ParamB = 0;
    std::array<std::int16_t, 4> value {};
    bool operator==(const CmdRec&) const = default;
};

using Frame = std::array<std::uint8_t, FRAME_SIZE>;
