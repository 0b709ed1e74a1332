#pragma once

#include <QString>

#include <array>
#include <cstdint>

// The hand-type flags of a winner: four flag bytes packed first byte most
// significant into HandTypeFlags, whose nibbles name the hand type; and the
// hu notice's name for them (the settlement log names them its own way).
namespace handtype {

// Nibbles of HandTypeFlags.
constexpr int HT_BASE = 0;   // 1 平胡, 2 对子, 4 七对; +8 after 报叫
constexpr int HT_LONG = 1;   // 1 龙, 2 双龙, 4 三龙, 8 卡二条
constexpr int HT_QING = 2;   // 1 清
constexpr int HT_FIRST = 3;  // 1 天和, 2 第一和, 4 海捞
constexpr int HT_GANG = 4;   // 1 杠开, 2 抢杠, 4 杠上炮

constexpr int kRobbedKong = 2;  // HT_GANG of a win on a robbed kong

// Each byte taken as 0..255; the first byte carries no flag.
std::uint32_t Pack(const std::array<std::int16_t, 4>& bytes);
int Nibble(std::uint32_t flags, int nibble);

// The hu notice's hand-type text.
QString NoticeName(std::uint32_t flags);

}  // namespace handtype
