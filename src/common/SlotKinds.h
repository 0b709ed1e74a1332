/*
 * Slot kind codes are short integers: 0 for an empty slot, 1 for a hand tile, and 2 to 6 for the
 * meld kinds.
 */
#pragma once

#include <cstdint>

// What a seat slot holds (PaiInfo::Kind).
inline constexpr std::int16_t SLOT_EMPTY = 0;
inline constexpr std::int16_t SLOT_HAND = 1;
inline constexpr std::int16_t SLOT_CHI = 2;
inline constexpr std::int16_t SLOT_PENG = 3;
inline constexpr std::int16_t SLOT_MINGGANG = 4;
inline constexpr std::int16_t SLOT_ANGANG = 5;
inline constexpr std::int16_t SLOT_KAIGANG = 6;
