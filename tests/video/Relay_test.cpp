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
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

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

// A login as the table's client makes it, over a plain link from `from`:
// its Login and Challenge at once, and its Proof once the relay has proved
// itself and `proofDelayMs` have passed, as over a long way, or only when
// told (kWhenTold). Nothing of this process runs while it connects.
class RawLogin {
public:
    static constexpr int kWhenTold = -1;

    RawLogin(quint16 port, quint32 from, QString name, int proofDelayMs = 0)
        : link(RawRelayPeer::connectTo(port, false, from)), m_nonce(relay::NewNonce()), m_name(std::move(name)),
          m_delayMs(proofDelayMs)
    {
        if (link.connectedQuietly()) {
            link.send(LoginAs(m_name));
            link.send(Carrying(relay::Type::Challenge, m_nonce));
        }
    }

    // Takes what came and answers it.
    void step()
    {
        link.pump();
        const std::vector<relay::Message>& got = link.got();
        if (m_proved || got.size() < 2 || m_delayMs == kWhenTold)
            return;
        if (!m_challenged.isValid())
            m_challenged.start();
        if (m_delayMs > 0 && !m_challenged.hasExpired(m_delayMs))
            return;
        link.send(Carrying(relay::Type::Proof, relay::ClientProof(kSecret, got[0].data, m_nonce, m_name)));
        m_proved = true;
    }
    // From now on it proves as soon as it can.
    void proveNow() { m_delayMs = 0; }
    // It has a place: the relay's Challenge and Proof came.
    bool placed() const { return link.got().size() >= 2; }
    bool loggedIn() const
    {
        return link.got().size() == 3 && link.got()[2] == relay::Of(relay::Type::ServerState, 0, relay::kStateLoggedIn);
    }
    // Logged in, refused or cut.
    bool answered() { return link.got().size() >= 3 || link.closed(); }

    RawRelayPeer link;

private:
    QByteArray m_nonce;
    QString m_name;
    int m_delayMs;
    QElapsedTimer m_challenged;
    bool m_proved = false;
};

// Whether a login from `from` gets in within `ms`, while `meanwhile` runs.
bool LogsInWithin(quint16 port, quint32 from, const QString& name, int ms, const std::function<void()>& meanwhile = {})
{
    RawLogin player(port, from, name);
    const bool answered = QTest::qWaitFor(
        [&] {
            if (meanwhile)
                meanwhile();
            player.step();
            return player.answered();
        },
        ms);
    return answered && player.loggedIn();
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

// Why the relay closed connections before their login, as its log tells:
// under this cause on the counting line of the second, and with a line of
// their own (after "refused: ") for those that claimed a name, within the
// log's lines a second.
struct Closing {
    const char* counted;
    const char* line;
};
const Closing kPastDeadline {
    "past the login deadline", "its login did not go on to the relay's proof within the deadline"};
const Closing kStalled {"stalled in a full waiting room", "its login stalled while the waiting room was full"};
const Closing kHeldMore {"address held more in a full waiting room",
    "its address held more waiting places than another newcomer's while the waiting room was full"};
const Closing kTurnedAway {"turned away from the full lobby", nullptr};
const Closing kNoProof {"no proof came", "no proof came (the client's relaysecret is another or none)"};
const Closing kNoChallenge {"no challenge came", "it sent no challenge of its own after the relay's"};
const Closing kLeft {"left", "it left before the relay had answered its login"};
const Closing kMalformed {"malformed", "it sent a malformed message"};

// The counting lines of the relay's log ("N more closed before their login
// ..."), each as the number it names and its list of causes.
std::vector<std::pair<int, std::string>> CountingLines(const std::string& log)
{
    const std::string head = "videorelay: ";
    const std::string more = " more closed before their login in the last ";
    const std::string byCause = "; by cause: ";
    std::vector<std::pair<int, std::string>> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        const size_t count = line.find(more);
        const size_t causes = line.find(byCause);
        if (line.rfind(head, 0) != 0 || count == std::string::npos || causes == std::string::npos)
            continue;
        lines.emplace_back(
            std::stoi(line.substr(head.size(), count - head.size())), line.substr(causes + byCause.size()));
    }
    return lines;
}

// How many connections the counting lines put down to `cause`.
int CountedAs(const std::string& log, const std::string& cause)
{
    int n = 0;
    for (const auto& [all, causes] : CountingLines(log)) {
        std::istringstream in(causes);
        for (std::string item; std::getline(in, item, ',');) {
            const size_t start = item.find_first_not_of(' ');
            const size_t space = item.find(' ', start);
            if (start != std::string::npos && space != std::string::npos && item.substr(space + 1) == cause)
                n += std::stoi(item.substr(start, space - start));
        }
    }
    return n;
}

