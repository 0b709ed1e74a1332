/*
 * Turns stored board colours into QColors. 0x0000FF gives red 255, green 0, blue 0.
 */
#include "results/BoardColour.h"

namespace boardcolour {

namespace {
constexpr std::uint32_t kSystemBit = 0x80000000u;
constexpr std::uint32_t kSystemWindow = 5;
}

QColor ToQColor(std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    // System colour 5 shows white; every other system number, such as 8 in kWindowText, shows
    // black.
    if ((v & kSystemBit) != 0)
        return (v & 0xFFu) == kSystemWindow ? QColor(Qt::white) : QColor(Qt::black);
    return QColor(static_cast<int>(v & 0xFFu), static_cast<int>((v >> 8) & 0xFFu), static_cast<int>((v >> 16) & 0xFFu));
}

}  // namespace boardcolour
