#include "RawRelayPeer.h"
#include "RelayHub.h"
#include "support/RelayProcess.h"
#include "video/RelayTransport.h"

#include <QFile>
#include <QTcpServer>
#include <QTemporaryFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <cstdio>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace {

// Waits for something the relay does in answer; generous, never a measure.
constexpr int kAnswerMs = 10000;

const QByteArray kSecret = "table 7 knows this";

struct Client {
    Client(RelayHub& hub, const QString& account, QByteArray secret = {}, RelayClientLimits limits = {})
        : t(std::move(secret), limits)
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
    explicit RelayRig(RelayLimits limits = RelayLimits {}, QByteArray secret = {}) : hub(limits, std::move(secret))
    {
        EXPECT_TRUE(hub.listen(QHostAddress::LocalHost, 0));
    }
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

namespace {

// A frame backlog far below the relay's own, so that a flood past it and
// past what the kernel's buffers take on the way stays short.
constexpr qint64 kTestBacklog = 256 * 1024;
// What the relay may then hold for one partner that never reads: that
// backlog, the frame that crossed it and the slack for state messages.
constexpr qint64 kQueueBound = kTestBacklog + relay::kMaxMessageBytes + RelayHub::kStateSlackBytes;

struct Flood {
    const char* what;
    relay::Message message;
    // The partner is closed (it cannot take what it must be told) rather
    // than losing what it was sent.
    bool partnerClosed;
};

}  // namespace

TEST(RelayBounds, APartnerThatNeverReadsCostsTheRelayABoundedQueue)
{
    relay::Message frame = relay::Of(relay::Type::Frame, 1);
    frame.data = QByteArray(64 * 1024, 'f');
    const Flood floods[] = {
        {"Format messages", relay::Of(relay::Type::Format, 1, 24), false},
        {"Mode messages", relay::Of(relay::Type::Mode, 1, 2), false},
        {"frames", frame, false},
        // Each Connect unpairs and pairs again: PeerState 1 and 14 for deaf.
        {"pairing churn", ConnectTo(1, "deaf"), true},
    };
    // Well past the bound and what the kernel's buffers hold on the way.
    constexpr qsizetype kFloodBytes = 8 * 1024 * 1024;
    RelayLimits limits;
    limits.maxPendingBytes = kTestBacklog;
    for (const Flood& f : floods) {
        SCOPED_TRACE(f.what);
        RelayRig rig(limits);
        RawRelayPeer deaf = RawRelayPeer::connectTo(rig.hub.port(), true);
        ASSERT_TRUE(deaf.send(LoginAs("deaf")));
        ASSERT_TRUE(deaf.send(ConnectTo(2, "ann")));
        RawRelayPeer ann = RawRelayPeer::connectTo(rig.hub.port());
        ASSERT_TRUE(ann.send(LoginAs("ann")));
        ASSERT_TRUE(ann.send(ConnectTo(1, "deaf")));
        ASSERT_EQ(ann.await(2).size(), 2u);
        ASSERT_EQ(ann.got()[1], relay::Of(relay::Type::PeerState, 1, 14));

        const QByteArray one = relay::Encode(f.message);
        const QByteArray chunk = one.repeated(std::max<qsizetype>(1, 256 * 1024 / one.size()));
        qint64 most = 0;
        for (qsizetype sent = 0; sent < kFloodBytes; sent += chunk.size()) {
            ASSERT_TRUE(ann.send(chunk));
            ann.pump();
            most = std::max(most, rig.hub.largestQueue());
        }
        EXPECT_LE(most, kQueueBound);
        EXPECT_EQ(deaf.waitClosed(f.partnerClosed ? kAnswerMs : 200), f.partnerClosed);
        // The sender is served on, and the relay still logs a player in.
        EXPECT_FALSE(ann.closed());
        Client cid(rig.hub, "cid");
        EXPECT_TRUE(QTest::qWaitFor([&] { return cid.serverState == 2; }, kAnswerMs));
    }
}

TEST(RelayBounds, ARelayThatNeverReadsCostsTheClientABoundedQueue)
{
    struct Case {
        const char* what;
        std::function<void(RelayTransport&)> call;
        // Enough calls for several megabytes.
        int calls;
        // Requests cannot be dropped; a relay that takes none loses the link.
        bool linkClosed;
    };
    const QByteArray frame(57654, 'f');
    const Case cases[] = {
        {"Format", [](RelayTransport& t) { t.SendFormat(1, 24); }, 800000, false},
        {"Mode", [](RelayTransport& t) { t.SendMode(1, 2); }, 1000000, false},
        {"frames", [&](RelayTransport& t) { t.SendFrame(1, frame); }, 150, false},
        {"channel requests", [](RelayTransport& t) { t.ConnectUser(2, "cid"); }, 900000, true},
    };
    RelayClientLimits limits;
    limits.maxPendingBytes = kTestBacklog;
    const qint64 bound = kTestBacklog + relay::kMaxMessageBytes + RelayTransport::kStateSlackBytes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawRelayListener deafRelay(true);
        RelayTransport t({}, limits);
        t.SetRelay("127.0.0.1", deafRelay.port(), 3);
        t.LoginServer("ann");
        t.ConnectUser(1, "bob");
        std::optional<RawRelayPeer> link = deafRelay.accept();
        ASSERT_TRUE(link);
        ASSERT_TRUE(link->send(relay::Of(relay::Type::ServerState, 0, 2)));
        ASSERT_TRUE(link->send(relay::Of(relay::Type::PeerState, 1, 14)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.ChannelState(1) == 14; }, kAnswerMs));
        qint64 most = 0;
        for (int i = 1; i <= c.calls; ++i) {
            c.call(t);
            if (i % 1000 == 0) {
                QCoreApplication::processEvents();
                most = std::max(most, t.queuedBytes());
            }
        }
        EXPECT_LE(most, bound);
        // A closed link reads as not connected.
        EXPECT_EQ(t.ChannelState(1) == 1, c.linkClosed);
    }
}

