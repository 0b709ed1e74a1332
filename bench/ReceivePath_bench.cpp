/*
 * Times one draw frame's trip through the receive path. Each iteration appends the frame's bytes
 * to the session's receive ring, lets the transport take one frame from it, and hands the decoded
 * header to the dispatcher. The session is built over a socket that has nothing to read and over
 * subsystems that show nothing. So the figure covers ring, framing and dispatch work, and the
 * reported items equal the iterations, one frame each.
 */
#include "net/ServerSession.h"
#include "support/NullSubsystems.h"
#include "support/RecordingProgramExit.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/ServerSessionProbe.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

// Reports itself connected and never idle, yet never has bytes: reads return nothing and writes
// are dropped, so every frame the session sees comes from the ring the loop fills.
class NullSocket final : public GameSocket {
public:
    void connectToHost(const QString&, quint16) override {}
    void close() override {}
    void abort() override {}
    bool isConnected() const override { return true; }
    bool isIdle() const override { return false; }
    qint64 bytesAvailable() const override { return 0; }
    QByteArray read(qint64) override { return {}; }
    void write(const QByteArray&) override {}
};

// Finds no hall window and never posts.
class NullPoster final : public HallPoster {
public:
    bool windowExists(const QString&) override { return false; }
    bool post(const QString&, const std::vector<HallMessage>&) override { return false; }
};

// One frame through the receive path: its bytes appended to the ring, the frame
// taken, its header decoded and dispatched to the draw handler over null
// subsystems, which show nothing.
void ReceivePath(benchmark::State& state)
{
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name};
    // The session's Qt objects need an application object; argc and argv are locals declared
    // before it so they outlive it.
    QCoreApplication app(argc, argv);
    RealClock clock;
    ScriptedMessageBoxes boxes;
    RandomSource random(1u);
    NullPoster poster;
    RecordingProgramExit exit;
    NullTableWindow window;
    NullHandCycle hand;
    NullClaims claims;
    NullResults results;
    NullSpectator spectator;
    NullVideo video;
    NullProps props;
    NullChat chat;
    NullSoundPlayer sound;
    TableState table;
    ServerSession session(table, Services {clock, boxes, random, poster, exit, QString()},
        Subsystems {window, hand, claims, results, spectator, video, props, chat, sound},
        std::make_unique<NullSocket>());
    ServerSessionProbe probe(session);
    SessionState& net = probe.state();
    // Only bytes 3, 6 and 9 are set and the rest stay zero, so the very same frame is replayed on
    // every iteration.
    Frame frame {};
    frame[3] = CMD_DRAW;
    frame[6] = 1;
    frame[9] = 0x21;
    for (auto _ : state) {
        // Exactly FRAME_SIZE bytes go in each time, so one whole frame is waiting when ReadFrame
        // runs.
        net.g_yRecvRing.append(frame.data(), FRAME_SIZE);
        probe.transport().ReadFrame();
        probe.dispatcher().HandleCommand(net.info, net.g_yCurFrame);
        benchmark::DoNotOptimize(net.info);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ReceivePath);

}

BENCHMARK_MAIN();