// How many connections the counting lines name in all.
int CountedInAll(const std::string& log)
{
    int n = 0;
    for (const auto& [all, causes] : CountingLines(log))
        n += all;
    return n;
}

// How many connections the counting lines name from each address, where
// they name it.
std::map<std::string, int> CountedByAddress(const std::string& log)
{
    const std::string byAddress = "not logged one by one: ";
    std::map<std::string, int> counted;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        const size_t start = line.find(byAddress);
        const size_t end = line.find("; by cause: ");
        if (start == std::string::npos || end == std::string::npos)
            continue;
        std::istringstream items(line.substr(start + byAddress.size(), end - start - byAddress.size()));
        for (std::string item; std::getline(items, item, ',');) {
            const size_t from = item.find(" from ");
            if (from != std::string::npos && item.find(" other address") == std::string::npos)
                counted[item.substr(from + 6)] += std::stoi(item.substr(0, from));
        }
    }
    return counted;
}

// How many connections the log says were closed for `why`, counted or on
// lines of their own.
int ClosedAs(const std::string& log, const Closing& why)
{
    return CountedAs(log, why.counted) + (why.line ? LinesWith(log, std::string(" refused: ") + why.line) : 0);
}

// Lines of the log that hold all of `parts`.
int LinesWithAll(const std::string& log, const std::vector<std::string>& parts)
{
    int n = 0;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        n += std::all_of(
            parts.begin(), parts.end(), [&](const std::string& p) { return line.find(p) != std::string::npos; });
    return n;
}

// The address as the relay's log shows a connection from Loopback(host).
std::string LoopbackText(int host)
{
    return QHostAddress(Loopback(host)).toString().toStdString();
}

// Connections lined up in the relay's listen queue, from `from`, each as far
// as its Login and Challenge: once the relay has sent its Proof they owe
// theirs, which never comes. Nothing of this process runs meanwhile.
void LineUpOwing(std::vector<RawRelayPeer>& into, quint16 port, quint32 from, int count)
{
    for (int i = 0; i < count; ++i) {
        into.push_back(RawRelayPeer::connectTo(port, false, from));
        ASSERT_TRUE(into.back().connectedQuietly()) << into.back().error();
        ASSERT_TRUE(into.back().send(LoginAs("owing")));
        ASSERT_TRUE(into.back().send(Carrying(relay::Type::Challenge, QByteArray(relay::kNonceBytes, 'o'))));
    }
}

}  // namespace

// Connections that never log in, more than the waiting room holds, keep no
// player out: those of the players' own address keep their places until the
// login deadline frees them, and those of another address give their places
// to the players once they have stalled.
TEST(RelaySlots, ConnectionsThatNeverLogInStillLetPlayersInWithinTheDeadline)
{
    struct Case {
        const char* what;
        QByteArray secret;
        // Each sends a Login it never proves, or nothing at all.
        bool claims;
        // From the players' address, 127.0.0.1, or from 127.0.0.2.
        bool playersAddress;
        // Why the places the players take came free.
        Closing freed;
    };
    const Case cases[] = {
        {"idle connections of the players' address", {}, false, true, kPastDeadline},
        {"logins never proved, of the players' address", kSecret, true, true, kNoChallenge},
        {"idle connections of another address", {}, false, false, kStalled},
        {"logins never proved, of another address", kSecret, true, false, kStalled},
    };
    constexpr int kRoom = 32;
    // Half as many again wait for places in the lobby.
    constexpr int kIdle = kRoom + kRoom / 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RelayLimits limits;
        limits.maxUnauthenticated = kRoom;
        limits.loginStallMs = 200;
        // Nothing but the deadline frees a place for a player of the same
        // address; where the stall frees one, the deadline is far off.
        limits.loginDeadlineMs = c.playersAddress ? 2000 : 60 * 1000;
        RelayRig rig(limits, c.secret);
        StderrTap log;
        const quint32 from = Loopback(c.playersAddress ? 0 : 1);
        std::vector<RawRelayPeer> idle;
        for (int i = 0; i < kIdle; ++i) {
            idle.push_back(RawRelayPeer::connectTo(rig.hub.port(), false, from));
            ASSERT_TRUE(idle.back().connectedQuietly());
            if (c.claims) {
                ASSERT_TRUE(idle.back().send(LoginAs(QString("idle%1").arg(i))));
            }
        }
        // The first of them fill the room, each as far as it goes (the
        // relay's Challenge answers a Login); the rest wait.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (RawRelayPeer& p : idle)
                    p.pump();
                return rig.hub.clientCount() == kRoom
                    && std::all_of(idle.begin(), idle.begin() + kRoom,
                        [&](const RawRelayPeer& p) { return p.got().size() == (c.claims ? 1u : 0u); });
            },
            kAnswerMs));
        // The places they hold have all stalled.
        QTest::qWait(limits.loginStallMs + 50);
        Client ann(rig.hub, "ann", c.secret);
        Client bob(rig.hub, "bob", c.secret);
        ann.t.ConnectUser(1, "bob");
        bob.t.ConnectUser(3, "ann");
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return paired(ann, 1) && paired(bob, 3); }, limits.loginDeadlineMs + kAnswerMs));
        EXPECT_LE(rig.hub.clientCount(), kRoom + 2);
        // The deadline frees the room at once; the stall a place for each player.
        const int freed = c.playersAddress ? kRoom : 2;
        EXPECT_TRUE(QTest::qWaitFor([&] { return ClosedAs(log.text(), c.freed) >= freed; }, kAnswerMs)) << log.text();
        if (!c.playersAddress) {
            EXPECT_EQ(ClosedAs(log.text(), c.freed), freed) << log.text();
        }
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


