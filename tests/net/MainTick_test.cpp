#include "NetFixture.h"

#include <string>

// One pass does every step that is due: the server gets the queued frame,
// the waiting frame is handled, the hall hears of the connection attempt, the
// claim bubble counts on, and the turn and ready countdowns both take their
// second off the one count the player sees.
TEST_F(NetFixture, OnePassRunsEveryDueStep)
{
    LogIn();
    session->SendCommand(CmdRec {CMD_KEEP_ALIVE, 0, 2, 0, {}});
    sock->deliver(Bytes(MakeFrame(CMD_DEAL)));
    net->g_vRecvTicks = 1;
    net->g_vConnecting = true;
    net->g_vConnectTicks = 3;
    net->g_vTurnTimer = true;
    net->g_vReadyTimer = true;
    net->g_bConnected = true;
    net->g_vTurnStepTime = net->g_fReadyStepTime = ts.clock.secondsSinceMidnight() - 2;
    table.g_iCountdown = 7;
    const auto writesBefore = sock->frameCommands().size();
    const int dealsBefore = Deals();
    const int bubbleTicks = rec.claims.bubbleTicks;
    log.calls.clear();

    ServerSessionProbe(*session).tick().Pass();

    const std::vector<int> written = sock->frameCommands();
    ASSERT_GT(written.size(), writesBefore);
    EXPECT_EQ(written[writesBefore], CMD_KEEP_ALIVE) << "the queued frame goes first";
    EXPECT_EQ(Deals(), dealsBefore + 1);
    EXPECT_EQ(log.calls.filter(QStringLiteral("post 0x16")).size(), 1);
    EXPECT_EQ(rec.claims.bubbleTicks, bubbleTicks + 1);
    EXPECT_EQ(table.g_iCountdown, 5);
    EXPECT_EQ(log.calls.filter(QStringLiteral("ShowCountdownSecond")).last(), QStringLiteral("ShowCountdownSecond 5"));
    EXPECT_EQ(net->g_yRecvRing.waiting(), 0);
    EXPECT_FALSE(net->g_vConnecting);
}

TEST_F(NetFixture, ThreeFramesTogetherGoOnThreeConsecutivePasses)
{
    LogIn();
    net->g_vDataArrived = false;
    sock->deliver(Bytes(MakeFrame(CMD_DEAL)) + Bytes(MakeFrame(CMD_DRAW)) + Bytes(MakeFrame(CMD_DISCARD)));
    std::vector<int> dispatchedAt;
    for (int pass = 1; pass <= 6; ++pass) {
        int before = static_cast<int>(log.calls.size());
        ServerSessionProbe(*session).tick().Pass();
        for (int i = before; i < log.calls.size(); ++i)
            if (log.calls[i] == QLatin1String("ConnectVideoPeers") || log.calls[i].startsWith(QLatin1String("DealToSeat"))) {
                dispatchedAt.push_back(pass);
                break;
            }
    }
    EXPECT_EQ(dispatchedAt, (std::vector<int> {2, 3, 4}));
}

TEST_F(NetFixture, HeldPlayerLeftFrameBlocksTheRingAndArmsKeepAlive)
{
    LogIn();
    ServerSessionProbe(*session).timers().StopKeepAlive();
    net->g_bHoldLeaveFrames = true;
    sock->deliver(Bytes(MakeFrame(CMD_PLAYER_LEFT, 4)) + Bytes(MakeFrame(CMD_DEAL)));
    Passes(10);
    EXPECT_EQ(log.count(QStringLiteral("CloseShufflePanel")), 0);
    EXPECT_EQ(Deals(), 0);
    EXPECT_EQ(net->g_yRecvRing.waiting(), 544);
    EXPECT_TRUE(ServerSessionProbe(*session).timers().KeepAliveOn());
    net->g_bHoldLeaveFrames = false;
    Passes(6);
    EXPECT_EQ(log.count(QStringLiteral("CloseShufflePanel")), 1);
    EXPECT_EQ(Deals(), 1);
}

