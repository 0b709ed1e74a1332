// Feeds arbitrary byte sequences to the program's client, built as main()
// builds it (its own session, table window, claims, results, spectator view,
// table chat, video chat, props bridge and sound) on Qt's offscreen platform,
// through a loopback connection from the game server's end. After every chunk
// the client reads, the harness runs main-tick passes on the virtual clock
// until every complete frame has been dispatched, then lets the window paint.
//
// Input layout:
//   byte 0   set-up switches (kWatch, kLoggedIn, ...)
//   then     chunks, each a length byte and that many bytes; length 0 means a
//            whole 272-byte frame follows. A short last chunk takes what is left.
//
// A crash, a sanitizer report, a hang and a program end the client's own
// handlers do not account for (FuzzExit) are findings, and so is a client
// that does not start, or does not connect and send its login frame,
// whatever the set-up byte chose, or that connects elsewhere than to the
// server's end's address and port, or is refused there. Only the harness's
// own set-up may fail without a finding (FuzzSetUp.h): the server's end not
// listening, or the client's connect() to exactly its address and port
// meeting an error of the system other than a refusal.
#include "FuzzSession.h"
#include "FuzzSetUp.h"

#include "app/Client.h"
#include "app/TableAssembly.h"
#include "common/Constants.h"
#include "social/props/PluginSource.h"
#include "support/FakeVideoTransport.h"
#include "support/HallLine.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/ServerSessionProbe.h"
#include "support/VirtualClock.h"
#include "video/TestPatternSource.h"
#include "support/TableAssemblyProbe.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

enum SetUp : std::uint8_t {
    kWatch = 0x01,        // spectator instead of player
    kLoggedIn = 0x02,     // a LOGIN_OK reply is read before the input
    kPlugIn = 0x04,       // the demo props plug-in is in the program folder and allowed
    kSeated = 0x08,       // all four seat bits known, own seat 2
    kAutoPlay = 0x10,
    kNoHall = 0x20,       // the hall window is gone once the client has started
    kTreasure = 0x40,     // the hall's plug-in argument is 1
};

// A chunk completes at most one frame, but frames left waiting by earlier
// chunks may be read after it.
constexpr int kPassesPerChunkLimit = 2 * 320;
// Passes without progress before the harness stops waiting for a frame.
constexpr int kStuckPasses = 4;
// The virtual time of one pass: the main tick's interval.
constexpr int kPassMs = 50;
// Loopback bytes arrive within one event round; the limit only keeps a
// client that stopped reading from hanging the run.
constexpr int kArrivalLimitMs = 2000;
// The login frame is the client's first write after start-up.
constexpr int kConnectLimitMs = 5000;
// The user number a spectator's command line names (make_corpus.py).
constexpr int kWatchedUserNo = 12345;

const char* const kHallTitle = "hall";
const char* const kOwnAccount = "me";

struct Process {
    FuzzServer server;
    QTemporaryDir runtime;
    QTemporaryDir lockFolder;
    QString plugIn;
};

Process* g_process = nullptr;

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

QByteArray commandLine(std::uint8_t setUp, quint16 port)
{
    HallLine line {.account = kOwnAccount, .port = port, .hall = kHallTitle};
    if (setUp & kWatch)
        line.watchedUserNo = kWatchedUserNo;
    line.autoPlay = (setUp & kAutoPlay) ? 1 : 0;
    line.props = (setUp & kPlugIn) ? 1 : 0;
    line.propArg = (setUp & kTreasure) ? 1 : 0;
    return line.text();
}

bool copyPlugIn(const QString& programDir)
{
    if (g_process->plugIn.isEmpty())
        return false;
    const QString folder = QDir(programDir).filePath(QStringLiteral("plugin/tools"));
    QDir().mkpath(folder);
    return QFile::copy(g_process->plugIn, QDir(folder).filePath(QFileInfo(g_process->plugIn).fileName()));
}

// What main() hands the client from outside, with the relay scripted: the
// test pattern for a camera, and the props plug-in's loader over the program
// folder.
OutsideSources outsideSources(const QString& programDir)
{
    OutsideSources sources;
    sources.relay = std::make_unique<FakeVideoTransport>();
    sources.capture = std::make_unique<TestPatternSource>();
    sources.plugins = std::make_unique<FolderPluginSource>(programDir);
    return sources;
}

// One client as main() builds it; fresh for every input, so runs do
// not depend on each other.
struct FuzzClient {
    explicit FuzzClient(std::uint8_t setUp)
    {
        if (setUp & kPlugIn)
            copyPlugIn(programDir.path());
        exit.hall = &hall;
        exit.net = &ServerSessionProbe(session()).state();
        exit.table = &client.state;
        exit.watch = (setUp & kWatch) != 0;
        exit.ownAccount = QString::fromLatin1(kOwnAccount);

        exit.connectingTo = &g_process->server;
        StartupInputs in;
        in.commandLine = commandLine(setUp, g_process->server.port());
        in.screen = {1280, 1024};
        in.lockFolder = g_process->lockFolder.path();
        if (!client.Form_Load(std::move(in)) && !exit.unreachable)
            FuzzFinding("the client did not start");
        FuzzServer& server = g_process->server;
        QElapsedTimer waited;
        waited.start();
        while (!(peer = server.accept()) || peer->bytesAvailable() < FRAME_SIZE) {
            if (exit.unreachable) {
                connectError = server.connectError();
                return;
            }
            if (waited.elapsed() > kConnectLimitMs) {
                // A client whose connect met an error of the system may
                // also go on without ending, or try again in vain.
                if (!peer && (connectError = server.connectError()) != 0)
                    return;
                if (!peer)
                    FuzzFinding("the client did not connect to the server's end within %d s, and no connect to it at "
                                "%s:%d met an error of the system (connects that did: %s)",
                        kConnectLimitMs / 1000, qPrintable(server.address().toString()), server.port(),
                        FailedConnects().c_str());
                FuzzFinding("the client connected but sent no login frame within %d s", kConnectLimitMs / 1000);
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, kPassMs);
            passes(1);
        }
        exit.connectingTo = nullptr;
        peer->readAll();
        if (setUp & kSeated) {
            client.state.custom[0].Seat = 2;
            client.state.custom[1].Seat = 1;
            client.state.custom[2].Seat = 8;
            client.state.custom[3].Seat = 4;
        }
        if (setUp & kLoggedIn)
            deliver(bytesOf(loginOk()));
        if (setUp & kNoHall)
            hall.up = false;
    }