// Connections that never log in but keep talking, more than the waiting room
// holds, all from one address and reopened as soon as the relay closes them,
// keep no player of another address out: talk that takes no login a step
// further does not keep a place from stalling, and connections that owe
// their Proof give their places up to an address that holds fewer.
TEST(RelaySlots, TalkingConnectionsThatNeverLogInLetPlayersInWithinTheDeadline)
{
    const QByteArray nonce(relay::kNonceBytes, 'c');
    struct Case {
        const char* what;
        std::vector<relay::Message> opening;
        std::vector<relay::Message> beat;
        // Why each player's place came free.
        Closing freed;
    };
    const Case cases[] = {
        {"a Logout every beat", {}, {relay::Of(relay::Type::Logout)}, kStalled},
        {"the Login again every beat", {}, {LoginAs("chatter")}, kStalled},
        {"a Login and a Challenge, then a keep-alive every beat",
            {LoginAs("chatter"), Carrying(relay::Type::Challenge, nonce)},
            {relay::Of(relay::Type::Disconnect, relay::kKeepAliveChannel)}, kHeldMore},
    };
    constexpr int kRoom = 64;
    // The room and half the lobby: the players come into the lobby.
    constexpr int kChatters = kRoom + static_cast<int>(RelayHub::kLobbySize) / 2;
    RelayLimits limits;
    limits.maxUnauthenticated = kRoom;
    // The deadline frees nothing while the players log in.
    limits.loginDeadlineMs = 60 * 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RelayRig rig(limits, kSecret);
        StderrTap log;
        // From 127.0.0.3; the players come from 127.0.0.1.
        Chatter chatter(rig.hub.port(), kChatters, c.opening, c.beat, Loopback(2));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                chatter.talk();
                return rig.hub.clientCount() == kRoom;
            },
            kAnswerMs));
        // Every place they hold has been talked on past the stall time, its
        // first beat read however slowly.
        chatter.talkFor(limits.loginStallMs + 3 * kChatterBeatMs);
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
        EXPECT_LE(rig.hub.clientCount(), kRoom + 2);
        // A place for each player, and no more.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                chatter.talk();
                return ClosedAs(log.text(), c.freed) >= 2;
            },
            kAnswerMs))
            << log.text();
        EXPECT_EQ(ClosedAs(log.text(), c.freed), 2) << log.text();
    }
}