TEST(RelayBounds, APeerStateStormIsReportedOnceAtOnceAndOnceMoreWhenTheIntervalEnds)
{
    RawRelayListener fakeRelay;
    const int interval = RelayClientLimits {}.peerStateIntervalMs;
    RelayTransport t;
    std::vector<std::pair<int, int>> reports;
    QElapsedTimer clock;
    std::vector<qint64> reportedAt;
    t.PeerState = [&](int channel, int state) {
        reports.emplace_back(channel, state);
        reportedAt.push_back(clock.elapsed());
    };
    t.SetRelay("127.0.0.1", fakeRelay.port(), 3);
    t.LoginServer("ann");
    t.ConnectUser(1, "bob");
    t.ConnectUser(2, "cid");
    std::optional<RawRelayPeer> link = fakeRelay.accept();
    ASSERT_TRUE(link);
    QByteArray storm;
    for (int i = 0; i < 1000; ++i)
        storm += relay::Encode(relay::Of(relay::Type::PeerState, 1, i % 2 == 0 ? 14 : 1));
    storm += relay::Encode(relay::Of(relay::Type::PeerState, 1, 15));
    storm += relay::Encode(relay::Of(relay::Type::PeerState, 2, 14));
    clock.start();
    ASSERT_TRUE(link->send(storm));
    // The first of each channel's burst at once, the state itself always current.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() >= 2; }, kAnswerMs));
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>> {{1, 14}, {2, 14}}));
    EXPECT_LT(reportedAt[1], interval);
    EXPECT_EQ(t.ChannelState(1), 15);
    // The newest when the interval ends, and nothing more.
    QTest::qWait(2 * interval);
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>> {{1, 14}, {2, 14}, {1, 15}}));
    ASSERT_EQ(reportedAt.size(), 3u);
    EXPECT_GE(reportedAt[2] - reportedAt[0], interval - 50);
    // After a quiet interval the next one is reported at once.
    clock.restart();
    ASSERT_TRUE(link->send(relay::Of(relay::Type::PeerState, 1, 14)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() == 4; }, kAnswerMs));
    EXPECT_LT(reportedAt[3], interval);
}

namespace {

// A beat shorter than the relay's stall time, as a connection would talk
// that means to look busy.
constexpr int kChatterBeatMs = 300;

quint32 Loopback(int host)
{
    return INADDR_LOOPBACK + static_cast<quint32>(host);
}

// Connections of one address that never log in but talk: each sends its
// opening when it connects and its beat every kChatterBeatMs, and is opened
// again as soon as the relay closes it.
class Chatter {
public:
    Chatter(quint16 port, int count, std::vector<relay::Message> opening, std::vector<relay::Message> beat,
        quint32 from = INADDR_LOOPBACK)
        : m_port(port), m_from(from), m_opening(std::move(opening)), m_beat(std::move(beat))
    {
        for (int i = 0; i < count; ++i)
            m_peers.push_back(open());
        m_sinceBeat.start();
    }

    void talkFor(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (!clock.hasExpired(ms))
            talk();
    }

    // Lets each one talk on, and reopens what the relay closed.
    void talk()
    {
        const bool beat = m_sinceBeat.hasExpired(kChatterBeatMs);
        if (beat)
            m_sinceBeat.restart();
        for (RawRelayPeer& p : m_peers) {
            p.pump();
            if (p.closed()) {
                p = open();
                continue;
            }
            for (const relay::Message& m : beat ? m_beat : std::vector<relay::Message> {})
                p.send(relay::Encode(m), 0);
        }
    }

private:
    RawRelayPeer open()
    {
        RawRelayPeer p = RawRelayPeer::connectTo(m_port, false, m_from);
        for (const relay::Message& m : m_opening)
            p.send(relay::Encode(m), 0);
        return p;
    }

    quint16 m_port;
    quint32 m_from;
    std::vector<relay::Message> m_opening;
    std::vector<relay::Message> m_beat;
    std::vector<RawRelayPeer> m_peers;
    QElapsedTimer m_sinceBeat;
};

}  // namespace

namespace {

// Connections that log in as far as the relay's Proof and never send their
// own, from 127.0.0.2 on: `counts[i]` of them from the i-th address, each
// opened again as soon as the relay closes it.
struct OwingFlood {
    OwingFlood(quint16 port, const std::vector<int>& counts)
    {
        const std::vector<relay::Message> opening
            = {LoginAs("owing"), Carrying(relay::Type::Challenge, QByteArray(relay::kNonceBytes, 'o'))};
        for (size_t i = 0; i < counts.size(); ++i)
            addresses.push_back(std::make_unique<Chatter>(
                port, counts[i], opening, std::vector<relay::Message> {}, Loopback(1 + static_cast<int>(i))));
    }
    void talk()
    {
        for (auto& a : addresses)
            a->talk();
    }
    // Talks until the relay holds `places` connections.
    void talkUntilPlaced(const RelayHub& hub, int places)
    {
        QElapsedTimer clock;
        clock.start();
        while (hub.clientCount() < places && !clock.hasExpired(kAnswerMs))
            talk();
    }
    std::vector<std::unique_ptr<Chatter>> addresses;
};

// A login as the table's client makes it, from `from`, while the flood
// talks: whether the relay lets it in within `ms`.
bool LogsInWithin(quint16 port, quint32 from, const QString& name, OwingFlood& flood, int ms)
{
    RawRelayPeer player = RawRelayPeer::connectTo(port, false, from);
    const QByteArray nonce = relay::NewNonce();
    player.send(LoginAs(name));
    player.send(Carrying(relay::Type::Challenge, nonce));
    bool proved = false;
    QElapsedTimer clock;
    clock.start();
    while (!clock.hasExpired(ms)) {
        flood.talk();
        player.pump();
        const std::vector<relay::Message>& got = player.got();
        if (!proved && got.size() >= 2) {
            player.send(Carrying(relay::Type::Proof, relay::ClientProof(kSecret, got[0].data, nonce, name)));
            proved = true;
        }
        if (got.size() >= 3)
            return got[2] == relay::Of(relay::Type::ServerState, 0, relay::kStateLoggedIn);
        if (player.closed())
            return false;
    }
    return false;
}

// What this process writes to stderr from now on, readable while it goes
// on, so that a test can wait for a line of the relay's log.
class StderrTap {
public:
    StderrTap() : m_saved(::dup(STDERR_FILENO))
    {
        m_file.open();
        std::fflush(stderr);
        ::dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StderrTap()
    {
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }
    StderrTap(const StderrTap&) = delete;
    StderrTap& operator=(const StderrTap&) = delete;
    std::string text()
    {
        std::fflush(stderr);
        QFile written(m_file.fileName());
        written.open(QIODevice::ReadOnly);
        return written.readAll().toStdString();
    }

private:
    QTemporaryFile m_file;
    int m_saved;
};

}  // namespace

TEST(RelaySlots, ConnectionsThatNeverLogInStillLetPlayersInWithinTheDeadline)
{
    struct Case {
        const char* what;
        QByteArray secret;
        // Each sends a Login it never proves, or nothing at all.
        bool claims;
    };
    const QByteArray secret = "table 7 knows this";
    const Case cases[] = {
        {"idle connections", {}, false},
        {"logins never proved", secret, true},
    };
    // Past the 256 connections that once locked every player out.
    constexpr int kIdle = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RelayRig rig({}, c.secret);
        std::vector<RawRelayPeer> idle;
        // One at a time, as a patient attacker would.
        for (int i = 0; i < kIdle; ++i) {
            idle.push_back(RawRelayPeer::connectTo(rig.hub.port()));
            if (c.claims) {
                ASSERT_TRUE(idle.back().send(LoginAs(QString("idle%1").arg(i))));
            }
            idle.back().listen(5);
        }
        Client ann(rig.hub, "ann", c.secret);
        Client bob(rig.hub, "bob", c.secret);
        ann.t.ConnectUser(1, "bob");
        bob.t.ConnectUser(3, "ann");
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return paired(ann, 1) && paired(bob, 3); }, RelayLimits {}.loginDeadlineMs));
        EXPECT_LE(rig.hub.clientCount(), RelayLimits {}.maxUnauthenticated + 2);
    }
}

