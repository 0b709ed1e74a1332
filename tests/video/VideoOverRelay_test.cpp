#include "RawRelayPeer.h"
#include "RelayHub.h"
#include "VideoRig.h"
#include "support/RelayProcess.h"
#include "video/RelayTransport.h"
#include "video/TestPatternSource.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int kAnswerMs = 10000;

// The relay transport, its port swapped for the test relay's: the session
// always asks for the relay's well-known port.
class RedirectedTransport final : public VideoTransport {
public:
    explicit RedirectedTransport(quint16 port, QByteArray secret = {}) : m_port(port), m_real(std::move(secret))
    {
        m_real.FrameArrival = [this](int n, const QByteArray& d) { FrameArrival(n, d); };
        m_real.PeerState = [this](int n, int s) { PeerState(n, s); };
        m_real.ServerState = [this](int s) { ServerState(s); };
    }
    void SetRelay(const QString& host, std::int32_t, std::int16_t count) override { m_real.SetRelay(host, m_port, count); }
    std::int16_t UserCount() const override { return m_real.UserCount(); }
    void LoginServer(const QString& a) override { m_real.LoginServer(a); }
    void LogoutServer() override { m_real.LogoutServer(); }
    std::optional<std::int16_t> ChannelState(int n) const override { return m_real.ChannelState(n); }
    std::optional<QString> UserID(int n) const override { return m_real.UserID(n); }
    void ConnectUser(int n, const QString& a) override { m_real.ConnectUser(n, a); }
    void DisconnectUser(int n) override { m_real.DisconnectUser(n); }
    void SendFormat(int n, std::int32_t f) override { m_real.SendFormat(n, f); }
    void SendMode(int n, std::int16_t m) override { m_real.SendMode(n, m); }
    void SendFrame(int n, const QByteArray& f) override { m_real.SendFrame(n, f); }
    const RelayTransport& real() const { return m_real; }

private:
    quint16 m_port;
    RelayTransport m_real;
};

struct Player {
    Player(quint16 port, std::array<const char*, 4> accounts, QByteArray secret = {})
    {
        auto pattern = std::make_unique<TestPatternSource>();
        source = pattern.get();
        rig = std::make_unique<VideoRig>(
            1.0f, std::make_unique<RedirectedTransport>(port, std::move(secret)), std::move(pattern), accounts);
        // The session's relay host is the game server's; here the loopback.
        rig->relayHost = QStringLiteral("127.0.0.1");
    }
    const RelayTransport& transport() const
    {
        return static_cast<const RedirectedTransport&>(rig->video->transport()).real();
    }
    void hand()
    {
        rig->video->OpenLocalVideo();
        rig->video->LoginVideoServer();
        rig->video->ConnectVideoPeers();
    }
    TestPatternSource* source = nullptr;
    std::unique_ptr<VideoRig> rig;
};

}  // namespace

TEST(VideoOverRelay, TwoPlayersSeeEachOthersTestPattern)
{
    RelayHub hub;
    ASSERT_TRUE(hub.listen(QHostAddress::LocalHost, 0));
    // ann sees bob at her position 1; bob sees ann at his position 3.
    Player ann(hub.port(), {"ann", "bob", "", ""});
    Player bob(hub.port(), {"bob", "", "", "ann"});
    ann.hand();
    bob.hand();
    ASSERT_TRUE(ann.rig->table.g_bHasVideo);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ann.rig->video->view(1)->framesShown() > 0 && bob.rig->video->view(3)->framesShown() > 0; },
        kAnswerMs));
    EXPECT_TRUE(ann.rig->c.vshow[1].isVisible());
    EXPECT_TRUE(bob.rig->c.vshow[3].isVisible());
    EXPECT_EQ(ann.rig->video->view(1)->picture().size(), QSize(160, 120));
    // The teardown stops the camera and leaves the relay.
    ann.rig->video->QuitVideo();
    EXPECT_FALSE(ann.source->running());
    EXPECT_TRUE(QTest::qWaitFor([&] { return hub.clientCount() == 1; }, kAnswerMs));
}

