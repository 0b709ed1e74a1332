// Replay benchmark: the whole hand of tools/gameserver/scripts/hand.script
// (seating, deal, draws, discards, a peng, a hu, the results) played into the
// process's real client -- its own server session, dispatcher, command
// handlers and table window -- on the virtual clock, as fast as it goes.
//
// Two figures, frames per second as the median over the hands:
//   per hand  a fresh client for every hand: the first hand of a program run,
//             with its window's first pictures, fonts and boards;
//   session   one client plays the hands one after another in its window, as
//             at a table: at each round summary the player presses the ready
//             button, the client sends its continue command, and the server
//             deals the next hand on it. The seating comes once, before the
//             first hand.
//
// This is the one bench file that touches src/net: the scripted server
// (tools/gameserver) serves the hand's frames over loopback, and the loop
// below runs the session's main tick passes back to back.
#include "app/Client.h"
#include "app/MainForm.h"
#include "app/TableAssembly.h"
#include "claims/ButtonBar.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramExit.h"
#include "platform/RandomSource.h"
#include "support/HallLine.h"
#include "support/RecordingProgramExit.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/ServerSessionProbe.h"
#include "support/TestOutsideSources.h"
#include "support/VirtualClock.h"

#include "ScriptServer.h"
#include "support/TableAssemblyProbe.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Every post reaches a hall window.
class AnyHall final : public HallPoster {
public:
    bool windowExists(const QString&) override { return true; }
    bool post(const QString&, const std::vector<HallMessage>&) override { return true; }
};

// A script's frames without its waits and checks.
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

// The whole hand split into the seating (seat-four.script, once a session)
// and the hand itself.
struct HandFrames {
    QString seating;
    int seatingFrames = 0;
    QString hand;
    int handFrames = 0;
};

std::optional<HandFrames> loadFrames(const QString& scripts)
{
    HandFrames h;
    int all = 0;
    const QString whole = framesOnly(scripts + QStringLiteral("/hand.script"), all);
    h.seating = framesOnly(scripts + QStringLiteral("/seat-four.script"), h.seatingFrames);
    if (all == 0 || h.seatingFrames == 0 || !whole.startsWith(h.seating) || all == h.seatingFrames)
        return std::nullopt;
    h.hand = whole.mid(h.seating.size());
    h.handFrames = all - h.seatingFrames;
    return h;
}

// The continue command of the own seat (seat bit 2 in seat-four.script),
// which the ready button sends.
constexpr const char* kContinue = "expect cmd=16 seat=2 v3=1 within=60000\n";

// The server's side of one client: the login, then every frame of a hand at
// once; in a session the next hand once the continue command is in.
// Keep-alives are skipped; any other frame from the client fails the script.
QString serverScript(const HandFrames& f, int hands)
{
    QString s = QStringLiteral("ignore cmd=24\naccept within=60000\nexpect cmd=18 within=60000\n") + f.seating;
    for (int i = 0; i < hands; ++i) {
        if (i > 0)
            s += QLatin1String(kContinue);
        s += f.hand;
    }
    return s + QStringLiteral("sleep 600000\n");
}

// How long a fresh window may take to be exposed, and one wait for it.
constexpr qint64 kExposeLimitMs = 5000;
constexpr int kExposeStepMs = 5;
// The most a hand may take.
constexpr qint64 kHandLimitMs = 30000;
// The round-over notice ends in the round summary (phase 2 without the props
// plug-in); the next hand's wall sets the phase back.
constexpr int kSummaryShown = 2;

double processSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

struct Hand {
    int frames = 0;
    double seconds = 0;
    // The tick passes alone: frames read, dispatched and handled, without
    // the window's repaints and the other events between them.
    double passSeconds = 0;
    // Processor time of the whole process (Qt's helper threads included):
    // steadier than the wall clock on a busy machine.
    double cpuSeconds = 0;
    bool ok = false;
};