// As when a relay comes back and every table's players log in again, all
// from one address: each gets in and none is put out, however slowly the
// relay reads (it shares its thread with the players here), also when the
// burst is larger than the waiting room or meets a flood that fills it.
TEST(RelaySlots, ABurstOfLoginsPastTheWaitingSlotsAllGetIn)
{
    const int burst = RelayLimits {}.maxPlayers;
    const QByteArray secret = "table 7 knows this";
    RelayLimits smallRoom;
    smallRoom.maxUnauthenticated = 64;
    // A room a quarter of the relay's, which a flood from three addresses
    // fills as thousands would fill the relay's.
    RelayLimits floodedRoom;
    floodedRoom.maxUnauthenticated = RelayLimits {}.maxUnauthenticated / 4;
    struct Case {
        const char* what;
        RelayLimits limits;
        QByteArray secret;
        // Connections from 127.0.0.2 on that owe their proof, reopened as
        // the relay closes them.
        std::vector<int> flood;
    };
    const Case cases[] = {
        {"an open relay", {}, {}, {}},
        {"a relay with a secret", {}, secret, {}},
        {"a relay with a secret and a room smaller than the burst", smallRoom, secret, {}},
        {"a room that a flood from three addresses fills", floodedRoom, secret, {350, 350, 350}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RelayRig rig(c.limits, c.secret);
        StderrTap log;
        std::optional<OwingFlood> flood;
        if (!c.flood.empty()) {
            flood.emplace(rig.hub.port(), c.flood);
            flood->talkUntilPlaced(rig.hub, c.limits.maxUnauthenticated);
        }
        std::vector<std::unique_ptr<Client>> players;
        for (int i = 0; i < burst; ++i)
            players.push_back(std::make_unique<Client>(rig.hub, QString("p%1").arg(i), c.secret));
        const auto loggedIn = [&] {
            return std::count_if(players.begin(), players.end(), [](const auto& c) { return c->serverState == 2; });
        };
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                if (flood)
                    flood->talk();
                return loggedIn() == burst;
            },
            2 * RelayLimits {}.loginDeadlineMs))
            << loggedIn() << " of " << burst << " logged in";
        EXPECT_EQ(LinesWith(log.text(), "login of \"p"), 0) << log.text();
    }
}

TEST(RelaySlots, WhatDoesNotLogInOrFallsSilentIsClosedWhatKeepsAliveOrIsSentToStays)
{
    RelayLimits limits;
    limits.loginDeadlineMs = 300;
    limits.idleTimeoutMs = 1000;
    RelayRig rig(limits);
    RelayClientLimits keepingAlive;
    keepingAlive.keepAliveMs = 100;

    QElapsedTimer clock;
    clock.start();
    RawRelayPeer mute = RawRelayPeer::connectTo(rig.hub.port());
    RawRelayPeer silent = RawRelayPeer::connectTo(rig.hub.port());
    ASSERT_TRUE(silent.send(LoginAs("silent")));
    ASSERT_EQ(silent.await(1).size(), 1u);
    // An older client without keep-alives that only watches ann's camera.
    RawRelayPeer watcher = RawRelayPeer::connectTo(rig.hub.port());
    ASSERT_TRUE(watcher.send(LoginAs("watcher")));
    ASSERT_TRUE(watcher.send(ConnectTo(1, "ann")));
    Client ann(rig.hub, "ann", {}, keepingAlive);
    ann.t.ConnectUser(2, "watcher");
    ASSERT_TRUE(QTest::qWaitFor([&] { return paired(ann, 2); }, kAnswerMs));

    // Ann's pictures reach the watcher all along, also while the other two
    // wait to be closed; neither of those goes before its time.
    std::optional<qint64> muteClosedAt;
    std::optional<qint64> silentClosedAt;
    const auto noteClosed = [&](RawRelayPeer& peer, std::optional<qint64>& at) {
        if (!at && (peer.pump(), peer.closed()))
            at = clock.elapsed();
    };
    while (!clock.hasExpired(3 * limits.idleTimeoutMs)) {
        ann.t.SendFrame(2, "picture");
        watcher.listen(100);
        noteClosed(mute, muteClosedAt);
        noteClosed(silent, silentClosedAt);
    }
    ASSERT_TRUE(muteClosedAt);
    EXPECT_GE(*muteClosedAt, limits.loginDeadlineMs);
    ASSERT_TRUE(silentClosedAt);
    EXPECT_GE(*silentClosedAt, limits.idleTimeoutMs);
    EXPECT_FALSE(watcher.closed());
    EXPECT_TRUE(paired(ann, 2));
    // The silent one's name is free again.
    Client again(rig.hub, "silent");
    EXPECT_TRUE(QTest::qWaitFor([&] { return again.serverState == 2; }, kAnswerMs));
}

TEST(RelayNames, ASecondLoginUnderAConnectedNameIsRefusedAndTheFirstKeepsItsVideo)
{
    RelayRig rig;
    Client victim(rig.hub, "victim");
    Client friendly(rig.hub, "friend");
    victim.t.ConnectUser(1, "friend");
    friendly.t.ConnectUser(2, "victim");
    ASSERT_TRUE(QTest::qWaitFor([&] { return paired(victim, 1) && paired(friendly, 2); }, kAnswerMs));

    RawRelayPeer impostor = RawRelayPeer::connectTo(rig.hub.port());
    ASSERT_TRUE(impostor.send(LoginAs("victim")));
    ASSERT_TRUE(impostor.send(ConnectTo(1, "friend")));
    EXPECT_TRUE(impostor.waitClosed(kAnswerMs));
    const relay::Message refused = relay::Of(relay::Type::ServerState, 0, relay::kStateNameInUse);
    EXPECT_EQ(impostor.got(), (std::vector<relay::Message> {refused}));

    friendly.t.SendFrame(2, "friend-camera");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !victim.frames.empty(); }, kAnswerMs));
    EXPECT_EQ(victim.frames.front(), std::make_pair(1, QByteArray("friend-camera")));
    EXPECT_TRUE(paired(victim, 1));
    // Once its holder logs out the name is free.
    victim.t.LogoutServer();
    Client again(rig.hub, "victim");
    EXPECT_TRUE(QTest::qWaitFor([&] { return again.serverState == 2; }, kAnswerMs));
}

