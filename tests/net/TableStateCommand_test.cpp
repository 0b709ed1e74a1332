/*
 * Exercises the table-state command, where value 3 selects the kind and the seat byte carries a
 * seat mask. Each test handles State frames through the fixture and checks the logged view calls
 * and the table and network flags. SeatEveryone runs in the constructor and fills the nicknames,
 * own account and seated count that the leave and coin notices print. Looping cases reset the
 * flags they read before each frame, since fixture state carries over from one frame to the next.
 */
#include "HandFixture.h"

namespace {
// Callers chain value and le32 onto the returned builder to add the kind's extra fields.
FrameBuilder State(int kind, std::uint8_t seat = 0)
{
    FrameBuilder b(CMD_TABLE_STATE);
    b.value(3, static_cast<std::uint16_t>(kind)).seat(seat);
    return b;
}
}

class TableStateCommandTest : public HandFixture {
protected:
    TableStateCommandTest() { SeatEveryone(); }
    void SeatEveryone()
    {
        const QStringList nicks {QStringLiteral("我"), QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")};
        for (int p = 0; p < 4; ++p)
            table.g_UserInfo[static_cast<std::size_t>(p)].NickName = nicks[p];
        table.custom[0].Account = QStringLiteral("me");
        table.g_iOthersSeated = 3;
    }
    // The own system-message lines, picked by their "AddSysmsg 0" prefix.
    QStringList sysmsgs() const { return log.calls.filter(QStringLiteral("AddSysmsg 0")); }
};

TEST_F(TableStateCommandTest, RoundOverHoldsOnceAndSettlesEachTime)
{
    // Without the plug-in the summary is shown at once and lets player-left
    // frames through again; the prop frames stay held.
    Handle(State(TABLE_ROUND_OVER));
    EXPECT_FALSE(net->g_bHoldLeaveFrames);
    EXPECT_TRUE(net->g_bHoldPropFrame1);
    EXPECT_EQ(table.g_iPropPhase, 2);
    EXPECT_TRUE(net->g_vReadyTimer);
    EXPECT_EQ(log.count(QStringLiteral("ShowReadyCountdown 15")), 1);
    // Nothing waits for a plug-in that is not there.
    EXPECT_FALSE(hand->g_bAwaitPropScore);
    // The plug-in's settlement comes later: the hold stays until then.
    table.g_iPropState = 1;
    Handle(State(TABLE_ROUND_OVER));
    EXPECT_TRUE(net->g_bHoldLeaveFrames);
    EXPECT_TRUE(net->g_bHoldPropFrame1);
    EXPECT_TRUE(net->g_bHoldPropFrame2);
    // The tick keeps a frame meanwhile; a second notice must not wipe it.
    net->g_yHeldPropFrame1[3] = CMD_PROP;
    net->g_bHoldPropFrame1 = false;
    Handle(State(TABLE_ROUND_OVER));
    EXPECT_EQ(net->g_yHeldPropFrame1[3], CMD_PROP);
    EXPECT_FALSE(net->g_bHoldPropFrame1);
    // These counts cover all three notices, because the log was not cleared: the settle log and
    // round score appear once, and InitShowEnd twice.
    EXPECT_EQ(log.count(QStringLiteral("BuildSettleLog")), 1);
    EXPECT_EQ(log.count(QStringLiteral("ShowRoundScore")), 1);
    EXPECT_EQ(log.count(QStringLiteral("InitShowEnd")), 2);
    EXPECT_EQ(log.count(QStringLiteral("ClearScoreList")), 24);
    EXPECT_TRUE(hand->g_bAwaitPropScore);

    log.calls.clear();
    // With the plug-in state set again, a further notice drops the prop phase to 1 and runs
    // InitShowEnd once without a new settle log.
    table.g_iPropState = 1;
    Handle(State(TABLE_ROUND_OVER));
    EXPECT_EQ(table.g_iPropPhase, 1);
    EXPECT_EQ(log.count(QStringLiteral("InitShowEnd")), 1);
    EXPECT_EQ(log.count(QStringLiteral("BuildSettleLog")), 0);
}

TEST_F(TableStateCommandTest, RoundOverPreparesTheShuffleOfferOncePerArming)
{
    struct Case {
        bool watch;
        int value1, value2;
        std::int32_t wealth;
        QStringList expect;
        QStringList absent;
    };
    // Each case gives watch mode, values 1 and 2, the starting wealth multiple, and calls that
    // must appear once or never. Value 1 of 1 opens the shuffle panel outside watch mode. A zero
    // multiple hides the wealth; a nonzero one shows the frame's 32-bit field at offset 16, here
    // 9.
    const std::vector<Case> cases {
        {false, 1, 1, 7, {"PlaceCountdown", "PlaceShufflePanel", "OpenShufflePanel 换座 http://ad.example/x"}, {"ShowWealth", "HideWealth"}},
        {false, 0, 0, 0, {"PlaceCountdown", "HideWealth"}, {"OpenShufflePanel"}},
        {false, 0, 0, 7, {"ShowWealth 9"}, {"OpenShufflePanel"}},
        {true, 1, 1, 7, {}, {"PlaceCountdown", "OpenShufflePanel"}},
    };
    table.g_sShuffleText[0] = QStringLiteral("换座");
    net->g_sGameAdUrl = QStringLiteral("http://ad.example/x");
    for (const Case& c : cases) {
        log.calls.clear();
        table.g_bWatchMode = c.watch;
        // Re-arming each case lets the checks below show that one round-over notice both disarms
        // and clears g_bInGame.
        table.g_bReadyArmed = true;
        table.isWealthMutiple = c.wealth;
        table.g_bShuffleOn = false;
        net->g_bInGame = true;
        Handle(State(TABLE_ROUND_OVER).value(1, static_cast<std::uint16_t>(c.value1)).value(2, static_cast<std::uint16_t>(c.value2)).le32(16, 9));
        for (const QString& call : c.expect)
            EXPECT_EQ(log.count(call), 1) << call.toStdString();
        for (const QString& call : c.absent)
            EXPECT_EQ(log.count(call), 0) << call.toStdString();
        EXPECT_FALSE(table.g_bReadyArmed);
        EXPECT_FALSE(net->g_bInGame);
        EXPECT_EQ(table.g_bShuffleOn, !c.watch && c.value1 == 1);
    }
    EXPECT_EQ(table.isWealthMutiple, 7);

    // Disarmed: nothing is placed again.
    log.calls.clear();
    Handle(State(TABLE_ROUND_OVER).value(2, 1));
    EXPECT_EQ(log.count(QStringLiteral("PlaceCountdown")), 0);
}

TEST_F(TableStateCommandTest, ShufflePageAndWealthFromTheServerAreChecked)
{
    table.g_bReadyArmed = true;
    // This page address is refused, so OpenShufflePanel gets an empty page as well as the empty
    // shuffle text, which this test never sets.
    net->g_sGameAdUrl = QStringLiteral("file:///etc/passwd");
    Handle(State(TABLE_ROUND_OVER).value(2, 1));
    EXPECT_EQ(log.with(QStringLiteral("OpenShufflePanel")), QStringList {QStringLiteral("OpenShufflePanel  ")});

    table.isWealthMutiple = 4;
    // 0x80000000 is negative as a signed 32-bit value. It is not stored, and the kept multiple 4
    // is shown instead.
    Handle(State(TABLE_ROUND_OVER).le32(16, 0x80000000u));
    EXPECT_EQ(table.isWealthMutiple, 4);
    EXPECT_EQ(log.calls.last(), QStringLiteral("ShowWealth 4"));
}

TEST_F(TableStateCommandTest, PlayersLeft)
{
    // The clock stands at 21:05:07, which the system line prints as 9:5:7: a 12-hour hour with no
    // zero padding.
    ts.clock.advance((21 * 3600 + 5 * 60 + 7) * 1000);
    // Mask 15 keeps all four seats, so nothing is logged. Mask 14 clears bit 1, which names the
    // player at position 1.
    Handle(State(TABLE_PLAYERS_LEFT, 15));
    EXPECT_TRUE(log.calls.isEmpty());

    Handle(State(TABLE_PLAYERS_LEFT, 14));
    EXPECT_EQ(sysmsgs(), QStringList {QStringLiteral("AddSysmsg 0 玩家甲退出了游戏！ 9:5:7")});
    EXPECT_EQ(log.calls.filter(QStringLiteral("SetLeaveNoticeText")),
              QStringList {QStringLiteral("SetLeaveNoticeText 玩家甲退出了游戏！游戏结束！")});
    // The leave notice must be shown after the speech bubbles are unloaded.
    EXPECT_GT(log.calls.indexOf(QStringLiteral("ShowLeaveNotice")), log.calls.indexOf(QStringLiteral("UnloadSpeechBubbles")));
    // The players-left end empties the other seats.
    EXPECT_EQ(table.g_iOthersSeated, 0);
    EXPECT_TRUE(table.g_UserInfo[1].NickName.isEmpty());
    EXPECT_FALSE(ts.exit.ended);

    log.calls.clear();
    SeatEveryone();
    Handle(State(TABLE_PLAYERS_LEFT, 2 | 4));
    EXPECT_EQ(log.calls.filter(QStringLiteral("SetLeaveNoticeText")),
              QStringList {QStringLiteral("SetLeaveNoticeText 玩家甲、乙退出了游戏！游戏结束！")});
    EXPECT_EQ(table.g_iOthersSeated, 0);

    // In watch mode with the plug-in active, the same departure marks a prop exit as pending,
    // shows a single message box and ends the program.
    table.g_iPropPhase = 1;
    table.g_iPropState = 1;
    table.g_bWatchMode = true;
    Handle(State(TABLE_PLAYERS_LEFT, 2 | 4));
    EXPECT_TRUE(table.g_bPropExitPending);
    EXPECT_EQ(table.g_iOthersSeated, 0);
    ASSERT_EQ(ts.boxes.shown().size(), 1u);
    EXPECT_EQ(ts.boxes.shown()[0].text, QStringLiteral("有用户退出，旁观结束！"));
    EXPECT_TRUE(ts.exit.ended);
}

TEST_F(TableStateCommandTest, PlayersLeftWithTheOwnSeatEndsTheProgram)
{
    // Seat is the mask of the seats that stay; any mask of leavers holding the
    // own bit puts this client out, whoever leaves with it.
    struct Case {
        std::uint8_t ownSeat;
        std::uint8_t staying;
        bool ends;
    };
    table.g_iPropState = 1;
    // Own bits 1, 2, 4 and 8 each meet a staying mask without that bit, and each ends the client.
    // Own 2 with staying 14 keeps the seat and adds only a system line. No case shows a message
    // box.
    for (Case c : {Case {1, 14, true}, Case {2, 12, true}, Case {4, 10, true}, Case {8, 0, true}, Case {2, 14, false}}) {
        SCOPED_TRACE(testing::Message() << "own " << int(c.ownSeat) << " staying " << int(c.staying));
        table.custom[0].Seat = c.ownSeat;
        ts.exit.ended = false;
        log.calls.clear();
        Handle(State(TABLE_PLAYERS_LEFT, c.staying));
        EXPECT_EQ(ts.exit.ended, c.ends);
        if (c.ends) {
            // Ending runs exactly these two calls and nothing else.
            EXPECT_EQ(log.calls, (QStringList {QStringLiteral("ExitGameDll 0"), QStringLiteral("UnloadMainWindow")}));
        } else {
            EXPECT_EQ(log.count(QStringLiteral("UnloadMainWindow")), 0);
            EXPECT_EQ(sysmsgs().size(), 1);
        }
    }
    EXPECT_TRUE(ts.boxes.shown().empty());
}

TEST_F(TableStateCommandTest, TableEntered)
{
    struct Case {
        std::uint8_t seat;
        QString dealer;
        int dealerPos;
    };
    // Seat bit 4 makes position 3 the dealer, 1 makes position 1, 8 makes position 2 and 2 makes
    // position 0. Each dealer is marked with IsZhuang -1 and captioned first.
    for (Case c : {Case {4, "北", 3}, Case {1, "南", 1}, Case {8, "东", 2}, Case {2, "西", 0}}) {
        log.calls.clear();
        for (CustomInfo& ci : table.custom)
            ci.IsZhuang = 0;
        Handle(State(TABLE_ENTERED, c.seat));
        EXPECT_EQ(log.calls.first(), QStringLiteral("SetZhuangCaption ") + c.dealer);
        EXPECT_EQ(table.custom[static_cast<std::size_t>(c.dealerPos)].IsZhuang, -1);
        EXPECT_TRUE(table.g_bReadyArmed);
    }
    // Four entries in a row close the shuffle panel only once.
    EXPECT_EQ(log.count(QStringLiteral("CloseShufflePanel")), 1);

    // While the window is maximized, the boss-key flag keeps it from being restored. Without the
    // flag the window is restored, and one message with wParam 0xF020 is posted to the hall.
    rec.window.windowState = TableWindow::WindowState::Maximized;
    table.g_bBossKey = true;
    Handle(State(TABLE_ENTERED, 4));
    EXPECT_EQ(log.count(QStringLiteral("RestoreMainWindow")), 0);
    table.g_bBossKey = false;
    Handle(State(TABLE_ENTERED, 4));
    EXPECT_EQ(log.count(QStringLiteral("RestoreMainWindow")), 1);
    ASSERT_EQ(ts.hall.posts.size(), 1u);
    EXPECT_EQ(ts.hall.posts[0].messages[0].wParam, 0xF020u);
}

TEST_F(TableStateCommandTest, CoinsShort)
{
    struct Case {
        std::uint8_t stay;
        int changeRoom;
        QString line;
        bool ownOut;
        QString notice;
    };
    // Kind 3 is used as a literal. Each case gives the staying mask, value 1, the expected line,
    // whether the own seat is out, and the notice. Value 1 of 2 and of 0 choose different notices,
    // and names are joined with a full-width comma.
    const std::vector<Case> cases {
        {15, 0, "金币不够，退出游戏！", false, ""},
        {2 | 8, 0, "玩家甲，丙金币不够，退出游戏！", false, ""},
        {8, 2, "玩家甲，丙，me金币不够，退出游戏！", true, "您的金币不够，请更换房间或充值后继续游戏！"},
        {1 | 4 | 8, 0, "me金币不够，退出游戏！", true, "您的金币不够，请领取低保或充值后继续游戏！"},
    };
    for (const Case& c : cases) {
        log.calls.clear();
        table.g_bGameOver = false;
        table.g_iOthersSeated = 3;
        net->g_vReadyTimer = true;
        net->g_bCanRecon = true;
        table.isWealthMutiple = 2;
        // The own seat's entry 5 is the first number ShowWealthMinimum prints when the own seat is
        // out.
        table.g_lSeatWealthMultiple = {5, 150, 120, 0};
        Handle(State(3, c.stay).value(1, static_cast<std::uint16_t>(c.changeRoom)));
        // The round summary's own line comes first.
        EXPECT_EQ(log.calls.filter(QStringLiteral("AddSysmsg 0")),
            (QStringList {QStringLiteral("AddSysmsg 0 请点击【继续】按钮继续游戏！"), QStringLiteral("AddSysmsg 0 ") + c.line}));
        EXPECT_EQ(log.count(QStringLiteral("ShowRoundScore")), 1);
        EXPECT_FALSE(net->g_vReadyTimer);
        EXPECT_EQ(table.g_bGameOver, c.ownOut);
        EXPECT_EQ(log.count(QStringLiteral("UnloadSpeechBubbles")), c.ownOut ? 1 : 0);
        // Reconnecting stays allowed only while the own seat stays in.
        EXPECT_EQ(net->g_bCanRecon, !c.ownOut);
        EXPECT_EQ(log.count(QStringLiteral("ClearSeatDisplay")), c.ownOut ? 3 : 0);
        if (c.ownOut) {
            EXPECT_EQ(log.calls.filter(QStringLiteral("SetLeaveNoticeText")), QStringList {QStringLiteral("SetLeaveNoticeText ") + c.notice});
            EXPECT_EQ(table.g_iOthersSeated, 0);
            EXPECT_TRUE(table.g_UserInfo[2].NickName.isEmpty());
            EXPECT_EQ(log.with(QStringLiteral("ShowWealthMinimum")).last(), QStringLiteral("ShowWealthMinimum 5 16"));
        }
    }
}
