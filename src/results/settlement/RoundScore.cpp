/*
 * Builds a hand's closing summary from a copy of what the settlement log left: RoundScore adds the
 * subtotal, doubling, total, fee and final lines to each of the four upper lists, then settles
 * each player's gold, win or loss count, points and session total. It also reads the colour of
 * each prop result and writes the hero board's texts. DrawnHandScore does the same for a drawn
 * hand, where only the prop coins move money. Both return a new RoundOutput and change nothing
 * else, so the caller applies it.
 */
#include "results/settlement/RoundScore.h"

#include "common/GeneralHelpers.h"
#include "common/Texts.h"
#include "platform/DebugLog.h"

#include <cmath>

namespace settle {
namespace {

// The hand number is padded on the left to this width for the hero board.
constexpr int kHandNumberWidth = 12;
constexpr int kGradeWidth = 9;
// A prop result part's last eight characters are read as its colour.
constexpr int kColourDigits = 8;
// A number ending above this value is still cut from its part, but it leaves the colour unchanged.
constexpr std::int64_t kLargestColour = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0;

QString t(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

std::size_t at(int p)
{
    return static_cast<std::size_t>(p);
}

// Uses the coins word when inCoins is set for position p, and the gold-bar word otherwise.
QString unitWord(const RoundInput& in, int p)
{
    return t(in.inCoins[at(p)] ? texts::settle::kCoins : texts::settle::kGoldBars);
}

// The plug-in's result lines: each part ends in its colour as eight decimal
// digits, which are cut off; a part whose end is not a number is shown whole
// and colours nothing.
void appendPropParts(const QString& result, QStringList& lines, std::uint32_t* colour)
{
    // Each '|'-separated part becomes one line; part is a copy, so chopping it leaves result
    // untouched.
    for (QString part : result.split(QLatin1Char('|'))) {
        if (colour != nullptr) {
            bool ok = false;
            // right() of a part shorter than eight characters is the whole part, so "12" reads as
            // colour 12. The size check below then keeps it, and the line still shows "12".
            const qlonglong value = part.right(kColourDigits).trimmed().toLongLong(&ok);
            if (ok) {
                // With several numeric parts, the last one read sets the colour.
                if (value >= 0 && value <= kLargestColour)
                    *colour = static_cast<std::uint32_t>(value);
                if (part.size() >= kColourDigits)
                    part.chop(kColourDigits);
            }
        }
        lines.append(part);
    }
}

}  // namespace

// Non-finite values and both zeros give "0". Whole numbers below 9e18 go through int64 so no
// exponent appears, larger whole numbers are fixed with no decimals, and fractions keep 15
// significant digits, e.g. 2.5 gives "2.5".
QString NumberText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    if (value == std::floor(value)) {
        if (value == 0)
            return QStringLiteral("0");
        // 9e18 lies below the int64 limit (about 9.22e18), so this cast stays in range.
        if (std::fabs(value) < 9.0e18)
            return QString::number(static_cast<std::int64_t>(value));
        return QString::number(value, 'f', 0);
    }
    return QString::number(value, 'g', 15);
}

// Trims the caption and parses it as a whole number: " 3 " gives 3, while "x3" or "" gives 1 and
// logs the caption. "0" parses and gives 0.
std::int64_t MultipleOf(const QString& caption)
{
    bool ok = false;
    const qlonglong value = caption.trimmed().toLongLong(&ok);
    if (ok)
        return value;
    debuglog::line(QStringLiteral("multiple \"%1\" read as 1").arg(caption));
    return 1;
}

RoundOutput RoundScore(const RoundInput& in)
{
    namespace st = texts::settle;
    RoundOutput out;
    out.heroNum = PadLeft(QString::number(in.juNum), kHandNumberWidth);
    out.upper = in.upper;
    out.players = in.players;
    out.handWin = in.handWin;
    out.handUnits = in.handUnits;
    out.sessionTotal = in.sessionTotal;
    // Tells the caller to apply upperColour; DrawnHandScore leaves this false.
    out.colourUpper = true;

    // Runs before the separator pass, so these lines sit above each column's rule.
    for (int p = 0; p < 4; ++p) {
        QStringList& list = out.upper[at(p)];
        if (in.diceDouble || in.wealthDouble)
            list.append(t(st::kSubTotal) + NumberText(in.subTotal[at(p)]) + t(st::kCoins));
        if (in.diceDouble)
            list.append(t(st::kDiceDoubling) + in.diceCaption);
        if (in.wealthDouble)
            list.append(t(st::kWealthDoubling) + in.wealthCaption);
    }

    // separatorEnd holds each list's size just after its rule, which puts the rule at index
    // separatorEnd-1; M is the largest of these sizes.
    std::array<qsizetype, 4> separatorEnd {};
    qsizetype M = -1;
    for (int p = 0; p < 4; ++p) {
        const auto k = at(p);
        PlayerTotals& player = out.players[k];
        const double win = out.handWin[k];
        double& units = out.handUnits[k];
        // Gold never goes below 0: 100 gold with a win of -150 becomes 0.
        player.Gold = std::max(0.0, player.Gold + win);
        // The counts come from the player-info frame as they stand: at the
        // 32-bit limit they stay there.
        if (units > 0 || (units == 0 && win > 0))
            player.WinCount = SaturatingIncrement(player.WinCount);
        else
            player.LoseCount = SaturatingIncrement(player.LoseCount);
        // Points that fall below zero become 1, not 0.
        player.Points += win;
        if (player.Points < 0)
            player.Points = 1;

        QStringList& list = out.upper[k];
        list.append(t(st::kSummaryRule));
        separatorEnd[k] = list.size();
        M = std::max(M, list.size());
        // The doublings apply only to a plain, uncapped result.
        const double unit = static_cast<double>(in.unitGold);
        // This compares doubles exactly and changes out.handUnits through the reference. Example:
        // unitGold 10, units 3, subTotal 30, dice "2", wealth "3" make units 18 and the total 180.
        if (unit * units == in.subTotal[k] && in.capped[k] != 1) {
            if (in.diceDouble)
                units *= static_cast<double>(MultipleOf(in.diceCaption));
            if (in.wealthDouble)
                units *= static_cast<double>(MultipleOf(in.wealthCaption));
        }
        list.append(t(st::kTotal) + NumberText(unit * units) + unitWord(in, p));
        // Each column gets this line, empty when not capped, so all columns keep the same count
        // here.
        list.append(in.capped[k] == 1 ? t(st::kCapped) : QString());
    }

    // The fee label arrives in a fixed field filled with NULs.
    const qsizetype nul = in.feeText.indexOf(QChar(0));
    const QString feeText = nul < 0 ? in.feeText : in.feeText.left(nul);
    for (int p = 0; p < 4; ++p) {
        const auto k = at(p);
        QStringList& list = out.upper[k];
        // Players without positive units get a one-space line in place of the fee line.
        if (out.handUnits[k] > 0)
            list.append(feeText + QString::number(in.feePercent) + QLatin1Char('%'));
        else
            list.append(QStringLiteral(" "));
        list.append(QString());
        // Every column's separator ends up on line M.
        for (qsizetype n = 0; n < M - separatorEnd[k] + 1; ++n)
            list.insert(separatorEnd[k] - 1, QString());
    }

    for (int p = 0; p < 4; ++p) {
        const auto k = at(p);
        const QString unit = unitWord(in, p);
        QStringList& list = out.upper[k];
        // This final line shows handWin before prop coins; the lower list and the hero board below
        // show it after.
        list.append(t(st::kFinal) + NumberText(out.handWin[k]) + unit);
        // Colour starts black, and a numeric prop ending can replace it.
        out.upperColour[k] = kBlack;
        if (!in.propResult[k].isEmpty()) {
            list.append(QString());
            appendPropParts(in.propResult[k], list, &out.upperColour[k]);
            list.append(QString());
            out.players[k].Gold += in.propCoins[k];
            out.handWin[k] += in.propCoins[k];
        }
        // The cash caption is rewritten only when the input had one; otherwise out keeps an empty
        // string.
        if (!in.cashCaption[k].isEmpty())
            out.cashCaption[k] = NumberText(out.players[k].Gold) + unit;
        out.lower[k].append(t(st::kFinal) + NumberText(out.handWin[k]) + unit);
        out.heroGrade[k] = PadLeft(NumberText(out.handWin[k]), kGradeWidth) + unit;
        // The session total takes the hand win including prop coins.
        out.sessionTotal[k] += out.handWin[k];
        out.heroTotal[k] = NumberText(out.sessionTotal[k]) + unit;
    }
    return out;
}

// Reuses handUnits to hold only the prop coins. It leaves win and loss counts and points as read
// and leaves colourUpper false. The cash caption is always written.
RoundOutput DrawnHandScore(const RoundInput& in)
{
    namespace st = texts::settle;
    const QString coins = t(st::kCoins);
    RoundOutput out;
    out.heroNum = PadLeft(QString::number(in.juNum), kHandNumberWidth);
    out.upper = in.upper;
    out.players = in.players;
    out.handWin = in.handWin;
    out.sessionTotal = in.sessionTotal;
    for (int p = 0; p < 4; ++p) {
        const auto k = at(p);
        QStringList& list = out.upper[k];
        list.append(t(st::kDrawnHand));
        out.handUnits[k] = 0;
        if (!in.propResult[k].isEmpty()) {
            list.append(QString());
            // With no colour target, numeric endings are neither read nor cut, so every part is
            // shown whole.
            appendPropParts(in.propResult[k], list, nullptr);
            list.append(QString());
            out.handUnits[k] += in.propCoins[k];
            out.players[k].Gold += in.propCoins[k];
            out.sessionTotal[k] += in.propCoins[k];
        }
        out.cashCaption[k] = NumberText(out.players[k].Gold) + coins;
        out.lower[k].append(t(st::kFinal) + NumberText(out.handUnits[k]) + coins);
        out.heroGrade[k] = PadLeft(NumberText(out.handUnits[k]), kGradeWidth) + coins;
        out.heroTotal[k] = NumberText(out.sessionTotal[k]) + coins;
    }
    return out;
}

}  // namespace settle
