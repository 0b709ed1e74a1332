#include "RelayHub.h"
#include "video/RelayTransport.h"

#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Waits for something the relay does in answer; generous, never a measure.
constexpr int kAnswerMs = 10000;

struct Client {
    Client(RelayHub& hub, const QString& account)
    {
        t.SetRelay("127.0.0.1", hub.port(), 3);
        t.FrameArrival = [this](int channel, const QByteArray& data) { frames.emplace_back(channel, data); };
        t.PeerState = [this](int channel, int state) { peerStates.emplace_back(channel, state); };
        t.ServerState = [this](int state) { serverState = state; };
        t.LoginServer(account);
    }
    RelayTransport t;
    std::vector<std::pair<int, QByteArray>> frames;
    std::vector<std::pair<int, int>> peerStates;
    int serverState = 0;
};

struct RelayRig {
    RelayRig() { EXPECT_TRUE(hub.listen(QHostAddress::LocalHost, 0)); }
    RelayHub hub;
};

bool paired(const Client& c, int channel)
{
    return c.t.ChannelState(channel).value_or(0) >= 10;
}

}  // namespace

TEST(Relay, PairsTwoClientsThatAskedForEachOtherAndForwardsFrames)
{
    RelayRig rig;
    Client ann(rig.hub, "ann");
    Client bob(rig.hub, "bob");
    Client cid(rig.hub, "cid");
    ann.t.ConnectUser(1, "bob");
    bob.t.ConnectUser(2, "ann");
    // cid asks for ann, who never asks for cid: no pairing.
    cid.t.ConnectUser(3, "ann");
    ASSERT_TRUE(QTest::qWaitFor([&] { return paired(ann, 1) && paired(bob, 2); }, kAnswerMs));
    EXPECT_EQ(ann.serverState, 2);
    EXPECT_EQ(ann.peerStates, (std::vector<std::pair<int, int>> {{1, 14}}));

    const QByteArray frame(57654, 'f');
    ann.t.SendFormat(1, 24);
    ann.t.SendFrame(1, frame);
    bob.t.SendFrame(2, "back");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bob.frames.empty() && !ann.frames.empty(); }, kAnswerMs));
    EXPECT_EQ(bob.frames.front(), std::make_pair(2, frame));
    EXPECT_EQ(ann.frames.front(), std::make_pair(1, QByteArray("back")));
    EXPECT_FALSE(paired(cid, 3));
    EXPECT_TRUE(cid.frames.empty());
}

TEST(Relay, AClientGoingAwayLeavesItsPartnerNotConnected)
{
    RelayRig rig;
    Client ann(rig.hub, "ann");
    auto bob = std::make_unique<Client>(rig.hub, "bob");
    ann.t.ConnectUser(1, "bob");
    bob->t.ConnectUser(1, "ann");
    ASSERT_TRUE(QTest::qWaitFor([&] { return paired(ann, 1); }, kAnswerMs));
    bob.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !paired(ann, 1); }, kAnswerMs));
    EXPECT_EQ(ann.t.ChannelState(1), 1);
    EXPECT_EQ(ann.t.UserID(1), "bob");
    // He comes back and asks again: paired again.
    Client again(rig.hub, "bob");
    again.t.ConnectUser(3, "ann");
    ASSERT_TRUE(QTest::qWaitFor([&] { return paired(ann, 1) && paired(again, 3); }, kAnswerMs));
}

TEST(Relay, AMessageOverTheCapEndsThatConnectionOnly)
{
    RelayRig rig;
    Client ann(rig.hub, "ann");
    QTcpSocket rogue;
    rogue.connectToHost(QHostAddress::LocalHost, rig.hub.port());
    ASSERT_TRUE(rogue.waitForConnected(kAnswerMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.hub.clientCount() == 2; }, kAnswerMs));
    QByteArray header(4, '\0');
    qToBigEndian<std::uint32_t>(relay::kMaxMessageBytes + 1, header.data());
    rogue.write(header);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.hub.clientCount() == 1; }, kAnswerMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return rogue.state() == QAbstractSocket::UnconnectedState; }, kAnswerMs));
}

TEST(Relay, NothingListeningLeavesTheChannelsNotConnected)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    RelayTransport t;
    t.SetRelay("127.0.0.1", port, 3);
    t.LoginServer("ann");
    t.ConnectUser(2, "bob");
    t.SendFrame(2, "dropped");
    QTest::qWait(0);
    EXPECT_EQ(t.ChannelState(2), 1);
    EXPECT_EQ(t.UserID(2), "bob");
    EXPECT_EQ(t.ChannelState(4), std::nullopt);
}