TEST(RelaySecret, OnlyClientsWithTheRelaysSecretLogIn)
{
    const QByteArray secret = "table 7 knows this";
    struct Case {
        const char* what;
        QByteArray clientSecret;
        bool logsIn;
        // The relay's answer: logged in, or nothing for a client that finds
        // the relay's proof wrong or cannot answer the challenge, and leaves.
        int serverState;
    };
    const Case cases[] = {
        {"the relay's secret", secret, true, relay::kStateLoggedIn},
        {"another secret", "table 8 knows this", false, 0},
        {"no secret", {}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RelayRig rig({}, secret);
        Client holder(rig.hub, "holder", secret);
        holder.t.ConnectUser(1, "guest");
        Client guest(rig.hub, "guest", c.clientSecret);
        guest.t.ConnectUser(2, "holder");
        EXPECT_EQ(QTest::qWaitFor([&] { return paired(holder, 1) && paired(guest, 2); }, c.logsIn ? kAnswerMs : 1000),
            c.logsIn);
        EXPECT_EQ(holder.serverState, relay::kStateLoggedIn);
        EXPECT_EQ(guest.serverState, c.serverState);
        EXPECT_EQ(rig.hub.clientCount(), c.logsIn ? 2 : 1);
    }
}

namespace {


std::vector<relay::Type> TypesOf(const std::vector<relay::Message>& messages)
{
    std::vector<relay::Type> types;
    for (const relay::Message& m : messages)
        types.push_back(m.type);
    return types;
}

// A secret file as the relay takes it: its owner's alone.
void WriteSecretFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
}

// Lines the relay program logged.
int RelayLogLines(const QByteArray& errors)
{
    int n = 0;
    for (const QByteArray& line : errors.split('\n'))
        n += line.startsWith("videorelay: ") ? 1 : 0;
    return n;
}

}  // namespace