// Counts the paint events of every widget, and those of the table surface.
class PaintCount final : public QObject {
public:
    explicit PaintCount(const QObject* table) : m_table(table) {}
    int all = 0;
    int table = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++all;
            table += watched == m_table ? 1 : 0;
        }
        return false;
    }

private:
    const QObject* m_table;
};

// One client of the program with its own scripted server, on the virtual clock.
class Table {
public:
    bool start(const QString& script)
    {
        if (!m_server.load(script) || !m_server.listen())
            return false;
        m_server.run();
        m_client = std::make_unique<Client>(Services {m_clock, m_boxes, m_random, m_hall, m_exit, m_programDir.path()},
            TestOutsideSources());
        StartupInputs in;
        in.commandLine = HallLine {.account = "demo", .key = "Zk9key", .port = m_server.port(), .area = "bench"}.text();
        in.screen = {1280, 1024};
        in.lockFolder = m_lockDir.path();
        if (!m_client->Form_Load(std::move(in)))
            return false;
        // On a display server the first paint waits for the window's expose
        // event, which comes a few event passes later.
        QWidget* window = m_client->mainForm();
        QElapsedTimer shown;
        shown.start();
        while (window->windowHandle() != nullptr && !window->windowHandle()->isExposed()
            && shown.elapsed() < kExposeLimitMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, kExposeStepMs);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        m_exposeNs = shown.nsecsElapsed();
        return true;
    }

    // Runs the event passes and main tick passes until the hand's round
    // summary is shown and every frame sent is read. In a session, before()
    // is the player's answer to the summary before.
    Hand playHand(int frames, const std::function<void()>& before = {})
    {
        const ServerSessionProbe session(TableAssemblyProbe(*m_client->assembly()).session());
        auto arrived = [&] {
            return session.socket().bytesAvailable() > 0 || session.state().g_yRecvRing.waiting() > 0;
        };
        auto done = [&] { return m_client->state.g_iPropPhase == kSummaryShown && !arrived(); };
        const bool detail = qEnvironmentVariableIsSet("REPLAY_DETAIL");
        PaintCount paints(&m_client->mainForm()->Pic1());
        if (detail)
            qApp->installEventFilter(&paints);
        QElapsedTimer t;
        const double cpu0 = processSeconds();
        t.start();
        qint64 serverWait = 0;
        qint64 answering = 0;
        if (before) {
            before();
            // The command goes out and the server deals the next hand. While
            // the client only waits for the loopback, the virtual clock
            // stands still, as if the server answered at once, and the wait
            // is left out of the hand's time.
            QElapsedTimer wait;
            while (!arrived() && t.elapsed() < kHandLimitMs && !m_server.finished()) {
                QCoreApplication::processEvents(QEventLoop::AllEvents);
                session.tick().Pass();
                if (session.state().g_ySendRing.waiting() == 0 && !arrived()) {
                    wait.start();
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                    serverWait += wait.nsecsElapsed();
                }
            }
            answering = t.nsecsElapsed() - serverWait;
        }
        qint64 inEvents = 0;
        qint64 inPasses = 0;
        int loops = 0;
        QElapsedTimer part;
        while (!done() && t.elapsed() < kHandLimitMs && !m_server.finished()) {
            part.start();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            inEvents += part.nsecsElapsed();
            part.start();
            session.tick().Pass();
            inPasses += part.nsecsElapsed();
            m_clock.advance(50);
            ++loops;
        }
        if (detail) {
            qApp->removeEventFilter(&paints);
            std::fprintf(stderr,
                "first paint %.1f ms; the player's answer %.1f ms, the server's %.1f ms; loops %d, events %.1f ms, passes %.1f ms;"
                " paints %d (table %d)\n",
                m_exposeNs / 1e6, answering / 1e6, serverWait / 1e6, loops, inEvents / 1e6, inPasses / 1e6, paints.all, paints.table);
        }
        Hand h;
        h.frames = frames;
        h.passSeconds = static_cast<double>(inPasses) / 1e9;
        h.seconds = static_cast<double>(t.nsecsElapsed() - serverWait) / 1e9;
        h.cpuSeconds = processSeconds() - cpu0;
        h.ok = done() && loops > 0;
        return h;
    }

