/*
 * Covers the login side of the session: the byte layout of login, reconnect and leave frames, the
 * login replies, and the silent reconnection. NetFixture drives a fake socket; Passes advances the
 * session's steps and Receive feeds it frames. The Reconnection fixture logs in and receives a
 * table-entered frame carrying a token at 260 and a 32-bit value at 268. Its Drop closes the link
 * and waits until the reconnector is active. Later tests step the reconnector with CountTick and
 * read, in order, the frames the socket saw.
 */
#include "NetFixture.h"

TEST(LoginFrames, LayoutOfLoginReconnectAndLeaveFrames)
{
    // The account and key are copied as plain bytes from 16 and 32. Byte 21, right after the
    // five-letter account, and byte 260 must stay zero.
    Frame login = framecodec::BuildLoginFrame("alice", "secret");
    EXPECT_EQ(login[3], CMD_LOGIN);
    EXPECT_EQ(login[6], 0);
    EXPECT_EQ(login[14], 1);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&login[16]), 5), QByteArray("alice"));
    EXPECT_EQ(login[21], 0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&login[32]), 6), QByteArray("secret"));
    EXPECT_EQ(login[260], 0);

    // The reconnect frame reuses the login frame, with the token at 260 and the value
    // little-endian at 268: 0x180 becomes bytes 128, 1, 0, 0.
    Frame re = framecodec::BuildReconnectFrame(login, {0x12, 0x34}, 0x00000180u);
    EXPECT_EQ(re[3], CMD_RECONNECT);
    EXPECT_EQ(re[260], 0x12);
    EXPECT_EQ(re[261], 0x34);
    EXPECT_EQ((std::array<std::uint8_t, 4> {re[268], re[269], re[270], re[271]}), (std::array<std::uint8_t, 4> {128, 1, 0, 0}));

    // A leave frame for seat 4 equals an all-zero frame with only byte 3 set to 16 and byte 6 set
    // to the seat.
    Frame leave = framecodec::BuildLeaveFrame(4);
    Frame want {};
    want[3] = 16;
    want[6] = 4;
    EXPECT_EQ(leave, want);
}

TEST_F(NetFixture, LoginFrameGoesOutOnceConnectedAndTheKeyIsWiped)
{
    ConnectionSettings s;
    s.loginKey = "topsecret";
    // Connecting alone sends nothing; the login frame goes out only after four passes.
    StartDirect(s);
    EXPECT_EQ(sock->connects, 1);
    EXPECT_TRUE(sock->frameCommands().empty());
    Passes(4);
    ASSERT_EQ(sock->frameCommands(), (std::vector<int> {CMD_LOGIN}));
    EXPECT_TRUE(net->g_bLoginPending);
    EXPECT_TRUE(net->g_vLinkWatch);
    EXPECT_EQ(hall.count(HM_CONNECT), 1);
    // Once the login is sent, the key is cleared from the stored settings and never appears in the
    // call log.
    EXPECT_TRUE(ServerSessionProbe(*session).context().settings.loginKey.isEmpty());
    EXPECT_FALSE(log.calls.join(QString()).contains(QStringLiteral("topsecret")));
}

