/*
 * Feeds hu-detail and hand-result frames through the fixture's Handle and checks the table state
 * and the call log they leave behind. Hu and Result each build one frame for a fixture position,
 * turning that position into its seat bit through kSeatAt. The HandResults helpers send one such
 * frame for each of the four positions in order. Four hu frames, one per position, make one hu
 * event that raises the notice, and a second frame from a position already seen starts a new
 * group. Four result frames close a hand, and when every win is zero the hand counts as drawn.
 */
#include "HandFixture.h"

namespace {
// Seat bits of positions 0..3 in the fixture (own seat bit 2).
constexpr std::array<std::uint8_t, 4> kSeatAt {2, 1, 8, 4};

// Value 2 is set to 1 here. The hu-detail test changes it with value(2, 0) to get a negative hand
// amount, so 12 becomes -12.
FrameBuilder Hu(int position)
{
    FrameBuilder b(CMD_HU_DETAIL);
    b.seat(kSeatAt[static_cast<std::size_t>(position)]).value(2, 1);
    return b;
}

// The win is written as its 64-bit two's-complement pattern at 16, so -300 reads back as -300.
// Value 1 of 2 and byte 25 of 1 are the defaults that later tests override, for example value 1 of
// 0 turns a win of 1 into -1.
FrameBuilder Result(int position, std::int64_t win)
{
    FrameBuilder b(CMD_HAND_RESULT);
    b.seat(kSeatAt[static_cast<std::size_t>(position)]).value(1, 2).le64(16, static_cast<std::uint64_t>(win)).u8(25, 1);
    return b;
}
}

class HandResults : public HandFixture {
protected:
    // Frames go out in position order 0 to 3, so the fourth one completes a group. fill may be
    // empty; when set, it gets each builder and its position before the frame is handled.
    void HuEvent(const std::function<void(FrameBuilder&, int)>& fill = {})
    {
        for (int p = 0; p < 4; ++p) {
            FrameBuilder b = Hu(p);
            if (fill)
                fill(b, p);
            Handle(b);
        }
    }
    // Sends one result frame per position, in order, with wins[p] going to position p.
    void Results(std::array<std::int64_t, 4> wins)
    {
        for (int p = 0; p < 4; ++p)
            Handle(Result(p, wins[static_cast<std::size_t>(p)]));
    }
};

TEST_F(HandResults, HuDetailFillsTheTablesOfItsPosition)
{
    // The bytes at 116 are id/value pairs, and id n lands in items[n - 1]. Ids 2 and 6 take their
    // size from the big-endian words at 86 and 88, using the pair value as the sign: 1 keeps it
    // and 0 negates it, so 24 and 0x9000 become 24 and -0x9000. Ids 7 and 11 store the value as a
    // signed byte, so 0xFF gives -1 and 0x80 gives -128.
    Handle(Hu(3)
               .le64(16, 12)
               .value(2, 0)
               .bytes(116, {2, 1, 6, 0, 7, 1, 0, 5, 17, 9, 11, 0x80, 7, 0xFF})
               .be16(86, 24)
               .be16(88, 0x9000)
               .bytes(94, {0, 0, 1, 2, 3, 1, 0, 0, 0x10, 0, 1, 2})
               .be32(106, 50)
               .u8(111, 1)
               .le16(112, 300));
    const auto& items = table.g_iCurHuItem[3];
    EXPECT_EQ(items[1], 24);
    EXPECT_EQ(items[5], -0x9000);   // an unsigned size above 32767 keeps its value
    EXPECT_EQ(items[6], -1);        // a later pair with the same id overwrites
    EXPECT_EQ(items[10], -128);
    EXPECT_EQ(items[16], 0);        // ids 0 and 17 are skipped
    // The 12 at 16 comes out negated because value 2 is 0.
    EXPECT_EQ(table.g_dHandUnits[3], -12);
    // The twelve bytes from 94 split into four hu-type flags, two check_Pig entries, four jiao
    // flags, then the bao-jiao value and the gui count.
    EXPECT_EQ(table.g_iHuTypeFlag[3], (std::array<std::int16_t, 4> {0, 0, 1, 2}));
    EXPECT_EQ(table.check_Pig[3], (std::array<std::int16_t, 2> {3, 1}));
    EXPECT_EQ(table.g_lJiaoTypeFlag[3], (std::array<std::int32_t, 4> {0, 0, 0x10, 0}));
    EXPECT_EQ(table.g_iSeatBaoJiao[3], 1);
    EXPECT_EQ(table.g_iGuiCount[3], 2);
    EXPECT_EQ(table.g_lUnitGold, 50);
    // Byte 111 and the little-endian word at 112 make the two cha-jiao entries.
    EXPECT_EQ(table.g_iChaJiao[3], (std::array<std::int32_t, 2> {1, 300}));
    EXPECT_EQ(net->info.Seat, kSeatAt[3]) << "the handler leaves the frame's header as read";
    // Position 0's row stays zero because only the frame's own position is written.
    EXPECT_EQ(table.g_iCurHuItem[0], (std::array<std::int32_t, TableState::kHuItems> {}));
}

