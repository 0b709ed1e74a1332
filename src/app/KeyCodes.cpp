/*
 * Maps Qt key numbers to the virtual-key numbers the key handlers use, and packs modifier flags
 * into a shift mask. Letters and digits pass through, function keys are offset from F1, and the
 * remaining keys are looked up in a small table.
 */
#include "app/KeyCodes.h"

#include <utility>

namespace {

// Return and Enter both map to 13, so the keypad key acts as the main one.
constexpr std::pair<int, std::int16_t> kNamedKeys[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9}, {Qt::Key_Return, 13}, {Qt::Key_Enter, 13}, {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17}, {Qt::Key_Alt, vbKeyMenu}, {Qt::Key_Pause, 19}, {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, vbKeyEscape}, {Qt::Key_Space, 32}, {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35}, {Qt::Key_Home, 36}, {Qt::Key_Left, 37}, {Qt::Key_Up, 38}, {Qt::Key_Right, 39},
    {Qt::Key_Down, 40}, {Qt::Key_Insert, 45}, {Qt::Key_Delete, 46},
};

}  // namespace

std::int16_t VirtualKeyCode(int qtKey)
{
    // Letters and digits share their numbers with the virtual keys.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<std::int16_t>(qtKey);
    // F1..F24 keep their order: Qt's F3 becomes vbKeyF1 + 2, that is 114.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<std::int16_t>(vbKeyF1 + (qtKey - Qt::Key_F1));
    for (const auto& [qt, vk] : kNamedKeys)
        if (qt == qtKey)
            return vk;
    return 0;
}

int ShiftMask(Qt::KeyboardModifiers modifiers)
{
    // Ctrl+Alt gives 2|4 = 6; no modifier gives 0.
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) | (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0)
        | (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}