TEST_F(NetFixture, LoginReplyOk)
{
    struct Case {
        int v1;
        bool autoPlay;
        int turn;
    };
    // Each case pairs the second reply value and the auto-play flag with the turn seconds
    // expected: 4 gives 8, 0 gives 0, 0x14 gives 8, and 4 with auto-play gives 2.
    for (Case c : {Case {4, false, 8}, Case {0, false, 0}, Case {0x14, false, 8}, Case {4, true, 2}}) {
        table.g_bAutoPlay = c.autoPlay;
        Frame ok = MakeFrame(CMD_LOGIN_REPLY, 0, {3, static_cast<std::int16_t>(c.v1), 0, LOGIN_OK});
        Receive({ok});
        // A reply that comes before any login was sent does not tell the hall. In that case the
        // test starts the session, sends the login and replays the reply, so every case ends
        // logged in.
        if (hall.count(HM_CONNECTED) == 0) {
            StartDirect();
            Passes(4);
            Receive({ok});
        }
        EXPECT_EQ(table.g_iTurnSeconds, c.turn) << c.v1;
    }
    // Four cases give four HM_CONNECTED, so a repeated LOGIN_OK is acted on. The first reply
    // value, 3, becomes the timeout limit.
    EXPECT_EQ(hall.count(HM_CONNECTED), 4) << "every LOGIN_OK tells the hall";
    EXPECT_EQ(net->g_iTimeoutLimit, 3);
    EXPECT_TRUE(net->g_bCanRecon);
    EXPECT_TRUE(net->g_bConnected);
    EXPECT_FALSE(net->g_bLoginPending);
    EXPECT_TRUE(ServerSessionProbe(*session).timers().KeepAliveOn());
    EXPECT_EQ(log.count(QStringLiteral("NavigateAdPanel")), 0) << "empty address";
    // A reply with no address opens no ad panel, but each login adds the welcome line.
    EXPECT_EQ(log.count(QStringLiteral("AddSysmsg 1 欢迎进入墨禾麻将 tanmu.local")), 4);

    Frame ad = MakeFrame(CMD_LOGIN_REPLY, 0, {0, 0, 0, LOGIN_OK});
    QByteArray url("http://ads.example/p");
    for (int i = 0; i < url.size(); ++i)
        ad[static_cast<size_t>(16 + i)] = static_cast<std::uint8_t>(url[i]);
    Receive({ad});
    EXPECT_EQ(net->g_sGameAdUrl, QStringLiteral("http://ads.example/p.gamead"));
    EXPECT_EQ(log.count(QStringLiteral("NavigateAdPanel http://ads.example/p")), 1);
}

// The hall moves the player to another table: the hand flags of the old
// table must not leak into the new one.
TEST_F(NetFixture, SecondLoginAtANewTableStartsClean)
{
    LogIn();
    table.g_iHandStarted = 1;
    table.g_bReadyArmed = false;
    table.g_bPropResetArmed = true;
    table.g_dSessionTotal = {120, -40, -40, -40};

    // An HM_CONNECT from the hall starts a new login on the same session after four passes.
    session->HandleHallMessage({HM_CONNECT, 0, 0});
    Passes(4);
    ASSERT_EQ(sock->frameCommands().back(), CMD_LOGIN);
    Receive({MakeFrame(CMD_LOGIN_REPLY, 0, {3, 4, 0, LOGIN_OK})});

    // The new LOGIN_OK clears the hand-start count, re-arms ready, disarms the prop reset and
    // zeroes the session totals.
    EXPECT_EQ(table.g_iHandStarted, 0);
    EXPECT_TRUE(table.g_bReadyArmed);
    EXPECT_FALSE(table.g_bPropResetArmed);
    EXPECT_EQ(table.g_dSessionTotal, (std::array<double, 4> {}));
}

TEST_F(NetFixture, RefusedLoginTellsTheHallAndEnds)
{
    // Each refused result shows its own system message. The exit flag is reset at the top of each
    // pass so every pass checks that its own reply ends the client.
    for (auto [result, text] : {std::pair {LOGIN_START_FAILED, QStringLiteral("启动游戏失败，请重新在大厅就座后进入游戏！")},
             std::pair {7, QStringLiteral("验证错误，请重新登陆游戏！")}}) {
        ts.exit.ended = false;
        StartDirect();
        Passes(4);
        hall.posts.clear();
        Receive({MakeFrame(CMD_LOGIN_REPLY, 0, {0, 0, 0, static_cast<std::int16_t>(result)})});
        ASSERT_FALSE(hall.posts.empty());
        // The first message posted to the hall is HM_CONNECT.
        EXPECT_EQ(hall.posts[0].msg, HM_CONNECT);
        EXPECT_EQ(log.count(QStringLiteral("AddSysmsg 0 ") + text), 1);
        EXPECT_TRUE(ts.exit.ended);
    }
}

