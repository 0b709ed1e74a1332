/*
 * Plain int16 values for the props state, from -1 for unavailable up to 2 when boxes run.
 */
#pragma once

#include <cstdint>

// Values of TableState::g_iPropState.
inline constexpr std::int16_t PROP_STATE_UNAVAILABLE = -1;
inline constexpr std::int16_t PROP_STATE_OFF = 0;
inline constexpr std::int16_t PROP_STATE_LOADED = 1;
inline constexpr std::int16_t PROP_STATE_BOXES = 2;
