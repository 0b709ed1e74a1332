/*
 * Tests what the roster does when a player leaves. A player-left frame clears every seat whose
 * account matches the whole name, and updates the seated count, the wealth multiples, the video
 * and the exit message. It ends the client only for the own account, re-arms the ready countdown
 * and ends watch mode. Each test seeds a TableState with Seat, feeds frames through Receive, then
 * checks table fields and the recorded call log. The last two tests drive ShowOtherExit and the
 * leave notice's buttons directly through leaving().
 */
#include "RosterFixture.h"

using rosterframes::PlayerLeft;

namespace {
// Fills both the custom record and the user info of seat p with the same account. Gold is set to
// 100 so that a cleared seat shows as Gold 0.
void Seat(TableState& t, int p, const QString& account, const QString& nick)
{
    t.custom[static_cast<size_t>(p)].Account = account;
    t.g_UserInfo[static_cast<size_t>(p)].Account = account;
    t.g_UserInfo[static_cast<size_t>(p)].NickName = nick;
    t.g_UserInfo[static_cast<size_t>(p)].Gold = 100;
}
}

TEST_F(RosterFixture, PlayerLeftNames)
{
    struct Case {
        const char* name;
        Frame frame;
        QString account;  // at position 2
        bool cleared;
    };
    // A name sent with its first byte one higher, or filling all 16 characters with no terminator,
    // still matches. "bo" must not clear "bob", so the whole name is compared, not a prefix.
    const Case cases[] = {
        {"plain", PlayerLeft("bob"), QStringLiteral("bob"), true},
        {"first byte sent one higher", PlayerLeft("abc", true), QStringLiteral("abc"), true},
        {"16 characters, no terminator", PlayerLeft("0123456789abcdef"), QStringLiteral("0123456789abcdef"), true},
        {"another name", PlayerLeft("bo"), QStringLiteral("bob"), false},
    };
    // Each case reseats seat 2 and resets the count to 3, because the case before may have cleared
    // both.
    for (const Case& c : cases) {
        Seat(table, 2, c.account, QStringLiteral("鲍勃"));
        table.g_iOthersSeated = 3;
        Receive({c.frame});
        EXPECT_EQ(table.custom[2].Account.isEmpty(), c.cleared) << c.name;
        EXPECT_EQ(table.g_UserInfo[2].Gold == 0, c.cleared) << c.name;
        EXPECT_EQ(table.g_iOthersSeated, c.cleared ? 2 : 3) << c.name;
        EXPECT_FALSE(ts.exit.ended) << c.name;
    }
}

TEST_F(RosterFixture, PlayerLeftClearsEverySeatOfThatName)
{
    // Two seats hold the same account, so one frame must clear both of them.
    Seat(table, 1, QStringLiteral("twin"), QStringLiteral("甲"));
    Seat(table, 3, QStringLiteral("twin"), QStringLiteral("乙"));
    table.g_iOthersSeated = 3;
    table.isWealthMutiple = 50;
    table.g_lSeatWealthMultiple = {100, 50, 80, 20};
    // Only channel index 2 carries the name, so exactly one DisconnectVideoUser is expected, with
    // index 2. ClosePlayerVideo is still called once per cleared seat.
    rec.video.channelUsers = {QString(), QStringLiteral("x"), QStringLiteral("twin"), QString()};
    for (CustomInfo& c : table.custom)
        c.Seat = 4;
    Receive({PlayerLeft("twin")});
    EXPECT_TRUE(table.custom[1].Account.isEmpty());
    EXPECT_TRUE(table.custom[3].Account.isEmpty());
    EXPECT_EQ(table.g_iOthersSeated, 1);
    // The multiples of cleared seats 1 and 3 drop to 0, so {100, 50, 80, 20} becomes {100, 0, 80,
    // 0}. The last ShowWealth then reports 80, not seat 0's 100.
    EXPECT_EQ(table.g_lSeatWealthMultiple, (std::array<std::int32_t, 4> {100, 0, 80, 0}));
    EXPECT_EQ(log.calls.filter(QStringLiteral("ShowWealth")).last(), QStringLiteral("ShowWealth 80"));
    EXPECT_EQ(log.count(QStringLiteral("ClosePlayerVideo")), 2);
    EXPECT_EQ(log.calls.filter(QStringLiteral("DisconnectVideoUser")), QStringList {QStringLiteral("DisconnectVideoUser 2")});
    EXPECT_EQ(log.count(QStringLiteral("AddSysmsg 0 乙退出了游戏 12:0:0")), 1);
    for (const CustomInfo& c : table.custom)
        EXPECT_EQ(c.Seat, 0);
}

