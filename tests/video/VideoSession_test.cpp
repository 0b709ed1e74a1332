/*
 * Tests TableVideo's per-hand cycle through VideoRig: open the camera, log in to the relay,
 * connect the three other seats, then tear down with QuitVideo. The guards in state().g_bVideoStep
 * make repeated calls within a cycle do nothing, and a teardown re-arms them. Further cases cover
 * a missing camera, the preview refresh, which channel each peer is connected on, an empty seat,
 * per-channel send counters, the own zoom window outliving teardown, and leaving the table.
 */
#include "VideoRig.h"

#include <gtest/gtest.h>

namespace {

// A hand's three steps in the order the first test expects: one camera start, one login and three
// connects.
void oneHand(TableVideo& v)
{
    v.OpenLocalVideo();
    v.LoginVideoServer();
    v.ConnectVideoPeers();
}

}  // namespace

TEST(VideoSession, AHandOpensTheCameraLogsInConnectsAndTearsDownOnce)
{
    VideoRig rig;
    oneHand(*rig.video);
    EXPECT_EQ(rig.camera->starts, 1);
    EXPECT_TRUE(rig.table.g_bHasVideo);
    EXPECT_EQ(rig.refreshRequests, 1);
    // The pattern names two calls; the order shown has SetRelay before LoginServer, which uses
    // seat 0's account.
    EXPECT_EQ(rig.transport->callsOf("SetRelay|LoginServer"),
        QStringList({"SetRelay game.example 8888 3", "LoginServer me"}));
    // With no channel scripted, each seat 1 to 3 is connected on the channel numbered like its
    // position.
    EXPECT_EQ(rig.transport->callsOf("ConnectUser"),
        QStringList({"ConnectUser 1 ann", "ConnectUser 2 bob", "ConnectUser 3 cid"}));

    // Later discards and the other result frames find their guards set.
    rig.video->ConnectVideoPeers();
    // Four QuitVideo calls yield a single logout and a single camera stop.
    for (int i = 0; i < 4; ++i)
        rig.video->QuitVideo();
    EXPECT_EQ(rig.transport->callsOf("ConnectUser").size(), 3);
    EXPECT_EQ(rig.transport->callsOf("LogoutServer").size(), 1);
    EXPECT_EQ(rig.camera->stops, 1);
    EXPECT_FALSE(rig.table.g_bHasVideo);

    // The teardown re-arms the next hand.
    oneHand(*rig.video);
    EXPECT_EQ(rig.camera->starts, 2);
    EXPECT_EQ(rig.transport->callsOf("LoginServer").size(), 2);
}

TEST(VideoSession, WithVideoOffNothingHappensButTheGuardsStillTurn)
{
    VideoRig rig;
    // With video off, none of the steps calls the transport or camera, yet steps 2 and 3 set their
    // guards and QuitVideo sets guard 4 and clears guard 2.
    rig.table.g_bVideoOn = false;
    oneHand(*rig.video);
    EXPECT_FALSE(rig.video->state().g_bVideoStep[1]);
    EXPECT_TRUE(rig.video->state().g_bVideoStep[2]);
    EXPECT_TRUE(rig.video->state().g_bVideoStep[3]);
    rig.video->QuitVideo();
    EXPECT_TRUE(rig.video->state().g_bVideoStep[4]);
    EXPECT_FALSE(rig.video->state().g_bVideoStep[2]);
    EXPECT_EQ(rig.camera->starts, 0);
    EXPECT_TRUE(rig.transport->calls.isEmpty());
}

TEST(VideoSession, NoCameraKeepsThePortraitAndSaysSo)
{
    VideoRig rig;
    rig.camera->startResult = 1;
    rig.c.Sysmsg[0]->addItem("earlier");
    rig.video->OpenLocalVideo();
    EXPECT_FALSE(rig.table.g_bHasVideo);
    EXPECT_FALSE(rig.c.vcap1.isVisible());
    EXPECT_EQ(rig.refreshRequests, 0);
    EXPECT_EQ(rig.sysmsg(1), QStringList({QString::fromUtf8("您没有视频设备或您的视频源正在使用。")}));
    EXPECT_EQ(rig.sysmsg(0), QStringList({"earlier"}));
}

TEST(VideoSession, TheRefreshShowsThePreviewOverThePortrait)
{
    VideoRig rig;
    rig.loadPlugin();
    rig.video->OpenLocalVideo();
    EXPECT_FALSE(rig.c.vcap1.isVisible());
    // Opening alone keeps vcap1 hidden. The switch shows vcap1 and PicLocal[0] and reports (false,
    // 0) once.
    rig.video->SwitchLocalVideo();
    EXPECT_TRUE(rig.c.vcap1.isVisible());
    EXPECT_TRUE(rig.c.PicLocal[0].isVisible());
    EXPECT_EQ(rig.recStates, (std::vector<std::pair<bool, int>> {{false, 0}}));
    // A second open in the same cycle does nothing; with the camera already
    // open a new cycle only hides the preview, without a new refresh.
    rig.video->QuitVideo();
    // This stands for a camera still open. OpenLocalVideo in the new cycle neither starts the
    // camera nor requests a refresh, so both counts stay at 1.
    rig.table.g_bHasVideo = true;
    rig.video->OpenLocalVideo();
    EXPECT_EQ(rig.camera->starts, 1);
    EXPECT_EQ(rig.refreshRequests, 1);
}

