#pragma once

#include "common/TableState.h"

#include <array>

// Working state of the player-info handler.
struct PlayerInfoState {
    // Watch mode: the first four player-info frames as received, in arrival
    // order; a row whose byte 3 is 0 is free. Filled once per run.
    std::array<Frame, 4> g_yWatchBlocks {};
    // Voice draws given in the current draw, by sex.
    std::array<bool, 6> g_bFemaleVoiceTaken {};
    std::array<bool, 6> g_bMaleVoiceTaken {};
};
