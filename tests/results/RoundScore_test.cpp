/*
 * Tests settle::RoundScore and DrawnHandScore, which turn a RoundInput of per-position hand
 * results into the result board: the upper and lower text columns, the hero board texts and the
 * updated PlayerTotals. plainHand is the base each test changes. An upper column holds the hand's
 * log, blank lines so every separator sits on the same row, the separator, the total, a cap or fee
 * line and the final score, then any prop result lines. Money shows as 金币 for positions in coins
 * and 金条 otherwise; a drawn hand shows only 黄  庄 and keeps the totals.
 */
#include "results/settlement/RoundScore.h"

#include <gtest/gtest.h>

using namespace settle;

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// The separator is 28 '=' characters; tests find it by value.
const QString kRule(28, QLatin1Char('='));

// Hand 3 at 100 coins a unit: position 0 won 2 units, 1 lost them, 2 and 3
// were not involved; every log column is two lines long; no doubling.
RoundInput plainHand()
{
    RoundInput in;
    in.juNum = 3;
    in.unitGold = 100;
    in.handUnits = {2, -2, 0, 0};
    in.handWin = {200, -200, 0, 0};
    in.subTotal = {200, -200, 0, 0};
    // All in coins, so every amount is written with 金币.
    in.inCoins = {true, true, true, true};
    // As the hand result's fixed field brings it.
    in.feeText = u("手续费") + QString(14, QChar(0));
    // Only the winner gets 手续费5%: the NUL padding of the fee text is dropped and the percent
    // added; other positions get a single space.
    in.feePercent = 5;
    in.players = {PlayerTotals {1000, 50, 0, 0}, PlayerTotals {1000, 50, 0, 0}, PlayerTotals {1000, 50, 0, 0},
        PlayerTotals {1000, 50, 0, 0}};
    in.cashCaption = {u("1000金币"), u("1000金币"), u("1000金币"), u("1000金币")};
    for (QStringList& list : in.upper)
        list = QStringList {u("a"), u("b")};
    return in;
}

TEST(RoundScore, PlainHandColumnsAndRecords)
{
    const RoundOutput out = RoundScore(plainHand());
    // The hand number is right-aligned to 12 columns: eleven spaces, then 3.
    EXPECT_EQ(out.heroNum, u("           3"));
    // Separator on line 2, as every log is two lines; one empty line before it.
    EXPECT_EQ(out.upper[0], (QStringList {u("a"), u("b"), u(""), kRule, u("总分:200金币"), u(""), u("手续费5%"), u(""),
                                u("最终分：200金币")}));
    EXPECT_EQ(out.upper[1], (QStringList {u("a"), u("b"), u(""), kRule, u("总分:-200金币"), u(""), u(" "), u(""),
                                u("最终分：-200金币")}));
    EXPECT_EQ(out.lower[1], QStringList {u("最终分：-200金币")});
    // Hero grades right-align the number in 9 columns: -200 gets five spaces, 0 gets eight.
    EXPECT_EQ(out.heroGrade[1], u("     -200金币"));
    EXPECT_EQ(out.heroGrade[2], u("        0金币"));
    EXPECT_EQ(out.cashCaption[0], u("1200金币"));
    EXPECT_EQ(out.heroTotal[0], u("200金币"));
    // Gold moves by the hand win (1000 + 200); the second field moves too but not below 1, so the
    // loser's 50 - 200 becomes 1.
    EXPECT_EQ(out.players[0], (PlayerTotals {1200, 250, 1, 0}));
    EXPECT_EQ(out.players[1], (PlayerTotals {800, 1, 0, 1}));
    // Units 0 and nothing won: a lost hand.
    EXPECT_EQ(out.players[2], (PlayerTotals {1000, 50, 0, 1}));
    EXPECT_EQ(out.upperColour, (std::array<std::uint32_t, 4> {0, 0, 0, 0}));
}

TEST(RoundScore, FloorsAndWordsOfUnit)
{
    RoundInput in = plainHand();
    // 30 - 50 shows the floors: Gold stops at 0 and the second field at 1.
    in.players[1] = PlayerTotals {30, 20, 0, 0};
    in.handWin[1] = -50;
    // No units but a positive win still counts as a won hand.
    in.handUnits[2] = 0;
    in.handWin[2] = 10;
    in.inCoins[3] = false;
    in.cashCaption[3].clear();
    const RoundOutput out = RoundScore(in);
    EXPECT_EQ(out.players[1], (PlayerTotals {0, 1, 0, 1}));
    EXPECT_EQ(out.players[2].WinCount, 1);
    EXPECT_EQ(out.upper[3].last(), u("最终分：0金条"));
    EXPECT_EQ(out.heroGrade[3], u("        0金条"));
    // A seat that left keeps its empty coins label.
    EXPECT_TRUE(out.cashCaption[3].isEmpty());
}

