/*
 * Tests the `Settlement` glue that turns a `TableState` into a snapshot, then writes the log, the
 * round score and the drawn-hand screen onto a `SettleBoards`. `FakeBoards` records every board
 * call so the tests can check the text, colours, heads, hero table and the show-then-save order.
 * The fixture stages one settled hand, and each test changes only what it needs before calling the
 * `Settlement` steps in the order play uses: `BuildSettleLog` before `ShowRoundScore`. The tests
 * also check that `Settlement` writes back to the table state, including gold, records, session
 * totals and the clearing of prop results.
 */
#include "results/settlement/Settlement.h"

#include "common/TableState.h"

#include <gtest/gtest.h>

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// Keeps all board state in plain members, so `lines` returns what `setLines` last stored.
// `showScore` and `SaveJuRecord` append to `steps`, which records their call order.
class FakeBoards final : public SettleBoards {
public:
    QStringList lines(int list) const override { return lists[static_cast<std::size_t>(list)]; }
    void setLines(int list, const QStringList& l) override { lists[static_cast<std::size_t>(list)] = l; }
    void setListColour(int list, std::int32_t c) override { listColour[static_cast<std::size_t>(list)] = c; }
    void setNameColour(int p, std::int32_t c) override { nameColour[static_cast<std::size_t>(p)] = c; }
    void setHead(int p, const QString& name, const QString& pic) override
    {
        heads[static_cast<std::size_t>(p)] = name + QLatin1Char('/') + pic;
    }
    void addHeroHand(const QString& number, const std::array<QString, 4>& results) override
    {
        heroNum.append(number);
        heroGrades.push_back(results);
    }
    void setHeroTotal(int p, const QString& text) override { heroTotal[static_cast<std::size_t>(p)] = text; }
    void showScore() override { steps.append(QStringLiteral("show")); }
    void SaveJuRecord(int n) override { steps.append(QStringLiteral("save %1").arg(n)); }

    // The tests read lists 0 to 3 as each position's log and lists 4 to 7 as each position's
    // one-line 最终分 summary.
    std::array<QStringList, 8> lists;
    // Starts at -1, so a test can tell whether a colour was set at all.
    std::array<std::int32_t, 8> listColour {-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<std::int32_t, 4> nameColour {};
    std::array<QString, 4> heads;
    QStringList heroNum;
    std::vector<std::array<QString, 4>> heroGrades;
    std::array<QString, 4> heroTotal;
    QStringList steps;
};

// Hand 2, own seat bit 1: position 3 discarded and position 1 won 2 units
// at 50 coins a unit; position 1 had made an exposed kong on position 3.
class SettlementTest : public ::testing::Test {
protected:
    SettlementTest()
    {
        // The hand number feeds both the save call (save 2) and the hero-table number.
        t.juNum = 2;
        t.custom[0].Seat = 1;
        t.custom[0].IsZhuang = -1;
        t.g_lUnitGold = 50;
        t.g_vHuLogCount = 1;
        auto& event = t.g_iHuItemLog[0];
        event[1][settle::HU_ITEM_AMOUNT] = 2;
        event[3][settle::HU_ITEM_AMOUNT] = -2;
        event[3][settle::HU_ITEM_DISCARDER] = 1;
        t.g_sHuTypeName[0] = u("平胡    ");
        // Seat bit 8 with own seat bit 1 is position 1, so the last hu names the winner.
        t.g_iHuSeat = {8, 0, 0};
        for (auto& items : t.g_iCurHuItem)
            items[settle::HU_ITEM_GOLDUNIT] = 1;
        t.g_iGangCount = 1;
        t.g_vGangKind[0] = settle::KONG_DIANGANG;
        t.g_iGangTile[0][1] = 0x25;
        t.g_iGangFrom[0] = 3;
        // Position 1 made the exposed kong on position 3. With 50 coins a unit, its line prints `
        // 5条杠:100金币`.
        t.g_iGangState[0][1] = 2;
        t.g_iIsQiangGang = 1;
        t.g_iQiangGangPos = 2;
        for (int p = 0; p < 4; ++p) {
            t.g_UserInfo[static_cast<std::size_t>(p)].Gold = 1000;
            t.g_ScoreHead[static_cast<std::size_t>(p)] = ScoreHead {QStringLiteral("p%1").arg(p), QString::number(p)};
        }
        // The hand's result is 2 units × 50 = 100 for the winner and -100 for the discarder, kept
        // in the hand-win, hand-unit and subtotal fields.
        t.custom[1].HandWin = 100;
        t.custom[3].HandWin = -100;
        t.g_dHandUnits = {0, 2, 0, -2};
        t.g_lSubTotal = {0, 100, 0, -100};
        // The captions come from and return to the `cash` array, so a test can see what the round
        // score writes back.
        reads.cashCaption = [this](int p) { return cash[static_cast<std::size_t>(p)]; };
        reads.setCash = [this](int p, const QString& text) { cash[static_cast<std::size_t>(p)] = text; };
        reads.roomBase = [] { return std::int64_t {50}; };
    }

