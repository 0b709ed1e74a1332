#pragma once

#include "common/Services.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class QListWidget;

// Small helpers shared by the whole client: the hall window, waits, the chat
// history wrapper and number alignment. None keeps state.

// The code the client ends with when the hall has gone: nothing failed on
// this side, the table simply has nobody to hand the screen back to.
constexpr int kHallGoneExitCode = 0;

// Posts the window command (SC_RESTORE or SC_MINIMIZE) to the hall window of
// that title. With no window behind the title the client ends at once with
// kHallGoneExitCode, and says on stderr that the hall window is not there.
void PostHallCommand(HallPoster& hall, ProgramExit& exit, const QString& hallTitle, std::uint32_t command);

// Restores (or minimises) the hall window found by its title. A blank title
// does nothing; a title with no window behind it ends the client at once
// (PostHallCommand).
void RestoreHall(Services& services, const QString& hallTitle);
void MinimizeHall(Services& services, const QString& hallTitle);

std::int16_t MaxInt(std::int16_t a, std::int16_t b);

// The nearest whole pixel, halves to the even one, as the layout stores its
// sizes and anchors; and a design value times a layout scale, so rounded.
// Values beyond int saturate; NaN gives 0.
int RoundHalfEven(double value);
// A count taken from a frame plus one, held at the largest 32-bit value.
std::int32_t SaturatingIncrement(std::int32_t count);
int ScaledPixels(double design, float scale);

// Blocks the thread; no event runs meanwhile.
void SleepSeconds(Clock& clock, float seconds);
// Keeps events running until the time of day has moved on by more than
// `seconds`, across midnight too.
void WaitSeconds(Clock& clock, float seconds);

// Splits text (cut at its first NUL) into chat history lines of about `width`
// display columns; every line after the first starts with a space.
QStringList WrapText(const QString& text, int width);
// Appends the lines of WrapText to the list.
void AddWrappedText(QListWidget& list, const QString& text, int width);

// Whether the first character is single-byte in GBK (true for an empty text).
bool IsSingleByteChar(const QString& text);

// Spaces in front of text up to `length` characters; a longer text is unchanged.
QString PadLeft(const QString& text, int length);

// The smallest positive wealth multiple of the four seats, or 0.
// Overwrites every byte of a buffer that held a secret before it is released.
void WipeBytes(QByteArray& bytes);

std::int32_t MinWealthMultiple(const std::array<std::int32_t, 4>& g_lSeatWealthMultiple);