// Players whose Proof comes well after the relay's, as over a long way, more
// of them than the waiting room and the lobby hold, all get in when they log
// in at once: one that owes its Proof never stalls, so those with places keep
// them while the rest wait in the lobby and the listen queue, and none is
// turned away. All from one address, each from an address of its own, and
// beside talking connections of another address that fill the room before
// them and keep coming back.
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
    constexpr int kRoom = 64;
    const Case cases[] = {
        {"alone, all from one address", 0, false},
        {"alone, each from an address of its own", 0, true},
        {"beside talking connections of another address that fill the room", kRoom + 16, true},
    };
    constexpr int kBurst = kRoom + static_cast<int>(RelayHub::kLobbySize) + 4;
    RelayLimits limits;
    limits.maxUnauthenticated = kRoom;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RelayRig rig(limits, kSecret);
        StderrTap log;
        std::optional<Chatter> chatter;
        if (c.chatters > 0) {
            chatter.emplace(rig.hub.port(), c.chatters, std::vector<relay::Message> {},
                std::vector<relay::Message> {relay::Of(relay::Type::Logout)}, Loopback(2));
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    chatter->talk();
                    return rig.hub.clientCount() == kRoom;
                },
                kAnswerMs));
        }
        std::vector<std::unique_ptr<RawLogin>> players;
        for (int i = 0; i < kBurst; ++i) {
            const quint32 from = c.ownAddresses ? Loopback(256 + i) : Loopback(0);
            players.push_back(std::make_unique<RawLogin>(rig.hub.port(), from, QString("p%1").arg(i), proofDelayMs));
        }
        const auto count = [&](const std::function<bool(RawLogin&)>& what) {
            return std::count_if(players.begin(), players.end(), [&](const auto& p) { return what(*p); });
        };
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                if (chatter)
                    chatter->talk();
                for (auto& p : players)
                    p->step();
                return count([](RawLogin& p) { return p.answered(); }) == kBurst;
            },
            2 * RelayLimits {}.loginDeadlineMs));
        EXPECT_EQ(count([](RawLogin& p) { return p.loggedIn(); }), kBurst);
        EXPECT_EQ(LinesWith(log.text(), "login of \"p"), 0) << log.text();
        // The talkers gave their places up to them.
        if (chatter) {
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    chatter->talk();
                    const std::string text = log.text();
                    return ClosedAs(text, kStalled) + ClosedAs(text, kHeldMore) > 0;
                },
                kAnswerMs))
                << log.text();
        }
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


// Connections that owe only their Proof never stall: however few addresses
// they come from, reopened as soon as the relay closes them, they fill the
// waiting room, and a player still gets in: from another address, from one of
// theirs (players behind one router), and with the table's own transport,
// which then gets its partner's frames. The player's place comes from the
// address that holds the most places, never from the player's own; where no
// address holds more than the player's would, nobody is put out for it and
// it waits for the login deadline to free places. The flood and the players
// share the relay's thread here, so what is checked is what the relay
// decides, not how soon.
TEST(RelaySlots, ConnectionsThatOweTheirProofLetPlayersInWithinSeconds)
{
    struct Case {
        const char* what;
        // Connections from 127.0.0.2, 127.0.0.3, ...; together they fill the
        // room.
        std::vector<int> owing;
        // The player's address: 127.0.0.1, or 127.0.0.2 beside the owing.
        bool sharesAddress;
        // Two players of the table's own transport, who pair and send frames.
        bool transports;
        // An address holds more places than the player's would, and more
        // than a household's: one of its places goes to the player. Else the
        // deadline frees the room.
        bool anAddressHoldsMore;
    };
    const auto oneFromEach = [](int first, int addresses) {
        std::vector<int> counts(static_cast<size_t>(addresses) + 1, 1);
        counts.front() = first;
        return counts;
    };
    const Case cases[] = {
        {"100 from one address", {100}, false, false, true},
        {"32 from each of two addresses", {32, 32}, false, false, true},
        {"30 from each of three addresses", {30, 30, 30}, false, false, true},
        {"15 from each of six addresses, each no more than a household's", {15, 15, 15, 15, 15, 15}, false, false,
            false},
        {"20 of the player's address and 40 from each of two others", {20, 40, 40}, true, false, true},
        {"one from each of 60 addresses", std::vector<int>(60, 1), false, false, false},
        {"20 from one address and one from each of 60 others", oneFromEach(20, 60), false, false, true},
        {"5 from each of twenty addresses, each no more than a household's", std::vector<int>(20, 5), false, false,
            false},
        {"30 from each of three addresses, players of the table's transport", {30, 30, 30}, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int places = 0;
        for (const int n : c.owing)
            places += n;
        RelayLimits limits;
        limits.maxUnauthenticated = places;
        // Where an address holds more, the deadline frees nothing meanwhile.
        limits.loginDeadlineMs = c.anAddressHoldsMore ? 60 * 1000 : 1500;
        RelayRig rig(limits, kSecret);
        StderrTap log;
        OwingFlood flood(rig.hub.port(), c.owing);
        flood.talkUntilPlaced(rig.hub, places);
        ASSERT_EQ(rig.hub.clientCount(), places);
        const int waitMs = limits.loginDeadlineMs + kAnswerMs;
        if (!c.transports) {
            EXPECT_TRUE(LogsInWithin(rig.hub.port(), c.sharesAddress ? Loopback(1) : Loopback(0), "ann",
                c.anAddressHoldsMore ? kAnswerMs : waitMs, [&] { flood.talk(); }))
                << log.text();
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
        const std::string text = log.text();
        if (c.anAddressHoldsMore) {
            // One place for each player, none of the player's address.
            EXPECT_EQ(ClosedAs(text, kHeldMore), c.transports ? 2 : 1) << text;
            if (c.sharesAddress) {
                EXPECT_EQ(LinesWithAll(text, {"from " + LoopbackText(1) + ":", "waiting room was full"}), 0) << text;
            }
        } else {
            EXPECT_GT(ClosedAs(text, kNoProof), 0) << text;
            EXPECT_EQ(ClosedAs(text, kHeldMore), 0) << text;
        }
        EXPECT_EQ(ClosedAs(text, kStalled), 0) << text;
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
        // The holder, which claimed no name, is only counted, on the line of
        // its second.
        if (c.waitsForAPlace) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return CountedAs(log.text(), kLeft.counted) == 1; }, kAnswerMs))
                << log.text();
        }
        const std::string errors = log.text();
        EXPECT_EQ(LinesWith(errors, "videorelay: login of \"gone\" from 127.0.0.5:"), 1) << errors;
        EXPECT_EQ(LinesWith(errors, std::string(" refused: ") + c.logged + "\n"), 1) << errors;
        EXPECT_EQ(LinesWith(errors, "videorelay: ") - static_cast<int>(CountingLines(errors).size()), 1) << errors;
    }
}

