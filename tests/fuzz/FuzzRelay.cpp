// Feeds arbitrary bytes to both ends of the video relay's link over loopback
// connections: as a peer's bytes to the relay (tools/videorelay), beside a
// logged-in client of the table's own that asked for that peer, or as a
// relay's bytes to the client's transport, whose events are answered as the
// client answers them. Each input ends the link from the sending side; the
// run waits until the receiving side has handled what came and closed too.
//
// Input layout:
//   byte 0   set-up switches (kToClient, kSecret)
//   then     chunks, each a length byte and that many bytes, written one at
//            a time with the event loop running in between. A short last
//            chunk takes what is left.
//
// A crash, a sanitizer report and a side that never finishes reading are
// findings; so is every step of the set-up that is the program's own: the
// relay's own client logging in (refused, or not done within the relay's
// login deadline), a relay that does not listen where the harness can, a
// link that does not come up though nothing refused it, a connect that the
// relay or the harness's end refused though it listens, and one that went
// to another address than 127.0.0.1 or another port than the listener's.
// Only a listener that does not listen and a connect() to exactly the
// listener's address and port that meets an error of the system other than
// a refusal are the harness's set-up failing (FuzzSetUp.h).
//
// A run takes no new loopback port per input: the relay's end the client
// meets listens for the whole run, and each input's relay listens on the
// port the first one was given. The side that closes a link first keeps it
// in TIME_WAIT for a minute. Where the receiving side closed first, the
// harness's end resets the link once it has seen that, which ends the other
// end's at once: the client's transport would otherwise hold an ephemeral
// port for a minute for most inputs. Where the harness's end closed first,
// it waits on the relay's end's port, or, for the peer's connection to the
// relay, on an ephemeral port: a small share of the inputs.

#include "FuzzSetUp.h"
#include "RelayHub.h"
#include "video/RawRelayPeer.h"
#include "video/RelayTransport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

enum SetUp : std::uint8_t {
    kToClient = 0x01,  // the bytes are a relay's, read by the client's transport
    kSecret = 0x02,    // the relay, or the client, has a shared secret
};

// Loopback bytes are read within a few passes; a side still reading after
// this has stopped making progress. It is also the relay's login deadline
// (RelayLimits) and the client's for the relay's proof (RelayClientLimits):
// a login not done by then never will be.
constexpr int kFinishLimitMs = 10000;
// What the relay's own client is called and whom it waits for; the seeds
// log in as that peer (make_relay_corpus.py).
const char* const kClientName = "ann";
const char* const kPeerName = "x";
const QByteArray kSharedSecret = "fuzz table secret";

// Where the relay and the harness's end listen, and the client's transport
// is sent.
const QHostAddress kLoopback(QHostAddress::LocalHost);
const char* const kLoopbackText = "127.0.0.1";

// The relay's end the client's transport meets, for the whole run.
RawRelayListener* g_relayEnd = nullptr;
// The port every input's relay listens on; 0 until the first has one.
quint16 g_relayPort = 0;

// Ends the link from the sending side and waits for the receiving side to
// close too; one that closed first has read all it was going to. The
// harness's end then resets the link rather than closing it: a receiver
// that closed first would otherwise keep its end in TIME_WAIT, the client's
// transport on an ephemeral port.
void finished(RawRelayPeer& sender)
{
    if (!sender.closed()) {
        sender.finishSending();
        if (!sender.waitClosed(kFinishLimitMs))
            FuzzFinding("the receiving side did not finish reading");
    }
    sender.hangUp(true);
}

// Writes the chunks after the set-up byte.
void sendChunks(RawRelayPeer& sender, const std::uint8_t* data, std::size_t size)
{
    std::size_t at = 1;
    while (at < size && !sender.closed()) {
        std::size_t length = data[at++];
        if (length > size - at)
            length = size - at;
        if (length == 0)
            continue;
        if (!sender.send(QByteArray(reinterpret_cast<const char*>(data + at), static_cast<qsizetype>(length))))
            return;
        sender.pump();
        at += length;
    }
}

// A relay listening on the run's port, or on a new one when another
// program has taken that one since; none when neither can be had.
bool listenRelay(std::optional<RelayHub>& hub, const QByteArray& secret)
{
    hub.emplace(RelayLimits {}, secret);
    if (hub->listen(QHostAddress::LocalHost, g_relayPort)) {
        g_relayPort = hub->port();
        return true;
    }
    if (g_relayPort == 0)
        return false;
    g_relayPort = 0;
    return listenRelay(hub, secret);
}

// Whether the peer's link to the relay's port on 127.0.0.1 came up; when
// not, the set-up has failed if the system did not give it, and otherwise
// (refused, or not come up in time) it is a finding: the relay listens there.
bool peerConnected(RawRelayPeer& peer, const char* what)
{
    if (peer.connected(kFinishLimitMs))
        return true;
    const int error = peer.error();
    if (!IsSetUpConnectError(error))
        FuzzFinding("%s: the link did not come up though the relay listens: %s", what, std::strerror(error));
    SetUpFailed(what, error);
    return false;
}