// The client proves the secret only to a relay that has proved it first,
// over the client's own nonce; whoever merely answers on the relay's port
// learns neither a proof nor whom the player asks for.
TEST(RelaySecret, AnImpostorRelayGetsNoProofAndNoNames)
{
    // A proof the real relay gave for the player's name, but in another
    // exchange: an impostor that logged in there first.
    RelayRig real({}, kSecret);
    RawRelayPeer spy = RawRelayPeer::connectTo(real.hub.port());
    ASSERT_TRUE(spy.send(LoginAs("ann")));
    ASSERT_TRUE(spy.send(Carrying(relay::Type::Challenge, QByteArray(relay::kNonceBytes, 's'))));
    const std::vector<relay::Message>& fromReal = spy.await(2);
    ASSERT_EQ(TypesOf(fromReal), (std::vector {relay::Type::Challenge, relay::Type::Proof}));

    struct Case {
        const char* what;
        std::vector<relay::Message> answer;
        // What the client's one line says, or nothing: a relay that only
        // waits has refused nothing yet.
        const char* says;
        // The relay goes away after its answer.
        bool hangsUp = false;
    };
    const QByteArray nonce(relay::kNonceBytes, 'n');
    const relay::Message challenge = Carrying(relay::Type::Challenge, nonce);
    const char* const unproved = "does not prove relaysecret of vidiosetting.ini (another secret, or not the real "
                                 "relay); no proof was sent to it";
    const Case cases[] = {
        {"it only challenges", {challenge}, ""},
        {"its proof is made up", {challenge, Carrying(relay::Type::Proof, QByteArray(relay::kProofBytes, 'p'))},
            unproved},
        {"its proof is the real relay's from another exchange", fromReal, unproved},
        {"its proof is under another secret",
            {challenge,
                Carrying(relay::Type::Proof,
                    relay::RelayProof("another secret", nonce, QByteArray(relay::kNonceBytes, 'c'), "ann"))},
            unproved},
        {"it asks for no secret", {relay::Of(relay::Type::ServerState, 0, relay::kStateLoggedIn)},
            "asks for no shared secret although relaysecret is set, so it is not the relay that secret is for; it "
            "was sent the login (the account name and a random challenge) and nothing more"},
        {"it refuses over and over",
            {challenge, relay::Of(relay::Type::ServerState, 0, relay::kStateWrongProof),
                relay::Of(relay::Type::ServerState, 0, relay::kStateWrongProof)},
            "before proving relaysecret it said it refused the login: relaysecret in vidiosetting.ini is not its "
            "secret; the relay that secret is for never says so before the proofs"},
        {"it says the name is in use before its proof",
            {challenge, relay::Of(relay::Type::ServerState, 0, relay::kStateNameInUse)},
            "before proving relaysecret it said it refused the login: ann is logged in there already; the relay "
            "that secret is for never says so before the proofs"},
        {"it says it is full before its proof", {relay::Of(relay::Type::ServerState, 0, relay::kStateRelayFull)},
            "before proving relaysecret it said it refused the login: it is full; the relay that secret is for "
            "never says so before the proofs"},
        {"it goes away after its challenge", {challenge}, "it closed the link before the login was done", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawRelayListener impostor;
        RelayTransport t(kSecret);
        t.SetRelay("127.0.0.1", impostor.port(), 3);
        testing::internal::CaptureStderr();
        t.LoginServer("ann");
        t.ConnectUser(1, "bob");
        std::optional<RawRelayPeer> link = impostor.accept();
        ASSERT_TRUE(link);
        ASSERT_EQ(link->await(2).size(), 2u);
        for (const relay::Message& m : c.answer)
            ASSERT_TRUE(link->send(m));
        if (c.hangsUp) {
            link->hangUp();
            QTest::qWait(500);
        } else {
            link->listen(500);
            t.SendFrame(1, "picture");
            link->listen(200);
        }
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(link->got()[0], LoginAs("ann"));
        EXPECT_EQ(TypesOf(link->got()), (std::vector {relay::Type::Login, relay::Type::Challenge}));
        EXPECT_EQ(LinesWith(errors, "mohe: no video from the relay at 127.0.0.1:"), *c.says ? 1 : 0) << errors;
        if (*c.says) {
            EXPECT_EQ(LinesWith(errors, c.says), 1) << errors;
        }
        EXPECT_EQ(errors.find(kSecret.toStdString()), std::string::npos);
    }
}

// A relay that challenges and then says nothing more is named once the
// relay's own login deadline has passed without its proof, and the link is
// given up; one that proves in time is not.
TEST(RelaySecret, ARelayThatDoesNotProveTheSecretWithinTheLoginDeadlineIsNamedOnce)
{
    RelayClientLimits limits;
    limits.relayProofDeadlineMs = 300;
    for (const bool proves : {false, true}) {
        SCOPED_TRACE(proves ? "it proves" : "it only challenges");
        RawRelayListener relayEnd;
        RelayTransport t(kSecret, limits);
        t.SetRelay("127.0.0.1", relayEnd.port(), 3);
        testing::internal::CaptureStderr();
        t.LoginServer("ann");
        std::optional<RawRelayPeer> link = relayEnd.accept();
        ASSERT_TRUE(link);
        const QByteArray clientNonce = link->await(2).at(1).data;
        const QByteArray relayNonce(relay::kNonceBytes, 'n');
        ASSERT_TRUE(link->send(Carrying(relay::Type::Challenge, relayNonce)));
        if (proves) {
            ASSERT_TRUE(link->send(
                Carrying(relay::Type::Proof, relay::RelayProof(kSecret, relayNonce, clientNonce, "ann"))));
        }
        link->listen(3 * limits.relayProofDeadlineMs);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(link->closed(), !proves);
        EXPECT_EQ(LinesWith(errors, "mohe: no video from the relay at 127.0.0.1:"), proves ? 0 : 1) << errors;
        EXPECT_EQ(LinesWith(errors, "it did not prove relaysecret of vidiosetting.ini within 0.3 s of the login"),
            proves ? 0 : 1)
            << errors;
    }
}

// A link the relay ends is named once; one the client ends, logging out or
// logging in again, is not.
TEST(RelayTransport, ALinkTheRelayEndsIsNamedOnceOneTheClientEndsIsNot)
{
    struct Case {
        const char* what;
        std::function<void(RelayTransport&, RawRelayPeer&)> end;
        int lines;
    };
    const Case cases[] = {
        {"the relay goes away", [](RelayTransport&, RawRelayPeer& link) { link.hangUp(); }, 1},
        {"the relay cuts it with a reset", [](RelayTransport&, RawRelayPeer& link) { link.hangUp(true); }, 1},
        {"the client logs out", [](RelayTransport& t, RawRelayPeer&) { t.LogoutServer(); }, 0},
        {"the client logs in again", [](RelayTransport& t, RawRelayPeer&) { t.LoginServer("ann"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawRelayListener relayEnd;
        RelayTransport t;
        int state = 0;
        t.ServerState = [&](int s) { state = s; };
        t.SetRelay("127.0.0.1", relayEnd.port(), 3);
        testing::internal::CaptureStderr();
        t.LoginServer("ann");
        std::optional<RawRelayPeer> link = relayEnd.accept();
        ASSERT_TRUE(link);
        link->await(1);
        ASSERT_TRUE(link->send(relay::Of(relay::Type::ServerState, 0, relay::kStateLoggedIn)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return state == relay::kStateLoggedIn; }, kAnswerMs));
        c.end(t, *link);
        QTest::qWait(300);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(LinesWith(errors, "mohe: no video from the relay at 127.0.0.1:"), c.lines) << errors;
        EXPECT_EQ(LinesWith(errors, "it closed the link; the next login tries again"), c.lines) << errors;
    }
}

TEST(RelaySecret, TheSecretNeverGoesOverTheWireAndAnOpenRelayIsNotTrustedWithIt)
{
    // A relay of the test's own that knows the secret and proves it.
    RawRelayListener closedRelay;
    RelayTransport t(kSecret);
    t.SetRelay("127.0.0.1", closedRelay.port(), 3);
    t.LoginServer("ann");
    t.ConnectUser(1, "bob");
    std::optional<RawRelayPeer> link = closedRelay.accept();
    ASSERT_TRUE(link);
    const std::vector<relay::Message>& said = link->await(2);
    ASSERT_EQ(TypesOf(said), (std::vector {relay::Type::Login, relay::Type::Challenge}));
    const QByteArray clientNonce = said[1].data;
    const QByteArray relayNonce(relay::kNonceBytes, 'n');
    ASSERT_TRUE(link->send(Carrying(relay::Type::Challenge, relayNonce)));
    ASSERT_TRUE(link->send(Carrying(relay::Type::Proof, relay::RelayProof(kSecret, relayNonce, clientNonce, "ann"))));
    link->await(4);
    ASSERT_GE(said.size(), 4u);
    EXPECT_EQ(said[2], Carrying(relay::Type::Proof, relay::ClientProof(kSecret, relayNonce, clientNonce, "ann")));
    EXPECT_EQ(said[3], ConnectTo(1, "bob"));
    for (const relay::Message& m : said)
        EXPECT_FALSE(relay::Encode(m).contains(kSecret));
    // The client's nonce is fresh for each login.
    t.LoginServer("ann");
    std::optional<RawRelayPeer> again = closedRelay.accept();
    ASSERT_TRUE(again);
    ASSERT_EQ(again->await(2).size(), 2u);
    EXPECT_NE(again->got()[1].data, clientNonce);

    // An open relay answers a Login with "logged in" and nothing else, as
    // it always has; a client with a secret does not take it for the relay
    // its secret is for and leaves.
    RelayRig open;
    RawRelayPeer old = RawRelayPeer::connectTo(open.hub.port());
    ASSERT_TRUE(old.send(LoginAs("old")));
    ASSERT_TRUE(old.send(ConnectTo(1, "new")));
    EXPECT_EQ(old.listen(300), (std::vector<relay::Message> {relay::Of(relay::Type::ServerState, 0, 2)}));
    testing::internal::CaptureStderr();
    Client withSecret(open.hub, "new", kSecret);
    withSecret.t.ConnectUser(2, "old");
    old.listen(1000);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(old.got().size(), 1u);
    EXPECT_EQ(withSecret.serverState, 0);
    EXPECT_EQ(open.hub.clientCount(), 1);
    EXPECT_EQ(LinesWith(errors, "asks for no shared secret although relaysecret is set"), 1) << errors;
}

// With a secret the relay tells nobody whether a name is online before the
// proof is right: an outsider gets the same answers for a name in use as
// for one nobody holds.
TEST(RelaySecret, AnOutsiderLearnsNothingOfWhoIsOnline)
{
    RelayRig rig({}, kSecret);
    Client ann(rig.hub, "ann", kSecret);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ann.serverState == relay::kStateLoggedIn; }, kAnswerMs));
    const QByteArray clientNonce(relay::kNonceBytes, 'c');

    struct Case {
        const char* name;
        // Whether the outsider proves the secret after all.
        bool knowsSecret;
        std::uint8_t answer;
    };
    const Case cases[] = {
        {"ann", false, relay::kStateWrongProof},
        {"nobody", false, relay::kStateWrongProof},
        {"ann", true, relay::kStateNameInUse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.knowsSecret ? " with the secret" : ""));
        RawRelayPeer outsider = RawRelayPeer::connectTo(rig.hub.port());
        ASSERT_TRUE(outsider.send(LoginAs(c.name)));
        ASSERT_TRUE(outsider.send(Carrying(relay::Type::Challenge, clientNonce)));
        // Before any proof: the challenge and the relay's own proof, and
        // nothing about the name.
        const std::vector<relay::Message>& got = outsider.await(2);
        outsider.listen(200);
        ASSERT_EQ(TypesOf(got), (std::vector {relay::Type::Challenge, relay::Type::Proof}));
        EXPECT_EQ(got[1].data, relay::RelayProof(kSecret, got[0].data, clientNonce, c.name));
        const QByteArray proof = c.knowsSecret ? relay::ClientProof(kSecret, got[0].data, clientNonce, c.name)
                                               : QByteArray(relay::kProofBytes, 'p');
        ASSERT_TRUE(outsider.send(Carrying(relay::Type::Proof, proof)));
        EXPECT_TRUE(outsider.waitClosed(kAnswerMs));
        ASSERT_EQ(got.size(), 3u);
        EXPECT_EQ(got[2], relay::Of(relay::Type::ServerState, 0, c.answer));
    }
    EXPECT_EQ(rig.hub.clientCount(), 1);
}