TEST_F(RosterFixture, OnlyTheOwnNameEndsTheClient)
{
    struct Case {
        const char* name;
        QString own;
        Frame frame;
        bool ends;
    };
    // An empty or blank own account never matches, even when the frame carries the same empty or
    // blank name. A raw frame built from single bytes does not match an empty own account either.
    const Case cases[] = {
        {"own name", QStringLiteral("me"), PlayerLeft("me"), true},
        {"own name, first byte shifted", QStringLiteral("me"), PlayerLeft("me", true), true},
        {"empty name, empty own account", QString(), PlayerLeft(""), false},
        {"blank name, blank own account", QStringLiteral("  "), PlayerLeft("  "), false},
        {"shift of a 0 byte", QString(), FrameBuilder(CMD_PLAYER_LEFT).u8(8, 1).u8(16, 1), false},
    };
    for (const Case& c : cases) {
        // Reset per case, because earlier cases end the client and fill the log.
        ts.exit.ended = false;
        table.custom[0].Account = c.own;
        Seat(table, 1, QStringLiteral("other"), QStringLiteral("他"));
        log.calls.clear();
        Receive({c.frame});
        EXPECT_EQ(ts.exit.ended, c.ends) << c.name;
        // The own name ends the client before anything else changes.
        EXPECT_FALSE(table.custom[1].Account.isEmpty()) << c.name;
    }
}

TEST_F(RosterFixture, ReadyCountdownAfterAPlayerLeft)
{
    struct Case {
        bool shortFlag, bossKey, watch, armed;
        int countdown;  // -1: no countdown
    };
    // Armed cases give a countdown of 10 with the short flag, 15 without it, and 1 under the boss
    // key. An unarmed table gets no countdown and stays in game. In every case the flag ends up
    // armed and keep-alive stays on.
    const Case cases[] = {
        {true, false, false, true, 10},
        {false, false, false, true, 15},
        {true, true, false, true, 1},
        {false, false, false, false, -1},
    };
    for (const Case& c : cases) {
        table.g_bReadyArmed = c.armed;
        table.g_bBossKey = c.bossKey;
        net->g_vReadyTimer = false;
        net->g_bInGame = true;
        log.calls.clear();
        Receive({PlayerLeft("nobody", false, c.shortFlag)});
        EXPECT_TRUE(table.g_bReadyArmed);
        EXPECT_EQ(net->g_vReadyTimer, c.countdown >= 0);
        EXPECT_EQ(net->g_bInGame, !c.armed);
        if (c.countdown >= 0) {
            EXPECT_EQ(table.g_iCountdown, c.countdown);
            EXPECT_EQ(log.count(QStringLiteral("ShowReadyCountdown %1").arg(c.countdown)), 1);
        }
        EXPECT_TRUE(ServerSessionProbe(*session).timers().KeepAliveOn());
    }
}

// In watch mode the leaving player's seat is still cleared before the box is shown and the client
// ends. No ready timer is started.
TEST_F(RosterFixture, WatchModeEndsAfterTheSeatIsCleared)
{
    table.g_bWatchMode = true;
    table.g_bReadyArmed = true;
    Seat(table, 2, QStringLiteral("bob"), QStringLiteral("鲍勃"));
    Receive({PlayerLeft("bob")});
    EXPECT_TRUE(table.custom[2].Account.isEmpty());
    EXPECT_FALSE(net->g_vReadyTimer);
    ASSERT_EQ(ts.boxes.shown().size(), 1u);
    EXPECT_EQ(ts.boxes.shown()[0].text, QStringLiteral("有用户退出，旁观结束！"));
    EXPECT_TRUE(ts.exit.ended);
}