// A relay with one client of the table's own, logged in and asking for the
// peer on channel 1, and the peer's connection.
void toRelay(std::uint8_t setUp, const std::uint8_t* data, std::size_t size)
{
    const QByteArray secret = (setUp & kSecret) ? kSharedSecret : QByteArray();
    // The relay goes before its own client: it closes that link first, on
    // the run's port.
    RelayTransport client(secret);
    std::optional<RelayHub> hub;
    if (!listenRelay(hub, secret)) {
        // Where the system lets no listener be, the relay cannot listen either.
        RawRelayListener own;
        if (!own.listening())
            return SetUpFailed("the relay did not listen", own.error());
        FuzzFinding("the relay did not listen on 127.0.0.1, where the harness's own listener could (port %d)",
            own.port());
    }
    const quint16 port = hub->port();
    client.SetRelay(QString::fromLatin1(kLoopbackText), port, 3);
    client.PeerState = [&client](int channel, int state) {
        if (state == relay::kStatePaired)
            client.SendFrame(channel, "picture");
    };
    bool loggedIn = false;
    int refused = 0;
    client.ServerState = [&loggedIn, &refused](int state) {
        if (state == relay::kStateLoggedIn)
            loggedIn = true;
        else
            refused = state;
    };
    client.LoginServer(QString::fromLatin1(kClientName));
    client.ConnectUser(1, QString::fromLatin1(kPeerName));
    const char* const unreached = "the relay's own client did not reach the relay";
    const auto connectError = [port, unreached] { return SetUpConnectError(kLoopback, port, "the relay", unreached); };
    QElapsedTimer waited;
    waited.start();
    while (!loggedIn && refused == 0 && connectError() == 0 && !waited.hasExpired(kFinishLimitMs))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!loggedIn) {
        if (const int error = connectError())
            return SetUpFailed(unreached, error);
        if (refused != 0)
            FuzzFinding("the relay refused the login of its own client (state %d)%s", refused,
                secret.isEmpty() ? "" : ", both holding the same secret");
        FuzzFinding("the relay's own client did not log in within %d s%s, and no connect to the relay at %s:%d met an "
                    "error of the system (connects that did: %s)",
            kFinishLimitMs / 1000, secret.isEmpty() ? "" : ", both holding the same secret", kLoopbackText, port,
            FailedConnects().c_str());
    }
    RawRelayPeer peer = RawRelayPeer::connectTo(port);
    if (!peerConnected(peer, "the peer did not reach the relay"))
        return;
    SetUpSucceeded();
    sendChunks(peer, data, size);
    finished(peer);
}

// The client's transport on three channels, the first two asked for, and
// the relay's end of its link. It answers a ready peer as the table does.
void toClient(std::uint8_t setUp, const std::uint8_t* data, std::size_t size)
{
    g_relayEnd->dropWaiting();
    RelayTransport client((setUp & kSecret) ? kSharedSecret : QByteArray());
    client.SetRelay(QString::fromLatin1(kLoopbackText), g_relayEnd->port(), 3);
    client.PeerState = [&client](int channel, int state) {
        if (state != relay::kStatePaired && state != 15)
            return;
        client.SendFormat(channel, 24);
        client.SendMode(channel, 2);
        client.SendFrame(channel, "picture");
    };
    // The table's handler reads the channel's user and state first.
    client.FrameArrival = [&client](int channel, const QByteArray&) {
        (void)client.UserID(channel);
        (void)client.ChannelState(channel);
    };
    client.LoginServer(QString::fromLatin1(kClientName));
    client.ConnectUser(1, QStringLiteral("bob"));
    client.ConnectUser(2, QStringLiteral("cid"));
    const quint16 port = g_relayEnd->port();
    const char* const unreached = "the client's transport did not reach the relay's end";
    const auto connectError
        = [port, unreached] { return SetUpConnectError(kLoopback, port, "the harness's relay end", unreached); };
    std::optional<RawRelayPeer> link;
    QElapsedTimer waited;
    waited.start();
    while (!(link = g_relayEnd->accept(5)) && connectError() == 0 && !waited.hasExpired(kFinishLimitMs)) {
    }
    if (!link) {
        if (const int error = connectError())
            return SetUpFailed(unreached, error);
        FuzzFinding("the client's transport did not connect to the relay's end within %d s, and no connect to it at "
                    "%s:%d met an error of the system (connects that did: %s)",
            kFinishLimitMs / 1000, kLoopbackText, port, FailedConnects().c_str());
    }
    SetUpSucceeded();
    sendChunks(*link, data, size);
    finished(*link);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    static int appArgc = 1;
    static char* appArgv[] = {(*argv)[0], nullptr};
    // Kept for the life of the process, as in the programs.
    static QCoreApplication* app = new QCoreApplication(appArgc, appArgv);
    (void)app;
    for (;;) {
        g_relayEnd = new RawRelayListener;
        if (g_relayEnd->listening())
            break;
        SetUpFailed("the relay's end did not listen", g_relayEnd->error());
        delete g_relayEnd;
    }
    SetUpSucceeded();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    FuzzInputStarted();
    if (data[0] & kToClient)
        toClient(data[0], data, size);
    else
        toRelay(data[0], data, size);
    // Sockets closed with deleteLater go before the next input.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
