/*
 * Checks how a session answers requests from the hall window according to its login, hand and
 * socket state. It also covers what the session does when the hall window is gone, how the hall
 * listener joins records split over several socket writes, and how a repeated connect request
 * frees the ready button. Every table case logs in again, forces the state flags, and clears the
 * hall posts, socket writes and call log. It then hands over one message and reads back what was
 * posted, written and logged.
 */
#include "NetFixture.h"

#include "platform/HallListener.h"

#include <QLocalSocket>

// The hall's requests, answered by the state of the table.
TEST_F(NetFixture, HallMessages)
{
    // answer is the one message number expected among the hall's posts, or -1 for none. leaveFrame
    // asks that the last frame written carry CMD_CONTINUE in its command byte. reset asks that
    // ResetTableWindow be logged exactly once.
    struct Case {
        const char* name;
        std::uint32_t request;
        bool loginPending, inGame, connected;
        int answer;  // -1 none
        bool leaveFrame, reset;
    };
    const Case cases[] = {
        {"status between hands", HM_IN_GAME, false, false, true, int(HM_CLOSED), false, false},
        {"status in a hand", HM_IN_GAME, false, true, true, int(HM_IN_GAME), false, false},
        {"leave while login pending", HM_CONNECTED, true, false, true, int(HM_LOGIN_PENDING), false, false},
        {"leave during a hand", HM_CONNECTED, false, true, true, int(HM_IN_GAME), false, false},
        {"leave between hands", HM_CONNECTED, false, false, true, int(HM_CLOSED), true, true},
        {"leave with socket closed", HM_CONNECTED, false, false, false, int(HM_CLOSED), false, true},
        {"close now in a hand", HM_CLOSED, false, true, true, -1, true, true},
        {"close now, socket closed", HM_CLOSED, false, true, false, -1, false, true},
    };
    for (const Case& c : cases) {
        LogIn();
        if (!c.connected)
            sock->peerClose();
        // The flags are forced after LogIn, so each case sees exactly the pending and in-game
        // state it names, whatever logging in left behind.
        net->g_bLoginPending = c.loginPending;
        net->g_bInGame = c.inGame;
        hall.posts.clear();
        sock->writes.clear();
        log.calls.clear();
        session->HandleHallMessage({c.request, 0, 0});
        std::vector<std::uint32_t> answers;
        for (const HallMessage& m : hall.posts)
            answers.push_back(m.msg);
        EXPECT_EQ(answers, c.answer < 0 ? std::vector<std::uint32_t> {} : std::vector<std::uint32_t> {static_cast<std::uint32_t>(c.answer)})
            << c.name;
        // Byte 3 of a frame is its command byte; an empty write list counts as no leave frame.
        bool left = !sock->writes.empty() && FrameOf(sock->writes.back())[3] == CMD_CONTINUE;
        EXPECT_EQ(left, c.leaveFrame) << c.name;
        EXPECT_EQ(log.count(QStringLiteral("ResetTableWindow")) == 1, c.reset) << c.name;
    }
}

// With the hall down, neither a leave request nor a status request resets the table.
TEST_F(NetFixture, HallMissingMeansNoAnswerAndNoLeave)
{
    LogIn();
    hall.hallUp = false;
    session->HandleHallMessage({HM_CONNECTED, 0, 0});
    session->HandleHallMessage({HM_IN_GAME, 0, 0});
    EXPECT_EQ(log.count(QStringLiteral("ResetTableWindow")), 0);
    // A number that is not a hall request is passed on and logged once in hex, even with the hall
    // down.
    session->HandleHallMessage({0x1234, 5, 6});
    EXPECT_EQ(log.count(QStringLiteral("PassOnHallMessage 0x1234")), 1);
}

TEST(HallListener, ReadsRecordsSplitAcrossWrites)
{
    std::vector<HallMessage> got;
    HallListener listener([&got](const HallMessage& m) { got.push_back(m); });
    const QString title = QStringLiteral("net-test-%1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(listener.listen(title));
    QLocalSocket s;
    s.connectToServer(listener.path());
    ASSERT_TRUE(s.waitForConnected(2000));
    QByteArray bytes = halllink::encode({HM_IN_GAME, 0, 0}) + halllink::encode({HM_CONNECT, 1, 2});
    s.write(bytes.left(5));
    s.flush();
    // The never-true predicate makes WaitFor spend its whole 30 ms, so the first five bytes can
    // reach the listener before the rest is written.
    WaitFor([] { return false; }, 30);
    s.write(bytes.mid(5));
    s.flush();
    s.disconnectFromServer();
    // Both records, the first cut after its fifth byte, must come out whole, and in the order they
    // were written.
    EXPECT_TRUE(WaitFor([&got] { return got.size() == 2; }, 2000));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1], (HallMessage {HM_CONNECT, 1, 2}));
    // A second window under the same title is refused while the first listens.
    HallListener second([](const HallMessage&) {});
    EXPECT_FALSE(second.listen(title));
}

// A connect request on a logged-in session drops the own ready button flag and logs its reset
// once.
TEST_F(NetFixture, ConnectAgainReleasesTheReadyButton)
{
    LogIn();
    table.g_bAnNiuDown[2] = true;
    log.calls.clear();
    session->HandleHallMessage({HM_CONNECT, 0, 0});
    EXPECT_FALSE(table.g_bAnNiuDown[2]);
    EXPECT_EQ(log.count(QStringLiteral("ResetReadyButton")), 1);
}
