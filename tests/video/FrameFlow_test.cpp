/*
 * Drives the video module through VideoRig. It checks which captured frames go out to peers by
 * channel state, and how peer frames are placed, shown, dropped, blocked and zoomed.
 * rig.channel(id, name, state) sets up a peer, and the fake transport records every call. The
 * positions follow the user name: ann 1, bob 2, cid 3. The widgets and views of each position are
 * then inspected.
 */
#include "VideoRig.h"

#include <gtest/gtest.h>

// Ann's channel in state 10 gets frames 1, 2 and 3, then one frame in 21: 3 + 21 = 24 and 24 + 21
// = 45.
TEST(FrameFlow, ANewPeerGetsThreeFramesThenOneIn21)
{
    VideoRig rig;
    rig.channel(1, "ann", 10);
    rig.channel(2, "bob", 9);
    rig.channel(3, "cid", 15);
    std::vector<int> sentOn1;
    for (int n = 1; n <= 45; ++n) {
        const size_t before = rig.transport->sent.size();
        // A capture may send on several channels, so only the entries added since `before` count
        // for frame n.
        rig.video->vcap1_FrameCaptured(VideoRig::frame(0x102030));
        for (size_t i = before; i < rig.transport->sent.size(); ++i) {
            if (rig.transport->sent[i].first == 1)
                sentOn1.push_back(n);
        }
    }
    EXPECT_EQ(sentOn1, (std::vector<int> {1, 2, 3, 24, 45}));
    // State 15 takes every frame and leaves its counter alone; 9 is not connected.
    EXPECT_EQ(rig.transport->callsOf("SendFrame 3").size(), 45);
    EXPECT_EQ(rig.video->state().g_iPeerSendCount[3], 0);
    EXPECT_TRUE(rig.transport->callsOf("SendFrame 2").isEmpty());
}

TEST(FrameFlow, AReadyPeerGetsFormatModeAndTheLastFrame)
{
    // Only states 14 and 15 get format, mode and the last frame; states 13 and 16 get no call at
    // all.
    for (int state : {13, 14, 15, 16}) {
        VideoRig rig;
        rig.video->P2PSocket1_PeerState(2, state);
        const QStringList expected = state == 14 || state == 15
            ? QStringList({"SendFormat 2 24", "SendMode 2 2", "SendFrame 2 0"})
            : QStringList();
        EXPECT_EQ(rig.transport->calls, expected) << state;
    }
}

TEST(FrameFlow, APeerFrameShowsItsPanelOnceAndDrawsAfter)
{
    VideoRig rig;
    rig.loadPlugin();
    rig.channel(2, "ann", 10);
    // Ann's frame shows position 1. The first frame also arms the panel timer and records one
    // recording state, {false, 1}.
    rig.video->P2PSocket1_FrameArrival(2, VideoRig::frame(0xff0000));
    EXPECT_TRUE(rig.c.vshow[1].isVisible());
    EXPECT_TRUE(rig.c.PicLocal[1].isVisible());
    EXPECT_TRUE(rig.c.ImgKuang[1]->isVisible());
    EXPECT_TRUE(rig.video->vshow1TimerArmed());
    EXPECT_EQ(rig.recStates, (std::vector<std::pair<bool, int>> {{false, 1}}));
    // A later frame only redraws: the picture changes and framesShown reaches 2, but no second
    // recording state is added.
    rig.video->P2PSocket1_FrameArrival(2, VideoRig::frame(0x0000ff));
    EXPECT_EQ(rig.video->view(1)->picture().pixel(1, 1), QColor(0x0000ff).rgb());
    EXPECT_EQ(rig.video->view(1)->framesShown(), 2);
    EXPECT_EQ(rig.recStates.size(), 1u);
}

TEST(FrameFlow, FramesItCannotPlaceAreDropped)
{
    VideoRig rig;
    rig.channel(1, "stranger", 10);
    rig.channel(2, "bob", 9);
    rig.channel(3, "cid", 10);
    rig.transport->channels[3].failUserRead = true;
    rig.transport->channels[4] = {10, "ann"};
    // A stranger's frame, the state-9 channel's frame, and cid's channel, whose user read fails,
    // place nothing shown. Channel 4 exists only in the transport, not through rig.channel, and
    // leaves position 1 empty.
    for (int channel : {1, 2, 3, 4})
        rig.video->P2PSocket1_FrameArrival(channel, VideoRig::frame(0xffffff));
    for (int k = 1; k <= 3; ++k)
        EXPECT_FALSE(rig.c.vshow[static_cast<size_t>(k)].isVisible()) << k;
    EXPECT_TRUE(rig.video->state().g_yRemoteFrame[1].isEmpty());
    EXPECT_TRUE(rig.video->state().g_yRemoteFrame[3].isEmpty());
    // Position 2's frame is kept even on a channel not connected, not shown.
    EXPECT_FALSE(rig.video->state().g_yRemoteFrame[2].isEmpty());
}

