#pragma once

#include "results/settlement/SettleSnapshot.h"

#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

// The settlement log of a won hand: for each screen position the lines of its
// column on the score board, written section by section (header, winners,
// hu events, kongs, pigs, 查叫, kong refunds), and which names turn red.
namespace settle {

struct SettleLog {
    std::array<QStringList, 4> lines;
    std::array<bool, 4> nameRed {};
    int winnerCount = 0;
    // The hu flags once the winners of the last hu are marked.
    std::array<std::int16_t, 4> isHu {};
    // Each event's hand-type text, trimmed and left in its six-character field.
    QStringList typeNames;
    // The waiting-hand names, six characters each (blank when not named).
    std::array<QString, 4> waitingName;
};

SettleLog BuildSettleLines(const SettleSnapshot& s);

// A whole amount as the board writes it: a minus sign when negative, no
// grouping, 0 for zero.
QString AmountText(std::int64_t amount);
// units x unit, kept inside 64 bits.
std::int64_t UnitsAmount(std::int64_t units, std::int64_t unit);

// The name of the hand a player was waiting on, from its four flag bytes
// (first most significant), six characters.
QString WaitingHandName(const std::array<std::int32_t, 4>& flagBytes);

// Cut at the first NUL, then filled with spaces or cut to six characters.
QString SixCharacters(const QString& text);

}  // namespace settle
