/*
 * Checks both clocks: the virtual one moves its millisecond count by the span asked, runs queued
 * Qt events through runEventsFor but not through block, and wraps its time of day at midnight,
 * while the real one waits for real timers.
 */
#include "platform/Clock.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

TEST(VirtualClock, RunEventsAdvancesTimeAndRunsPostedEvents)
{
    VirtualClock clock(1000);
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    // Starting at 1000 ms, a 40 ms run ends at 1040 and runs the zero-delay timer in one event
    // pass.
    clock.runEventsFor(40);
    EXPECT_EQ(clock.steadyMs(), 1040);
    EXPECT_TRUE(ran);
    EXPECT_EQ(clock.eventRuns(), 1);
}

TEST(VirtualClock, BlockAdvancesTimeWithoutEvents)
{
    VirtualClock clock;
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    clock.block(500);
    EXPECT_EQ(clock.steadyMs(), 500);
    EXPECT_EQ(clock.blockedMs(), 500);
    EXPECT_FALSE(ran);
    // Runs the pending single shot now, while the local flag it writes through a reference still
    // exists.
    QCoreApplication::processEvents();
}

TEST(VirtualClock, TimeOfDayWrapsAtMidnight)
{
    VirtualClock clock(0, 86399.5);
    // 86399.5 s plus one second is 86400.5, which wraps to 0.5 past midnight.
    clock.advance(1000);
    EXPECT_NEAR(clock.secondsSinceMidnight(), 0.5, 1e-9);
}

TEST(RealClock, RunEventsForRunsTimersAndReturns)
{
    RealClock clock;
    bool fired = false;
    QTimer::singleShot(5, [&] { fired = true; });
    std::int64_t start = clock.steadyMs();
    clock.runEventsFor(30);
    EXPECT_TRUE(fired);
    EXPECT_GE(clock.steadyMs() - start, 25);
}