    // The player's click on the ready button at the round summary.
    bool pressReady()
    {
        MainForm& form = *m_client->mainForm();
        const TableItem* ready = form.c.AnNiu[ButtonBar::Ready];
        if (ready == nullptr || !ready->isVisible() || !ready->isEnabled())
            return false;
        const QPointF at = ready->rect().center();
        const QPointF global = form.Pic1().mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&form.Pic1(), &press);
        QCoreApplication::sendEvent(&form.Pic1(), &release);
        return true;
    }

    QString serverError() const { return m_server.error(); }

private:
    VirtualClock m_clock;
    ScriptedMessageBoxes m_boxes;
    RandomSource m_random {12345u};
    AnyHall m_hall;
    RecordingProgramExit m_exit;
    QTemporaryDir m_programDir;
    QTemporaryDir m_lockDir;
    ScriptServer m_server;
    std::unique_ptr<Client> m_client;
    qint64 m_exposeNs = 0;
};

Hand freshClientHand(const HandFrames& f)
{
    Table table;
    if (!table.start(serverScript(f, 1)))
        return {};
    return table.playHand(f.seatingFrames + f.handFrames);
}

struct Figures {
    std::vector<double> fps;
    std::vector<double> passFps;
    std::vector<double> cpuFps;
    int frames = 0;
    double seconds = 0;

    void add(const Hand& h)
    {
        fps.push_back(h.frames / h.seconds);
        passFps.push_back(h.frames / h.passSeconds);
        cpuFps.push_back(h.frames / h.cpuSeconds);
        frames += h.frames;
        seconds += h.seconds;
    }
    static double median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    void print(const char* what) const
    {
        const double m = median(fps);
        std::printf("replay, %s: %zu hands, median %.0f frames/s (min %.0f, max %.0f; %.0f over all the hands);"
                    " per processor second %.0f frames; tick passes alone (dispatch and handlers, no repaint)"
                    " %.0f frames/s\n",
            what, fps.size(), m, *std::min_element(fps.begin(), fps.end()), *std::max_element(fps.begin(), fps.end()),
            frames / seconds, median(cpuFps), median(passFps));
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString scripts = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("tools/gameserver/scripts");
    const int hands = argc > 2 ? std::max(1, atoi(argv[2])) : 20;
    const std::optional<HandFrames> frames = loadFrames(scripts);
    if (!frames) {
        std::fprintf(stderr, "replay: no seating and hand frames in %s/hand.script\n", qPrintable(scripts));
        return 1;
    }
    freshClientHand(*frames);  // warm-up: the process's first window, fonts and pictures

    Figures perHand;
    for (int i = 0; i < hands; ++i) {
        const Hand h = freshClientHand(*frames);
        if (!h.ok) {
            std::fprintf(stderr, "replay: fresh client's hand %d did not finish\n", i);
            return 1;
        }
        perHand.add(h);
    }

    Figures session;
    Table table;
    if (!table.start(serverScript(*frames, hands))) {
        std::fprintf(stderr, "replay: the session's client did not start\n");
        return 1;
    }
    for (int i = 0; i < hands; ++i) {
        bool pressed = true;
        const Hand h = i == 0 ? table.playHand(frames->seatingFrames + frames->handFrames)
                              : table.playHand(frames->handFrames, [&] { pressed = table.pressReady(); });
        if (!pressed) {
            std::fprintf(stderr, "replay: no ready button at the round summary of hand %d\n", i);
            return 1;
        }
        if (!h.ok) {
            std::fprintf(stderr, "replay: session hand %d did not finish %s\n", i, qPrintable(table.serverError()));
            return 1;
        }
        session.add(h);
    }

    std::printf("replay: %d frames the first hand (seating and hand), %d each next hand in a session\n",
        frames->seatingFrames + frames->handFrames, frames->handFrames);
    perHand.print("per hand, a fresh client each");
    session.print("session, one client hand after hand");
    return 0;
}