// The rule for a full room passes over a place whose bytes came but are not
// read yet: they may be what takes its login further. A room of four is held
// by silent connections of one address when a newcomer of another comes: the
// oldest of them gives way, unless it has just sent its Login behind
// keep-alives that the relay has not read yet (it reads a waiting connection
// a login's messages at a time, more than a pass's worth in all); then the
// next one goes, and where every one of them has, nobody goes and each logs
// in. What the relay leaves unread past what it reads of a connection before
// its login can take that login no further, and keeps no place.
TEST(RelaySlots, APlaceWhoseBytesAreNotReadYetIsNotGivenAwayInAFullRoom)
{
    constexpr size_t kRoom = 4;
    const relay::Message keepAlive = relay::Of(relay::Type::Disconnect, relay::kKeepAliveChannel);
    const auto loginOf = [](size_t i) { return LoginAs(QString("held%1").arg(i)); };
    const qint64 loginBytes = relay::Encode(loginOf(0)).size();
    // Keep-alives, as many as leave room for the Login in what is read of a
    // waiting connection: several passes' worth.
    const QByteArray keepAlives = relay::Encode(keepAlive).repeated(
        (RelayHub::kReadWhileWaitingBytes - loginBytes) / relay::Encode(keepAlive).size());
    ASSERT_GT(RelayHub::kReadWhileWaitingBytes, 3 * RelayListener::kWaitingReadBytes);
    // Logins again and again, more than is read of a waiting connection:
    // each one read is answered with a Challenge.
    const int loginsRead = static_cast<int>(RelayHub::kReadWhileWaitingBytes / loginBytes);
    struct Case {
        const char* what;
        // Which of the room, oldest first, send keep-alives and their Login
        // just before the newcomer comes, and which give their places up.
        std::array<bool, kRoom> send;
        std::array<bool, kRoom> putOut;
        // The oldest has sent more Logins than are read of it, and the relay
        // has read what it reads, before the newcomer comes: with a secret,
        // where a Login is answered with a Challenge.
        bool oldestTalkedPastWhatIsRead = false;
    };
    const Case cases[] = {
        {"nothing unread", {false, false, false, false}, {true, false, false, false}},
        {"the oldest's login unread", {true, false, false, false}, {false, true, false, false}},
        {"every login unread", {true, true, true, true}, {false, false, false, false}},
        {"the oldest sent more than is read before a login", {false, false, false, false},
            {true, false, false, false}, true},
    };
    RelayLimits limits;
    limits.maxUnauthenticated = kRoom;
    // Only what its address holds frees a place here, in a room smaller than
    // a household's.
    limits.householdPlaces = 0;
    limits.loginStallMs = 60 * 1000;
    limits.loginDeadlineMs = 60 * 1000;
    const relay::Message in = relay::Of(relay::Type::ServerState, 0, relay::kStateLoggedIn);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RelayRig rig(limits, c.oldestTalkedPastWhatIsRead ? kSecret : QByteArray());
        StderrTap log;
        std::vector<RawRelayPeer> room;
        for (size_t i = 0; i < kRoom; ++i) {
            room.push_back(RawRelayPeer::connectTo(rig.hub.port(), false, Loopback(1)));
            ASSERT_TRUE(QTest::qWaitFor([&] { return rig.hub.clientCount() == static_cast<int>(i) + 1; }, kAnswerMs));
        }
        if (c.oldestTalkedPastWhatIsRead) {
            ASSERT_TRUE(room[0].send(relay::Encode(loginOf(0)).repeated(loginsRead + 10)));
            const size_t answered = static_cast<size_t>(loginsRead);
            ASSERT_EQ(room[0].await(answered).size(), answered);
        }
        // Nothing of the relay runs from here until the newcomer waits.
        for (size_t i = 0; i < kRoom; ++i) {
            if (c.send[i]) {
                ASSERT_TRUE(room[i].send(keepAlives + relay::Encode(loginOf(i))));
            }
        }
        RawLogin newcomer(rig.hub.port(), Loopback(0), "newcomer");

        // Logged in at once by a relay without a secret, after the proofs by
        // one with.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                newcomer.step();
                const std::vector<relay::Message>& got = newcomer.link.got();
                return newcomer.link.closed() || (!got.empty() && got.back().type == relay::Type::ServerState);
            },
            kAnswerMs));
        EXPECT_TRUE(!newcomer.link.got().empty() && newcomer.link.got().back() == in);
        int putOut = 0;
        for (size_t i = 0; i < kRoom; ++i) {
            SCOPED_TRACE(i);
            if (c.putOut[i]) {
                EXPECT_TRUE(room[i].waitClosed(kAnswerMs));
                ++putOut;
            } else if (c.send[i]) {
                EXPECT_EQ(room[i].await(1), (std::vector {in}));
            }
        }
        for (size_t i = 0; i < kRoom; ++i) {
            EXPECT_EQ(room[i].closed(), c.putOut[i]) << i;
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return ClosedAs(log.text(), kHeldMore) >= putOut; }, kAnswerMs));
        EXPECT_EQ(ClosedAs(log.text(), kHeldMore), putOut) << log.text();
    }
}