namespace {
// Logged in and seated with a token and a reconnect key; then the link drops.
class Reconnection : public NetFixture {
protected:
    void SetUp() override
    {
        LogIn();
        Frame entered = MakeFrame(CMD_TABLE_STATE, 0, {0, 0, 0, TABLE_ENTERED});
        // The token goes at 260 and 261 and the value 0x180 little-endian at 268; the reconnect
        // frame must carry both back.
        entered[260] = 0x5A;
        entered[261] = 0xA5;
        entered[268] = 128;
        entered[269] = 1;
        Receive({entered});
    }
    void Drop()
    {
        sock->peerClose();
        // Two passes let the session see the close before the reconnector is checked.
        Passes(2);
        ASSERT_TRUE(ServerSessionProbe(*session).reconnector().Active());
    }
};
}

TEST_F(Reconnection, ReconnectFrameCarriesKeyAndTokenAndQueuedFramesFollowInOrder)
{
    // Half a frame of the old connection must not survive.
    sock->deliver(Bytes(MakeFrame(CMD_DEAL)).left(100));
    // The 100 bytes of a deal frame delivered above are half-read when the link drops; after the
    // first attempt the receive ring must be empty.
    Drop();
    for (int i = 0; i < 3; ++i)
        session->SendCommand(CmdRec {static_cast<std::int16_t>(CMD_DISCARD), 0, 2, 0, {0, 0, 0, static_cast<std::int16_t>(i)}});
    Passes(3);
    sock->writes.clear();
    ServerSessionProbe(*session).reconnector().CountTick();
    EXPECT_EQ(net->g_iReconnectTries, 1);
    EXPECT_EQ(net->g_yRecvRing.waiting(), 0);
    // Something queued after the socket is up must still wait for the reconnect frame.
    session->SendCommand(CmdRec {CMD_KEEP_ALIVE, 0, 2, 0, {}});
    Passes(4);
    ASSERT_FALSE(sock->writes.empty());
    Frame re = FrameOf(sock->writes[0]);
    EXPECT_EQ(re[3], CMD_RECONNECT);
    EXPECT_EQ(re[260], 0x5A);
    EXPECT_EQ(re[261], 0xA5);
    EXPECT_EQ((std::array<std::uint8_t, 4> {re[268], re[269], re[270], re[271]}), (std::array<std::uint8_t, 4> {128, 1, 0, 0}));
    Receive({MakeFrame(CMD_RECONNECT_REPLY, 0, {0, 0, 0, RECONNECT_OK})});
    Passes(6);
    std::vector<int> sent = sock->frameCommands();
    // The reconnect frame goes first, then the three discards in queue order, then the keep-alive
    // queued after the socket came up.
    EXPECT_EQ(sent, (std::vector<int> {CMD_RECONNECT, CMD_DISCARD, CMD_DISCARD, CMD_DISCARD, CMD_KEEP_ALIVE}));
    int order = 0;
    for (const QByteArray& w : sock->writes) {
        if (w[3] == CMD_DISCARD) {
            EXPECT_EQ(w[15], order++);
        }
    }
    EXPECT_TRUE(net->g_bReconnected);
    EXPECT_FALSE(net->g_bLoginPending);
    EXPECT_EQ(log.count(QStringLiteral("AddSysmsg 1 本次重连可能时间有点长，请耐心等待！")), 1);
}

