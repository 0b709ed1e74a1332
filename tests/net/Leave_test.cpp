/*
 * Exercises leaving a table through RosterFixture: the exit dialog's load, OK and cancel paths,
 * the session's LeaveTable wait, and ResetTable. Each test sets up table, socket or hall state,
 * calls one entry point, then reads the written frames, the call log, the hall messages, the fake
 * clock and the exit recorder.
 */
#include "RosterFixture.h"

#include <QFile>

// Exactly one 272-byte leave frame is expected, where only byte 3 (16) and byte 6 (the seat, 4)
// are nonzero.
TEST_F(RosterFixture, LeavingThroughTheDialogWhileConnected)
{
    table.custom[0].Seat = 4;
    sock->writes.clear();
    leaveDialog().ExitDialogOk();
    ASSERT_EQ(sock->writes.size(), 1u);
    const Frame f = FrameOf(sock->writes[0]);
    ASSERT_EQ(sock->writes[0].size(), 272);
    for (size_t i = 0; i < f.size(); ++i)
        EXPECT_EQ(f[i], i == 3 ? 16 : (i == 6 ? 4 : 0)) << "byte " << i;
    // After sending, the socket is closed, the dialog unloaded, the hall told once and the main
    // window minimized, and the client keeps running.
    EXPECT_FALSE(sock->isConnected());
    EXPECT_EQ(log.count(QStringLiteral("UnloadExitDialog")), 1);
    EXPECT_EQ(hall.count(0x0112), 1);
    EXPECT_EQ(log.count(QStringLiteral("MinimizeMain")), 1);
    EXPECT_FALSE(ts.exit.ended);
}

TEST_F(RosterFixture, LeavingWhileNotConnectedSendsNothing)
{
    sock->peerClose();
    sock->writes.clear();
    leaveDialog().ExitDialogOk();
    // With the link already closed, nothing is written; the table window is reset and the hall
    // gets the same message.
    EXPECT_TRUE(sock->writes.empty());
    EXPECT_EQ(log.count(QStringLiteral("ResetTableWindow")), 1);
    EXPECT_EQ(hall.count(0x0112), 1);

    // With the hall gone as well, the same OK ends the client.
    hall.hallUp = false;
    leaveDialog().ExitDialogOk();
    EXPECT_TRUE(ts.exit.ended);
}

TEST_F(RosterFixture, LeaveWaitAndVideo)
{
    struct Case {
        bool reconnected, video;
    };
    for (const Case& c : {Case {false, false}, Case {true, true}}) {
        LogIn();
        net->g_bReconnected = c.reconnected;
        table.g_bVideoOn = c.video;
        for (int k = 1; k <= 3; ++k)
            table.custom[static_cast<size_t>(k)].Account = QStringLiteral("p");
        const std::int64_t start = ts.clock.steadyMs();
        session->LeaveTable();
        // Leaving waits 400 ms on the fake clock, or 800 ms after a reconnection. With video on,
        // the other seats' accounts are cleared and the video is stopped.
        EXPECT_EQ(ts.clock.steadyMs() - start, c.reconnected ? 800 : 400);
        EXPECT_EQ(table.custom[1].Account.isEmpty(), c.video);
        EXPECT_EQ(log.count(QStringLiteral("StopVideoForLeave")) > 0, c.video);
        log.calls.clear();
    }
}

TEST_F(RosterFixture, DialogLetsThePlugInStoreThePropsFirst)
{
    table.g_iPropState = 1;
    const std::int64_t start = ts.clock.steadyMs();
    leaveDialog().ExitDialogOk();
    EXPECT_EQ(log.calls.first(), QStringLiteral("UpdataMyProp 0"));
    // The prop update is the first call, and leaving takes at least 250 ms more than the plain 400
    // ms wait.
    EXPECT_GE(ts.clock.steadyMs() - start, 250 + 400);
}

TEST_F(RosterFixture, ResetTableEmptiesTheTable)
{
    table.juNum = 7;
    table.g_iOthersSeated = 3;
    table.g_iTimeouts = 2;
    table.g_bStartButton = false;
    table.g_lSeatWealthMultiple = {1, 2, 3, 4};
    table.g_iPropState = 1;
    for (size_t p = 0; p < 4; ++p) {
        table.custom[p].Account = QStringLiteral("a");
        table.custom[p].Seat = 2;
        table.g_UserInfo[p].NickName = QStringLiteral("n");
        table.g_UserInfo[p].Gold = 5;
    }
    // ResetTable clears the hand counters, seat data and user info, sets the start button and
    // g_bAnNiuDown[2], calls ExitGameDll 0 and closes the socket. The second call checks that it
    // runs again without the record file.
    ServerSessionProbe(*session).exit().ResetTable();
    // The boards and the round record file are the results'.
    EXPECT_EQ(log.count(QStringLiteral("ResetResults")), 1);
    EXPECT_EQ(table.juNum, 0);
    EXPECT_EQ(table.g_iOthersSeated, 0);
    EXPECT_EQ(table.g_iTimeouts, 0);
    EXPECT_TRUE(table.g_bStartButton);
    EXPECT_TRUE(table.g_bAnNiuDown[2]);
    EXPECT_EQ(table.g_lSeatWealthMultiple, (std::array<std::int32_t, 4> {}));
    EXPECT_EQ(log.count(QStringLiteral("ExitGameDll 0")), 1);
    for (size_t p = 0; p < 4; ++p) {
        EXPECT_TRUE(table.custom[p].Account.isEmpty());
        EXPECT_EQ(table.custom[p].Seat, 0);
        EXPECT_EQ(table.g_UserInfo[p], UserInfo {});
    }
    EXPECT_FALSE(sock->isConnected());
    // Without the file nothing fails.
    ServerSessionProbe(*session).exit().ResetTable();
}

TEST_F(RosterFixture, ExitDialogWarning)
{
    struct Case {
        bool inGame, watch, shuffleShown;
        bool warning;
    };
    // The warning appears only when in game and not watching. The shuffle-shown case also removes
    // the dialog background.
    for (const Case& c : {Case {true, false, false, true}, Case {true, true, false, false}, Case {false, false, true, false}}) {
        net->g_bInGame = c.inGame;
        table.g_bWatchMode = c.watch;
        table.g_bShuffleShown = c.shuffleShown;
        log.calls.clear();
        leaveDialog().ExitDialogLoad();
        EXPECT_EQ(log.count(QStringLiteral("SetExitWarning %1").arg(c.warning)), 1);
        EXPECT_EQ(log.count(QStringLiteral("RemoveExitDialogBackground")), c.shuffleShown ? 1 : 0);
    }
    leaveDialog().ExitDialogCancel();
    EXPECT_EQ(log.count(QStringLiteral("UnloadExitDialog")), 1);
}
