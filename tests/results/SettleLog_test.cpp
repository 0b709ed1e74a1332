/*
 * Tests the settlement log builder by feeding `SettleSnapshot` hands to `BuildSettleLines` and
 * comparing every column of text it writes. Each hand starts from `baseHand`, and a `Row` lambda
 * changes only what that case needs. The parameterised test then expects each position's column to
 * be the five header lines from `headerOf`, followed by the row's body lines. Separate tests cover
 * the header and winner marks, text cut at an embedded NUL, the waiting-hand name table, a long
 * kong list, and the 64-bit amount helpers.
 */
#include "results/settlement/SettleLog.h"

#include <gtest/gtest.h>

#include <functional>

using namespace settle;

namespace {

// Expected texts are UTF-8 literals, so each is converted before it is compared with the builder's
// `QString` output.
QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// Builds an expected block from literals; appending the results with `+` keeps each column's lines
// in order.
QStringList L(std::initializer_list<const char*> lines)
{
    QStringList out;
    for (const char* s : lines)
        out.append(u(s));
    return out;
}

// Rules of 21 to 25 dashes close each block. The rows show the length depends on the block kind:
// 21 after kong lines, 22 after a payer's or bystander's hu block, 23 after a self-drawn win or a
// robbed-kong bystander, 24 after a discard winner, and 25 after a robbed-kong hu line.
const QString H21(21, QLatin1Char('-'));
const QString H22(22, QLatin1Char('-'));
const QString H23(23, QLatin1Char('-'));
const QString H24(24, QLatin1Char('-'));
const QString H25(25, QLatin1Char('-'));

// The spacer block of a discard win for a bystander.
QStringList bystander() { return QStringList {" ", " ", " ", H22}; }
// A waiting player of the 查叫 pass with a blank name and no amount.
QStringList waitingZero() { return L({"--------查叫-------------", " 下叫牌型:", "", " 赢:0金币"}); }
// A winner's column keeps four empty lines where a waiting player's 查叫 block would stand, so every
// column has the same length.
QStringList fourEmpty() { return QStringList {"", "", "", ""}; }

// The hand every row starts from: own seat bit 1, 100 coins a unit and a
// room base of 100, position 0 the dealer, nobody won, nobody a pig, every
// player waiting on an unnamed hand with no 查叫 amount.
SettleSnapshot baseHand()
{
    SettleSnapshot s;
    s.ownSeat = 1;
    s.unitGold = 100;
    s.roomBaseGold = 100;
    s.isZhuang = {-1, 0, 0, 0};
    s.cashCaption = {u("800金币"), u("1000金币"), u("50金币"), u("7金币")};
    return s;
}

// The room-base line is fixed at 100 to match `baseHand`, so a test that changes `roomBaseGold`
// must check the header by hand, as `SettleLogHeader` does. Only position 0, the dealer in
// `baseHand`, gets the dealer caption.
QStringList headerOf(const SettleSnapshot& s, int p)
{
    return QStringList {u("初始：") + s.cashCaption[static_cast<std::size_t>(p)], u("房间底金: 100金币"),
        u(" -------------------  "), p == 0 ? u("         庄家   ") : u(" "), u(" ")};
}

// Seat bit of a screen position when the own seat bit is 1.
std::uint8_t seatAt(int position)
{
    // Worked values with own seat bit 1: position 0 gives 1, position 1 gives 1 << 3 = 8, position
    // 2 gives 4, and position 3 gives 2.
    return static_cast<std::uint8_t>(1u << ((4 - position) & 3));
}

// The winner gains and the discarder loses the same number of units, so the event sums to zero;
// `discarder` flags who let the tile go.
HuEvent discardWin(int discarder, int winner, int units, const char* type)
{
    HuEvent e;
    e.discarder[static_cast<std::size_t>(discarder)] = 1;
    e.units[static_cast<std::size_t>(winner)] = units;
    e.units[static_cast<std::size_t>(discarder)] = -units;
    e.typeName = u(type);
    return e;
}

struct Row {
    const char* name;
    std::function<void(SettleSnapshot&)> hand;
    // Each body holds every line after the five header lines; the test adds the header itself.
    std::array<QStringList, 4> body;  // each column's lines after the header
};

class SettleLogRows : public ::testing::TestWithParam<Row> {};

// Each column is compared separately, and the failure message names the position.
TEST_P(SettleLogRows, WritesTheWorkedLines)
{
    SettleSnapshot s = baseHand();
    GetParam().hand(s);
    const SettleLog log = BuildSettleLines(s);
    for (int p = 0; p < 4; ++p) {
        const QStringList expected = headerOf(s, p) + GetParam().body[static_cast<std::size_t>(p)];
        EXPECT_EQ(log.lines[static_cast<std::size_t>(p)], expected) << "position " << p;
    }
}

const Row kRows[] = {
    {"DiscardWin",
        [](SettleSnapshot& s) {
            // `huSeat` names position 1 as the last winner. The trailing spaces in the type name
            // do not reach the printed line, which reads ` 平胡:200金币` from 2 units × 100.
            s.isHu = {0, 1, 0, 0};
            s.huSeat = {seatAt(1), 0, 0};
            s.events = {discardWin(3, 1, 2, "平胡  ")};
            s.jiaoTypeFlag[0] = {0, 0, 0, 1};
            s.chaJiaoSide[0] = 1;
            // Position 0 has side 1, so its 3 units print as 赢:300金币. Position 3 keeps side 0 and
            // prints its 2 units as 赢:-200金币. Setting `0x80` in its first flag byte still names
            // the hand 平胡.
            s.chaJiaoAmount[0] = 3;
            s.jiaoTypeFlag[3] = {0x80, 0, 0, 1};
            s.chaJiaoAmount[3] = 2;
        },
        {bystander() + L({"--------查叫-------------", " 下叫牌型:平胡", "", " 赢:300金币"}),
            QStringList {u("     吃炮 "), u(" 平胡:200金币"), "", H24} + fourEmpty(),
            bystander() + waitingZero(),
            QStringList {u("     放炮 "), u(" 平胡:-200金币"), " ", H22}
                + L({"--------查叫-------------", " 下叫牌型:平胡", "", " 赢:-200金币"})}},
    {"DiscardWinWithGui",
        [](SettleSnapshot& s) {
            s.isHu = {0, 1, 0, 0};
            s.events = {discardWin(3, 1, 2, "平胡")};
            // One gui on the winner replaces the blank third line of the 吃炮 block with (带1归).
            s.guiCount[1] = 1;
        },
        {bystander() + waitingZero(), QStringList {u("     吃炮 "), u(" 平胡:200金币"), u("           (带1归)"), H24} + fourEmpty(),
            bystander() + waitingZero(), QStringList {u("     放炮 "), u(" 平胡:-200金币"), " ", H22} + waitingZero()}},
    {"DiscardWinWithExtraGuiAndDeclaredHands",
        [](SettleSnapshot& s) {
            s.isHu = {0, 1, 0, 0};
            s.events = {discardWin(3, 1, 4, "大对子")};
            // The event's extra gui adds to the player's count, giving 带2归. Each player with
            // `seatBaoJiao` set gets an extra ` 报叫` line, so these blocks run one line longer.
            s.events[0].extraGui[1] = 1;
            s.guiCount[1] = 1;
            s.seatBaoJiao = {0, 1, 0, 1};
        },
        {bystander() + waitingZero(),
            QStringList {u("     吃炮 "), u(" 报叫"), u(" 大对子:400金币 "), u("           (带2归)"), H24} + fourEmpty(),
            bystander() + waitingZero(),
            QStringList {u("     放炮 "), u(" 报叫"), u(" 大对子:-400金币"), " ", H22} + waitingZero()}},
    {"OneDiscardThreeWinners",
        [](SettleSnapshot& s) {
            s.isHu = {0, 1, 1, 1};
            HuEvent e;
            e.discarder[0] = 1;
            // The discarder pays 2 + 4 + 1 = 7 units and shows them as one 一炮多响 line of -700. Each
            // winner shows its own `typeNameEach` name with its units × 100.
            e.units = {-7, 2, 4, 1};
            e.typeName = u("七对");
            e.typeNameEach = {QString(), u("平胡"), u("清一色"), u("七对")};
            s.events = {e};
            s.seatBaoJiao[0] = 1;
        },
        // Three winners: no 查叫 lines at all.
        {L({"     放炮 ", " 报叫", " 一炮多响:-700金币", " "}) + QStringList {H22},
            L({"     吃炮 ", " 平胡:200金币", ""}) + QStringList {H24},
            L({"     吃炮 ", " 清一色:400金币", ""}) + QStringList {H24},
            L({"     吃炮 ", " 七对:100金币", ""}) + QStringList {H24}}},
    {"SelfDrawnWithAPlayerAlreadyOut",
        [](SettleSnapshot& s) {
            s.isHu = {0, 1, 1, 0};
            HuEvent second;
            second.zimo[2] = 1;
            second.units = {-2, 0, 4, -2};
            // `before` marks position 1 as already out. In the second event it pays nothing and
            // shows a blank block closed by 24 dashes. Positions 0 and 3 pay 2 units each, and the
            // self-drawer receives 4.
            second.before = {0, 1, 0, 0};
            second.typeName = u("大对子");
            s.events = {discardWin(3, 1, 2, "平胡"), second};
        },
        {bystander() + L({"     自摸 ", " 大对子:-200金币", " "}) + QStringList {H22} + waitingZero(),
            L({"     吃炮 ", " 平胡:200金币", ""}) + QStringList {H24} + QStringList {" ", " ", " ", H24} + fourEmpty(),
            bystander() + L({"     自摸", " 大对子:400金币", ""}) + QStringList {H23} + fourEmpty(),
            L({"     放炮 ", " 平胡:-200金币", " "}) + QStringList {H22} + L({"     自摸 ", " 大对子:-200金币", " "})
                + QStringList {H22} + waitingZero()}},
    {"EachKongKind",
        [](SettleSnapshot& s) {
            s.isHu = {0, 0, 1, 0};
            KongEntry exposed;
            exposed.kind = KONG_DIANGANG;
            exposed.tile[1] = 0x25;
            exposed.from = 3;
            exposed.state[1] = 3;
            KongEntry concealed;
            concealed.kind = KONG_ANGANG;
            concealed.tile[0] = 0x89;
            // In these rows, setting `tile[4 + 2]` goes with position 2 paying nothing for that
            // kong. The concealed kong takes 200 from positions 1 and 3 (400), and the 开杠 takes
            // 100 each from positions 0 and 1 (200).
            concealed.tile[4 + 2] = 1;
            KongEntry redDragon;
            redDragon.kind = KONG_KAIGANG;
            redDragon.tile[3] = 0x15;
            redDragon.tile[4 + 2] = 1;
            s.kongs = {exposed, concealed, redDragon};
        },
        {L({" ", " 9筒暗杠:400金币", " 开杠:-100金币"}) + QStringList {H21} + waitingZero(),
            L({" 5条杠:200金币", " 9筒暗杠:-200金币", " 开杠:-100金币"}) + QStringList {H21} + waitingZero(),
            L({" ", " ", " "}) + QStringList {H21} + fourEmpty(),
            L({" 5条点杠:-200金币", " 9筒暗杠:-200金币", " 开杠:200金币"}) + QStringList {H21} + waitingZero()}},
    {"KongMoneyTakenByAHuOnTheMakersNextDiscard",
        [](SettleSnapshot& s) {
            s.isHu = {0, 0, 1, 0};
            KongEntry k;
            k.kind = KONG_KAIGANG;
            k.tile[1] = 0x23;
            // The maker collects 3 × 100 for the 开杠. The transferred state, with `state[5]` naming
            // position 2, moves that 300 to position 2 as a 杠转移 line after position 1's discard
            // gave position 2 its 杠上炮.
            k.state[1] = KONG_TRANSFERRED;
            k.state[4] = 3;
            k.state[5] = seatAt(2);
            s.kongs = {k};
            s.events = {discardWin(1, 2, 4, "杠上炮")};
            // The maker ends without a waiting hand: the transferred kong has no refund.
            s.notReady[1] = 1;
            // The maker is not ready, so 2 units print as 未下叫 with 输:-200金币.
            s.chaJiaoAmount[1] = 2;
        },
        {bystander() + L({" 3条开杠:-100金币", " "}) + QStringList {H21} + waitingZero(),
            L({"     放炮 ", " 杠上炮:-400金币", " "}) + QStringList {H22}
                + L({" 3条开杠:300金币", " 3条杠转移:-300金币"}) + QStringList {H21}
                + L({"--------查叫-------------", " 未下叫", "", " 输:-200金币"}),
            L({"     吃炮 ", " 杠上炮:400金币", ""}) + QStringList {H24} + L({" 3条开杠:-100金币", " 3条杠转移:300金币"})
                + QStringList {H21} + fourEmpty(),
            bystander() + L({" 3条开杠:-100金币", " "}) + QStringList {H21} + waitingZero()}},
    // A room without stake and a hand without hu details: every kong line
    // reads 0, none -0, also where the word carries a payer's minus sign.
    {"KongsOfARoomWithoutStakeReadZero",
        [](SettleSnapshot& s) {
            // With 0 coins a unit every amount prints as 0. A payer's line shows 0, not -0, even
            // where a minus sign would otherwise precede it.
            s.unitGold = 0;
            KongEntry exposed;
            exposed.kind = KONG_DIANGANG;
            exposed.tile[1] = 0x25;
            exposed.from = 3;
            exposed.state[1] = KONG_TRANSFERRED;
            exposed.state[4] = 3;
            KongEntry concealed;
            concealed.kind = KONG_ANGANG;
            concealed.tile[0] = 0x89;
            s.kongs = {exposed, concealed};
            // The pig's column carries no 查叫 block, not even the empty one.
            s.pig[2] = 1;
        },
        {L({" ", " ", " 9筒暗杠:0金币"}) + QStringList {H21, u(" 查花猪:0金币")} + waitingZero(),
            L({" 5条杠:0金币", " 5条杠转移:0金币", " 9筒暗杠:0金币"}) + QStringList {H21, u(" 查花猪:0金币")} + waitingZero(),
            L({" ", " 5条杠转移:0金币", " 9筒暗杠:0金币"}) + QStringList {H21, u(" 花猪:0金币")},
            L({" 5条点杠:0金币", " ", " 9筒暗杠:0金币"}) + QStringList {H21, u(" 查花猪:0金币")} + waitingZero()}},
    {"RobbedKongMovesOnlyItsOwnMoney",
        [](SettleSnapshot& s) {
            s.isHu = {0, 0, 0, 1};
            KongEntry dragon;
            dragon.kind = KONG_KAIGANG;
            dragon.tile[1] = 0x15;
            dragon.state[1] = 4;
            KongEntry robbed;
            robbed.kind = KONG_KAIGANG;
            robbed.tile[0] = 0x27;
            robbed.state[0] = 1;
            // `state[5]` names position 3 as the robber of position 0's kong. The kong's 300 moves
            // to position 3, while position 1's own 开杠 still collects 100 from each of the others.
            robbed.state[5] = seatAt(3);
            s.kongs = {dragon, robbed};
            HuEvent e;
            e.units = {-2, 0, 0, 2};
            e.typeName = u("抢杠");
            s.events = {e};
            s.qiangGang = true;
            s.qiangGangPos = 3;
            s.notReady[0] = 1;
            // Position 0 pays 抢杠 -200 and is also not ready, so 3 units give 输:-300金币 at the end
            // of its column.
            s.chaJiaoAmount[0] = 3;
        },
        {L({" 抢杠:-200金币", " ", " "}) + QStringList {H25}
                + L({" 开杠:-100金币", " 7条开杠:300金币", " 7条杠转移:-300金币"}) + QStringList {H21}
                + L({"--------查叫-------------", " 未下叫", "", " 输:-300金币"}),
            L({"  ", " ", " "}) + QStringList {H23} + L({" 开杠:300金币", " 7条开杠:-100金币"}) + QStringList {H21}
                + waitingZero(),
            L({"  ", " ", " "}) + QStringList {H23} + L({" 开杠:-100金币", " 7条开杠:-100金币"}) + QStringList {H21}
                + waitingZero(),
            L({" 抢杠:200金币", "", ""}) + QStringList {H25}
                + L({" 开杠:-100金币", " 7条开杠:-100金币", " 7条杠转移:300金币"}) + QStringList {H21} + fourEmpty()}},
    // Positions 1 and 3 rob position 0's 7条 开杠 with one hu: each winner
    // has his block, the payer one block with all he paid, and the kong's
    // money goes to the later robber, whom the hu notice keeps.
    {"TwoPlayersRobOneKong",
        [](SettleSnapshot& s) {
            s.isHu = {0, 1, 0, 1};
            KongEntry robbed;
            robbed.kind = KONG_KAIGANG;
            robbed.tile[0] = 0x27;
            robbed.state[0] = 1;
            robbed.state[5] = seatAt(1);
            // Two robbers are named, but only position 3, the `qiangGangPos`, receives the 300
            // transfer. Position 0 pays the 4 units of both winners in one 抢杠 line of -400.
            robbed.state[6] = seatAt(3);
            s.kongs = {robbed};
            HuEvent e;
            e.units = {-4, 2, 0, 2};
            e.typeName = u("抢杠");
            s.events = {e};
            s.qiangGang = true;
            s.qiangGangPos = 3;
        },
        {L({" 抢杠:-400金币", " ", " "}) + QStringList {H25} + L({" 7条开杠:300金币", " 7条杠转移:-300金币"})
                + QStringList {H21} + waitingZero(),
            L({" 抢杠:200金币", "", ""}) + QStringList {H25} + L({" 7条开杠:-100金币"}) + QStringList {H21} + fourEmpty(),
            L({"  ", " ", " "}) + QStringList {H23} + L({" 7条开杠:-100金币"}) + QStringList {H21} + waitingZero(),
            L({" 抢杠:200金币", "", ""}) + QStringList {H25} + L({" 7条开杠:-100金币", " 7条杠转移:300金币"})
                + QStringList {H21} + fourEmpty()}},
    // Position 3 robs position 0's 7条 开杠; later position 2 robs position
    // 1's 3筒 开杠, made after position 3 was out (3 - 1 units). Each
    // robbed kong moves its own money to its own robber.
    {"TwoRobbedKongsOfOneHand",
        [](SettleSnapshot& s) {
            s.isHu = {0, 0, 1, 1};
            KongEntry first;
            first.kind = KONG_KAIGANG;
            first.tile[0] = 0x27;
            first.state[0] = 1;
            first.state[5] = seatAt(3);
            KongEntry second;
            second.kind = KONG_KAIGANG;
            second.tile[1] = 0x83;
            // The second kong was made after position 3 was out, so `tile[4 + 3]` leaves position
            // 3 out of its payers: 2 × 100 = 200, all of it moved to position 2.
            second.tile[4 + 3] = 1;
            second.state[1] = 1;
            second.state[5] = seatAt(2);
            s.kongs = {first, second};
            HuEvent a;
            a.units = {-2, 0, 0, 2};
            a.typeName = u("抢杠");
            HuEvent b;
            b.units = {0, -2, 2, 0};
            // `before` marks position 3 as out for the second hu, so position 3 shows a blank
            // block where it would otherwise have paid.
            b.before = {0, 0, 0, 1};
            b.typeName = u("抢杠");
            s.events = {a, b};
            s.qiangGang = true;
            s.qiangGangPos = 2;
        },
        {L({" 抢杠:-200金币", " ", " "}) + QStringList {H25} + L({"  ", " ", " "}) + QStringList {H23}
                + L({" 7条开杠:300金币", " 7条杠转移:-300金币", " 3筒开杠:-100金币"}) + QStringList {H21} + waitingZero(),
            L({"  ", " ", " "}) + QStringList {H23} + L({" 抢杠:-200金币", " ", " "}) + QStringList {H25}
                + L({" 7条开杠:-100金币", " 3筒开杠:200金币", " 3筒杠转移:-200金币"}) + QStringList {H21} + waitingZero(),
            L({"  ", " ", " "}) + QStringList {H23} + L({" 抢杠:200金币", "", ""}) + QStringList {H25}
                + L({" 7条开杠:-100金币", " 3筒开杠:-100金币", " 3筒杠转移:200金币"}) + QStringList {H21} + fourEmpty(),
            L({" 抢杠:200金币", "", ""}) + QStringList {H25} + L({"  ", " ", " "}) + QStringList {H23}
                + L({" 7条开杠:-100金币", " 7条杠转移:300金币", " "}) + QStringList {H21} + fourEmpty()}},
    {"OtherWinWithExtraGuiKeepsFourLines",
        [](SettleSnapshot& s) {
            s.isHu = {1, 1, 1, 0};
            HuEvent e;
            e.units = {0, 3, 0, -3};
            // Two extra gui replace the winner's blank second line with (带2归), so the block stays
            // four lines with no further line added.
            e.extraGui[1] = 2;
            e.typeName = u("抢杠");
            s.events = {e};
        },
        {L({"  ", " ", " "}) + QStringList {H23}, L({" 抢杠:300金币", "           (带2归)", ""}) + QStringList {H25},
            L({"  ", " ", " "}) + QStringList {H23}, L({" 抢杠:-300金币", " ", " "}) + QStringList {H25}}},
    {"OnePig",
        [](SettleSnapshot& s) { s.pig[2] = 2; },
        {L({" 查花猪:200金币"}) + waitingZero(), L({" 查花猪:200金币"}) + waitingZero(), L({" 花猪:-600金币"}),
            L({" 查花猪:200金币"}) + waitingZero()}},
    {"TwoPigsWithUnequalMultipliers",
        [](SettleSnapshot& s) {
            s.pig[1] = 2;
            s.pig[3] = 3;
            s.chaJiaoAmount[3] = 3;
        },
        // Each pig pays its multiplier to each of the two others: they receive 2 + 3 units.
        {L({" 查花猪:500金币"}) + waitingZero(), L({" 花猪:-400金币"}), L({" 查花猪:500金币"}) + waitingZero(),
            L({" 花猪:-600金币", "--------查叫------------", " 算差价:-300金币"})}},
    {"ThreePigsLeaveNoPayingBlock",
        [](SettleSnapshot& s) {
            s.pig = {1, 1, 1, 0};
            // Three pigs each pay 1 unit to the one non-pig, which receives 300. Position 3's
            // not-ready amount does not appear in any column.
            s.notReady[3] = 1;
            s.chaJiaoAmount[3] = 5;
        },
        {L({" 花猪:-100金币"}), L({" 花猪:-100金币"}), L({" 花猪:-100金币"}), L({" 查花猪:300金币"})}},
    {"FourPigs",
        [](SettleSnapshot& s) { s.pig = {1, 2, 3, 4}; },
        {L({" 花猪"}), L({" 花猪"}), L({" 花猪"}), L({" 花猪"})}},
    {"ChaJiaoAndWindRefund",
        [](SettleSnapshot& s) {
            s.isHu = {0, 1, 0, 0};
            s.notReady[0] = 1;
            // Position 0 is not ready and pays 4 units (输:-400). The kong made on position 2's
            // discard then prints a 刮风退税 line for both the maker and position 2.
            s.chaJiaoAmount[0] = 4;
            s.jiaoTypeFlag[2] = {0, 0, 0, 2};
            s.chaJiaoSide[2] = 1;
            s.chaJiaoAmount[2] = 2;
            s.jiaoTypeFlag[3] = {0, 0, 1, 4};
            s.chaJiaoSide[3] = 1;
            s.chaJiaoAmount[3] = 2;
            // `lastGui` on position 3 fills the blank line of its 查叫 block with (带1归).
            s.lastGui[3] = 1;
            KongEntry k;
            k.kind = KONG_DIANGANG;
            k.tile[0] = 0x25;
            k.from = 2;
            k.state[0] = 2;
            s.kongs = {k};
        },
        {L({" 5条杠:200金币"}) + QStringList {H21} + L({"--------查叫-------------", " 未下叫", "", " 输:-400金币", " 5条刮风退税"}),
            L({" "}) + QStringList {H21} + fourEmpty(),
            L({" 5条点杠:-200金币"}) + QStringList {H21}
                + L({"--------查叫-------------", " 下叫牌型:大对子", "", " 赢:200金币", " 5条刮风退税"}),
            L({" "}) + QStringList {H21}
                + L({"--------查叫------------", " 下叫牌型:清七对", "           (带1归)", " 赢:200金币"})}},
    {"RainRefundOfAPigsConcealedKong",
        [](SettleSnapshot& s) {
            s.isHu = {0, 0, 0, 1};
            // The pig's concealed kong takes 200 from positions 0 and 2, with position 3 left out
            // by `tile[4 + 3]`. The pig pays 1 unit to each of three others (-300), and a 下雨退税
            // line follows on the pig's column and on those of the kong's payers.
            s.pig[1] = 1;
            KongEntry k;
            k.kind = KONG_ANGANG;
            k.tile[1] = 0x28;
            k.tile[4 + 3] = 1;
            s.kongs = {k};
        },
        {L({" 8条暗杠:-200金币"}) + QStringList {H21} + L({" 查花猪:100金币"}) + waitingZero() + L({" 8条下雨退税"}),
            L({" 8条暗杠:400金币"}) + QStringList {H21} + L({" 花猪:-300金币", " 8条下雨退税"}),
            L({" 8条暗杠:-200金币"}) + QStringList {H21} + L({" 查花猪:100金币"}) + waitingZero() + L({" 8条下雨退税"}),
            L({" "}) + QStringList {H21} + L({" 查花猪:100金币"}) + fourEmpty()}},
};

// Each instance is named after its row, so a failure shows the hand by name.
INSTANTIATE_TEST_SUITE_P(Worked, SettleLogRows, ::testing::ValuesIn(kRows),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

TEST(SettleLogHeader, DealerStakeAndWinnersOnEntry)
{
    SettleSnapshot s = baseHand();
    // A negative room base prints with its sign, and the dealer caption follows whichever position
    // `isZhuang` marks.
    s.roomBaseGold = -5;
    s.isZhuang = {0, 0, -1, 0};
    s.isHu = {1, 0, 0, 1};
    s.huSeat = {seatAt(2), 0, 0};
    const SettleLog log = BuildSettleLines(s);
    EXPECT_EQ(log.lines[0].mid(0, 5), (L({"初始：800金币", "房间底金: -5金币", " -------------------  ", " ", " "})));
    EXPECT_EQ(log.lines[2][3], u("         庄家   "));
    // The winners named only by the last hu are marked but neither counted nor red.
    EXPECT_EQ(log.winnerCount, 2);
    EXPECT_EQ(log.nameRed, (std::array<bool, 4> {true, false, false, true}));
    EXPECT_EQ(log.isHu, (std::array<std::int16_t, 4> {1, 0, 1, 1}));

    s.roomBaseGold = 0;
    EXPECT_EQ(BuildSettleLines(s).lines[1][1], u("房间底金: 0金币"));
}

TEST(SettleLogHeader, NulInACaptionOrTypeNameGoesNoFurther)
{
    SettleSnapshot s = baseHand();
    // Text after an embedded NUL is dropped both from the cash caption and from the hu type name.
    // The type name is then padded to six characters in `typeNames`.
    s.cashCaption[0] = u("800金币") + QChar(0) + u("junk");
    s.events = {discardWin(3, 1, 2, "平胡")};
    s.events[0].typeName = u("平胡") + QChar(0) + u("xx");
    const SettleLog log = BuildSettleLines(s);
    EXPECT_EQ(log.lines[0][0], u("初始：800金币"));
    EXPECT_EQ(log.lines[1][6], u(" 平胡:200金币"));
    EXPECT_EQ(log.typeNames, QStringList {u("平胡    ")});
}

struct Naming {
    std::array<std::int32_t, 4> bytes;
    const char* name;
};

class WaitingHandNames : public ::testing::TestWithParam<Naming> {};

TEST_P(WaitingHandNames, NameTheNibbles)
{
    // Each row pairs four flag bytes with a name padded or cut to six characters. Flags that name
    // no hand, including all zero, give six spaces.
    EXPECT_EQ(WaitingHandName(GetParam().bytes), u(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Table, WaitingHandNames,
    ::testing::Values(Naming {{0, 0, 0, 0x01}, "平胡    "}, Naming {{0, 0, 0, 0x09}, "平胡报叫  "},
        Naming {{0, 0, 0, 0x02}, "大对子   "}, Naming {{0, 0, 0x01, 0x02}, "清对    "},
        Naming {{0, 0, 0x01, 0x01}, "清一色   "}, Naming {{0, 0, 0x01, 0x00}, "清一色   "},
        Naming {{0, 0, 0, 0x04}, "暗七对   "}, Naming {{0, 0, 0, 0x14}, "龙七对   "},
        Naming {{0, 0, 0x01, 0x14}, "清龙七对  "}, Naming {{0, 0, 0, 0x84}, "卡二条七对 "},
        Naming {{0, 0x04, 0, 0x01}, "杠上炮   "}, Naming {{0, 0x02, 0, 0x02}, "抢杠大对子 "},
        Naming {{0, 0x01, 0x01, 0x01}, "杠开清一色 "}, Naming {{0, 0, 0x20, 0x01}, "第一和   "},
        Naming {{0, 0, 0x20, 0x04}, "第一和   "}, Naming {{0, 0, 0x10, 0x01}, "天和    "},
        Naming {{0x80, 0, 0, 0x01}, "平胡    "}, Naming {{0xFF, 0x04, 0x01, 0x14}, "杠上炮清龙七"},
        Naming {{0, 0, 0, 0x30}, "      "}, Naming {{0, 0, 0, 0}, "      "}));

TEST(SettleLog, NamesOnlyWaitingPlayersWhoHaveNotWon)
{
    SettleSnapshot s = baseHand();
    for (auto& flags : s.jiaoTypeFlag)
        flags = {0, 0, 0, 1};
    s.isHu[1] = 1;
    s.notReady[2] = 1;
    s.huSeat = {seatAt(3), 0, 0};
    const SettleLog log = BuildSettleLines(s);
    // Only position 0 gets a name. Position 1 won, position 2 is not ready, and position 3 is the
    // winner named by `huSeat`, so each of those prints six spaces.
    EXPECT_EQ(log.waitingName, (std::array<QString, 4> {u("平胡    "), u("      "), u("      "), u("      ")}));
}

TEST(SettleLog, ThirteenKongsAreAllPrinted)
{
    SettleSnapshot s = baseHand();
    for (int g = 0; g < 13; ++g) {
        KongEntry k;
        k.kind = KONG_KAIGANG;
        // Thirteen kongs spread over the four positions must all print. Each column grows to 5
        // header + 13 kong + 1 rule + 4 查叫 lines = 23.
        k.tile[static_cast<std::size_t>(g % 4)] = 0x15;
        s.kongs.push_back(k);
    }
    const SettleLog log = BuildSettleLines(s);
    // Header, one line per kong, the kong rule, the 查叫 block.
    for (const QStringList& column : log.lines)
        EXPECT_EQ(column.size(), 5 + 13 + 1 + 4);
    // Position 0's first 开杠 collects 100 from each of three others, giving 300.
    EXPECT_EQ(log.lines[0][5], u(" 开杠:300金币"));
}

TEST(SettleLog, AmountsStayInside64Bits)
{
    EXPECT_EQ(UnitsAmount(3, 1'000'000'000'000), 3'000'000'000'000);
    // Products past the 64-bit range clamp: -2 × `INT64_MAX` gives `INT64_MIN`, and 2 ×
    // `INT64_MAX` gives `INT64_MAX`.
    EXPECT_EQ(UnitsAmount(-2, INT64_MAX), INT64_MIN);
    EXPECT_EQ(UnitsAmount(2, INT64_MAX), INT64_MAX);
    EXPECT_EQ(AmountText(0), u("0"));
    EXPECT_EQ(AmountText(-5), u("-5"));
    // Text is cut at a NUL and then padded with spaces to six characters.
    EXPECT_EQ(SixCharacters(u("平胡") + QChar(0) + u("abcdef")), u("平胡    "));
}

}  // namespace