// Each refused login is logged by the relay program with the address it came
// from, whichever way it was refused, and the secret never is.
TEST(RelaySecret, TheRelayLogsEachRefusedLoginWithItsAddress)
{
    QTemporaryDir dir;
    const QString secretFile = dir.filePath("relay.secret");
    WriteSecretFile(secretFile, kSecret + "\n");
    RelayProcess relay(MOHE_VIDEORELAY, {"--secret-file", secretFile});
    ASSERT_TRUE(relay.started()) << relay.errors().constData();
    const auto logged = [&](int lines) {
        return QTest::qWaitFor([&] { return RelayLogLines(relay.errors()) >= lines; }, kAnswerMs);
    };
    const auto transport = [&](const QString& name, const QByteArray& secret) {
        auto t = std::make_unique<RelayTransport>(secret);
        t->SetRelay("127.0.0.1", relay.port(), 3);
        t->ServerState = [](int) {};
        t->LoginServer(name);
        return t;
    };
    int annState = 0;
    auto ann = transport("ann", kSecret);
    ann->ServerState = [&](int state) { annState = state; };
    ASSERT_TRUE(QTest::qWaitFor([&] { return annState == relay::kStateLoggedIn; }, kAnswerMs));
    auto wrong = transport("wrong", "table 8 knows this");
    auto none = transport("none", {});
    EXPECT_TRUE(logged(2));
    // Names that would end the log line, or change how the rest of it reads
    // or hide part of it, and how the log shows them.
    struct Guess {
        const char* name;
        const char* logged;
    };
    const Guess guesses[] = {
        {"guess\nvideorelay: forged", "guess\uFFFDvideorelay: forged"},
        {"\u202Edesrever", "\uFFFDdesrever"},
        {"a\u2066b\u2069c\u200Fd", "a\uFFFDb\uFFFDc\uFFFDd"},
        {"tag\U000E0041", "tag\uFFFD"},
        // A quotation mark cannot end the name early and make the rest of
        // it read as the rest of the line.
        {"eve\" from 10.9.9.9:1 refused: the relay is full", "eve\\\" from 10.9.9.9:1 refused: the relay is full"},
        {"back\\slash\\", "back\\\\slash\\\\"},
    };
    int lines = 2;
    // Each from an address of its own, as the log counts a flood's lines by
    // address.
    constexpr int kFirstGuesser = 10;
    int host = kFirstGuesser;
    for (const Guess& g : guesses) {
        RawRelayPeer guesser = RawRelayPeer::connectTo(relay.port(), false, Loopback(host++));
        guesser.send(LoginAs(QString::fromUtf8(g.name)));
        guesser.send(Carrying(relay::Type::Challenge, QByteArray(relay::kNonceBytes, 'c')));
        guesser.await(2);
        guesser.send(Carrying(relay::Type::Proof, QByteArray(relay::kProofBytes, 'p')));
        EXPECT_TRUE(logged(++lines));
    }
    auto twin = transport("ann", kSecret);
    EXPECT_TRUE(logged(++lines));
    // A Login followed by more than a login's message, before the login.
    RawRelayPeer garbled = RawRelayPeer::connectTo(relay.port(), false, Loopback(host));
    garbled.send(LoginAs("garbled"));
    relay::Message frame = relay::Of(relay::Type::Frame, 1);
    frame.data = QByteArray(1000, 'f');
    garbled.send(frame);
    EXPECT_TRUE(logged(++lines));
    const QByteArray errors = relay.errors();

    const auto from = [](int h) { return QHostAddress(Loopback(h)).toString().toUtf8() + ":"; };
    std::vector<std::pair<QByteArray, QByteArray>> names = {{"wrong", from(0)}, {"none", from(0)}, {"ann", from(0)}};
    host = kFirstGuesser;
    for (const Guess& g : guesses)
        names.emplace_back(g.logged, from(host++));
    names.emplace_back("garbled", from(host));
    for (const auto& [name, address] : names) {
        const QByteArray line = "videorelay: login of \"" + name + "\" from " + address;
        EXPECT_EQ(errors.count(line), 1) << line.constData() << '\n' << errors.constData();
    }
    EXPECT_EQ(RelayLogLines(errors), lines) << errors.constData();
    // Each names its own cause.
    EXPECT_EQ(errors.count("no proof came (the client's relaysecret is another or none)"), 1) << errors.constData();
    EXPECT_EQ(errors.count("it sent no challenge of its own after the relay's (the client's relaysecret is none, or "
                           "over 1023 bytes)"),
        1)
        << errors.constData();
    EXPECT_EQ(errors.count(" refused: it sent a malformed message, or one longer than a login's before its login"), 1)
        << errors.constData();
    EXPECT_EQ(errors.count("the name is in use"), 1);
    EXPECT_EQ(errors.count("wrong proof"), std::size(guesses));
    EXPECT_FALSE(errors.contains(kSecret));
}