    TableState t;
    FakeBoards boards;
    // Position 3 starts with an empty caption, which lets the tests see when that caption is
    // filled.
    std::array<QString, 4> cash {u("1000金币"), u("1000金币"), u("1000金币"), QString()};
    SettleReads reads;
};

TEST_F(SettlementTest, SnapshotReadsTheHuLogAndTheLedger)
{
    // The braced list passes the same table state six times.
    const settle::SettleSnapshot s = Settlement(t, {t, t, t, t, t, t}, boards, reads).snapshot();
    ASSERT_EQ(s.events.size(), 1u);
    EXPECT_EQ(s.events[0].units, (std::array<std::int32_t, 4> {0, 2, 0, -2}));
    EXPECT_EQ(s.events[0].discarder, (std::array<std::int32_t, 4> {0, 0, 0, 1}));
    ASSERT_EQ(s.kongs.size(), 1u);
    EXPECT_EQ(s.kongs[0].tile[1], 0x25);
    EXPECT_EQ(s.kongs[0].from, 3);
    EXPECT_TRUE(s.qiangGang);
    EXPECT_EQ(s.qiangGangPos, 2);
    EXPECT_EQ(s.roomBaseGold, 50);
    EXPECT_EQ(s.cashCaption[0], u("1000金币"));
    EXPECT_EQ(s.unitGold, 50);
}

// A hand without hu details keeps what the new hand staged: no coins per
// unit and no unit item. Its kong lines count in those 0 coins per unit (not
// in the room stake) and its summary in 金条, the word of a unit item that is
// not 1.
TEST_F(SettlementTest, AHandWithoutHuDetailsCountsInTheHandsOwnUnit)
{
    // With no hu log, the hand keeps what the new hand staged: 0 coins a unit and a unit item of
    // 0.
    t.g_vHuLogCount = 0;
    t.g_lUnitGold = 0;
    for (auto& items : t.g_iCurHuItem)
        items.fill(0);
    // The room base of 80 is not used for amounts: the kong line still reads 0 coins.
    reads.roomBase = [] { return std::int64_t {80}; };
    Settlement settlement(t, {t, t, t, t, t, t}, boards, reads);
    EXPECT_EQ(settlement.snapshot().unitGold, 0);
    EXPECT_EQ(settlement.roundInput().inCoins, (std::array<bool, 4> {}));
    settlement.BuildSettleLog();
    EXPECT_TRUE(boards.lists[1].contains(u(" 5条杠:0金币")));
    settlement.ShowRoundScore();
    EXPECT_EQ(boards.lists[5], QStringList {u("最终分：100金条")});
}

TEST_F(SettlementTest, LogGoesOnTheBoardAndMarksTheWinner)
{
    Settlement settlement(t, {t, t, t, t, t, t}, boards, reads);
    settlement.BuildSettleLog();
    // The winner's 吃炮 block comes after the five header lines, and the kong lines follow the
    // 24-dash rule.
    EXPECT_EQ(boards.lists[1].mid(5, 4), (QStringList {u("     吃炮 "), u(" 平胡:100金币"), u(""), QString(24, QLatin1Char('-'))}));
    EXPECT_EQ(boards.lists[1][9], u(" 5条杠:100金币"));
    EXPECT_EQ(boards.lists[0][1], u("房间底金: 50金币"));
    // The last hu named position 1 (seat bit 8): marked, but red only for those who had won on entry.
    EXPECT_EQ(t.g_iIsHu, (std::array<std::int16_t, 4> {0, 1, 0, 0}));
    EXPECT_EQ(boards.nameColour, (std::array<std::int32_t, 4> {0, 0, 0, 0}));
    EXPECT_EQ(t.g_sHuTypeName[0], u("平胡    "));
}

TEST_F(SettlementTest, RoundScoreSettlesRecordsThenShowsAndSaves)
{
    // Marking position 1 as won on entry is what makes its name red (`0x0000FF`) after the round
    // score.
    t.g_iIsHu[1] = 1;
    Settlement settlement(t, {t, t, t, t, t, t}, boards, reads);
    settlement.BuildSettleLog();
    settlement.ShowRoundScore();
    EXPECT_EQ(boards.nameColour[1], 0x0000FF);
    EXPECT_EQ(boards.steps, (QStringList {u("show"), u("save 2")}));
    // The 100 won is added to the stored gold (1000 + 100), to the win and lose counts, to the
    // session total and to the caption.
    EXPECT_EQ(t.g_UserInfo[1].Gold, 1100);
    EXPECT_EQ(t.g_UserInfo[1].WinCount, 1);
    EXPECT_EQ(t.g_UserInfo[3].LoseCount, 1);
    EXPECT_EQ(t.g_dSessionTotal[3], -100);
    EXPECT_EQ(cash[1], u("1100金币"));
    // An empty caption stays empty after a settled hand.
    EXPECT_TRUE(cash[3].isEmpty());
    EXPECT_EQ(boards.lists[5], QStringList {u("最终分：100金币")});
    EXPECT_EQ(boards.listColour[0], 0);
    EXPECT_EQ(boards.heroNum, QStringList {u("           2")});
    EXPECT_EQ(boards.heroGrades[0][3], u("     -100金币"));
    EXPECT_EQ(boards.heroTotal[1], u("100金币"));
    EXPECT_EQ(boards.heads[2], u("p2/2"));
    // Every separator on the same line.
    const qsizetype rule = boards.lists[0].indexOf(QString(28, QLatin1Char('=')));
    for (int p = 1; p < 4; ++p)
        EXPECT_EQ(boards.lists[static_cast<std::size_t>(p)].indexOf(QString(28, QLatin1Char('='))), rule);
}

TEST_F(SettlementTest, UnitWordFollowsEachPlayersUnitItem)
{
    // The expected flags show 1 and `0x0101` read as coins, while 0 and 2 do not.
    t.g_iCurHuItem[1][settle::HU_ITEM_GOLDUNIT] = 0;
    t.g_iCurHuItem[2][settle::HU_ITEM_GOLDUNIT] = 0x0101;
    t.g_iCurHuItem[3][settle::HU_ITEM_GOLDUNIT] = 2;
    EXPECT_EQ(Settlement(t, {t, t, t, t, t, t}, boards, reads).roundInput().inCoins,
        (std::array<bool, 4> {true, false, true, false}));
}

TEST_F(SettlementTest, DrawnHandLeavesHeadsAndRecordsAlone)
{
    Settlement settlement(t, {t, t, t, t, t, t}, boards, reads);
    // A drawn hand writes only 黄  庄. Heads, gold and captions stay as they were, hand units are
    // zeroed, and the board is still shown and saved.
    settlement.ShowHuangZhuang();
    EXPECT_EQ(boards.lists[0], QStringList {u("      黄  庄")});
    EXPECT_EQ(boards.heads[0], QString());
    EXPECT_EQ(t.g_UserInfo[1].Gold, 1000);
    EXPECT_EQ(t.g_dHandUnits, (std::array<double, 4> {0, 0, 0, 0}));
    EXPECT_EQ(cash[3], u("1000金币"));
    EXPECT_EQ(boards.steps, (QStringList {u("show"), u("save 2")}));
}

// The props round hands its results over in the table state: the board shows
// and adds them once, and they are gone before the next hand.
TEST_F(SettlementTest, PropResultsOfASettledHandAreShownAddedAndConsumed)
{
    // Position 1 won on entry, so its hand's 100 is settled together with the prop coins.
    t.g_iIsHu[1] = 1;
    t.g_sPropResult = {QString(), u("道具金币：120"), QString(), u("道具金币：-40")};
    t.g_dPropCoins = {0, 120, 0, -40};
    t.g_sPropBaoInfo[0][1] = u("p1");
    t.g_sPropBaoInfo[1][1] = u("获得道具：幸运星 x1");
    Settlement settlement(t, {t, t, t, t, t, t}, boards, reads);
    settlement.BuildSettleLog();
    settlement.ShowRoundScore();
    // 最终分 in the upper list is the hand alone; the prop lines follow it.
    EXPECT_EQ(boards.lists[1].mid(boards.lists[1].indexOf(u("最终分：100金币"))),
        (QStringList {u("最终分：100金币"), QString(), u("道具金币：120"), QString()}));
    // Each summary adds prop coins to the hand: 100 + 120 = 220 for position 1, and -100 - 40 =
    // -140 for position 3.
    EXPECT_EQ(boards.lists[5], QStringList {u("最终分：220金币")});
    EXPECT_EQ(boards.lists[7], QStringList {u("最终分：-140金币")});
    EXPECT_EQ(t.g_UserInfo[1].Gold, 1220);
    EXPECT_EQ(t.custom[1].HandWin, 220);
    EXPECT_EQ(t.g_dSessionTotal[3], -140);
    EXPECT_EQ(cash[1], u("1220金币"));
    EXPECT_EQ(boards.heroGrades[0][1], u("      220金币"));
    // Prop texts, coins and notices are cleared once added, so the next hand starts without them.
    EXPECT_EQ(t.g_sPropResult, (std::array<QString, 4> {}));
    EXPECT_EQ(t.g_dPropCoins, (std::array<double, 4> {}));
    EXPECT_TRUE(t.g_sPropBaoInfo[0][1].isEmpty());
    EXPECT_TRUE(t.g_sPropBaoInfo[1][1].isEmpty());
    // A later showing of the same hand adds nothing twice.
    settlement.ShowRoundScore();
    EXPECT_EQ(boards.lists[5].last(), u("最终分：220金币"));
}

TEST_F(SettlementTest, PropResultsOfADrawnHandAreTheWholeResult)
{
    t.g_sPropResult = {u("道具金币：120"), u("道具金币：-40"), u("道具金币：-40"), u("道具金币：-40")};
    t.g_dPropCoins = {120, -40, -40, -40};
    t.g_sPropBaoInfo[0] = {u("p0"), u("p1"), u("p2"), u("p3")};
    Settlement settlement(t, {t, t, t, t, t, t}, boards, reads);
    settlement.ShowHuangZhuang();
    // In a drawn hand, the prop coins are the whole result: they become the hand units and the
    // gold, and they fill position 3's empty caption (1000 - 40 = 960).
    EXPECT_EQ(boards.lists[0], (QStringList {u("      黄  庄"), QString(), u("道具金币：120"), QString()}));
    EXPECT_EQ(boards.lists[4], QStringList {u("最终分：120金币")});
    EXPECT_EQ(boards.lists[6], QStringList {u("最终分：-40金币")});
    EXPECT_EQ(t.g_dHandUnits, (std::array<double, 4> {120, -40, -40, -40}));
    EXPECT_EQ(t.g_UserInfo[0].Gold, 1120);
    EXPECT_EQ(boards.heroTotal[0], u("120金币"));
    EXPECT_EQ(boards.heroTotal[3], u("-40金币"));
    EXPECT_EQ(cash[3], u("960金币"));
    EXPECT_EQ(t.g_dPropCoins, (std::array<double, 4> {}));
    EXPECT_TRUE(t.g_sPropBaoInfo[0][0].isEmpty());
}

}  // namespace