TEST_F(NetFixture, PropFramesOfTheHeldKindsAreKeptBack)
{
    LogIn();
    struct Case {
        std::uint8_t hi, lo;
        bool hold1, hold2, inGame;
        bool sent;
    };
    const Case cases[] = {
        {0x04, 0x08, true, false, false, false},   // kind 129 held
        {0x04, 0x08, false, false, false, true},   // hold not set
        {0x0C, 0x10, false, true, false, false},   // kind 386 held outside a hand
        {0x0C, 0x10, false, true, true, true},     // ... but not during one
        {0x80, 0x00, true, true, false, true},     // high kinds never match
        {0xFF, 0xFF, true, true, false, true},
    };
    for (const Case& c : cases) {
        net->g_bHoldPropFrame1 = c.hold1;
        net->g_bHoldPropFrame2 = c.hold2;
        net->g_bInGame = c.inGame;
        Frame f = MakeFrame(CMD_PROP);
        f[8] = c.hi;
        f[9] = c.lo;
        size_t before = sock->writes.size();
        session->QueueFrame(f);
        ServerSessionProbe(*session).tick().Pass();
        EXPECT_EQ(sock->writes.size() > before, c.sent) << int(c.hi) << " " << int(c.lo);
    }
    EXPECT_EQ(net->g_yHeldPropFrame1[8], 0x04);
    EXPECT_EQ(net->g_yHeldPropFrame2[8], 0x0C);
}

TEST_F(NetFixture, KeepAliveSendsCommand24WithTheOwnSeat)
{
    LogIn();
    ServerSessionProbe(*session).tick().KeepAlive();
    Passes(2);
    ASSERT_FALSE(sock->writes.empty());
    Frame f = FrameOf(sock->writes.back());
    EXPECT_EQ(f[3], CMD_KEEP_ALIVE);
    EXPECT_EQ(f[6], 2);
}

// The connection watch with the socket closed.
TEST_F(NetFixture, LinkWatchReconnectsOnlyWhenAllowed)
{
    LogIn();
    net->g_bCanRecon = false;
    sock->peerClose();
    Passes(10);
    EXPECT_FALSE(ServerSessionProbe(*session).reconnector().Active());
    EXPECT_TRUE(net->g_vLinkWatch);
    net->g_bCanRecon = true;
    Passes(2);
    EXPECT_TRUE(ServerSessionProbe(*session).reconnector().Active());
    EXPECT_FALSE(net->g_bConnected);
    EXPECT_FALSE(net->g_vLinkWatch);
}

TEST_F(NetFixture, LinkWatchWithoutHallEndsTheClient)
{
    LogIn();
    hall.hallUp = false;
    sock->peerClose();
    Passes(2);
    EXPECT_TRUE(ts.exit.ended);
}

namespace {
// The client ended as a failed connection whose link was lost: the reason
// and the no-hall line on the error output, status 1.
template <typename Exit>
void ExpectEndedAsALostLink(const std::string& err, const Exit& exit)
{
    EXPECT_TRUE(exit.ended);
    EXPECT_EQ(exit.lastCode, 1);
    EXPECT_NE(err.find("mohe-table: the connection to the game server 127.0.0.1 port 4000 was lost\n"
                       "mohe-table: no game hall window to hand the screen back to; ending with status 1\n"),
        std::string::npos)
        << err;
}
}  // namespace

// The link lost while the hall was there and no reconnection is allowed; when
// the hall goes too, the watch ends the client as a failed connection.
TEST_F(NetFixture, LinkWatchEndsAsAFailedConnectionOnceTheHallIsGone)
{
    LogIn();
    net->g_bCanRecon = false;
    sock->peerClose();
    Passes(4);
    ASSERT_FALSE(ts.exit.ended);
    hall.hallUp = false;
    testing::internal::CaptureStderr();
    Passes(2);
    ExpectEndedAsALostLink(testing::internal::GetCapturedStderr(), ts.exit);
}