TEST_F(HandResults, AmountKeepsItsValueInALaterEvent)
{
    Handle(Hu(0).bytes(116, {2, 1}).be16(86, 24));
    EXPECT_EQ(table.g_iCurHuItem[0][1], 24);
    Handle(Hu(0).bytes(116, {2, 0}).be16(86, 24));
    EXPECT_EQ(table.g_iCurHuItem[0][1], -24);
    // With no pair for id 2, items[1] keeps its -24 even though the word at 86 is now 99.
    Handle(Hu(0).be16(86, 99));
    EXPECT_EQ(table.g_iCurHuItem[0][1], -24);
}

TEST_F(HandResults, FourthHuFrameRaisesTheNoticeAndLogsTheEvent)
{
    // Each position sends id 11 with value p + 1, so position 2 carries 3 into index 10.
    HuEvent([](FrameBuilder& b, int p) { b.bytes(116, {11, static_cast<std::uint8_t>(p + 1)}); });
    EXPECT_EQ(log.count(QStringLiteral("ShowHuNotice")), 1);
    EXPECT_EQ(table.g_vHuLogCount, 1);
    // Row 0 of the log holds this first event for each position, so position 2 has 3 at index 10.
    EXPECT_EQ(table.g_iHuItemLog[0][2][10], 3);
    // Hu frames leave the result-frame counter at zero.
    EXPECT_EQ(table.g_iResultFrames, 0);

    // A sixth event in one hand is shown but finds the log full.
    for (int e = 0; e < 5; ++e)
        HuEvent();
    // Six complete events give six notices, while the log count stops at kHuLogRows.
    EXPECT_EQ(log.count(QStringLiteral("ShowHuNotice")), 6);
    EXPECT_EQ(table.g_vHuLogCount, TableState::kHuLogRows);
}

TEST_F(HandResults, ALostFrameCostsOnlyItsOwnGroup)
{
    // Three hu frames, then a full set of results: the fourth result decides,
    // not the first one with the other results still from the last hand.
    for (int p = 1; p < 4; ++p)
        table.custom[static_cast<std::size_t>(p)].HandWin = 7;
    // Only positions 0 to 2 send hu frames, so no hu group completes before the results.
    for (int p = 0; p < 3; ++p)
        Handle(Hu(p));
    Results({0, 0, 0, 0});
    // The results do not complete the three-frame hu group, and the board shows once, after all
    // four results.
    EXPECT_EQ(log.count(QStringLiteral("ShowHuNotice")), 0);
    EXPECT_EQ(log.count(QStringLiteral("ShowScoreBoard")), 1);

    // A second frame of one position starts the next hu event.
    log.calls.clear();
    // Frames go out for positions 0 and 1, then HuEvent's position 0 repeats a position and starts
    // a new group. HuEvent's 0 to 3 complete that group, so the notice is the last call.
    Handle(Hu(0));
    Handle(Hu(1));
    HuEvent();
    EXPECT_EQ(log.count(QStringLiteral("ShowHuNotice")), 1);
    EXPECT_EQ(log.calls.last(), QStringLiteral("ShowHuNotice"));
    EXPECT_EQ(table.g_iResultFrames, 0);
}

TEST_F(HandResults, HandResultFillsItsPosition)
{
    table.g_iFeePercent = 5;
    // Byte 24 of 1 goes with the capped flag of 1. With byte 25 cleared, the 200 at 26 reads as
    // -200. Byte 34 of 0 leaves the fee percent at 5, and the bytes from 44 carry the level title.
    Handle(Result(2, -300).u8(24, 1).u8(25, 0).le64(26, 200).u8(34, 0).bytes(44, {0xB4, 0xF3, 0xCA, 0xA6, 0}));
    EXPECT_EQ(table.custom[2].HandWin, -300);
    EXPECT_EQ(table.g_lSubTotal[2], -200);
    EXPECT_EQ(table.g_yCapped[2], 1);
    EXPECT_EQ(table.g_iFeePercent, 5);
    EXPECT_EQ(table.g_UserInfo[2].LevelTitle, QStringLiteral("大师"));
    EXPECT_FALSE(table.g_bHandInPlay);
    // The log must hold exactly these three calls, in this order.
    EXPECT_EQ(log.calls, (QStringList {QStringLiteral("SetLevelTitle 2 大师"), QStringLiteral("ClearScoreList 2"),
                                           QStringLiteral("QuitVideo")}));
    // Byte 34 of 3 replaces the fee percent but leaves the fee text set here untouched. Value 1 of
    // 0 turns the win of 1 into -1.
    table.g_sFeeText = QStringLiteral("old");
    Handle(Result(2, 1).value(1, 0).u8(34, 3));
    EXPECT_EQ(table.custom[2].HandWin, -1);
    EXPECT_EQ(table.g_iFeePercent, 3);
    EXPECT_EQ(table.g_sFeeText, QStringLiteral("old"));
}