// The relay starts only with a secret file that is its own user's and that
// nobody else may read or change, holding a secret the clients can hold.
TEST(RelaySecret, TheRelayTakesOnlyASecretFileOfItsOwnUserThatNobodyElseMayReadOrWrite)
{
    struct Case {
        const char* what;
        QFileDevice::Permissions mode;
        QByteArray content;
        // The message's telling part, or empty where the relay starts.
        const char* refusal;
        bool foreignOwner = false;
    };
    using P = QFileDevice;
    const P::Permissions own = P::ReadOwner | P::WriteOwner;
    const Case cases[] = {
        {"its owner's alone", own, kSecret + "\n", ""},
        {"its owner's alone, the longest secret", own, QByteArray(relay::kMaxSecretBytes, 's') + "\n", ""},
        {"group may read", own | P::ReadGroup, kSecret, "may be read by other users"},
        {"others may read", own | P::ReadOther, kSecret, "may be read by other users"},
        {"group may write", own | P::WriteGroup, kSecret, "may be changed by other users"},
        {"others may write", own | P::WriteOther, kSecret, "may be changed by other users"},
        {"another user's", own, kSecret, "not to the user the relay runs as", true},
        {"a secret longer than the clients take", own, QByteArray(relay::kMaxSecretBytes + 1, 's'), "no secret in"},
        {"empty", own, "", "no secret in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath("relay.secret");
        WriteSecretFile(path, c.content);
        ASSERT_TRUE(QFile::setPermissions(path, c.mode));
        if (c.foreignOwner) {
            if (::geteuid() != 0) {
                std::printf("not run as root: a file of another user cannot be made here\n");
                continue;
            }
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        }
        RelayProcess relay(MOHE_VIDEORELAY, {"--secret-file", path});
        const QByteArray errors = relay.errors();
        if (*c.refusal == '\0') {
            EXPECT_TRUE(relay.started()) << errors.constData();
            continue;
        }
        EXPECT_FALSE(relay.started());
        EXPECT_EQ(relay.status(), 2);
        EXPECT_TRUE(errors.contains(c.refusal)) << errors.constData();
        EXPECT_FALSE(errors.contains(kSecret));
    }
}


// Connections that never log in but keep talking, hundreds of them from one
// address and reopened as soon as the relay closes them, keep no player out:
// talk that takes no login a step further does not hold a waiting slot.
TEST(RelaySlots, TalkingConnectionsThatNeverLogInLetPlayersInWithinTheDeadline)
{
    const QByteArray nonce(relay::kNonceBytes, 'c');
    struct Case {
        const char* what;
        std::vector<relay::Message> opening;
        std::vector<relay::Message> beat;
    };
    const Case cases[] = {
        {"a Logout every beat", {}, {relay::Of(relay::Type::Logout)}},
        {"the Login again every beat", {}, {LoginAs("chatter")}},
        {"a Login and a Challenge, then a keep-alive every beat",
            {LoginAs("chatter"), Carrying(relay::Type::Challenge, nonce)},
            {relay::Of(relay::Type::Disconnect, relay::kKeepAliveChannel)}},
    };
    constexpr int kChatters = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RelayRig rig({}, kSecret);
        Chatter chatter(rig.hub.port(), kChatters, c.opening, c.beat);
        chatter.talkFor(kChatterBeatMs);
        Client ann(rig.hub, "ann", kSecret);
        Client bob(rig.hub, "bob", kSecret);
        ann.t.ConnectUser(1, "bob");
        bob.t.ConnectUser(3, "ann");
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                chatter.talk();
                return paired(ann, 1) && paired(bob, 3);
            },
            RelayLimits {}.loginDeadlineMs));
        EXPECT_LE(rig.hub.clientCount(), RelayLimits {}.maxUnauthenticated + 2);
    }
}

// Players whose Proof comes well after the relay's, as over a long way, all
// get in when they log in at once: alone, and beside talking connections of
// another address that keep the waiting room full.
TEST(RelaySlots, ABurstOfLoginsWhoseProofsComeLateAllGetIn)
{
    // Past the stall time, well inside the login deadline.
    const int proofDelayMs = 2 * RelayLimits {}.loginStallMs;
    struct Case {
        const char* what;
        int chatters;
        // Each player from a loopback address of its own, or all from one.
        bool ownAddresses;
    };
    const Case cases[] = {
        {"alone, all from one address", 0, false},
        {"beside 300 talking connections of another address", 300, true},
    };
    constexpr int kBurst = 100;
    const relay::Message in = relay::Of(relay::Type::ServerState, 0, relay::kStateLoggedIn);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RelayRig rig({}, kSecret);
        std::optional<Chatter> chatter;
        if (c.chatters > 0)
            chatter.emplace(rig.hub.port(), c.chatters, std::vector<relay::Message> {},
                std::vector<relay::Message> {relay::Of(relay::Type::Logout)}, Loopback(2));
        struct Player {
            RawRelayPeer link;
            QByteArray nonce;
            QString name;
            QElapsedTimer challenged;
            bool proved = false;
        };
        std::vector<Player> players;
        for (int i = 0; i < kBurst; ++i) {
            const QString name = QString("p%1").arg(i);
            const quint32 from = c.ownAddresses ? Loopback(256 + i) : Loopback(0);
            players.push_back(
                {RawRelayPeer::connectTo(rig.hub.port(), false, from), relay::NewNonce(), name, {}, false});
            players.back().link.send(LoginAs(name));
            players.back().link.send(Carrying(relay::Type::Challenge, players.back().nonce));
        }
        const auto answered = [&] {
            return std::count_if(players.begin(), players.end(),
                [](Player& p) { return p.link.got().size() >= 3 || p.link.closed(); });
        };
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                if (chatter)
                    chatter->talk();
                for (Player& p : players) {
                    p.link.pump();
                    const std::vector<relay::Message>& got = p.link.got();
                    if (got.size() < 2 || p.proved)
                        continue;
                    if (!p.challenged.isValid())
                        p.challenged.start();
                    if (!p.challenged.hasExpired(proofDelayMs))
                        continue;
                    const QByteArray proof = relay::ClientProof(kSecret, got[0].data, p.nonce, p.name);
                    p.link.send(Carrying(relay::Type::Proof, proof));
                    p.proved = true;
                }
                return answered() == kBurst;
            },
            2 * RelayLimits {}.loginDeadlineMs));
        int loggedIn = 0;
        for (const Player& p : players)
            loggedIn += p.link.got().size() == 3 && p.link.got()[2] == in;
        EXPECT_EQ(loggedIn, kBurst);
    }
}

