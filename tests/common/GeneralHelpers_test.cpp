/*
 * Checks the general helpers against fake services and clocks. The hall window helpers either post
 * a system command to the hall window or end the client. The waits either block or run events on a
 * clock. The text helpers wrap chat lines, pad, compare and pick minima. Each case builds its own
 * TestServices or clock, so no state passes between cases, and a QTimer posted before a wait shows
 * whether events ran during it.
 */
#include "common/GeneralHelpers.h"

#include "support/TestServices.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QListWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A clock whose event passes end early, as a real event loop may: each pass
// moves time on by at most `chunkMs`. The time of day wraps at midnight.
class ChunkedClock final : public Clock {
public:
    // Steady time starts at zero and startSecondsOfDay is the time of day at that moment, so a
    // start of 86399.9 puts midnight 100 ms into any wait.
    ChunkedClock(int chunkMs, double startSecondsOfDay) : m_chunkMs(chunkMs), m_startSecondsOfDay(startSecondsOfDay) {}
    std::int64_t steadyMs() const override { return m_nowMs; }
    double secondsSinceMidnight() const override
    {
        // With a start of 86399.9 and m_nowMs at 120, the sum 86400.02 wraps to about 0.02, so a
        // wait that measures by time of day sees the clock jump backwards.
        return std::fmod(m_startSecondsOfDay + static_cast<double>(m_nowMs) / 1000.0, 86400.0);
    }
    // A pass asked for 500 ms with a chunk of 30 moves time only 30 ms, so a wait has to keep
    // asking until its own time has passed.
    void runEventsFor(int ms) override { m_nowMs += std::min(ms, m_chunkMs); }
    // Blocking is never split: the whole time passes in one call.
    void block(int ms) override { m_nowMs += ms; }

private:
    int m_chunkMs;
    double m_startSecondsOfDay;
    std::int64_t m_nowMs = 0;
};

