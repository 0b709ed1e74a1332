// Feeds arbitrary byte sequences to the server session as socket data and
// runs main-tick passes until every complete frame has been read and
// dispatched to the real hand and roster commands.
//
// Input layout:
//   byte 0   set-up switches (kWatch, kLoggedIn, ...)
//   then     chunks, each a length byte and that many bytes; length 0 means a
//            whole 272-byte frame follows. A short last chunk takes what is left.
// Every chunk is one socket data event, followed by the passes that drain it.
#include "FuzzSession.h"

#include "net/ServerSession.h"
#include "support/RecordingProgramExit.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

enum SetUp : std::uint8_t {
    kWatch = 0x01,        // spectator instead of player
    kLoggedIn = 0x02,     // a LOGIN_OK reply is dispatched before the input
    kPlugIn = 0x04,       // the props plug-in is loaded
    kSeated = 0x08,       // all four seat bits known, own seat 2
    kAutoPlay = 0x10,
    kNoHall = 0x20,       // the hall window is gone
    kTreasure = 0x40,     // the plug-in runs with treasure boxes
};

// Timers far beyond any run: passes come from the harness only.
constexpr int kNeverMs = 3600 * 1000;
// A chunk completes at most one frame, but frames left waiting by earlier
// chunks may be read after it.
constexpr int kPassesPerChunkLimit = 2 * 320;
// Passes without progress before the harness stops waiting for a frame.
constexpr int kStuckPasses = 4;
// The user number a spectator's command line names (make_corpus.py).
constexpr double kWatchedUserNo = 12345;

QString programDir()
{
    static QTemporaryDir dir;
    return dir.path();
}

Frame loginOk()
{
    Frame f {};
    f[3] = CMD_LOGIN_REPLY;
    f[9] = 30;
    f[11] = 5;
    f[15] = LOGIN_OK;
    return f;
}

QByteArray bytesOf(const Frame& f)
{
    return QByteArray(reinterpret_cast<const char*>(f.data()), FRAME_SIZE);
}

SessionTimings fuzzTimings()
{
    SessionTimings t;
    t.tickMs = kNeverMs;
    t.keepAliveMs = kNeverMs;
    t.reconnectIntervalMs = kNeverMs;
    t.proxyConnectLimitMs = kNeverMs;
    return t;
}

// One client: fresh state for every input, so runs do not depend on each other.
struct Client {
    explicit Client(std::uint8_t setUp)
    {
        hall.up = (setUp & kNoHall) == 0;
        table.g_sHallTitle = QStringLiteral("hall");
        table.g_bWatchMode = (setUp & kWatch) != 0;
        table.g_bAutoPlay = (setUp & kAutoPlay) != 0;
        if (setUp & kPlugIn)
            table.g_iPropState = (setUp & kTreasure) ? 2 : 1;
        table.custom[0].Account = QStringLiteral("me");
        if (table.g_bWatchMode)
            table.g_UserInfo[0].UserNo = kWatchedUserNo;
        ResetSeatRecords(table);
        if (setUp & kSeated) {
            table.custom[0].Seat = 2;
            table.custom[1].Seat = 1;
            table.custom[2].Seat = 8;
            table.custom[3].Seat = 4;
        }
        auto owned = std::make_unique<FuzzSocket>();
        socket = owned.get();
        session = std::make_unique<ServerSession>(table, svc, rec.subsystems(cycle), std::move(owned), fuzzTimings());

        ConnectionSettings s;
        s.account = "me";
        s.loginKey = "key";
        s.serverHost = QStringLiteral("127.0.0.1");
        s.serverPort = 4000;
        session->start(s);
        // The connect step sends the login frame.
        passes(4);
        if (setUp & kLoggedIn) {
            socket->deliver(bytesOf(loginOk()));
            drain();
        }
    }

    void passes(int n)
    {
        for (int i = 0; i < n && session->tick().IsEnabled(); ++i) {
            clock.advance(50);
            session->tick().Pass();
        }
    }

    // Passes until no complete frame waits; stops when the tick is switched
    // off (the table was left) or a frame stays put (held player-left frames).
    void drain()
    {
        SessionState& net = session->state();
        int stuck = 0;
        for (int i = 0; i < kPassesPerChunkLimit && stuck < kStuckPasses; ++i) {
            if (!session->tick().IsEnabled())
                return;
            const qint64 before = net.g_yRecvRing.waiting() + socket->bytesAvailable();
            if (net.g_yRecvRing.waiting() < FRAME_SIZE && socket->bytesAvailable() == 0)
                return;
            passes(1);
            const qint64 after = net.g_yRecvRing.waiting() + socket->bytesAvailable();
            stuck = after < before ? 0 : stuck + 1;
        }
    }

    VirtualClock clock;
    ScriptedMessageBoxes boxes;
    RandomSource random {20240u};
    FuzzHall hall;
    RecordingProgramExit exit;
    Services svc {clock, boxes, random, hall, exit, programDir()};
    TableState table;
    Recorders rec;
    SeatResettingHandCycle cycle {rec.log, table};
    FuzzSocket* socket = nullptr;
    std::unique_ptr<ServerSession> session;
};

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int appArgc = 1;
    static char* appArgv[] = {(*argv)[0], nullptr};
    (void)argc;
    // Kept for the life of the process: the session's timers and queued
    // events need an application object.
    static QCoreApplication* app = new QCoreApplication(appArgc, appArgv);
    (void)app;
    programDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    Client client(data[0]);
    std::size_t at = 1;
    while (at < size) {
        std::size_t length = data[at++];
        if (length == 0)
            length = FRAME_SIZE;
        if (length > size - at)
            length = size - at;
        if (length == 0)
            break;
        client.socket->deliver(QByteArray(reinterpret_cast<const char*>(data + at), static_cast<qsizetype>(length)));
        at += length;
        client.drain();
    }
    return 0;
}
