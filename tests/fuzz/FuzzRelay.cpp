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
// findings.
#include "RelayHub.h"
#include "video/RawRelayPeer.h"
#include "video/RelayTransport.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

enum SetUp : std::uint8_t {
    kToClient = 0x01,  // the bytes are a relay's, read by the client's transport
    kSecret = 0x02,    // the relay, or the client, has a shared secret
};

// Loopback bytes are read within a few passes; a side still reading after
// this has stopped making progress.
constexpr int kFinishLimitMs = 10000;
// What the relay's own client is called and whom it waits for; the seeds
// log in as that peer (make_relay_corpus.py).
const char* const kClientName = "ann";
const char* const kPeerName = "x";
const QByteArray kSharedSecret = "fuzz table secret";

void finished(RawRelayPeer& sender)
{
    sender.finishSending();
    if (!sender.waitClosed(kFinishLimitMs)) {
        std::fprintf(stderr, "==fuzz== the receiving side did not finish reading\n");
        std::abort();
    }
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

// A relay with one client of the table's own, logged in and asking for the
// peer on channel 1, and the peer's connection.
void toRelay(std::uint8_t setUp, const std::uint8_t* data, std::size_t size)
{
    const QByteArray secret = (setUp & kSecret) ? kSharedSecret : QByteArray();
    RelayHub hub(RelayLimits {}, secret);
    if (!hub.listen(QHostAddress::LocalHost, 0))
        return;
    RelayTransport client(secret);
    client.SetRelay(QStringLiteral("127.0.0.1"), hub.port(), 3);
    client.PeerState = [&client](int channel, int state) {
        if (state == relay::kStatePaired)
            client.SendFrame(channel, "picture");
    };
    bool loggedIn = false;
    client.ServerState = [&loggedIn](int state) { loggedIn = state == relay::kStateLoggedIn; };
    client.LoginServer(QString::fromLatin1(kClientName));
    client.ConnectUser(1, QString::fromLatin1(kPeerName));
    QElapsedTimer waited;
    waited.start();
    while (!loggedIn) {
        if (waited.hasExpired(kFinishLimitMs)) {
            std::fprintf(stderr, "==fuzz== the relay's own client did not log in\n");
            std::abort();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    RawRelayPeer peer = RawRelayPeer::connectTo(hub.port());
    sendChunks(peer, data, size);
    finished(peer);
}

// The client's transport on three channels, the first two asked for, and
// the relay's end of its link. It answers a ready peer as the table does.
void toClient(std::uint8_t setUp, const std::uint8_t* data, std::size_t size)
{
    RawRelayListener relayEnd;
    RelayTransport client((setUp & kSecret) ? kSharedSecret : QByteArray());
    client.SetRelay(QStringLiteral("127.0.0.1"), relayEnd.port(), 3);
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
    std::optional<RawRelayPeer> link = relayEnd.accept(kFinishLimitMs);
    if (!link) {
        std::fprintf(stderr, "==fuzz== the client did not connect\n");
        std::abort();
    }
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
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] & kToClient)
        toClient(data[0], data, size);
    else
        toRelay(data[0], data, size);
    // Sockets closed with deleteLater go before the next input.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