    ~FuzzClient()
    {
        g_process->server.drop();
    }

    ServerSession& session() { return TableAssemblyProbe(*client.assembly()).session(); }
    bool running() const { return !exit.ended; }
    // Its connection reached the server's end; when not, its connect met
    // connectError, an error of the system.
    bool connected() const { return peer != nullptr; }

    void passes(int n)
    {
        for (int i = 0; i < n && running() && ServerSessionProbe(session()).timers().IsEnabled(); ++i) {
            clock.advance(kPassMs);
            ServerSessionProbe(session()).tick().Pass();
        }
    }

    // One chunk from the server's end, then the passes that drain it and the
    // painting it causes.
    void deliver(const QByteArray& bytes)
    {
        GameSocket& socket = ServerSessionProbe(session()).socket();
        if (!running() || !socket.isConnected())
            return;
        bool arrived = false;
        const QMetaObject::Connection watch
            = QObject::connect(&socket, &GameSocket::dataArrived, [&arrived] { arrived = true; });
        peer->write(bytes);
        peer->flush();
        QElapsedTimer waited;
        waited.start();
        while (!arrived && waited.elapsed() < kArrivalLimitMs && running() && socket.isConnected())
            QCoreApplication::processEvents(QEventLoop::AllEvents, kPassMs);
        QObject::disconnect(watch);
        drain();
        if (running())
            QCoreApplication::processEvents();
    }

    // Passes until no complete frame waits; stops when the tick is switched
    // off (the table was left) or a frame stays put (held player-left frames).
    void drain()
    {
        SessionState& net = ServerSessionProbe(session()).state();
        GameSocket& socket = ServerSessionProbe(session()).socket();
        int stuck = 0;
        for (int i = 0; i < kPassesPerChunkLimit && stuck < kStuckPasses && running(); ++i) {
            if (!ServerSessionProbe(session()).timers().IsEnabled())
                return;
            const qint64 before = net.g_yRecvRing.waiting() + socket.bytesAvailable();
            if (net.g_yRecvRing.waiting() < FRAME_SIZE && socket.bytesAvailable() == 0)
                return;
            passes(1);
            const qint64 after = net.g_yRecvRing.waiting() + socket.bytesAvailable();
            stuck = after < before ? 0 : stuck + 1;
        }
    }

    VirtualClock clock;
    ScriptedMessageBoxes boxes;
    RandomSource random {20240u};
    FuzzHall hall;
    FuzzExit exit;
    QTemporaryDir programDir;
    Client client {Services {clock, boxes, random, hall, exit, programDir.path()}, outsideSources(programDir.path())};
    QTcpSocket* peer = nullptr;
    int connectError = 0;
};

// The offscreen platform's warnings (no raise(), no window activation) come
// with every window; a fatal message still ends the run as a finding.
void quietQt(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg)
        FuzzFinding("%s", qPrintable(message));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int appArgc = 1;
    static char* appArgv[] = {(*argv)[0], nullptr};
    (void)argc;
    // Start-up writes the settings file with a sync each time; on a memory
    // file system that costs nothing, so the inputs run at the speed of the code.
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        setenv("TMPDIR", "/dev/shm", 1);
    g_process = new Process;
    // The hall link's per-user folder, away from any running client's.
    setenv("XDG_RUNTIME_DIR", QFile::encodeName(g_process->runtime.path()).constData(), 1);
    qInstallMessageHandler(quietQt);
    // Kept for the life of the process, as in the program: the windows need
    // the application object.
    static QApplication* app = new QApplication(appArgc, appArgv);
    (void)app;
    while (!g_process->server.listen())
        SetUpFailed(qPrintable(QStringLiteral("the server's end did not listen: ") + g_process->server.error()));
    SetUpSucceeded();
#ifdef MOHE_FUZZ_PLUGIN
    g_process->plugIn = QStringLiteral(MOHE_FUZZ_PLUGIN);
#endif
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    FuzzInputStarted();
    bool connected = false;
    int connectError = 0;
    {
        FuzzClient client(data[0]);
        connected = client.connected();
        connectError = client.connectError;
        std::size_t at = 1;
        while (connected && at < size && client.running()) {
            std::size_t length = data[at++];
            if (length == 0)
                length = FRAME_SIZE;
            if (length > size - at)
                length = size - at;
            if (length == 0)
                break;
            client.deliver(QByteArray(reinterpret_cast<const char*>(data + at), static_cast<qsizetype>(length)));
            at += length;
        }
    }
    // Windows and sockets closed with deleteLater go before the next input.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    if (connected)
        SetUpSucceeded();
    else
        SetUpFailed("the client's connection did not reach the server's end", connectError);
    return 0;
}