// About 1000 s of receive steps in a hand without a frame: back to the hall.
TEST_F(NetFixture, IdleHandGivesUpAfterTheIdleLimit)
{
    LogIn();
    net->g_bInGame = true;
    Passes(2 * timings.idlePollLimit - 4);
    EXPECT_EQ(log.count(QStringLiteral("AddSysmsg 0 已经与服务器断开连接，请重新入座！")), 0);
    Passes(6);
    EXPECT_EQ(log.count(QStringLiteral("AddSysmsg 0 已经与服务器断开连接，请重新入座！")), 1);
    EXPECT_EQ(log.count(QStringLiteral("ResetTableWindow")), 1);
    EXPECT_FALSE(net->g_bInGame);
}

// The same idle hand with the hall gone: the client ends as a failed
// connection, with the reason and status 1.
TEST_F(NetFixture, IdleHandWithoutHallEndsAsAFailedConnection)
{
    LogIn();
    net->g_bInGame = true;
    hall.hallUp = false;
    testing::internal::CaptureStderr();
    Passes(2 * timings.idlePollLimit + 2);
    ExpectEndedAsALostLink(testing::internal::GetCapturedStderr(), ts.exit);
}

// With nothing due the tick rests (no timer wake-ups while the client idles);
// whatever gives a pass work starts it again, and a hand keeps it going for
// the idle-hand count.
TEST_F(NetFixture, TickRestsWhileIdleAndWakesForWork)
{
    LogIn();
    auto restNow = [&] { return Passes(200, [&] { return ServerSessionProbe(*session).timers().Resting(); }) < 200; };
    ASSERT_TRUE(restNow());
    struct Case {
        const char* what;
        std::function<void()> work;
    };
    const Case cases[] = {
        {"a queued command", [&] { session->SendCommand(CmdRec {CMD_KEEP_ALIVE, 0, 2, 0, {}}); }},
        {"a frame arriving", [&] { sock->deliver(Bytes(MakeFrame(CMD_KEEP_ALIVE))); }},
        {"the turn countdown", [&] { session->StartTurnCountdown(3); }},
        {"the ready countdown", [&] { session->StartReadyCountdown(3); }},
        {"the blink", [&] { session->StartBlink(); }},
        {"a camera refresh", [&] { session->RequestCameraRefresh(); }},
        {"the connection lost", [&] { sock->peerClose(); }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(restNow()) << c.what;
        c.work();
        EXPECT_FALSE(ServerSessionProbe(*session).timers().Resting()) << c.what;
        if (std::string(c.what) == "the turn countdown")
            session->StopTurnCountdown();
        if (std::string(c.what) == "the ready countdown")
            session->StopReadyCountdown();
        if (std::string(c.what) == "the blink")
            net->g_vBlink = false;
    }
}

TEST_F(NetFixture, TickNeverRestsInAHand)
{
    LogIn();
    session->BeginHand();
    Passes(200);
    EXPECT_FALSE(ServerSessionProbe(*session).timers().Resting());
    EXPECT_TRUE(ServerSessionProbe(*session).timers().IsEnabled());
}

// The video asks for its preview once the camera opens; the preview is
// switched four passes later, once.
TEST_F(NetFixture, ACameraRefreshSwitchesThePreviewFourPassesLater)
{
    LogIn();
    log.calls.clear();
    session->RequestCameraRefresh();
    Passes(3);
    EXPECT_EQ(log.count(QStringLiteral("SwitchLocalVideo")), 0);
    Passes(1);
    EXPECT_EQ(log.count(QStringLiteral("SwitchLocalVideo")), 1);
    Passes(20);
    EXPECT_EQ(log.count(QStringLiteral("SwitchLocalVideo")), 1);
}