TEST(FrameFlow, ABrokenFrameLeavesThePictureBeforeIt)
{
    VideoRig rig;
    rig.channel(1, "bob", 10);
    rig.video->P2PSocket1_FrameArrival(1, VideoRig::frame(0x00ff00));
    QByteArray spoiled = VideoRig::frame(0xff0000);
    // Bytes 18 and 19 are the low bytes of the width. 0xffff puts the width at 65535, over the
    // decoder's cap, so the frame decodes to nothing.
    spoiled[18] = '\xff';
    spoiled[19] = '\xff';
    rig.video->P2PSocket1_FrameArrival(1, spoiled);
    rig.video->P2PSocket1_FrameArrival(1, QByteArray("garbage"));
    // Bob is position 2. Neither bad frame replaces the green picture or adds to the count of
    // frames shown.
    EXPECT_EQ(rig.video->view(2)->picture().pixel(1, 1), QColor(0x00ff00).rgb());
    EXPECT_EQ(rig.video->view(2)->framesShown(), 1);
}

TEST(FrameFlow, BlockingKeepsPosition1sLastFrameButNotTheOthers)
{
    VideoRig rig;
    rig.channel(1, "ann", 10);
    rig.channel(2, "bob", 10);
    const QByteArray before = VideoRig::frame(0x111111);
    const QByteArray after = VideoRig::frame(0x222222);
    rig.video->P2PSocket1_FrameArrival(1, before);
    rig.video->P2PSocket1_FrameArrival(2, before);
    // After these two commands, position 1's stored frame stays as it was while position 2's keeps
    // updating. Both panels hide, and position 2 shows its icon and still draws its last frame
    // from before.
    rig.video->ImCmd_Click(4);
    rig.video->ImCmd_Click(8);
    rig.video->P2PSocket1_FrameArrival(1, after);
    rig.video->P2PSocket1_FrameArrival(2, after);
    EXPECT_EQ(rig.video->state().g_yRemoteFrame[1], before);
    EXPECT_EQ(rig.video->state().g_yRemoteFrame[2], after);
    EXPECT_FALSE(rig.c.vshow[1].isVisible());
    EXPECT_FALSE(rig.c.vshow[2].isVisible());
    EXPECT_TRUE(rig.c.ImgShow[2]->isVisible());
    EXPECT_EQ(rig.video->view(2)->picture().pixel(0, 0), QColor(0x111111).rgb());
    // The icon lifts the block; the next frame draws at once.
    rig.video->ImgShow_Click(2);
    rig.video->P2PSocket1_FrameArrival(2, after);
    EXPECT_TRUE(rig.c.vshow[2].isVisible());
    EXPECT_EQ(rig.video->view(2)->picture().pixel(0, 0), QColor(0x222222).rgb());
}

TEST(FrameFlow, TheZoomTimerDrawsTheKeptFrameIntoTheWindow)
{
    VideoRig rig;
    rig.channel(1, "bob", 10);
    rig.video->P2PSocket1_FrameArrival(1, VideoRig::frame(0x334455));
    // This command opens the zoom window for position 2, bob's, and arms the zoom timer.
    rig.video->ImCmd_Click(9);
    EXPECT_EQ(rig.video->state().g_iZoomWindow, 2);
    EXPECT_TRUE(rig.video->zoomTimerArmed());
    // The handler is called directly, not waited for; it fires once, disarms itself and draws the
    // kept frame.
    rig.video->Timer_Zoom_Timer();
    EXPECT_FALSE(rig.video->zoomTimerArmed());
    EXPECT_EQ(rig.video->zoomWindow(2)->vshow()->picture().pixel(0, 0), QColor(0x334455).rgb());
    // While visible the window takes every arriving frame.
    rig.video->P2PSocket1_FrameArrival(1, VideoRig::frame(0x445566));
    EXPECT_EQ(rig.video->zoomWindow(2)->vshow()->picture().pixel(0, 0), QColor(0x445566).rgb());
}