// A connection whose login has gone no step further for loginStallMs gives
// its place to a newcomer while the room is full, when its address holds at
// least as many places as the newcomer's would with it; a newcomer of an
// address that would then hold more waits, though it came first. One that
// sent nothing is counted on the log's line of the second; one that claimed
// a name has a line of its own.
TEST(RelaySlots, AStalledConnectionGivesWayToANewcomerWhoseAddressWouldHoldNoMore)
{
    struct Case {
        const char* what;
        // Its Login and nothing after the relay's Challenge, or nothing.
        bool claims;
    };
    const Case cases[] = {{"it sent nothing", false}, {"it sent its Login alone", true}};
    RelayLimits limits;
    limits.maxUnauthenticated = 2;
    limits.loginStallMs = 200;
    // Only the stall frees a place here.
    limits.loginDeadlineMs = 60 * 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RelayRig rig(limits, kSecret);
        StderrTap log;
        // The room: one to stall, from 127.0.0.2, and one from 127.0.0.3 that
        // owes its Proof, which never stalls.
        RawRelayPeer stalling = RawRelayPeer::connectTo(rig.hub.port(), false, Loopback(1));
        if (c.claims) {
            ASSERT_TRUE(stalling.send(LoginAs("slow")));
            ASSERT_EQ(stalling.await(1).size(), 1u);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return rig.hub.clientCount() == 1; }, kAnswerMs));
        QElapsedTimer quiet;
        quiet.start();
        RawLogin owing(rig.hub.port(), Loopback(2), "owing", RawLogin::kWhenTold);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                owing.step();
                return owing.placed();
            },
            kAnswerMs));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                owing.step();
                return quiet.hasExpired(limits.loginStallMs);
            },
            kAnswerMs));

        // Its address would hold two with it, more than the stalled one's.
        RawLogin second(rig.hub.port(), Loopback(2), "second", RawLogin::kWhenTold);
        // Its address would hold one, as many as the stalled one's.
        RawLogin fresh(rig.hub.port(), Loopback(3), "fresh", RawLogin::kWhenTold);
        const auto stepAll = [&] {
            stalling.pump();
            owing.step();
            second.step();
            fresh.step();
        };
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                stepAll();
                return fresh.placed();
            },
            kAnswerMs));
        EXPECT_TRUE(stalling.waitClosed(kAnswerMs));
        EXPECT_TRUE(second.link.got().empty());
        EXPECT_FALSE(second.link.closed());
        EXPECT_FALSE(owing.link.closed());
        // The one that owes logs in, and the newcomer of its address has its
        // place.
        owing.proveNow();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                stepAll();
                return owing.loggedIn() && second.placed();
            },
            kAnswerMs));
        second.proveNow();
        fresh.proveNow();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                stepAll();
                return second.loggedIn() && fresh.loggedIn();
            },
            kAnswerMs));

        EXPECT_TRUE(QTest::qWaitFor([&] { return ClosedAs(log.text(), kStalled) >= 1; }, kAnswerMs)) << log.text();
        const std::string text = log.text();
        EXPECT_EQ(ClosedAs(text, kStalled), 1) << text;
        if (c.claims) {
            EXPECT_EQ(LinesWithAll(text, {"login of \"slow\" from " + LoopbackText(1) + ":", kStalled.line}), 1)
                << text;
        } else {
            EXPECT_EQ(LinesWithAll(text, {"not logged one by one: 1 from " + LoopbackText(1) + ";"}), 1) << text;
        }
    }
}

