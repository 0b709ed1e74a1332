/*
 * Tests that KongNotice and HuNotice turn a TableState into a notice (a headline and six lines)
 * and write each event into the kong ledger and hu tables held in that same state. The Table
 * fixture names the four screen positions P0 to P3, puts the own seat at bit 1 and rebuilds the
 * NoticeBooks view from the state on every call. Each money line starts with the position's name
 * padded to 13 columns by PadToWidth, so that function is tested first. Kong cases check the
 * amounts paid and the ledger row; hu cases check the discard or self-draw line, the hand type
 * line, amounts scaled by g_lUnitGold and the row counters.
 */
#include "results/KongLedger.h"
#include "results/Notices.h"

#include <gtest/gtest.h>

namespace {

// Expected texts are Chinese literals, so they are read as UTF-8 before being compared with
// QString results.
QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// Seat bits of the screen positions when the own seat is bit 1.
constexpr std::uint8_t kSeatOf[4] = {1, 8, 4, 2};

// Holds one TableState per test, so the ledger and counters start empty every time.
struct Table {
    Table()
    {
        // Own seat at bit 1 is what makes kSeatOf map position 0 to bit 1 and the others to 8, 4
        // and 2.
        s.custom[0].Seat = 1;
        for (int p = 0; p < 4; ++p)
            s.g_UserInfo[static_cast<std::size_t>(p)].NickName = QStringLiteral("P%1").arg(p);
    }
    // Built fresh on each call, so it sees any win marks a test has set in g_iIsHu just before.
    NoticeBooks books() { return NoticeBooks {s, s.g_iIsHu}; }
    // Expected start of every money line; a position that pays or gets nothing shows only this.
    QString pad(int p) const { return PadToWidth(QStringLiteral("P%1").arg(p), 13); }
    // Passes the tile three times, as a kong's tiles, and expects KongNotice to accept the action.
    NoticeText kong(int maker, std::int16_t action, std::int16_t tile, std::int64_t base)
    {
        NoticeText t;
        EXPECT_TRUE(KongNotice(s, books(), maker, action, {tile, tile, tile}, base, t));
        return t;
    }
    // Writes one column of a position's row in g_iCurHuItem; the columns are named by the
    // constants below.
    void item(int p, std::size_t column, std::int32_t v) { s.g_iCurHuItem[static_cast<std::size_t>(p)][column] = v; }
    TableState s;
};

// Column 1 holds the amount in units (scaled by g_lUnitGold), column 6 marks the discarder, column
// 7 the gui count shown as (带N归) and column 10 a self-drawn win.
constexpr std::size_t kAmount = 1;
constexpr std::size_t kDiscarder = 6;
constexpr std::size_t kGui = 7;
constexpr std::size_t kZimo = 10;

// CJK characters take two columns: 一二 is width 4, so width 5 adds one space; text already at or
// past the width gets none.
TEST(PadToWidth, PadsByDisplayWidthAndNeverCuts)
{
    struct Case {
        const char* text;
        int width;
        const char* padded;
    };
    const Case cases[] = {
        {"abc", 5, "abc  "},
        {"一二", 5, "一二 "},
        {"abcdefghijklm", 13, "abcdefghijklm"},
        {"一二三四五六七", 13, "一二三四五六七"},
        {"", 2, "  "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PadToWidth(u(c.text), c.width), u(c.padded)) << c.text;
    // The width counts up to a NUL; the spaces still go after the whole text.
    const QString withNul = QStringLiteral("ab") + QChar(0) + QStringLiteral("xyz");
    EXPECT_EQ(PadToWidth(withNul, 4), withNul + QStringLiteral("  "));
}

TEST(KongNotice, ExposedKongOnADiscard)
{
    Table t;
    // The discarder's seat bit; kSeatOf[3] is 2, so position 3 fed the kong.
    t.s.g_iActionExtra = kSeatOf[3];
    // An exposed kong on a discard is paid by the discarder alone at twice the base: 2 × 100 = 200
    // to P1, -200 from P3.
    const NoticeText n = t.kong(1, ACT_MINGGANG, 0x25, 100);
    EXPECT_EQ(n.headline, u("刮风"));
    EXPECT_EQ(n.lines[0], u("P3 点 P1 的 5条 杠"));
    EXPECT_EQ(n.lines[1], QString());
    EXPECT_EQ(n.lines[2], t.pad(0));
    EXPECT_EQ(n.lines[3], t.pad(1) + u(": 200金币"));
    EXPECT_EQ(n.lines[4], t.pad(2));
    EXPECT_EQ(n.lines[5], t.pad(3) + u(":-200金币"));
    // Ledger row 0: kind KONG_DIANGANG, source position 3, tile in the maker's column 1, state 1
    // in the same column.
    EXPECT_EQ(t.s.g_iGangCount, 1);
    EXPECT_EQ(t.s.g_vGangKind[0], kongledger::KONG_DIANGANG);
    EXPECT_EQ(t.s.g_iGangFrom[0], 3);
    const std::array<std::int16_t, 8> tiles {0, 0x25, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(t.s.g_iGangTile[0], tiles);
    const std::array<std::int16_t, 8> state {0, 1, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(t.s.g_iGangState[0], state);
}

// Players whose seat bits are in g_iHuSeat have already won: they pay nothing and their line shows
// the name alone.
TEST(KongNotice, PayersAreThePlayersStillIn)
{
    struct Case {
        const char* what;
        int maker;
        std::int16_t action;
        std::int16_t tile;
        std::int64_t base;
        std::array<std::uint8_t, 3> huSeat;
        const char* headline;
        const char* line0;
        std::array<const char*, 4> amounts;  // nullptr: the name alone
        std::int16_t kind;
    };
    // A concealed kong takes twice the base from each payer (50 → -100, maker +200); 开杠 takes the
    // base once (10 → -10, maker +30). At base 0xFFFFFFFF each payer gives 8589934590 and the
    // maker gets three times that, 25769803770.
    const Case cases[] = {
        {"concealed kong, one player out", 0, ACT_ANGANG, 0x43, 50, {kSeatOf[2], 0, 0}, "下雨", "P0 暗杠 3万",
            {": 200金币", ":-100金币", nullptr, ":-100金币"}, kongledger::KONG_ANGANG},
        {"honour 开杠 has no tile name", 2, ACT_KAIGANG, 0x15, 10, {0, 0, 0}, "刮风", "P2 开杠 ",
            {":-10金币", ":-10金币", ": 30金币", ":-10金币"}, kongledger::KONG_KAIGANG},
        {"no stake writes 0, never -0", 3, ACT_KAIGANG, 0x81, 0, {0, 0, 0}, "刮风", "P3 开杠 1筒",
            {": 0金币", ": 0金币", ": 0金币", ": 0金币"}, kongledger::KONG_KAIGANG},
        {"the largest stake does not overflow", 1, ACT_ANGANG, 0x29, 0xFFFFFFFFll, {0, 0, 0}, "下雨", "P1 暗杠 9条",
            {":-8589934590金币", ": 25769803770金币", ":-8589934590金币", ":-8589934590金币"}, kongledger::KONG_ANGANG},
    };
    for (const Case& c : cases) {
        Table t;
        t.s.g_iHuSeat = c.huSeat;
        const NoticeText n = t.kong(c.maker, c.action, c.tile, c.base);
        EXPECT_EQ(n.headline, u(c.headline)) << c.what;
        EXPECT_EQ(n.lines[0], u(c.line0)) << c.what;
        for (int p = 0; p < 4; ++p) {
            const char* a = c.amounts[static_cast<std::size_t>(p)];
            EXPECT_EQ(n.lines[static_cast<std::size_t>(2 + p)], t.pad(p) + (a ? u(a) : QString())) << c.what << " position " << p;
        }
        EXPECT_EQ(t.s.g_vGangKind[0], c.kind) << c.what;
        // Only an exposed kong on a discard names a source; these kongs leave column 0.
        EXPECT_EQ(t.s.g_iGangFrom[0], 0) << c.what;
        // Columns 4 to 7 of the tile row copy each position's win mark at the time of the kong.
        for (std::size_t p = 0; p < 4; ++p)
            EXPECT_EQ(t.s.g_iGangTile[0][4 + p], t.s.g_iIsHu[p]) << c.what;
    }
}

// Makers rotate over positions 0 to 3, so each row's tile sits in column e % 4.
TEST(KongNotice, LedgerHoldsEveryKongOfAHand)
{
    Table t;
    // Set-outs count as kongs: twenty in one hand, beyond the old twelve.
    for (int k = 0; k < 20; ++k)
        t.kong(k % 4, ACT_KAIGANG, 0x15, 1);
    EXPECT_EQ(t.s.g_iGangCount, 20);
    for (int e = 0; e < 20; ++e) {
        EXPECT_EQ(t.s.g_vGangKind[static_cast<std::size_t>(e)], kongledger::KONG_KAIGANG);
        EXPECT_EQ(t.s.g_iGangTile[static_cast<std::size_t>(e)][static_cast<std::size_t>(e % 4)], 0x15);
    }
    // A ledger filled beyond any real hand refuses more, without writing.
    t.s.g_iGangCount = HandTallies::kKongLedgerRows;
    NoticeText n;
    // At a full ledger the notice is still accepted; only the ledger row is not added.
    EXPECT_TRUE(KongNotice(t.s, t.books(), 0, ACT_ANGANG, {0x11, 0x11, 0x11}, 1, n));
    EXPECT_EQ(t.s.g_iGangCount, HandTallies::kKongLedgerRows);
}

// A 碰 is no kong and maker 4 lies outside positions 0 to 3: both return false and add no row.
TEST(KongNotice, IgnoresOtherActions)
{
    Table t;
    NoticeText n;
    EXPECT_FALSE(KongNotice(t.s, t.books(), 0, ACT_PENG, {0x11, 0x11, 0x11}, 1, n));
    EXPECT_FALSE(KongNotice(t.s, t.books(), 4, ACT_ANGANG, {0x11, 0x11, 0x11}, 1, n));
    EXPECT_EQ(t.s.g_iGangCount, 0);
}

TEST(HuNotice, OneDiscardTwoWinners)
{
    Table t;
    // Amounts in the item rows are units: -5 × 10 shows as -50 and 2 × 10 as 20.
    t.s.g_lUnitGold = 10;
    // Two winner bits on one discard give 一炮多响 as the type line.
    t.s.g_iHuSeat = {kSeatOf[1], kSeatOf[3], 0};
    t.item(0, kAmount, -5);
    t.item(0, kDiscarder, 1);
    t.item(1, kAmount, 2);
    t.item(3, kAmount, 3);
    t.item(3, kGui, 1);
    t.s.g_iHuTypeFlag[1] = {0, 0, 0, 1};
    t.s.g_iHuTypeFlag[3] = {0, 0, 1, 1};
    const NoticeText n = HuNotice(t.s, t.books());
    EXPECT_EQ(n.headline, u("胡牌"));
    EXPECT_EQ(n.lines[0], u("P0 放炮给  P1 P3"));
    EXPECT_EQ(n.lines[1], u("胡牌类型:一炮多响"));
    EXPECT_EQ(n.lines[2], t.pad(0) + u(": -50金币"));
    // A winner without gui ends his line with a space; P3's gui count of 1 shows as (带1归) instead.
    EXPECT_EQ(n.lines[3], t.pad(1) + u(": 20金币 "));
    EXPECT_EQ(n.lines[4], t.pad(2));
    EXPECT_EQ(n.lines[5], t.pad(3) + u(": 30金币(带1归)"));
    // Each winner's own type comes from his flags: base 1 is 平胡, 清 with base 1 is 清一色.
    EXPECT_EQ(t.s.g_sHuTypeNameEach[0][1], u("平胡"));
    EXPECT_EQ(t.s.g_sHuTypeNameEach[0][3], u("清一色"));
    EXPECT_EQ(t.s.g_sHuTypeName[0], u("清一色   "));
    const std::array<std::int16_t, 4> won {0, 1, 0, 1};
    // Winners are marked in g_iIsHu, and both hu counters move from 0 to 1.
    EXPECT_EQ(t.s.g_iIsHu, won);
    EXPECT_EQ(t.s.g_iHuNoticeCount, 1);
    EXPECT_EQ(t.s.g_iHuTextCount, 1);
}

TEST(HuNotice, SelfDrawnWinLeavesThoseOutByName)
{
    Table t;
    t.s.g_lUnitGold = 10;
    // P1 won in an earlier event, so his line shows only his name.
    t.s.g_iIsHu[1] = 1;
    t.s.g_iHuSeat = {kSeatOf[2], 0, 0};
    t.item(2, kAmount, 6);
    t.item(2, kZimo, 1);
    t.item(0, kAmount, -3);
    t.item(3, kAmount, -3);
    t.s.g_iHuTypeFlag[2] = {0, 0, 0, 2};
    // Counters at 1 put this event in row 1 of the hu tables.
    t.s.g_iHuNoticeCount = 1;
    t.s.g_iHuTextCount = 1;
    const NoticeText n = HuNotice(t.s, t.books());
    EXPECT_EQ(n.lines[0], u("P2 自摸"));
    EXPECT_EQ(n.lines[1], u("胡牌类型:大对子"));
    EXPECT_EQ(n.lines[2], t.pad(0) + u(": -30金币"));
    EXPECT_EQ(n.lines[3], t.pad(1));
    EXPECT_EQ(n.lines[4], t.pad(2) + u(": 60金币 "));
    EXPECT_EQ(n.lines[5], t.pad(3) + u(": -30金币"));
    // Row 1: who had won before this second event.
    const std::array<std::int16_t, 4> before {0, 1, 0, 0};
    EXPECT_EQ(t.s.g_iHuBefore[1], before);
    EXPECT_EQ(t.s.g_sHuTypeName[1], u("大对子   "));
}

// The second flag byte at 2 makes the win 抢杠; the robbed is the one who loses, P3 here.
TEST(HuNotice, RobbedKongNamesTheRobbed)
{
    Table t;
    t.s.g_lUnitGold = 1;
    t.s.g_iHuSeat = {kSeatOf[1], 0, 0};
    t.item(1, kAmount, 4);
    t.item(3, kAmount, -4);
    t.s.g_iHuTypeFlag[1] = {0, 2, 0, 1};
    const NoticeText n = HuNotice(t.s, t.books());
    EXPECT_EQ(n.lines[0], u("P1 抢 P3 的杠"));
    EXPECT_EQ(n.lines[1], u("胡牌类型:抢杠"));
    EXPECT_EQ(n.lines[5], t.pad(3) + u(": -4金币"));
    // The robbing is recorded with g_iQiangGangPos equal to the winner's position 1.
    EXPECT_EQ(t.s.g_iIsQiangGang, 1);
    EXPECT_EQ(t.s.g_iQiangGangPos, 1);
}

TEST(HuNotice, HuOnTheFirstDiscardAfterAKongTakesItsMoney)
{
    struct Case {
        std::int16_t makerState;
        std::int16_t expectedState;
        std::int16_t receiver;
    };
    // State 2: the maker's first discard since the kong; 3: his second.
    const Case cases[] = {{2, kongledger::KONG_TRANSFERRED, 3}, {3, 3, 0}};
    for (const Case& c : cases) {
        Table t;
        t.s.g_lUnitGold = 1;
        // A concealed kong by position 0 fills ledger row 0, whose column 0 state the case then
        // overwrites.
        t.kong(0, ACT_ANGANG, 0x11, 1);
        t.s.g_iGangState[0][0] = c.makerState;
        t.s.g_iHuSeat = {kSeatOf[2], 0, 0};
        t.item(0, kAmount, -1);
        t.item(0, kDiscarder, 1);
        t.item(2, kAmount, 1);
        t.s.g_iHuTypeFlag[2] = {0, 4, 0, 1};
        HuNotice(t.s, t.books());
        EXPECT_EQ(t.s.g_iGangState[0][0], c.expectedState);
        EXPECT_EQ(t.s.g_iGangState[0][4], c.receiver);
        EXPECT_EQ(t.s.g_iGangState[0][5], kSeatOf[2]);
    }
}

// With counters already at kHuLogRows the event still builds its notice and moves the count to
// kHuLogRows + 1, but writes no row.
TEST(HuNotice, EventsPastTheTablesKeepNoRowsAndWithoutWinnerNameNoType)
{
    Table t;
    t.s.g_iHuNoticeCount = HuTables::kHuLogRows;
    t.s.g_iHuTextCount = HuTables::kHuLogRows;
    t.s.g_iHuSeat = {kSeatOf[1], kSeatOf[2], 0};
    t.item(1, kAmount, 1);
    t.item(2, kAmount, 1);
    t.item(0, kAmount, -2);
    t.item(0, kDiscarder, 1);
    const NoticeText n = HuNotice(t.s, t.books());
    EXPECT_EQ(n.lines[1], u("胡牌类型:一炮多响"));
    EXPECT_EQ(t.s.g_iHuNoticeCount, HuTables::kHuLogRows + 1);

    // A table with no winner bits gives an empty type line, yet both counters still advance by
    // one.
    Table none;
    const NoticeText empty = HuNotice(none.s, none.books());
    EXPECT_EQ(empty.lines[1], QString());
    EXPECT_EQ(none.s.g_iHuNoticeCount, 1);
    EXPECT_EQ(none.s.g_iHuTextCount, 1);
}

}  // namespace
