#pragma once

#include <Qt>

#include <cstdint>

// The key codes and shift states the table's key handlers work with: the
// virtual-key numbers (27 Esc, 18 Alt, 67 C, 112..117 F1..F6) and the shift
// mask 1 Shift, 2 Ctrl, 4 Alt.
inline constexpr std::int16_t vbKeyEscape = 27;
inline constexpr std::int16_t vbKeyMenu = 18;  // Alt
inline constexpr std::int16_t vbKeyC = 67;
inline constexpr std::int16_t vbKeyF1 = 112;
inline constexpr std::int16_t vbKeyF6 = 117;

// 0 for a key without a virtual-key number.
std::int16_t VirtualKeyCode(int qtKey);
int ShiftMask(Qt::KeyboardModifiers modifiers);

inline bool IsPluginKey(std::int16_t keyCode)
{
    return keyCode >= vbKeyF1 && keyCode <= vbKeyF6;
}
