#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// The round summary under the settlement log and the drawn-hand result: the
// lines they add to the score board, the players' settled records and the
// hero board's lines, worked out from a copy of what they read.
namespace settle {

struct PlayerTotals {
    double Gold = 0;
    double Points = 0;
    std::int32_t WinCount = 0;
    std::int32_t LoseCount = 0;
    bool operator==(const PlayerTotals&) const = default;
};

struct RoundInput {
    std::int32_t juNum = 0;
    std::array<double, 4> handWin {};
    std::array<double, 4> handUnits {};
    std::array<double, 4> subTotal {};
    std::array<std::uint8_t, 4> capped {};
    std::array<bool, 4> inCoins {};  // the player's unit word: 金币, else 金条
    std::int64_t unitGold = 0;
    bool diceDouble = false;
    QString diceCaption;    // the dice sum as the table shows it
    bool wealthDouble = false;
    QString wealthCaption;  // the wealth multiple as the table shows it
    std::int32_t feePercent = 0;
    QString feeText;
    std::array<QString, 4> propResult;
    std::array<double, 4> propCoins {};
    std::array<PlayerTotals, 4> players {};
    std::array<double, 4> sessionTotal {};
    std::array<QString, 4> cashCaption;
    std::array<QStringList, 4> upper;  // the upper lists as the settlement log left them
};

struct RoundOutput {
    QString heroNum;                        // the hand's line on the hero board
    std::array<QStringList, 4> upper;       // the upper lists, whole
    bool colourUpper = false;               // the drawn hand leaves the colours alone
    std::array<std::uint32_t, 4> upperColour {};  // their text colours (0x00BBGGRR)
    std::array<QStringList, 4> lower;       // lines for the lower lists
    std::array<QString, 4> heroGrade;
    std::array<QString, 4> heroTotal;
    std::array<PlayerTotals, 4> players {};
    std::array<double, 4> handWin {};
    std::array<double, 4> handUnits {};
    std::array<double, 4> sessionTotal {};
    std::array<QString, 4> cashCaption;
};

// The round summary of a hand with a result.
RoundOutput RoundScore(const RoundInput& in);
// The result of a drawn hand that the props round ended: only the prop
// results move money.
RoundOutput DrawnHandScore(const RoundInput& in);

// A number as the summary writes it: whole numbers without a fraction, never
// "-0".
QString NumberText(double value);
// A multiple the table shows as text; anything but a whole number counts as 1.
std::int64_t MultipleOf(const QString& caption);

}  // namespace settle