// One doubling case: the dice and wealth switches with their multiples as text, the position's
// subtotal and cap flag, and the expected lines.
struct Doubling {
    const char* name;
    bool dice;
    const char* diceCaption;
    bool wealth;
    const char* wealthCaption;
    double subTotal;
    std::uint8_t capped;
    QStringList head;  // the lines between the log and the separator
    const char* total;
    const char* capLine;
};

class RoundScoreDoubling : public ::testing::TestWithParam<Doubling> {};

// A multiple applies only when the subtotal equals the hand win and no cap is set: 200 × 7 = 1400,
// 200 × 7 × 3 = 4200. A capped hand keeps 200 and adds 灵活封顶; a subtotal of 300 stops the dice line
// and leaves 200. Any switch on adds the 小计 line.
TEST_P(RoundScoreDoubling, AppliesOnlyToAPlainUncappedResult)
{
    const Doubling& d = GetParam();
    RoundInput in = plainHand();
    in.diceDouble = d.dice;
    in.diceCaption = u(d.diceCaption);
    in.wealthDouble = d.wealth;
    in.wealthCaption = u(d.wealthCaption);
    in.subTotal[0] = d.subTotal;
    in.capped[0] = d.capped;
    const RoundOutput out = RoundScore(in);
    const QStringList& list = out.upper[0];
    EXPECT_EQ(list.mid(2, d.head.size()), d.head);
    const qsizetype rule = list.indexOf(kRule);
    ASSERT_GE(rule, 0);
    EXPECT_EQ(list[rule + 1], u(d.total));
    EXPECT_EQ(list[rule + 2], u(d.capLine));
}

// A caption that is no number, such as x2, is still shown but multiplies by 1.
INSTANTIATE_TEST_SUITE_P(Cases, RoundScoreDoubling,
    ::testing::Values(
        Doubling {"None", false, "", false, "", 200, 0, {u("")}, "总分:200金币", ""},
        Doubling {"Dice", true, "7", false, "", 200, 0, {u("小计:200金币"), u("骰子加倍 ×7")}, "总分:1400金币", ""},
        Doubling {"DiceCapped", true, "7", false, "", 200, 1, {u("小计:200金币"), u("骰子加倍 ×7")}, "总分:200金币",
            "灵活封顶"},
        Doubling {"SubtotalDiffers", true, "7", false, "", 300, 0, {u("小计:300金币")}, "总分:200金币", ""},
        Doubling {"DiceAndWealth", true, "7", true, "3", 200, 0,
            {u("小计:200金币"), u("骰子加倍 ×7"), u("财富加倍 ×3")}, "总分:4200金币", ""},
        Doubling {"WideWealthMultiple", false, "", true, "100000", 200, 0, {u("小计:200金币"), u("财富加倍 ×100000")},
            "总分:20000000金币", ""},
        Doubling {"BadWealthCountsAsOne", false, "", true, "x2", 200, 0, {u("小计:200金币"), u("财富加倍 ×x2")},
            "总分:200金币", ""}),
    [](const ::testing::TestParamInfo<Doubling>& info) { return std::string(info.param.name); });

TEST(RoundScore, SeparatorsLineUpAcrossColumns)
{
    RoundInput in = plainHand();
    const std::array<int, 4> logLines {3, 7, 5, 4};
    for (int p = 0; p < 4; ++p) {
        in.upper[static_cast<std::size_t>(p)].clear();
        for (int k = 0; k < logLines[static_cast<std::size_t>(p)]; ++k)
            in.upper[static_cast<std::size_t>(p)].append(u("x"));
    }
    const RoundOutput out = RoundScore(in);
    // The longest log has 7 lines, so with one blank after it the separator sits at row 8 in every
    // column and each column takes 8 minus its log length blanks.
    const std::array<int, 4> emptiesBefore {5, 1, 3, 4};
    for (int p = 0; p < 4; ++p) {
        const QStringList& list = out.upper[static_cast<std::size_t>(p)];
        EXPECT_EQ(list.indexOf(kRule), 8) << p;
        const int logged = logLines[static_cast<std::size_t>(p)];
        EXPECT_EQ(list.mid(logged, emptiesBefore[static_cast<std::size_t>(p)]),
            QStringList(emptiesBefore[static_cast<std::size_t>(p)], QString()))
            << p;
    }
}