// Before its login a connection may send nothing longer than the messages
// of a login, so that the waiting room's memory stays bounded; once logged
// in it sends frames.
TEST(RelaySlots, AConnectionSendsFramesOnlyOnceLoggedIn)
{
    for (const bool loggedIn : {false, true}) {
        SCOPED_TRACE(loggedIn ? "logged in" : "not logged in");
        RelayRig rig;
        RawRelayPeer peer = RawRelayPeer::connectTo(rig.hub.port());
        if (loggedIn) {
            ASSERT_TRUE(peer.send(LoginAs("ann")));
            ASSERT_EQ(peer.await(1).size(), 1u);
        }
        relay::Message frame = relay::Of(relay::Type::Frame, 1);
        frame.data = QByteArray(1000, 'f');
        ASSERT_TRUE(peer.send(frame));
        if (loggedIn)
            peer.listen(300);
        EXPECT_EQ(peer.waitClosed(loggedIn ? 0 : kAnswerMs), !loggedIn);
        EXPECT_EQ(rig.hub.clientCount(), loggedIn ? 1 : 0);
    }
}


// Connections that owe only their Proof hold their places; however few
// addresses they come from, reopened as soon as the relay closes them, a
// player gets in and none of them is put out for it: from another address,
// from one of theirs (players behind one router), and with the table's own
// transport, which then gets its partner's frames. The flood and the
// players share the relay's thread here, so what is checked is what the
// relay decides, not how soon.
TEST(RelaySlots, ConnectionsThatOweTheirProofLetPlayersInWithinSeconds)
{
    struct Case {
        const char* what;
        // Connections from 127.0.0.2, 127.0.0.3, ...
        std::vector<int> owing;
        // The player's address: 127.0.0.1, or 127.0.0.2 beside the owing.
        bool sharesAddress;
        // Two players of the table's own transport, who pair and send frames.
        bool transports;
    };
    const auto oneFromEach = [](int first, int addresses) {
        std::vector<int> counts(static_cast<size_t>(addresses) + 1, 1);
        counts.front() = first;
        return counts;
    };
    const Case cases[] = {
        {"200 from one address", {200}, false, false},
        {"64 from each of two addresses", {64, 64}, false, false},
        {"100 from each of three addresses", {100, 100, 100}, false, false},
        {"43 from each of six addresses", {43, 43, 43, 43, 43, 43}, false, false},
        {"50 of the player's address and 100 from each of two others", {50, 100, 100}, true, false},
        {"50 of the player's address and one from each of 300 others", oneFromEach(50, 300), true, false},
        {"30 of the player's address and one from each of 300 others", oneFromEach(30, 300), true, false},
        {"10 from each of twenty addresses", std::vector<int>(20, 10), false, false},
        {"100 from each of three addresses, players of the table's transport", {100, 100, 100}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RelayRig rig({}, kSecret);
        StderrTap log;
        OwingFlood flood(rig.hub.port(), c.owing);
        int places = 0;
        for (const int n : c.owing)
            places += n;
        flood.talkUntilPlaced(rig.hub, places);
        if (!c.transports) {
            EXPECT_TRUE(LogsInWithin(
                rig.hub.port(), c.sharesAddress ? Loopback(1) : Loopback(0), "ann", flood, kAnswerMs));
        } else {
            Client ann(rig.hub, "ann", kSecret);
            Client bob(rig.hub, "bob", kSecret);
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    flood.talk();
                    return ann.serverState == relay::kStateLoggedIn && bob.serverState == relay::kStateLoggedIn;
                },
                kAnswerMs));
            ann.t.ConnectUser(1, "bob");
            bob.t.ConnectUser(2, "ann");
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    flood.talk();
                    if (paired(bob, 2) && bob.frames.empty())
                        bob.t.SendFrame(2, "bob-camera");
                    return !ann.frames.empty();
                },
                kAnswerMs));
            ASSERT_FALSE(ann.frames.empty());
            EXPECT_EQ(ann.frames.front(), std::make_pair(1, QByteArray("bob-camera")));
        }
        // The room holds them all: nobody was put out to make room.
        EXPECT_EQ(LinesWith(log.text(), "waiting room was full"), 0) << log.text();
        EXPECT_EQ(LinesWith(log.text(), "not logged one by one"), 0) << log.text();
    }
}

// A refused login is logged with the address it came from also when the
// peer is gone by then, and a peer that left before the relay had answered
// its login is not said to have been without the secret.
TEST(RelaySecret, ALoginWhosePeerLeftIsLoggedWithItsAddressAndWhenItLeft)
{
    struct Case {
        const char* what;
        // It waits for a place, and leaves before it has one; or it is
        // sent the relay's Challenge and Proof, then leaves.
        bool waitsForAPlace;
        const char* logged;
    };
    const Case cases[] = {
        {"it left while it waited for a place", true, "it left before the relay had answered its login"},
        {"it left after the relay's proof", false, "no proof came (the client's relaysecret is another or none)"},
    };
    RelayLimits limits;
    // One place, held by a connection of the peer's own address long enough
    // for the peer to give up waiting.
    limits.maxUnauthenticated = 1;
    limits.loginStallMs = 5000;
    limits.loginDeadlineMs = 5000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RelayRig rig(limits, kSecret);
        std::optional<RawRelayPeer> holder;
        if (c.waitsForAPlace) {
            holder = RawRelayPeer::connectTo(rig.hub.port(), false, Loopback(4));
            ASSERT_TRUE(QTest::qWaitFor([&] { return rig.hub.clientCount() == 1; }, kAnswerMs));
        }
        StderrTap log;
        RawRelayPeer gone = RawRelayPeer::connectTo(rig.hub.port(), false, Loopback(4));
        ASSERT_TRUE(gone.send(LoginAs("gone")));
        ASSERT_TRUE(gone.send(Carrying(relay::Type::Challenge, relay::NewNonce())));
        if (!c.waitsForAPlace)
            EXPECT_EQ(gone.await(2).size(), 2u);
        else
            gone.listen(300);
        EXPECT_EQ(gone.got().size(), c.waitsForAPlace ? 0u : 2u);
        gone.hangUp();
        holder.reset();
        // Both are closed once the relay has heard the one that left out.
        EXPECT_TRUE(QTest::qWaitFor([&] { return rig.hub.clientCount() == 0 && LinesWith(log.text(), "videorelay: ") > 0; },
            kAnswerMs));
        const std::string errors = log.text();
        EXPECT_EQ(LinesWith(errors, "videorelay: login of \"gone\" from 127.0.0.5:"), 1) << errors;
        EXPECT_EQ(LinesWith(errors, std::string(" refused: ") + c.logged + "\n"), 1) << errors;
        EXPECT_EQ(LinesWith(errors, "videorelay: "), 1) << errors;
    }
}