// A flood of one connection from each of many addresses, each owing its
// Proof and reopened as the relay closes it, fills the room and the lobby and
// queues behind them. No address holds more than another, so nobody is
// turned away from the lobby, not even while more wait in the listen queue:
// players of fresh addresses wait their turn among the flood and log in once
// the login deadline has freed places ahead of them.
TEST(RelaySlots, BetweenAddressesThatHoldEquallyManyNobodyIsTurnedAwayFromTheLobby)
{
    constexpr int kRoom = 32;
    // The room, the lobby and more in the listen queue ahead of the players;
    // those the deadline closes come back behind them.
    constexpr int kFlood = kRoom + static_cast<int>(RelayHub::kLobbySize) + 8;
    constexpr int kPlayers = 3;
    RelayLimits limits;
    limits.maxUnauthenticated = kRoom;
    limits.loginDeadlineMs = 1500;
    RelayRig rig(limits, kSecret);
    StderrTap log;
    OwingFlood flood(rig.hub.port(), std::vector<int>(kFlood, 1));
    flood.talkUntilPlaced(rig.hub, kRoom);
    ASSERT_EQ(rig.hub.clientCount(), kRoom);
    std::vector<std::unique_ptr<RawLogin>> players;
    for (int i = 0; i < kPlayers; ++i)
        players.push_back(std::make_unique<RawLogin>(rig.hub.port(), Loopback(512 + i), QString("p%1").arg(i)));
    // The players are two deadlines behind the first of the flood.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            flood.talk();
            for (auto& p : players)
                p->step();
            return std::all_of(players.begin(), players.end(), [](const auto& p) { return p->answered(); });
        },
        4 * limits.loginDeadlineMs + kAnswerMs));
    for (const auto& p : players)
        EXPECT_TRUE(p->loggedIn());
    // A counting line of a second that ended after they logged in.
    const size_t before = log.text().size();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            flood.talk();
            return !CountingLines(log.text().substr(before)).empty();
        },
        limits.loginDeadlineMs + kAnswerMs));
    const std::string text = log.text();
    EXPECT_GT(ClosedAs(text, kNoProof), 0) << text;
    EXPECT_EQ(ClosedAs(text, kTurnedAway), 0) << text;
    EXPECT_EQ(ClosedAs(text, kHeldMore) + ClosedAs(text, kStalled), 0) << text;
}

