#include "RawRelayPeer.h"
#include "video/RelayTransport.h"

#include <QTest>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Waits for something the other side does in answer; generous, never a measure.
constexpr int kAnswerMs = 10000;
constexpr int kLogins = 2;

const QByteArray kSecret = "table 7 knows this";

// The client's lines about the relay at this port: "mohe: no video from the
// relay at ...: " and what follows.
std::string NoVideo(quint16 port, const char* what)
{
    return "mohe: no video from the relay at 127.0.0.1:" + std::to_string(port) + ": " + what + "\n";
}

}  // namespace

// Within the relay's login deadline a relay that has said nothing at all is
// named as not answering the login, and one that said something but did not
// prove the secret as not proving it; either link is given up. Each login
// says its line once. A client without a secret waits on a silent relay
// without a word: it claims nothing, and the channels stay not connected.
TEST(RelayTransportLines, ARelayThatDoesNotAnswerOrDoesNotProveInTimeIsNamedForWhatItDidOnceALogin)
{
    RelayClientLimits limits;
    limits.relayProofDeadlineMs = 300;
    const char* const unanswered = "it did not answer the login within 0.3 s; the link is closed until the next login";
    const char* const unproved = "it did not prove relaysecret of vidiosetting.ini within 0.3 s of the login; the "
                                 "link is closed until the next login";
    const relay::Message challenge = Carrying(relay::Type::Challenge, QByteArray(relay::kNonceBytes, 'n'));
    struct Case {
        const char* what;
        QByteArray secret;
        std::vector<relay::Message> answer;
        // The line each login gives, or none; a named relay loses the link.
        const char* says;
    };
    const Case cases[] = {
        {"secret, it says nothing", kSecret, {}, unanswered},
        {"secret, it only challenges", kSecret, {challenge}, unproved},
        {"secret, it pairs and sends frames before any proof",
            kSecret,
            {relay::Of(relay::Type::PeerState, 1, 14), Carrying(relay::Type::Frame, "picture", 1)},
            unproved},
        {"secret, it keeps alive and nothing more", kSecret,
            {relay::Of(relay::Type::Disconnect, relay::kKeepAliveChannel)}, unproved},
        {"no secret, it says nothing", {}, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawRelayListener relayEnd;
        RelayTransport t(c.secret, limits);
        int frames = 0;
        t.FrameArrival = [&](int, const QByteArray&) { ++frames; };
        t.SetRelay("127.0.0.1", relayEnd.port(), 3);
        t.ConnectUser(1, "bob");
        testing::internal::CaptureStderr();
        for (int login = 0; login < kLogins; ++login) {
            t.LoginServer("ann");
            std::optional<RawRelayPeer> link = relayEnd.accept();
            ASSERT_TRUE(link);
            link->await(c.secret.isEmpty() ? 1 : 2);
            for (const relay::Message& m : c.answer)
                ASSERT_TRUE(link->send(m));
            if (c.says) {
                EXPECT_TRUE(link->waitClosed(kAnswerMs));
            } else {
                link->listen(3 * limits.relayProofDeadlineMs);
                EXPECT_FALSE(link->closed());
            }
        }
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(LinesWith(errors, "mohe: "), c.says ? kLogins : 0) << errors;
        if (c.says) {
            EXPECT_EQ(LinesWith(errors, NoVideo(relayEnd.port(), c.says)), kLogins) << errors;
        }
        EXPECT_EQ(frames, 0);
        EXPECT_EQ(t.ChannelState(1), 1);
    }
}

// A secret longer than any relay takes, met by an open relay, is named once a
// login, and so is the relay ending that link afterwards: neither line keeps
// the other from being said, and neither repeats however often the relay
// says it logged the client in.
TEST(RelayTransportLines, AnUnusedOverLongSecretAndALinkTheRelayEndsAreEachNamedOnceALogin)
{
    const QByteArray overLong(relay::kMaxSecretBytes + 1, 's');
    struct Case {
        const char* what;
        QByteArray secret;
        // Ends the link after the relay logged the client in and paired it.
        std::function<void(RelayTransport&, RawRelayPeer&)> end;
        int unusedLines;
        int closedLines;
    };
    const auto relayGoes = [](RelayTransport&, RawRelayPeer& link) { link.hangUp(); };
    const auto relayCuts = [](RelayTransport&, RawRelayPeer& link) { link.hangUp(true); };
    const auto clientLogsOut = [](RelayTransport& t, RawRelayPeer&) { t.LogoutServer(); };
    const Case cases[] = {
        {"over-long secret, the relay goes away", overLong, relayGoes, 1, 1},
        {"over-long secret, the relay cuts the link", overLong, relayCuts, 1, 1},
        {"over-long secret, the client logs out", overLong, clientLogsOut, 1, 0},
        {"no secret, the relay goes away", {}, relayGoes, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawRelayListener relayEnd;
        RelayTransport t(c.secret);
        t.SetRelay("127.0.0.1", relayEnd.port(), 3);
        testing::internal::CaptureStderr();
        for (int login = 0; login < kLogins; ++login) {
            t.LoginServer("ann");
            t.ConnectUser(1, "bob");
            std::optional<RawRelayPeer> link = relayEnd.accept();
            ASSERT_TRUE(link);
            link->await(2);
            for (int i = 0; i < 2; ++i)
                ASSERT_TRUE(link->send(relay::Of(relay::Type::ServerState, 0, relay::kStateLoggedIn)));
            ASSERT_TRUE(link->send(relay::Of(relay::Type::PeerState, 1, 14)));
            ASSERT_TRUE(QTest::qWaitFor([&] { return t.ChannelState(1) == 14; }, kAnswerMs));
            c.end(t, *link);
            // The channel falls back to asked for once the client sees the
            // link end; logging out forgets it at once.
            EXPECT_TRUE(QTest::qWaitFor([&] { return t.ChannelState(1) != 14; }, kAnswerMs));
            QTest::qWait(50);
        }
        const std::string errors = testing::internal::GetCapturedStderr();
        const std::string unused = "mohe: the relay at 127.0.0.1:" + std::to_string(relayEnd.port())
            + " asks for no shared secret; relaysecret in vidiosetting.ini is over 1023 bytes, more than a relay "
              "takes, so it is not used\n";
        const std::string closed = NoVideo(relayEnd.port(), "it closed the link; the next login tries again");
        EXPECT_EQ(LinesWith(errors, unused), kLogins * c.unusedLines) << errors;
        EXPECT_EQ(LinesWith(errors, closed), kLogins * c.closedLines) << errors;
        EXPECT_EQ(LinesWith(errors, "mohe: "), kLogins * (c.unusedLines + c.closedLines)) << errors;
    }
}