TEST_F(Reconnection, HallConnectAfterAnAttemptSendsAFreshLogin)
{
    Drop();
    ServerSessionProbe(*session).reconnector().CountTick();
    Passes(4);
    EXPECT_EQ(sock->frameCommands().back(), CMD_RECONNECT);
    // An HM_CONNECT after a reconnect frame was sent makes the next frame a fresh login and resets
    // the ready button.
    session->HandleHallMessage({HM_CONNECT, 0, 0});
    Passes(4);
    EXPECT_EQ(sock->frameCommands().back(), CMD_LOGIN);
    EXPECT_EQ(log.count(QStringLiteral("ResetReadyButton")), 1);
}

// A server that accepts each attempt and closes it again: the attempts still
// run out, and the client goes back to the hall with the notice. On a slow
// machine the attempt timer can come round again while the connection is up
// but before the connect step has sent the reconnect frame on it, and the
// server can close it before that step.
struct AcceptedAndClosed {
    const char* name;
    // When true, a round ticks the reconnector a second time instead of letting four passes run
    // the connect step.
    bool tickBeforeConnectStep;
    // The number of reconnect frames the socket is expected to have written over all attempts.
    int reconnectFrames;
};

class ReconnectionAcceptedAndClosed : public Reconnection, public ::testing::WithParamInterface<AcceptedAndClosed> {};

TEST_P(ReconnectionAcceptedAndClosed, GivesUpAfterTheAttempts)
{
    const AcceptedAndClosed& c = GetParam();
    Reconnector& reconnector = ServerSessionProbe(*session).reconnector();
    Drop();
    const int connectsBefore = sock->connects;
    // Ticks until the reconnector stops, for at most 200 rounds; tick == 0 makes the first round
    // run regardless. In each round the server side closes the link and two passes report the
    // close.
    for (int tick = 0; tick < 200 && (reconnector.Active() || tick == 0); ++tick) {
        reconnector.CountTick();
        if (c.tickBeforeConnectStep && reconnector.Active())
            reconnector.CountTick();
        else
            Passes(4);
        sock->peerClose();
        Passes(2);
    }
    EXPECT_EQ(log.count(QStringLiteral("SetLeaveNoticeText 网络已断开,请退出大厅重新登陆游戏")), 1);
    EXPECT_EQ(log.count(QStringLiteral("ShowLeaveNotice")), 1);
    // Both timings make 21 connections; when the connect step never runs, no reconnect frame is
    // written.
    EXPECT_EQ(sock->connects - connectsBefore, 21);
    std::vector<int> sent = sock->frameCommands();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), CMD_RECONNECT), c.reconnectFrames);
}

INSTANTIATE_TEST_SUITE_P(Timings, ReconnectionAcceptedAndClosed,
    ::testing::Values(AcceptedAndClosed {"closed_after_the_reconnect_frame", false, 21},
        AcceptedAndClosed {"closed_before_the_connect_step", true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A socket failure during the silent reconnection is one failed attempt: no
// error box, the client stays, and the attempts go on.
TEST_F(Reconnection, ASocketFailureIsOneFailedAttemptNotTheEnd)
{
    Drop();
    ServerSessionProbe(*session).reconnector().CountTick();
    // The failure arrives through the socket's failed signal: no box, no exit, and the reconnector
    // stays active.
    emit sock->failed(10061);
    EXPECT_TRUE(ts.boxes.shown().empty());
    EXPECT_FALSE(ts.exit.ended);
    EXPECT_TRUE(ServerSessionProbe(*session).reconnector().Active());
}

TEST_F(Reconnection, RefusedReconnectionEnds)
{
    Drop();
    ServerSessionProbe(*session).reconnector().CountTick();
    Passes(4);
    // A reconnect reply with result 0 refuses the reconnection, so one box shows the refusal text
    // and the client ends.
    Receive({MakeFrame(CMD_RECONNECT_REPLY, 0, {0, 0, 0, 0})});
    ASSERT_EQ(ts.boxes.shown().size(), 1u);
    EXPECT_EQ(ts.boxes.shown()[0].text, QStringLiteral("重连服务器失败，退出后请重新入座！"));
    EXPECT_TRUE(ts.exit.ended);
}