TEST(RoundScore, PropResultsTakeTheirColourAndCoins)
{
    RoundInput in = plainHand();
    // A prop result is split on '|' into lines followed by a blank; a trailing eight-digit number
    // is cut from the shown line, and the number ending the last part becomes the column colour,
    // 16711680 = 0xFF0000.
    in.propResult[0] = u("宝箱一00000255|宝箱二16711680");
    // Prop coins are added after the upper final line is written: it shows 200, while lower, hero
    // grade, Gold, cash label and handWin show 250.
    in.propCoins[0] = 50;
    in.propResult[2] = u("255");
    in.propResult[3] = u("宝箱|x");
    const RoundOutput out = RoundScore(in);
    EXPECT_EQ(out.upper[0].mid(out.upper[0].size() - 5),
        (QStringList {u("最终分：200金币"), u(""), u("宝箱一"), u("宝箱二"), u("")}));
    EXPECT_EQ(out.upperColour[0], 0xFF0000u);
    // Step 1's line is before the prop coins; the lower list and hero board after.
    EXPECT_EQ(out.lower[0], QStringList {u("最终分：250金币")});
    EXPECT_EQ(out.heroGrade[0], u("      250金币"));
    EXPECT_EQ(out.players[0].Gold, 1250);
    EXPECT_EQ(out.cashCaption[0], u("1250金币"));
    EXPECT_EQ(out.handWin[0], 250);
    // A short number still colours; a part that ends in no number colours nothing.
    EXPECT_EQ(out.upper[2].mid(out.upper[2].size() - 2), (QStringList {u("255"), u("")}));
    EXPECT_EQ(out.upperColour[2], 255u);
    EXPECT_EQ(out.upper[3].mid(out.upper[3].size() - 3), (QStringList {u("宝箱"), u("x"), u("")}));
    EXPECT_EQ(out.upperColour[3], 0u);
}

TEST(DrawnHandScore, NoPropResults)
{
    RoundInput in = plainHand();
    in.upper = {};
    // A drawn hand ignores the units and writes 0 everywhere; the hero total comes from
    // sessionTotal.
    in.handUnits = {5, 5, 5, 5};
    in.sessionTotal = {100, -100, 0, 0};
    const RoundOutput out = DrawnHandScore(in);
    for (int p = 0; p < 4; ++p) {
        const auto k = static_cast<std::size_t>(p);
        EXPECT_EQ(out.upper[k], QStringList {u("      黄  庄")});
        EXPECT_EQ(out.lower[k], QStringList {u("最终分：0金币")});
        EXPECT_EQ(out.heroGrade[k], u("        0金币"));
        EXPECT_EQ(out.players[k], in.players[k]);
        EXPECT_EQ(out.cashCaption[k], u("1000金币"));
    }
    EXPECT_EQ(out.heroTotal[1], u("-100金币"));
    EXPECT_FALSE(out.colourUpper);
}

TEST(DrawnHandScore, PropCoinsMoveTheTotals)
{
    RoundInput in = plainHand();
    in.upper = {};
    in.propResult[1] = u("宝箱00000255|得300金币");
    in.propCoins[1] = 300;
    const RoundOutput out = DrawnHandScore(in);
    // A drawn hand shows prop text whole, with no number cut and no colour, yet its coins still
    // move the totals.
    EXPECT_EQ(out.upper[1], (QStringList {u("      黄  庄"), u(""), u("宝箱00000255"), u("得300金币"), u("")}));
    EXPECT_EQ(out.lower[1], QStringList {u("最终分：300金币")});
    EXPECT_EQ(out.players[1].Gold, 1300);
    EXPECT_EQ(out.heroTotal[1], u("300金币"));
}

TEST(RoundScore, NumbersAsTheBoardWritesThem)
{
    // Negative zero prints as 0, large whole numbers with no exponent, fractions as they are.
    EXPECT_EQ(NumberText(-0.0), u("0"));
    EXPECT_EQ(NumberText(1234567890123.0), u("1234567890123"));
    EXPECT_EQ(NumberText(-2.5), u("-2.5"));
    // MultipleOf trims spaces and takes empty text as 1.
    EXPECT_EQ(MultipleOf(u(" 12 ")), 12);
    EXPECT_EQ(MultipleOf(u("")), 1);
    EXPECT_EQ(MultipleOf(u("70000")), 70000);
}

}  // namespace

// Counts arrive from the player-info frame as they stand: one at the 32-bit
// limit stays there when the hand is counted (it overflowed before).
TEST(RoundScore, HandCountsAtTheLimitStayThere)
{
    RoundInput in = plainHand();
    in.players[0].WinCount = INT32_MAX;
    in.players[1].LoseCount = INT32_MAX;
    in.players[2].LoseCount = INT32_MAX - 1;
    const RoundOutput out = RoundScore(in);
    EXPECT_EQ(out.players[0].WinCount, INT32_MAX);
    EXPECT_EQ(out.players[1].LoseCount, INT32_MAX);
    // Counting adds one but stops at INT32_MAX, so INT32_MAX - 1 reaches the limit and a count of
    // 0 becomes 1.
    EXPECT_EQ(out.players[2].LoseCount, INT32_MAX);
    EXPECT_EQ(out.players[3].LoseCount, 1);
}