// A full lobby whose entries cannot have places, with more waiting in the
// listen queue, turns away the oldest of the address that holds the most
// places in the room and the lobby, when that is a flood's many and other
// addresses wait there too: a player of another address behind them comes
// in, and an entry of an address that holds few keeps its turn. So too for a
// player that comes only once the lobby is full.
TEST(RelaySlots, AnAddressThatHoldsMoreIsTurnedAwayFromAFullLobbyForAPlayerBehindIt)
{
    constexpr int kRoom = 8;
    constexpr int kLobby = static_cast<int>(RelayHub::kLobbySize);
    constexpr int kFarMs = 60 * 1000;
    // Connections in the order they come, each from Loopback(host).
    const auto alternating = [](int count) {
        std::vector<int> hosts;
        for (int i = 0; i < count; ++i)
            hosts.push_back(1 + i % 2);
        return hosts;
    };
    const auto oneEachThenOne = [](int oneEach, int count) {
        std::vector<int> hosts;
        for (int i = 0; i < oneEach; ++i)
            hosts.push_back(256 + i);
        hosts.insert(hosts.end(), static_cast<size_t>(count), 1);
        return hosts;
    };
    struct Case {
        const char* what;
        // All owe their Proof.
        std::vector<int> hosts;
        // The player comes once the relay has filled the lobby, or lines up
        // right behind the others.
        bool comesLater;
        // Where the room holds one connection an address, only the deadline
        // frees places.
        int deadlineMs;
        int turnedAway;
    };
    const Case cases[] = {
        {"equals of two addresses that each hold more than one", alternating(kRoom + kLobby + 8), false, kFarMs, 9},
        {"an address's connections behind one of another", oneEachThenOne(kRoom + 1, kLobby - 1 + 8), false, 1500,
            9},
        {"equals of two addresses, the player coming once the lobby is full", alternating(kRoom + kLobby), true,
            kFarMs, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RelayLimits limits;
        limits.maxUnauthenticated = kRoom;
        // Addresses that hold a few places of this small room give them up.
        limits.householdPlaces = 0;
        limits.loginStallMs = 200;
        limits.loginDeadlineMs = c.deadlineMs;
        RelayRig rig(limits, kSecret);
        StderrTap log;
        std::vector<RawRelayPeer> flood;
        for (const int host : c.hosts)
            LineUpOwing(flood, rig.hub.port(), Loopback(host), 1);
        if (c.comesLater) {
            // The relay has read those in the room, and any retry it set for
            // places that did not owe their Proof yet, or that it had not
            // read yet, has come and gone.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    for (int i = 0; i < kRoom; ++i)
                        flood[static_cast<size_t>(i)].pump();
                    return std::all_of(flood.begin(), flood.begin() + kRoom,
                        [](const RawRelayPeer& p) { return p.got().size() >= 2; });
                },
                kAnswerMs));
            QTest::qWait(2 * limits.loginStallMs);
        }
        RawLogin player(rig.hub.port(), Loopback(0), "player");
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                player.step();
                return player.answered();
            },
            c.deadlineMs < kFarMs ? c.deadlineMs + kAnswerMs : kAnswerMs));
        EXPECT_TRUE(player.loggedIn());
        // Where the first in the lobby was of an address of its own, it had
        // its place in turn.
        if (c.hosts.at(kRoom) >= 256) {
            RawRelayPeer& first = flood[kRoom];
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    first.pump();
                    return first.got().size() >= 2;
                },
                kAnswerMs));
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return ClosedAs(log.text(), kTurnedAway) >= c.turnedAway; }, kAnswerMs))
            << log.text();
        const std::string text = log.text();
        EXPECT_EQ(ClosedAs(text, kTurnedAway), c.turnedAway) << text;
        // Of the addresses that hold more, which also gave a place up to the
        // player (and, where two of them hold more, to each other as places
        // turn over).
        int turnedAway = 0;
        for (const auto& [address, n] : CountedByAddress(text)) {
            EXPECT_TRUE(address == LoopbackText(1) || address == LoopbackText(2)) << address;
            turnedAway += n;
        }
        EXPECT_EQ(turnedAway, c.turnedAway) << text;
        EXPECT_GE(ClosedAs(text, kHeldMore), 1) << text;
        EXPECT_EQ(LinesWithAll(text, {"from " + LoopbackText(0) + ":"}), 0) << text;
    }
}

// Each connection closed before a login that claimed no name is counted on
// the log's line of the second, under its address and why, and has no line
// of its own.
TEST(RelaySlots, ConnectionsClosedBeforeALoginThatClaimedNoNameAreCountedByCause)
{
    QByteArray tooLong(4, '\0');
    qToBigEndian<std::uint32_t>(relay::kMaxShortMessageBytes + 1, tooLong.data());
    struct Case {
        const char* what;
        // What each does once it has its place, if anything.
        std::function<void(RawRelayPeer&)> act;
        Closing closed;
        int deadlineMs;
    };
    const Case cases[] = {
        {"they say nothing until the login deadline", nullptr, kPastDeadline, 300},
        {"they go away", [](RawRelayPeer& p) { p.hangUp(); }, kLeft, 60 * 1000},
        {"they send more than a login's message", [&](RawRelayPeer& p) { p.send(tooLong); }, kMalformed, 60 * 1000},
    };
    constexpr int kConnections = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RelayLimits limits;
        limits.loginDeadlineMs = c.deadlineMs;
        RelayRig rig(limits);
        StderrTap log;
        std::vector<RawRelayPeer> peers;
        for (int i = 0; i < kConnections; ++i)
            peers.push_back(RawRelayPeer::connectTo(rig.hub.port(), false, Loopback(1)));
        if (c.act) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return rig.hub.clientCount() == kConnections; }, kAnswerMs));
            for (RawRelayPeer& p : peers)
                c.act(p);
        }
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return std::all_of(peers.begin(), peers.end(), [](RawRelayPeer& p) { return p.waitClosed(0); });
            },
            kAnswerMs));
        EXPECT_TRUE(QTest::qWaitFor([&] { return CountedInAll(log.text()) >= kConnections; }, kAnswerMs))
            << log.text();
        const std::string text = log.text();
        EXPECT_EQ(CountedAs(text, c.closed.counted), kConnections) << text;
        EXPECT_EQ(CountedInAll(text), kConnections) << text;
        const int countingLines = static_cast<int>(CountingLines(text).size());
        EXPECT_EQ(LinesWith(text, "videorelay: "), countingLines) << text;
        EXPECT_EQ(LinesWithAll(text, {"not logged one by one: ", "from " + LoopbackText(1) + ";"}), countingLines)
            << text;
    }
}
