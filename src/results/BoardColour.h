#pragma once

#include <QColor>

#include <cstdint>

// Colours of the boards as the round record file stores them: a signed 32-bit
// value, 0x00BBGGRR for a plain colour, or the high bit set and a system
// colour number in the low byte (the default text colour of the upper lists
// is the system's window text, 0x80000008).
namespace boardcolour {

constexpr std::int32_t kWindowText = static_cast<std::int32_t>(0x80000008u);
constexpr std::int32_t kBlack = 0x000000;
constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kGreen = 0x00FF00;
constexpr std::int32_t kBlue = 0xFF0000;
// The name labels' colour at design.
constexpr std::int32_t kNameYellow = 0x80FFFF;
// The lists' background.
constexpr std::int32_t kListBack = 0x80C0FF;

// What a stored value shows as; a system colour shows as its usual colour on
// a light window (window text black, window white).
QColor ToQColor(std::int32_t value);

}  // namespace boardcolour