// A relay that floods one channel with "ready" and never reads (the client
// grew past a gigabyte in seconds): every readiness is answered with Format,
// Mode and the last own frame, but at most once an interval, and what waits
// to be sent stays bounded.
TEST(VideoOverRelay, APeerStateStormIsAnsweredOnceAnIntervalAndTheQueueStaysBounded)
{
    RawRelayListener deafRelay(true);
    Player ann(deafRelay.port(), {"ann", "bob", "", ""});
    ann.hand();
    std::optional<RawRelayPeer> link = deafRelay.accept();
    ASSERT_TRUE(link);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ann.rig->video->state().g_yLocalFrame.isEmpty(); }, kAnswerMs));
    ASSERT_TRUE(link->send(relay::Of(relay::Type::ServerState, 0, 2)));
    // Each answer carries a frame of some 57 kB.
    constexpr int kStorm = 600;
    const int interval = RelayClientLimits {}.peerStateIntervalMs;
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(link->send(relay::Encode(relay::Of(relay::Type::PeerState, 1, 14)).repeated(kStorm)));
    qint64 most = 0;
    while (!clock.hasExpired(interval / 4)) {
        link->pump();
        most = std::max(most, ann.transport().queuedBytes());
    }
    EXPECT_LE(most, RelayClientLimits {}.maxPendingBytes + relay::kMaxMessageBytes + RelayTransport::kStateSlackBytes);

    // Heard now: one answer at once and one when the interval ended.
    link->hear();
    link->listen(static_cast<int>(2 * interval - clock.elapsed()));
    const auto formats = std::count_if(link->got().begin(), link->got().end(),
        [](const relay::Message& m) { return m.type == relay::Type::Format; });
    EXPECT_EQ(formats, 2);
    EXPECT_EQ(ann.rig->video->transport().ChannelState(1), 14);
}

// A wrong or missing secret costs the player the hand's video; the client
// says why once a hand, and the relay logs the login it refused with the
// address it came from.
TEST(VideoOverRelay, ARefusedLoginIsNamedOnceAHandAndLoggedByTheRelay)
{
    const QByteArray secret = "table 7 knows this";
    QTemporaryDir dir;
    const QString secretFile = dir.filePath("relay.secret");
    {
        QFile file(secretFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(secret + "\n");
        file.close();
        ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    RelayProcess relay(MOHE_VIDEORELAY, {"--secret-file", secretFile});
    ASSERT_TRUE(relay.started()) << relay.errors().constData();

    struct Case {
        const char* what;
        QByteArray secret;
        const char* named;
    };
    const Case cases[] = {
        {"another secret", "table 8 knows this", "it does not prove relaysecret of vidiosetting.ini"},
        {"no secret", {}, "it asks for a shared secret and vidiosetting.ini sets no relaysecret"},
    };
    int relayLines = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player ann(relay.port(), {"ann", "bob", "", ""}, c.secret);
        testing::internal::CaptureStderr();
        constexpr int kHands = 2;
        for (int hand = 0; hand < kHands; ++hand) {
            ann.hand();
            ++relayLines;
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return relay.errors().count("videorelay: login of \"ann\" from 127.0.0.1:") >= relayLines; },
                kAnswerMs));
            QTest::qWait(100);
            ann.rig->video->QuitVideo();
        }
        const std::string errors = testing::internal::GetCapturedStderr();
        const QByteArray line = QByteArray("mohe: no video from the relay at 127.0.0.1:")
            + QByteArray::number(relay.port()) + ": " + c.named;
        EXPECT_EQ(QByteArray::fromStdString(errors).count(line), kHands) << errors;
        EXPECT_EQ(QByteArray::fromStdString(errors).count("mohe: "), kHands) << errors;
        EXPECT_EQ(ann.rig->video->view(1)->framesShown(), 0);
    }
    EXPECT_EQ(relay.errors().count("videorelay: "), relayLines) << relay.errors().constData();
    EXPECT_FALSE(relay.errors().contains(secret));
}