TEST_F(HandResults, AResultOfAnUnseenHandStartIsHandOne)
{
    // A late join or a reconnection: the hand start was never seen.
    table.juNum = 0;
    // When the hand number is 0 at the results, it becomes 1; a known number such as 4 is kept.
    Results({10, -10, 0, 0});
    EXPECT_EQ(table.juNum, 1);
    table.juNum = 4;
    Results({10, -10, 0, 0});
    EXPECT_EQ(table.juNum, 4);
}

TEST_F(HandResults, DrawnHandShowsTheBoardAndStartsTheCountdown)
{
    net->g_bInGame = true;
    net->g_bHoldLeaveFrames = true;
    table.g_bAnNiuDown[2] = true;
    // Of the four heads, only the first (A with 3) is expected to give a portrait call, at
    // position 0.
    table.g_ScoreHead = {ScoreHead {QStringLiteral("A"), QStringLiteral("3")}, ScoreHead {QStringLiteral("B"), QStringLiteral("20")},
                         ScoreHead {QStringLiteral("C"), QStringLiteral("x")}, ScoreHead {QStringLiteral("D"), QStringLiteral("-1")}};
    // All four wins are zero, so this hand is drawn.
    Results({0, 0, 0, 0});
    EXPECT_EQ(log.with(QStringLiteral("ShowScorePortrait")), QStringList {QStringLiteral("ShowScorePortrait 0 3")});
    EXPECT_EQ(log.count(QStringLiteral("SetScoreName")), 4);
    EXPECT_EQ(log.count(QStringLiteral("ShowScoreBoard")), 1);
    EXPECT_EQ(log.count(QStringLiteral("ShowReadyCountdown 15")), 1);
    EXPECT_TRUE(net->g_vReadyTimer);
    // The countdown starts at 15 seconds, and the in-game, hold-leave-frames and button-down flags
    // are cleared.
    EXPECT_EQ(table.g_iCountdown, 15);
    EXPECT_FALSE(net->g_bInGame);
    EXPECT_FALSE(net->g_bHoldLeaveFrames);
    EXPECT_FALSE(table.g_bAnNiuDown[2]);
    EXPECT_EQ(log.calls.filter(QStringLiteral("AddSysmsg")),
              (QStringList {QStringLiteral("AddSysmsg 0 请点击【继续】按钮继续游戏！"), QStringLiteral("AddSysmsg 1 游戏将在15秒内开始")}));
}

TEST_F(HandResults, DrawnHandVariants)
{
    struct Case {
        std::array<std::int64_t, 4> wins;
        std::int16_t propState;
        bool watch;
        bool minimized;
        QStringList expect;
        QStringList absent;
    };
    // The first case has nonzero wins, so no drawn-hand calls appear. The second has a prop state,
    // which erases prop results instead of showing the board. The third is watch mode with the
    // window minimized, which clears score list 7 without the board.
    const std::vector<Case> cases {
        {{0, 5, -5, 0}, 0, false, false, {}, {"ShowScoreBoard", "InitShowEnd", "SetScoreName"}},
        {{0, 0, 0, 0}, 1, false, false, {"ErasePropResults", "InitShowEnd"}, {"ShowScoreBoard", "ShowReadyCountdown"}},
        {{0, 0, 0, 0}, 0, true, true, {"ClearScoreList 7"}, {"ShowScoreBoard", "ShowReadyCountdown"}},
    };
    for (const Case& c : cases) {
        log.calls.clear();
        table.g_iPropState = c.propState;
        table.g_bWatchMode = c.watch;
        rec.window.windowState = c.minimized ? TableWindow::WindowState::Minimized : TableWindow::WindowState::Normal;
        // The drawn flag is cleared each pass so the check below sees only this pass's result.
        hand->g_bDrawnHand = false;
        Results(c.wins);
        for (const QString& call : c.expect)
            EXPECT_EQ(log.count(call), 1) << call.toStdString();
        for (const QString& call : c.absent)
            EXPECT_EQ(log.count(call), 0) << call.toStdString();
        EXPECT_EQ(hand->g_bDrawnHand, c.propState > 0);
        // Each case expects one QuitVideo per result frame.
        EXPECT_EQ(log.count(QStringLiteral("QuitVideo")), 4);
    }
}