// A blank or empty title does nothing at all, not even a lookup. A real title is looked up once
// and either gets one WM_SYSCOMMAND or, when the hall window is gone, ends the client.
TEST(HallWindow, RestoreAndMinimisePostToTheHallOrEndTheClient)
{
    using Helper = void (*)(Services&, const QString&);
    struct Case {
        const char* name;
        Helper helper;
        QString title;
        bool hallPresent;
        std::uint32_t command;  // 0: nothing posted
        int lookups;
        bool ends;
    };
    const QString hall = QStringLiteral("游戏大厅");
    const std::vector<Case> cases {
        {"restore, blank title", RestoreHall, QStringLiteral("   "), true, 0, 0, false},
        {"minimise, empty title", MinimizeHall, QString(), true, 0, 0, false},
        {"restore, hall present", RestoreHall, hall, true, SC_RESTORE, 1, false},
        {"minimise, hall present", MinimizeHall, hall, true, SC_MINIMIZE, 1, false},
        {"restore, hall gone", RestoreHall, hall, false, 0, 1, true},
        {"minimise, hall gone", MinimizeHall, hall, false, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestServices t;
        // Only then can the lookup find a window with the hall title.
        if (c.hallPresent)
            t.hall.windows.push_back(hall);
        c.helper(t.services, c.title);
        EXPECT_EQ(t.hall.lookups, c.lookups);
        EXPECT_EQ(t.exit.ended, c.ends);
        if (c.command == 0) {
            EXPECT_TRUE(t.hall.posts.empty());
        } else {
            // ASSERT rather than EXPECT, so posts[0] is never read when nothing was posted.
            ASSERT_EQ(t.hall.posts.size(), 1u);
            EXPECT_EQ(t.hall.posts[0].title, hall);
            EXPECT_EQ(t.hall.posts[0].messages, (std::vector<HallMessage> {{WM_SYSCOMMAND, c.command, 0}}));
        }
    }
}

TEST(Waits, SleepSecondsBlocksWithoutEvents)
{
    // 1.2346 s gives 1235 ms, so the fraction of a millisecond is not simply cut off, and a
    // negative time blocks for 0 ms.
    for (auto [seconds, ms] : std::vector<std::pair<float, int>> {{0.5f, 500}, {2.0f, 2000}, {1.2346f, 1235}, {-1.0f, 0}}) {
        VirtualClock clock;
        bool ran = false;
        // A zero-delay timer posted before the sleep stays unrun only if SleepSeconds never
        // processes events.
        QTimer::singleShot(0, [&] { ran = true; });
        SleepSeconds(clock, seconds);
        EXPECT_EQ(clock.blockedMs(), ms) << seconds;
        EXPECT_EQ(clock.eventRuns(), 0);
        EXPECT_FALSE(ran);
        // Fires the pending timer now, while this round's ran still exists for its lambda to set.
        QCoreApplication::processEvents();
    }
}

TEST(Waits, WaitSecondsRunsEventsUntilItsTimeHasPassed)
{
    VirtualClock clock(0, 12 * 3600.0);
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    // The wait may overshoot slightly, hence the window of 250 to 252 ms below.
    WaitSeconds(clock, 0.25f);
    EXPECT_TRUE(ran);
    EXPECT_GE(clock.steadyMs(), 250);
    EXPECT_LE(clock.steadyMs(), 252);
}

TEST(Waits, WaitSecondsAcrossMidnightEndsAfterItsTime)
{
    VirtualClock virtualClock(0, 86399.9);
    WaitSeconds(virtualClock, 0.5f);
    EXPECT_GE(virtualClock.steadyMs(), 500);
    EXPECT_LE(virtualClock.steadyMs(), 502);

    // Short event passes: the wrap happens in the middle of the wait, which
    // must neither end there nor run on for a day.
    ChunkedClock chunked(30, 86399.9);
    // Passes of 30 ms cross midnight after about 100 ms, yet the wait must still end once 500 ms
    // of steady time have passed.
    WaitSeconds(chunked, 0.5f);
    EXPECT_GE(chunked.steadyMs(), 500);
    EXPECT_LE(chunked.steadyMs(), 502);
}

TEST(WrapText, LinesOfTheChatHistory)
{
    struct Case {
        QString text;
        int width;
        QStringList lines;
    };
    const std::vector<Case> cases {
        {QStringLiteral("abcdefghijklmnopqrst"), 44, {QStringLiteral("abcdefghijklmnopqrst")}},
        {QStringLiteral("abcdefghij"), 3, {QStringLiteral("abcd"), QStringLiteral(" ef"), QStringLiteral(" ghij")}},
        {QStringLiteral("abcde"), 3, {QStringLiteral("abcd"), QStringLiteral(" e")}},
        {QStringLiteral("x"), 44, {QStringLiteral("x")}},
        {QString(), 44, {}},
        {QString(QChar(0)) + QStringLiteral("abc"), 44, {}},
        {QStringLiteral("ab") + QChar(0) + QStringLiteral("cdefgh"), 1, {QStringLiteral("ab")}},
        // Double-byte characters count two columns.
        {QStringLiteral("abcd"), 4, {QStringLiteral("abcd")}},
        {QStringLiteral("中中中中"), 4, {QStringLiteral("中中中"), QStringLiteral(" 中")}},
        {QStringLiteral("中abcdef"), 3, {QStringLiteral("中ab"), QStringLiteral(" cd"), QStringLiteral(" ef")}},
        {QStringLiteral("xabcdef"), 3, {QStringLiteral("xabc"), QStringLiteral(" def")}},
    };
    // A line stops at a NUL character, text that is empty or starts with NUL gives no lines, and
    // every continuation line begins with a space.
    for (const Case& c : cases)
        EXPECT_EQ(WrapText(c.text, c.width), c.lines) << c.text.toStdString() << " / " << c.width;
}

TEST(WrapText, AddWrappedTextAppendsToTheList)
{
    // AddWrappedText appends and does not clear: the earlier item stays first, followed by the
    // same three lines WrapText gives for this text and width.
    QListWidget list;
    list.addItem(QStringLiteral("earlier"));
    AddWrappedText(list, QStringLiteral("abcdefghij"), 3);
    ASSERT_EQ(list.count(), 4);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("earlier"));
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("abcd"));
    EXPECT_EQ(list.item(3)->text(), QStringLiteral(" ghij"));
}

TEST(SmallHelpers, IsSingleByteCharLooksAtTheFirstCharacter)
{
    // Only the first character decides, and the full-width comma counts as double-byte.
    EXPECT_TRUE(IsSingleByteChar(QStringLiteral("a中")));
    EXPECT_FALSE(IsSingleByteChar(QStringLiteral("中a")));
    EXPECT_FALSE(IsSingleByteChar(QStringLiteral("，")));
}

TEST(SmallHelpers, PadLeftMaxIntMinWealthMultiple)
{
    // PadLeft adds spaces on the left up to the width and never cuts longer text.
    EXPECT_EQ(PadLeft(QStringLiteral("12"), 5), QStringLiteral("   12"));
    EXPECT_EQ(PadLeft(QStringLiteral("123456"), 5), QStringLiteral("123456"));
    EXPECT_EQ(PadLeft(QStringLiteral("-3"), 2), QStringLiteral("-3"));

    EXPECT_EQ(MaxInt(3, 3), 3);
    EXPECT_EQ(MaxInt(-2, -5), -2);
    EXPECT_EQ(MaxInt(-32768, 32767), 32767);

    struct Case {
        std::array<std::int32_t, 4> multiples;
        std::int32_t smallest;
    };
    // Zero and negative multiples are skipped, so {-1, 5, 0, 4} gives 4. When every entry is zero
    // the result is 0.
    for (const Case& c : std::vector<Case> {{{0, 3, 2, 0}, 2}, {{0, 0, 0, 0}, 0}, {{-1, 5, 0, 4}, 4}, {{7, 9, 8, 0}, 7}})
        EXPECT_EQ(MinWealthMultiple(c.multiples), c.smallest);
}

}  // namespace
