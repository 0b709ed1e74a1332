#include "common/GeneralHelpers.h"

#include "common/Gbk.h"
#include "platform/Warning.h"

#include <QListWidget>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr double kSecondsPerDay = 86400.0;
// A wait ends only once the clock has moved on, so every pass of the event
// loop must last at least this long; a zero-length pass would spin.
constexpr int kMinEventSliceMs = 1;
// Milliseconds as an int, with anything below 0 (or not a number) as 0.
int clampMs(double ms)
{
    if (!(ms > 0))
        return 0;
    if (ms >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(ms);
}

bool isBlank(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == u' '; });
}

void postSysCommand(Services& services, const QString& hallTitle, std::uint32_t command)
{
    if (!isBlank(hallTitle))
        PostHallCommand(services.hall, services.exit, hallTitle, command);
}

}  // namespace

void PostHallCommand(HallPoster& hall, ProgramExit& exit, const QString& hallTitle, std::uint32_t command)
{
    if (hall.post(hallTitle, {HallMessage {WM_SYSCOMMAND, command, 0}}))
        return;
    WarnOnStderr(command == SC_RESTORE
            ? QStringLiteral("no game hall window to hand the screen back to; ending with status 0")
            : QStringLiteral("no game hall window to minimise; ending with status 0"));
    exit.endNow(kHallGoneExitCode);
}

void RestoreHall(Services& services, const QString& hallTitle)
{
    postSysCommand(services, hallTitle, SC_RESTORE);
}

void MinimizeHall(Services& services, const QString& hallTitle)
{
    postSysCommand(services, hallTitle, SC_MINIMIZE);
}

std::int16_t MaxInt(std::int16_t a, std::int16_t b)
{
    return a > b ? a : b;
}

int RoundHalfEven(double value)
{
    // Values reach here from the plug-in and from frames: a cast of a value
    // outside int (or of NaN) is undefined, so they saturate and NaN reads 0.
    if (std::isnan(value))
        return 0;
    // The default rounding mode rounds halves to even.
    const double rounded = std::nearbyint(value);
    if (rounded <= static_cast<double>(INT_MIN))
        return INT_MIN;
    if (rounded >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(rounded);
}

std::int32_t SaturatingIncrement(std::int32_t count)
{
    return count < std::numeric_limits<std::int32_t>::max() ? count + 1 : count;
}

int ScaledPixels(double design, float scale)
{
    return RoundHalfEven(design * static_cast<double>(scale));
}

void SleepSeconds(Clock& clock, float seconds)
{
    clock.block(clampMs(std::round(static_cast<double>(seconds) * 1000.0)));
}

void WaitSeconds(Clock& clock, float seconds)
{
    const double start = clock.secondsSinceMidnight();
    double elapsed = 0.0;
    while (elapsed <= seconds) {
        const int remainingMs = clampMs(std::ceil((seconds - elapsed) * 1000.0));
        clock.runEventsFor(std::max(kMinEventSliceMs, remainingMs));
        elapsed = clock.secondsSinceMidnight() - start;
        // The time of day starts again at 0 at midnight.
        if (elapsed < 0)
            elapsed += kSecondsPerDay;
    }
}

QStringList WrapText(const QString& text, int width)
{
    QStringList lines;
    qsizetype cut = text.indexOf(QChar(0));
    if (cut < 0)
        cut = text.size();
    if (cut <= 0)
        return lines;

    // Positions count from 1. The width test comes before character k is
    // counted, so the last character of the first line counts again towards
    // the second line.
    auto chars = [&text](qsizetype from, qsizetype to) { return text.mid(from - 1, to - from + 1); };
    int columns = 0;
    qsizetype start = 1;
    for (qsizetype k = 1; k <= cut; ++k) {
        if (columns >= width || k == cut) {
            if (start == 1) {
                lines.append(chars(1, k));
                start = k + 1;
            } else if (k == cut) {
                lines.append(QLatin1Char(' ') + chars(start, k));
            } else {
                lines.append(QLatin1Char(' ') + chars(start, k - 1));
                start = k;
            }
            columns = 0;
        }
        columns += gbk::isSingleByte(text[k - 1]) ? 1 : 2;
    }
    return lines;
}

void AddWrappedText(QListWidget& list, const QString& text, int width)
{
    list.addItems(WrapText(text, width));
}

bool IsSingleByteChar(const QString& text)
{
    return text.isEmpty() || gbk::isSingleByte(text.front());
}

QString PadLeft(const QString& text, int length)
{
    return text.rightJustified(length, QLatin1Char(' '));
}

std::int32_t MinWealthMultiple(const std::array<std::int32_t, 4>& g_lSeatWealthMultiple)
{
    std::int32_t smallest = 0;
    for (std::int32_t multiple : g_lSeatWealthMultiple) {
        if (multiple > 0 && (smallest == 0 || multiple < smallest))
            smallest = multiple;
    }
    return smallest;
}

void WipeBytes(QByteArray& bytes)
{
    if (!bytes.isEmpty())
        std::memset(bytes.data(), 0, static_cast<size_t>(bytes.size()));
    bytes.clear();
}
