// Replay benchmark: the whole hand of tools/gameserver/scripts/hand.script
// (seating, deal, draws, discards, a peng, a hu, the results) played into the
// process's real client -- its own server session, dispatcher, command
// handlers and table window -- on the virtual clock, as fast as it goes.
// Prints frames per second (median over the hands) and hands per second.
//
// This is the one bench file that touches src/net: the scripted server
// (tools/gameserver) serves the hand's frames over loopback, and the loop
// below runs the session's main tick passes back to back.
#include "app/Client.h"
#include "app/MainForm.h"
#include "app/OwnSession.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramExit.h"
#include "platform/RandomSource.h"
#include "support/RecordingProgramExit.h"

#include "ScriptServer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// Every post reaches a hall window.
class AnyHall final : public HallPoster {
public:
    bool windowExists(const QString&) override { return true; }
    bool post(const QString&, const std::vector<HallMessage>&) override { return true; }
};

// The script's frames without its waits and checks: accept the connection,
// send every frame at once, then hold the connection.
QString framesOnly(const QString& path, int& frames)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QString out;
    const QString text = QString::fromUtf8(f.readAll());
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString l = line.trimmed();
        if (l.startsWith(QLatin1String("include "))) {
            out += framesOnly(QFileInfo(path).dir().filePath(l.mid(8).trimmed()), frames);
        } else if (l.startsWith(QLatin1String("send "))) {
            out += l + QLatin1Char('\n');
            ++frames;
        }
    }
    return out;
}

// How long a fresh window may take to be exposed, and one wait for it.
constexpr qint64 kExposeLimitMs = 5000;
constexpr int kExposeStepMs = 5;

double processSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

struct Hand {
    double seconds = 0;
    // The tick passes alone: frames read, dispatched and handled, without
    // the window's repaints and the other events between them.
    double passSeconds = 0;
    // Processor time of the whole process (Qt's helper threads included):
    // steadier than the wall clock on a busy machine.
    double cpuSeconds = 0;
    bool ok = false;
};

Hand playOnce(const QString& script)
{
    VirtualClock clock;
    ScriptedMessageBoxes boxes;
    RandomSource random {12345u};
    AnyHall hall;
    RecordingProgramExit exit;
    QTemporaryDir programDir;
    QTemporaryDir lockDir;
    // The program's null objects, with a silent sound player in place of the device.
    NullSoundPlayer sound;
    NullVideo video;
    NullProps props;
    NullChat chat;
    NullNamedWindows windows;

    ScriptServer server;
    if (!server.load(script) || !server.listen())
        return {};
    server.run();

    Client client(Services {clock, boxes, random, hall, exit, programDir.path()}, PeerPorts {sound, video, props, chat, windows});
    StartupInputs in;
    in.commandLine = QByteArray("demo$Zk9key$127.0.0.1$") + QByteArray::number(server.port()) + "$bench$0$$$$$0$hall$$0$0$";
    in.screen = {1280, 1024};
    in.lockFolder = lockDir.path();
    if (!client.Form_Load(std::move(in)))
        return {};
    // The replay starts once the window is up and painted; the start-up is
    // measured apart. On a display server the first paint waits for the
    // window's expose event, which comes a few event passes later.
    QWidget* window = client.mainForm();
    QElapsedTimer shown;
    shown.start();
    while (window->windowHandle() != nullptr && !window->windowHandle()->isExposed() && shown.elapsed() < kExposeLimitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, kExposeStepMs);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    const qint64 exposeNs = shown.nsecsElapsed();
    QElapsedTimer t;
    const double cpu0 = processSeconds();
    t.start();
    ServerSession& session = client.ownSession()->session;
    // The hand's last frame, the round-over notice, ends in the round
    // summary (phase 2 without the props plug-in).
    constexpr int kSummaryShown = 2;
    auto done = [&] {
        return client.state.g_iPropPhase == kSummaryShown && session.state().g_yRecvRing.waiting() == 0
            && session.socket().bytesAvailable() == 0;
    };
    constexpr qint64 kLimitMs = 30000;
    qint64 inEvents = 0;
    qint64 inPasses = 0;
    int loops = 0;
    QElapsedTimer part;
    while (!done() && t.elapsed() < kLimitMs) {
        part.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        inEvents += part.nsecsElapsed();
        part.start();
        session.tick().Pass();
        inPasses += part.nsecsElapsed();
        clock.advance(50);
        ++loops;
    }
    if (qEnvironmentVariableIsSet("REPLAY_DETAIL"))
        std::fprintf(stderr, "first paint %.1f ms; loops %d, events %.1f ms, passes %.1f ms\n", exposeNs / 1e6, loops,
            inEvents / 1e6, inPasses / 1e6);
    Hand h;
    h.passSeconds = static_cast<double>(inPasses) / 1e9;
    h.seconds = static_cast<double>(t.nsecsElapsed()) / 1e9;
    h.cpuSeconds = processSeconds() - cpu0;
    h.ok = done();
    return h;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString scripts = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("tools/gameserver/scripts");
    const int hands = argc > 2 ? std::max(1, atoi(argv[2])) : 20;
    int frames = 0;
    const QString script = QStringLiteral("accept within=60000\n") + framesOnly(scripts + QStringLiteral("/hand.script"), frames)
        + QStringLiteral("sleep 600000\n");
    if (frames == 0) {
        std::fprintf(stderr, "replay: no frames in %s/hand.script\n", qPrintable(scripts));
        return 1;
    }
    playOnce(script);  // warm-up: fonts, pictures, the first window
    std::vector<double> fps;
    std::vector<double> dispatchFps;
    std::vector<double> cpuFps;
    for (int i = 0; i < hands; ++i) {
        const Hand h = playOnce(script);
        if (!h.ok) {
            std::fprintf(stderr, "replay: hand %d did not finish\n", i);
            return 1;
        }
        fps.push_back(frames / h.seconds);
        dispatchFps.push_back(frames / h.passSeconds);
        cpuFps.push_back(frames / h.cpuSeconds);
    }
    std::sort(fps.begin(), fps.end());
    std::sort(dispatchFps.begin(), dispatchFps.end());
    std::sort(cpuFps.begin(), cpuFps.end());
    const double median = fps[fps.size() / 2];
    std::printf("replay: %d frames a hand, %d hands, median %.0f frames/s (%.1f hands/s, min %.0f, max %.0f);"
                " per processor second %.0f frames;"
                " tick passes alone (dispatch and handlers, no repaint) %.0f frames/s\n",
        frames, hands, median, median / frames, fps.front(), fps.back(), cpuFps[cpuFps.size() / 2],
        dispatchFps[dispatchFps.size() / 2]);
    return 0;
}
