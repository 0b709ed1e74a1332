#include "PropsFixture.h"

namespace {

// One second of the choice countdown in main-tick passes.
constexpr int kSecond = 20;

const QString kA = QStringLiteral("甲");
const QString kB = QStringLiteral("乙");
const QString kC = QStringLiteral("丙");

TEST_F(PropsFixture, ScoreFrameAfterRoundOverShowsTheSettlementAtOnce)
{
    start();
    endHand(Score({kA, {}, {}, {}}, {10, 0, 0, 0}));
    state.g_bPropScoreMsg = false;
    ticks(1);
    EXPECT_EQ(rec.log.with(QStringLiteral("BuildSettleLog")).size(), 1);
    EXPECT_EQ(results(), 1);
    EXPECT_EQ(summaries, 1);
    EXPECT_EQ(plugin.count(QStringLiteral("GetScoreInfo")), 0);
    EXPECT_EQ(plugin.count(QStringLiteral("InitShowNext 0")), 1);
    EXPECT_FALSE(box(0).isVisible());
    ticks(5);
    EXPECT_EQ(results(), 1);
}

TEST_F(PropsFixture, ResultsArePolledUntilReady)
{
    start();
    endHand(Score({kA, {}, {}, {}}, {10, 0, 0, 0}));
    plugin.scoreAnswers = {0, 0, 0, 1};
    ticks(3);
    EXPECT_FALSE(box(0).isVisible());
    EXPECT_TRUE(state.g_bAwaitPropScore);
    ticks(1);
    EXPECT_TRUE(box(0).isVisible());
    EXPECT_FALSE(state.g_bAwaitPropScore);
    EXPECT_FALSE(state.g_bPropScoreMsg);
    EXPECT_EQ(state.g_dPropCoins[0], 10);
    EXPECT_EQ(state.g_sPropBaoInfo[0][0], kA);
}

TEST_F(PropsFixture, WithoutBoxesTheResultsFollowTheScore)
{
    plugin.baoAnswer = false;
    bridge->InitGameDll();
    endHand(Score({kA, {}, {}, {}}, {10, 0, 0, 0}));
    ticks(1);
    EXPECT_EQ(results(), 1);
    EXPECT_FALSE(box(0).isVisible());
}

TEST_F(PropsFixture, NobodyTakingPartGoesStraightToTheSettlement)
{
    start();
    endHand(Score({}, {50, 0, 0, 0}));
    ticks(1);
    EXPECT_EQ(results(), 1);
    EXPECT_FALSE(bridge->round().g_bBaoWaitOn);
}

TEST_F(PropsFixture, ADrawnHandEndsInTheDrawnHandBoard)
{
    start();
    state.g_bDrawnHand = true;
    endHand(Score({}, {}));
    ticks(1);
    EXPECT_EQ(rec.log.count(QStringLiteral("ShowHuangZhuang")), 1);
    EXPECT_EQ(rec.log.count(QStringLiteral("ShowRoundScore")), 0);
}

TEST_F(PropsFixture, PluginGoneWhileWaitingShowsTheResults)
{
    start();
    endHand(Score({kA, {}, {}, {}}, {}));
    bridge->ExitGameDll(0);
    ticks(1);
    EXPECT_EQ(results(), 1);
    EXPECT_FALSE(state.g_bAwaitPropScore);
}

TEST_F(PropsFixture, OwnSeatChoosesByTheCountdown)
{
    start();
    endHand(Score({kA, kB, {}, {}}, {120, -40, 0, 0}, {QStringLiteral("幸运星"), {}, {}, {}}));
    ticks(1);
    for (int k = 0; k < 5; ++k) {
        EXPECT_TRUE(box(k).isVisible()) << k;
        EXPECT_TRUE(box(k).isEnabled()) << k;
        EXPECT_EQ(box(k).rect().topLeft(), QPointF(100 + 50 * k, 200)) << k;
    }
    EXPECT_FALSE(box(5).isVisible());
    EXPECT_EQ(label().caption(), QStringLiteral("请选择一个宝箱打开\n5"));
    EXPECT_EQ(label().foreColor(), QColor(255, 0, 0));
    // 14 x 18 columns wide, centred on the label point.
    EXPECT_EQ(label().rect(), QRectF(512 - 126, 150, 252, 50));

    ticks(4 * kSecond);
    EXPECT_EQ(label().caption(), QStringLiteral("请选择一个宝箱打开\n1"));
    EXPECT_FALSE(bridge->round().TimerProp().isActive());
    ticks(kSecond);
    const int chosen = bridge->round().Prop_BaoChs[0];
    ASSERT_GE(chosen, 0);
    ASSERT_LE(chosen, 4);
    for (int k = 0; k < 5; ++k)
        EXPECT_FALSE(box(k).isEnabled()) << k;
    EXPECT_EQ(plugin.count(QStringLiteral("ShowGif 1 1")), 1);
    EXPECT_TRUE(bridge->round().TimerProp().isActive());
    EXPECT_EQ(bridge->round().TimerProp().interval(), 40);
    EXPECT_EQ(label().foreColor(), QColor(255, 255, 0));

    // A click after the countdown chose changes nothing.
    bridge->round().ImgProp_Click(chosen == 0 ? 1 : 0);
    EXPECT_EQ(plugin.count(QStringLiteral("ShowGif 1 1")), 1);

    runTimer();
    EXPECT_EQ(results(), 1);
    EXPECT_EQ(summaries, 1);
    EXPECT_EQ(plugin.count(QStringLiteral("ShowGif 1 0")), 1);
    EXPECT_EQ(plugin.count(QStringLiteral("InitShowNext 0")), 1);
    // The prize rests at the own seat.
    EXPECT_TRUE(box(chosen).isVisible());
    EXPECT_EQ(box(chosen).rect(), QRectF(10, 600, 20, 20));
    EXPECT_FALSE(label().isVisible());
    EXPECT_EQ(rec.log.with(QStringLiteral("AddChatHistory")),
        (QStringList {QStringLiteral("AddChatHistory 44 甲120金币"), QStringLiteral("AddChatHistory 44 幸运星"),
            QStringLiteral("AddChatHistory 44 乙-40金币")}));
    EXPECT_EQ(rec.window.sysmsg[0], QStringList {QStringLiteral("甲120金币\n幸运星\n乙-40金币")});
}

TEST_F(PropsFixture, AClickedOwnBoxOpensOnce)
{
    start();
    endHand(Score({kA, {}, {}, {}}, {10, 0, 0, 0}));
    ticks(1);
    emit pic1.itemClicked(&box(3));
    EXPECT_EQ(bridge->round().Prop_BaoChs[0], 3);
    EXPECT_FALSE(box(3).isVisible());
    for (int k : {0, 1, 2, 4})
        EXPECT_FALSE(box(k).isVisible()) << k;
    bridge->round().ImgProp_Click(2);
    EXPECT_EQ(plugin.count(QStringLiteral("ShowGif 1 1")), 1);
    ticks(6 * kSecond);
    EXPECT_FALSE(bridge->round().g_bBaoWaitOn);
    runTimer();
    EXPECT_EQ(results(), 1);
}

TEST_F(PropsFixture, OtherSeatsOpenAfterThreeSeconds)
{
    start();
    endHand(Score({QString(), kB, QString(), kC}, {0, 30, 0, -30}));
    ticks(1);
    for (int k = 0; k < 10; ++k) {
        EXPECT_TRUE(box(k).isVisible()) << k;
        EXPECT_FALSE(box(k).isEnabled()) << k;
    }
    EXPECT_FALSE(box(10).isVisible());
    const auto& chs = bridge->round().Prop_BaoChs;
    EXPECT_EQ(chs[0], -1);
    EXPECT_GE(chs[1], 0);
    EXPECT_LE(chs[1], 4);
    EXPECT_EQ(chs[2], -1);
    EXPECT_GE(chs[3], 5);
    EXPECT_LE(chs[3], 9);
    EXPECT_EQ(label().caption(), QStringLiteral("请等待其他玩家打开宝箱\n5"));

    ticks(2 * kSecond);
    EXPECT_EQ(label().caption(), QStringLiteral("请等待玩家打开宝箱\n3"));
    EXPECT_FALSE(bridge->round().TimerProp().isActive());
    ticks(kSecond);
    EXPECT_TRUE(bridge->round().TimerProp().isActive());
    // A click on a box of another seat is no choice of the player's.
    bridge->round().ImgProp_Click(chs[1]);
    runTimer();
    EXPECT_EQ(box(chs[1]).rect(), QRectF(10, 200, 20, 20));
    EXPECT_EQ(box(chs[3]).rect(), QRectF(900, 200, 20, 20));
    EXPECT_EQ(results(), 1);
}

TEST_F(PropsFixture, CoinCountSteps)
{
    start();
    endHand(Score({kA, {}, kC, {}}, {1200, 0, -300, 0}));
    ticks(1);
    bridge->round().ImgProp_Click(0);
    // 4 steps: -1 lays out, 1..3 count, 4 is final. Two lines: 2 for the
    // seat that won and 1 for the one that lost, 30 pixels each.
    EXPECT_EQ(label().caption(), QString());
    EXPECT_EQ(label().rect().height(), 90);
    QStringList captions;
    for (int i = 0; i < 3; ++i) {
        bridge->round().TimerProp_Timer();
        captions << label().caption();
    }
    EXPECT_EQ(captions, (QStringList {QStringLiteral("甲   0金币\n丙   0金币"), QStringLiteral("甲 300金币\n丙   0金币"),
                            QStringLiteral("甲 600金币\n丙   0金币")}));
    runTimer();
    EXPECT_EQ(rec.window.sysmsg[0], QStringList {QStringLiteral("甲1200金币\n丙-300金币")});
}

TEST_F(PropsFixture, ShortAmountsArePaddedToTheLongest)
{
    start();
    endHand(Score({kA, kB, kC, {}}, {1200, 35, 7, 0}));
    ticks(1);
    bridge->round().ImgProp_Click(0);
    // Three seats with coins: six lines of 30 pixels.
    EXPECT_EQ(label().rect().height(), 180);
    runTimer();
    EXPECT_TRUE(rec.window.sysmsg[0].value(0).contains(QStringLiteral("乙  35金币")));
}

// Every seat with coins has a line in the count, a loss too: the label is
// as tall as the lines it shows, 30 pixels each (four seats and a box line,
// the demo plug-in's round).
TEST_F(PropsFixture, TheCoinLabelHoldsEveryLineItShows)
{
    start();
    endHand(Score({kA, kB, kC, QStringLiteral("丁")}, {120, -40, -40, -40}, {QStringLiteral("幸运星 x1"), {}, {}, {}}));
    ticks(1);
    bridge->round().ImgProp_Click(0);
    const double height = label().rect().height();
    bridge->round().TimerProp_Timer();
    EXPECT_EQ(label().caption().count(QLatin1Char('\n')) + 1, 4);
    runTimer();
    const QString last = rec.window.sysmsg[0].value(0);
    EXPECT_EQ(last.count(QLatin1Char('\n')) + 1, 5) << last.toStdString();
    EXPECT_GE(height, 30 * 5);
}

// A plug-in label's font size is its own: the box round shows its message
// and its count in the label's design font.
TEST_F(PropsFixture, TheBoxRoundUsesTheLabelsDesignFont)
{
    start();
    const double design = label().font().pointSizeF();
    PropSendItem big;
    big.kind = PROP_ITEM_LABEL;
    big.text = QStringLiteral("big");
    big.rect = {200, 40, 30, 60};
    big.style = {0, 0, 72, 0xFF, 2};
    plugin.items = {big};
    ticks(1);
    ASSERT_EQ(label().font().pointSizeF(), 72);
    endHand(Score({kA, {}, {}, {}}, {10, 0, 0, 0}));
    ticks(1);
    EXPECT_EQ(label().font().pointSizeF(), design);
    label().setFontSize(72);
    bridge->round().ImgProp_Click(0);
    EXPECT_EQ(label().font().pointSizeF(), design);
}

// An interval or a step count of 0 from the plug-in still counts and ends.
TEST_F(PropsFixture, ZeroIntervalAndStepsAreClamped)
{
    plugin.bao.anim = {0, 0};
    start();
    endHand(Score({kA, {}, {}, {}}, {10, 0, 0, 0}));
    ticks(1);
    bridge->round().ImgProp_Click(0);
    EXPECT_EQ(bridge->round().TimerProp().interval(), 1);
    EXPECT_EQ(bridge->round().g_iBaoAnimSteps, 1);
    runTimer();
    EXPECT_EQ(results(), 1);
    EXPECT_EQ(rec.window.sysmsg[0], QStringList {QStringLiteral("甲10金币")});
}

// The own seat with coins but neither a name nor box lines does not take
// part: its countdown waits for the others, and no other seat's box slides to it.
TEST_F(PropsFixture, OwnCoinsAloneDoNotMakeTheOwnSeatTakePart)
{
    start();
    endHand(Score({QString(), kB, QString(), QString()}, {80, -80, 0, 0}));
    ticks(1);
    EXPECT_FALSE(bridge->round().ownTakesPart());
    ticks(3 * kSecond);
    EXPECT_EQ(bridge->round().Prop_BaoChs[0], -1);
    runTimer();
    const int other = bridge->round().Prop_BaoChs[1];
    EXPECT_EQ(box(other).rect(), QRectF(10, 200, 20, 20));
    EXPECT_EQ(results(), 1);
}

// The own seat named but without coins or lines takes part: its box opens
// at the fifth second, and a click afterwards cannot run a second round.
TEST_F(PropsFixture, OwnNameAloneTakesPartOnce)
{
    start();
    endHand(Score({kA, kB, {}, {}}, {0, 10, 0, 0}));
    ticks(1);
    EXPECT_TRUE(bridge->round().ownTakesPart());
    ticks(5 * kSecond);
    ASSERT_TRUE(bridge->round().TimerProp().isActive());
    runTimer();
    for (int k = 0; k < 5; ++k)
        bridge->round().ImgProp_Click(k);
    runTimer();
    ticks(10 * kSecond);
    EXPECT_EQ(results(), 1);
    EXPECT_EQ(plugin.count(QStringLiteral("ShowGif 1 1")), 1);
}

TEST_F(PropsFixture, ABoxClickWithoutBoxesRemovesThem)
{
    start();
    endHand(Score({kA, {}, {}, {}}, {10, 0, 0, 0}));
    ticks(1);
    state.g_iPropState = PROP_STATE_LOADED;
    emit pic1.itemClicked(&box(1));
    for (int k = 0; k < 5; ++k)
        EXPECT_FALSE(box(k).isVisible()) << k;
    EXPECT_EQ(plugin.count(QStringLiteral("ShowGif")), 0);
}

TEST_F(PropsFixture, NextHandResetHidesPrizeAndLabel)
{
    start();
    endHand(Score({kA, {}, {}, {}}, {10, 0, 0, 0}));
    ticks(1);
    bridge->round().ImgProp_Click(2);
    runTimer();
    ASSERT_TRUE(box(2).isVisible());
    bridge->ResetPropShow();
    EXPECT_FALSE(box(2).isVisible());
    EXPECT_EQ(state.g_dPropCoins[0], 0);
}

}  // namespace
