#include "NetFixture.h"

#include <ostream>
#include <string>

namespace {

// The game server closes the link from its end: before the login frame went
// out, after it, or after the login reply. With the hall there the session
// waits as before (the connection watch decides; without the reconnection
// allowed nothing happens). Without a hall nothing can open the link again:
// the client tells the plug-in, says why on the error output and ends at
// once with status 1, whatever the moment.
struct ClosedCase {
    const char* name;
    enum class Moment { BeforeLoginFrame, AfterLoginFrame, AfterLoginReply } moment;
    bool hallUp;
};

void PrintTo(const ClosedCase& c, std::ostream* os)
{
    *os << c.name;
}

class LinkClosedByTheServer : public NetFixture, public ::testing::WithParamInterface<ClosedCase> {};

TEST_P(LinkClosedByTheServer, EndsTheClientOnlyWithoutAHall)
{
    using Moment = ClosedCase::Moment;
    const ClosedCase& c = GetParam();
    hall.hallUp = c.hallUp;
    if (c.moment == Moment::AfterLoginReply) {
        LogIn();
        table.g_iPropState = 1;
    } else {
        StartDirect();
        if (c.moment == Moment::AfterLoginFrame)
            Passes(4);
    }
    ASSERT_EQ(sock->frameCommands().empty(), c.moment == Moment::BeforeLoginFrame);
    log.calls.clear();
    testing::internal::CaptureStderr();
    sock->peerClose();
    // The recorder goes on where the program has ended: what counts is
    // whether the close itself ended it, and how.
    const bool endedAtOnce = ts.exit.ended;
    const int status = ts.exit.lastCode;
    if (c.hallUp)
        Passes(4);
    const std::string err = testing::internal::GetCapturedStderr();
    if (!c.hallUp) {
        EXPECT_TRUE(endedAtOnce);
        EXPECT_EQ(status, 1);
        EXPECT_NE(err.find("mohe-table: the connection to the game server 127.0.0.1 port 4000 was closed from the "
                           "other end\nmohe-table: no game hall window to hand the screen back to; ending with status 1\n"),
            std::string::npos)
            << err;
        EXPECT_EQ(log.count(QStringLiteral("PropLinkState 0")), c.moment == Moment::AfterLoginReply ? 1 : 0);
        return;
    }
    EXPECT_FALSE(ts.exit.ended);
    EXPECT_EQ(err, "");
    EXPECT_EQ(ServerSessionProbe(*session).reconnector().Active(), c.moment == Moment::AfterLoginReply);
    EXPECT_EQ(net->g_vConnecting, c.moment == Moment::BeforeLoginFrame) << "still waiting to send the login frame";
}

INSTANTIATE_TEST_SUITE_P(Moments, LinkClosedByTheServer,
    ::testing::Values(ClosedCase {"BeforeTheLoginFrameWithoutAHall", ClosedCase::Moment::BeforeLoginFrame, false},
        ClosedCase {"AfterTheLoginFrameWithoutAHall", ClosedCase::Moment::AfterLoginFrame, false},
        ClosedCase {"AfterTheLoginReplyWithoutAHall", ClosedCase::Moment::AfterLoginReply, false},
        ClosedCase {"BeforeTheLoginFrameWithTheHall", ClosedCase::Moment::BeforeLoginFrame, true},
        ClosedCase {"AfterTheLoginFrameWithTheHall", ClosedCase::Moment::AfterLoginFrame, true},
        ClosedCase {"AfterTheLoginReplyWithTheHall", ClosedCase::Moment::AfterLoginReply, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A link the client closes itself, or one a reconnection's attempt loses, is
// no lost link: with no hall nothing is said and nothing ends.
TEST_F(NetFixture, OwnClosesAndReconnectionAttemptsAreNoLostLink)
{
    LogIn();
    hall.hallUp = false;
    testing::internal::CaptureStderr();
    ServerSessionProbe(*session).reconnector().Load();
    sock->peerClose();
    ServerSessionProbe(*session).reconnector().Unload();
    session->CloseConnection();
    sock->peerClose();
    session->DropConnectionForGood();
    sock->peerClose();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "");
    EXPECT_FALSE(ts.exit.ended);
}

}  // namespace