TEST(VideoSession, TheChannelSearchKeepsAPlayerWhereHeIs)
{
    struct Case {
        const char* what;
        std::vector<std::tuple<int, const char*, std::int16_t>> channels;
        QStringList expected;
    };
    const Case cases[] = {
        {"bob already on 3, 1 and 2 busy", {{1, "ann", 10}, {2, "cid", 10}, {3, "bob", 1}}, {"ConnectUser 3 bob"}},
        // The lowest free channel wins over the one he was on; cid then
        // falls back to the channel numbered like his position.
        {"bob on 3, channel 2 free", {{1, "ann", 10}, {2, "", 0}, {3, "bob", 1}},
            {"ConnectUser 2 bob", "ConnectUser 3 cid"}},
        {"everyone connected", {{1, "ann", 10}, {2, "bob", 12}, {3, "cid", 10}}, {}},
    };
    // A fresh rig per case keeps calls from piling up, and channels are scripted before the search
    // runs.
    for (const Case& c : cases) {
        VideoRig rig;
        for (const auto& [n, user, state] : c.channels)
            rig.channel(n, user, state);
        rig.video->ConnectVideoPeers();
        EXPECT_EQ(rig.transport->callsOf("ConnectUser"), c.expected) << c.what;
    }
}

TEST(VideoSession, AChannelThatFailsToReadIsTheChoice)
{
    VideoRig rig;
    rig.channel(1, "ann", 10);
    rig.channel(2, "x", 10);
    // Channel 3's state cannot be read, so both bob and cid are sent to channel 3.
    rig.transport->channels[3].failStateRead = true;
    rig.video->ConnectVideoPeers();
    EXPECT_EQ(rig.transport->callsOf("ConnectUser"), QStringList({"ConnectUser 3 bob", "ConnectUser 3 cid"}));
}

TEST(VideoSession, AnEmptySeatStillGetsARequestButNoPluginReport)
{
    VideoRig rig;
    rig.loadPlugin();
    // Seat 3's account is emptied, yet a connect with an empty name is still sent. recStates is
    // cleared so only teardown's reports are checked.
    rig.table.custom[3].Account.clear();
    oneHand(*rig.video);
    EXPECT_TRUE(rig.transport->calls.contains("ConnectUser 3 "));
    rig.recStates.clear();
    rig.video->QuitVideo();
    for (const auto& [shown, position] : rig.recStates)
        EXPECT_NE(position, 3);
}

TEST(VideoSession, APlayerLeavingResetsTheCounterOfHisChannel)
{
    VideoRig rig;
    rig.channel(1, "ann", 10);
    rig.channel(2, "cid", 10);
    rig.channel(3, "bob", 10);
    // Five frames with channels 1 to 3 busy bring both channel 2's and channel 3's counters to 5.
    for (int i = 0; i < 5; ++i)
        rig.video->vcap1_FrameCaptured(VideoRig::frame(0xff0000));
    ASSERT_EQ(rig.video->state().g_iPeerSendCount[3], 5);
    // bob sits at position 2 and travels on channel 3.
    rig.video->ClosePlayerVideo(2);
    EXPECT_EQ(rig.video->state().g_iPeerSendCount[3], 0);
    EXPECT_EQ(rig.video->state().g_iPeerSendCount[2], 5);
}

TEST(VideoSession, TheOwnZoomWindowOutlivesTheTeardown)
{
    VideoRig rig;
    oneHand(*rig.video);
    rig.video->SwitchLocalVideo();
    // Clicking 1 opens zoom window 0 for the own video. The green frame captured after it is still
    // shown there once QuitVideo has run.
    rig.video->ImCmd_Click(1);
    rig.video->vcap1_FrameCaptured(VideoRig::frame(0x00ff00));
    rig.video->QuitVideo();
    ASSERT_NE(rig.video->zoomWindow(0), nullptr);
    EXPECT_TRUE(rig.video->zoomWindow(0)->isVisible());
    EXPECT_EQ(rig.video->zoomWindow(0)->vshow()->picture().pixel(3, 3), QColor(0x00ff00).rgb());
}

TEST(VideoSession, LeavingClosesEveryChannelAndClearsTheGuards)
{
    VideoRig rig;
    oneHand(*rig.video);
    // Leaving disconnects channels 1 to 3 in order, logs out once and clears every guard.
    rig.video->StopVideoForLeave();
    EXPECT_EQ(rig.transport->callsOf("DisconnectUser"),
        QStringList({"DisconnectUser 1", "DisconnectUser 2", "DisconnectUser 3"}));
    EXPECT_EQ(rig.transport->callsOf("LogoutServer").size(), 1);
    for (bool guard : rig.video->state().g_bVideoStep)
        EXPECT_FALSE(guard);
}
