/*
 * Checks WaitMs and MoveSmooth on clocks that move only when asked. WaitMs must run event passes
 * until its time has passed, and for zero or less must return at once without running events.
 * MoveSmooth must slide a Movable to its target in five equal steps with a pause after each,
 * stopping at the first move that fails. ChunkedClock records each pass asked of it, and
 * RecordingMovable records each position and can fail on a chosen move.
 */
#include "common/Motion.h"

#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

// A clock whose event passes end early, as a real event loop may: each pass
// moves time on by at most `chunkMs`. Records the length of every pass asked for.
class ChunkedClock final : public Clock {
public:
    explicit ChunkedClock(int chunkMs) : m_chunkMs(chunkMs) {}
    std::int64_t steadyMs() const override { return m_nowMs; }
    double secondsSinceMidnight() const override { return static_cast<double>(m_nowMs) / 1000.0; }
    void runEventsFor(int ms) override
    {
        passes.push_back(ms);
        // Asking for more than m_chunkMs still moves time only m_chunkMs, as when an event pass
        // ends early.
        m_nowMs += std::min(ms, m_chunkMs);
    }
    void block(int ms) override { m_nowMs += ms; }
    std::vector<int> passes;

private:
    int m_chunkMs;
    std::int64_t m_nowMs = 0;
};

class RecordingMovable final : public Movable {
public:
    bool moveTo(double left, double top) override
    {
        moves.emplace_back(left, top);
        // Only the failAtMove-th call returns false; with failAtMove at 0, no call does.
        return static_cast<int>(moves.size()) != failAtMove;
    }
    std::vector<std::pair<double, double>> moves;
    int failAtMove = 0;  // 1-based; 0 never fails
};

TEST(WaitMs, NothingOrLessReturnsAtOnceWithoutEvents)
{
    // Neither zero nor a negative time runs events or moves the clock.
    for (int ms : {0, -5}) {
        VirtualClock clock(1000);
        bool ran = false;
        QTimer::singleShot(0, [&] { ran = true; });
        WaitMs(clock, ms);
        EXPECT_FALSE(ran) << ms;
        EXPECT_EQ(clock.eventRuns(), 0);
        EXPECT_EQ(clock.steadyMs(), 1000);
        // Fires the pending timer while this round's ran still exists for its lambda to set.
        QCoreApplication::processEvents();
    }
}

TEST(WaitMs, RunsPostedEventsForItsTime)
{
    VirtualClock clock(1000);
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    WaitMs(clock, 250);
    EXPECT_TRUE(ran);
    EXPECT_EQ(clock.steadyMs(), 1250);
}

TEST(WaitMs, KeepsWaitingForTheRemainderAfterAnEarlyPass)
{
    ChunkedClock clock(10);
    WaitMs(clock, 37);
    // Each pass asks only for what is left: 37, then 27 after 10 ms, 17, then 7, which the chunk
    // covers, ending at exactly 37.
    EXPECT_EQ(clock.passes, (std::vector<int> {37, 27, 17, 7}));
    EXPECT_EQ(clock.steadyMs(), 37);
}

TEST(WaitMs, AcrossTheWrapOfA32BitMillisecondCount)
{
    // The start lies 16 ms below 2^32, so the 37 ms wait crosses the point where a 32-bit
    // millisecond count wraps.
    VirtualClock clock(0xFFFFFFF0LL);
    WaitMs(clock, 37);
    EXPECT_EQ(clock.steadyMs() - 0xFFFFFFF0LL, 37);
}

TEST(MoveSmooth, FiveEqualStepsWithAPauseAfterEach)
{
    struct Case {
        int x0, y0, x1, y1;
        std::vector<std::pair<double, double>> moves;
    };
    // Step i of 5 lands at the start plus i/5 of the distance, so (0,0) to (10,3) gives (2,0.6)
    // first, and the fifth step lands exactly on the target. Zero distance still makes five moves.
    const std::vector<Case> cases {
        {0, 0, 10, 3, {{2, 0.6}, {4, 1.2}, {6, 1.8}, {8, 2.4}, {10, 3}}},
        {5, 5, 5, 5, {{5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}}},
        {100, 50, 90, 40, {{98, 48}, {96, 46}, {94, 44}, {92, 42}, {90, 40}}},
    };
    for (const Case& c : cases) {
        VirtualClock clock;
        RecordingMovable control;
        EXPECT_TRUE(MoveSmooth(clock, c.x0, c.y0, c.x1, c.y1, control));
        ASSERT_EQ(control.moves.size(), c.moves.size());
        for (std::size_t i = 0; i < c.moves.size(); ++i) {
            EXPECT_NEAR(control.moves[i].first, c.moves[i].first, 1e-5) << i;
            EXPECT_NEAR(control.moves[i].second, c.moves[i].second, 1e-5) << i;
        }
        // A 37 ms pause follows each of the five moves, each one a single event pass.
        EXPECT_EQ(clock.steadyMs(), 5 * 37);
        EXPECT_EQ(clock.eventRuns(), 5);
    }
}

TEST(MoveSmooth, FailedMoveStopsTheSlide)
{
    VirtualClock clock;
    RecordingMovable control;
    control.failAtMove = 3;
    EXPECT_FALSE(MoveSmooth(clock, 0, 0, 10, 3, control));
    EXPECT_EQ(control.moves.size(), 3u);
    // The third move fails, so only the pauses after the first two happen: 2 × 37 = 74 ms.
    EXPECT_EQ(clock.steadyMs(), 2 * 37);
}

}  // namespace
