#include "results/settlement/Settlement.h"

#include "common/TableState.h"

#include <gtest/gtest.h>

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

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

    std::array<QStringList, 8> lists;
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
        t.g_iHuSeat = {8, 0, 0};
        for (auto& items : t.g_iCurHuItem)
            items[settle::HU_ITEM_GOLDUNIT] = 1;
        t.g_iGangCount = 1;
        t.g_vGangKind[0] = settle::KONG_DIANGANG;
        t.g_iGangTile[0][1] = 0x25;
        t.g_iGangFrom[0] = 3;
        t.g_iGangState[0][1] = 2;
        t.g_iIsQiangGang = 1;
        t.g_iQiangGangPos = 2;
        for (int p = 0; p < 4; ++p) {
            t.g_UserInfo[static_cast<std::size_t>(p)].Gold = 1000;
            t.g_ScoreHead[static_cast<std::size_t>(p)] = ScoreHead {QStringLiteral("p%1").arg(p), QString::number(p)};
        }
        t.custom[1].HandWin = 100;
        t.custom[3].HandWin = -100;
        t.g_dHandUnits = {0, 2, 0, -2};
        t.g_lSubTotal = {0, 100, 0, -100};
        reads.cashCaption = [this](int p) { return cash[static_cast<std::size_t>(p)]; };
        reads.setCash = [this](int p, const QString& text) { cash[static_cast<std::size_t>(p)] = text; };
        reads.roomBase = [] { return std::int64_t {50}; };
    }

    TableState t;
    FakeBoards boards;
    std::array<QString, 4> cash {u("1000金币"), u("1000金币"), u("1000金币"), QString()};
    SettleReads reads;
};

TEST_F(SettlementTest, SnapshotReadsTheHuLogAndTheLedger)
{
    const settle::SettleSnapshot s = Settlement(t, {t, t, t, t, t}, boards, reads).snapshot();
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

TEST_F(SettlementTest, KongsOfAHandWithoutHuDetailsCountInTheBaseStake)
{
    t.g_vHuLogCount = 0;
    t.g_lUnitGold = 0;
    reads.roomBase = [] { return std::int64_t {80}; };
    EXPECT_EQ(Settlement(t, {t, t, t, t, t}, boards, reads).snapshot().unitGold, 80);
}

TEST_F(SettlementTest, LogGoesOnTheBoardAndMarksTheWinner)
{
    Settlement settlement(t, {t, t, t, t, t}, boards, reads);
    settlement.BuildSettleLog();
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
    t.g_iIsHu[1] = 1;
    Settlement settlement(t, {t, t, t, t, t}, boards, reads);
    settlement.BuildSettleLog();
    settlement.ShowRoundScore();
    EXPECT_EQ(boards.nameColour[1], 0x0000FF);
    EXPECT_EQ(boards.steps, (QStringList {u("show"), u("save 2")}));
    EXPECT_EQ(t.g_UserInfo[1].Gold, 1100);
    EXPECT_EQ(t.g_UserInfo[1].WinCount, 1);
    EXPECT_EQ(t.g_UserInfo[3].LoseCount, 1);
    EXPECT_EQ(t.g_dSessionTotal[3], -100);
    EXPECT_EQ(cash[1], u("1100金币"));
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

TEST_F(SettlementTest, UnitWordFollowsTheHuDetailsAndDefaultsToCoins)
{
    t.g_iCurHuItem[1][settle::HU_ITEM_GOLDUNIT] = 0;
    EXPECT_FALSE(Settlement(t, {t, t, t, t, t}, boards, reads).roundInput().inCoins[1]);
    t.g_vHuLogCount = 0;
    EXPECT_TRUE(Settlement(t, {t, t, t, t, t}, boards, reads).roundInput().inCoins[1]);
}

TEST_F(SettlementTest, DrawnHandLeavesHeadsAndRecordsAlone)
{
    Settlement settlement(t, {t, t, t, t, t}, boards, reads);
    settlement.ShowHuangZhuang();
    EXPECT_EQ(boards.lists[0], QStringList {u("      黄  庄")});
    EXPECT_EQ(boards.heads[0], QString());
    EXPECT_EQ(t.g_UserInfo[1].Gold, 1000);
    EXPECT_EQ(t.g_dHandUnits, (std::array<double, 4> {0, 0, 0, 0}));
    EXPECT_EQ(cash[3], u("1000金币"));
    EXPECT_EQ(boards.steps, (QStringList {u("show"), u("save 2")}));
}

}  // namespace