// Two leavers in one hand reinitialise the plug-in only once, because the first clears
// g_bPropResetArmed. ClearUser still runs once per leaver.
TEST_F(RosterFixture, PlugInIsReinitialisedOncePerHand)
{
    table.g_iPropState = 1;
    table.g_iHandStarted = 1;
    table.g_bPropResetArmed = true;
    Seat(table, 1, QStringLiteral("a"), QStringLiteral("甲"));
    Seat(table, 2, QStringLiteral("b"), QStringLiteral("乙"));
    Receive({PlayerLeft("a"), PlayerLeft("b")});
    EXPECT_EQ(log.count(QStringLiteral("Ainit vizeze.xml")), 1);
    EXPECT_EQ(log.count(QStringLiteral("SetPortraitShown")), 3);
    EXPECT_EQ(log.count(QStringLiteral("ClearUser")), 2);
    EXPECT_FALSE(table.g_bPropResetArmed);
}

TEST_F(RosterFixture, ShowOtherExitEndsTheGameAtThisTable)
{
    net->g_bInGame = true;
    table.g_bTablePlaying = true;
    table.g_iOthersSeated = 3;
    for (int p = 1; p <= 3; ++p)
        Seat(table, p, QStringLiteral("p%1").arg(p), QStringLiteral("甲"));
    // Undelivered bytes, so that a drained receive ring shows as waiting() == 0 afterwards.
    sock->deliver(QByteArray(100, 'x'));
    const std::int64_t blockedBefore = ts.clock.blockedMs();
    leaving().ShowOtherExit();
    EXPECT_FALSE(net->g_bInGame);
    EXPECT_TRUE(table.g_bGameOver);
    EXPECT_FALSE(table.g_bTablePlaying);
    EXPECT_EQ(table.g_iOthersSeated, 0);
    for (int p = 1; p <= 3; ++p)
        EXPECT_TRUE(table.custom[static_cast<size_t>(p)].Account.isEmpty());
    EXPECT_FALSE(sock->isConnected());
    EXPECT_EQ(net->g_yRecvRing.waiting(), 0);
    // The exit blocks the clock for exactly 2000 ms.
    EXPECT_EQ(ts.clock.blockedMs() - blockedBefore, 2000);
    EXPECT_EQ(log.count(QStringLiteral("ShowBoards")), 1);
    EXPECT_EQ(log.calls.filter(QStringLiteral("ShowLeaveNotice")).size(), 1);

    // Minimised: no boards.
    log.calls.clear();
    // With the window minimised, the same call skips the boards.
    rec.window.windowState = TableWindow::WindowState::Minimized;
    leaving().ShowOtherExit();
    EXPECT_EQ(log.count(QStringLiteral("ShowBoards")), 0);
}

TEST_F(RosterFixture, LeaveNoticeButtons)
{
    // Both buttons ignore clicks during a hand.
    net->g_bInGame = true;
    leaving().LeaveNoticeOk();
    leaving().LeaveNoticeCancel();
    EXPECT_EQ(log.count(QStringLiteral("UnloadLeaveNotice")), 0);
    EXPECT_FALSE(table.g_bGameOver);

    // Outside a hand, Cancel ends the game, returns a minimised window to Normal and unloads the
    // notice.
    net->g_bInGame = false;
    rec.window.windowState = TableWindow::WindowState::Minimized;
    leaving().LeaveNoticeCancel();
    EXPECT_TRUE(table.g_bGameOver);
    EXPECT_EQ(rec.window.windowState, TableWindow::WindowState::Normal);
    EXPECT_EQ(log.count(QStringLiteral("UnloadLeaveNotice")), 1);

    // Ok resets the table window, minimises the main window and posts one hall message, without
    // ending the client.
    leaving().LeaveNoticeOk();
    EXPECT_EQ(log.count(QStringLiteral("ResetTableWindow")), 1);
    EXPECT_EQ(log.count(QStringLiteral("MinimizeMain")), 1);
    EXPECT_EQ(hall.count(0x0112), 1);
    EXPECT_FALSE(ts.exit.ended);

    // Without the hall, Ok ends the client instead.
    hall.hallUp = false;
    leaving().LeaveNoticeOk();
    EXPECT_TRUE(ts.exit.ended);
}
