#include "RelayLog.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct Refusal {
    const char* address;
    int count;
};

// The lines a log writes for refusals that all come within its first
// second, and then once the second has passed.
QStringList Logged(const std::vector<Refusal>& refusals, const std::vector<Refusal>& turnedAway = {})
{
    qint64 now = 0;
    QStringList lines;
    RelayLog log([&] { return now; }, [&](const QString& line) { lines << line; });
    for (const Refusal& r : refusals) {
        for (int i = 0; i < r.count; ++i)
            log.refused(r.address, r.address, QStringLiteral("%1:%2").arg(r.address).arg(1000 + i), "guest",
                "wrong proof", RelayLog::Cause::WrongProof);
    }
    for (const Refusal& r : turnedAway) {
        for (int i = 0; i < r.count; ++i)
            log.counted(r.address, r.address, r.count > 20 ? RelayLog::Cause::TurnedAway : RelayLog::Cause::Left);
    }
    // A second is not over yet a tenth of it early.
    now = RelayLog::kWindowMs - 100;
    log.flush();
    now = 1000;
    log.flush();
    return lines;
}

}  // namespace

// A line for each refusal up to a few a second from one address and a score
// from all of them; one line counts the rest by address once the second is
// over, so that a flood neither floods the log nor goes uncounted.
TEST(RelayLog, RefusalsPastAFewASecondAreCountedOnOneLine)
{
    struct Case {
        const char* what;
        std::vector<Refusal> refusals;
        std::vector<Refusal> turnedAway;
        int lines;
        const char* counted;
    };
    const Case cases[] = {
        {"a few from one address", {{"10.0.0.1", 5}}, {}, 5, nullptr},
        {"a flood from one address", {{"10.0.0.1", 500}}, {}, 6,
            "495 more closed before their login in the last 1.0 s, not logged one by one: 495 from 10.0.0.1; by "
            "cause: 495 wrong proof"},
        {"a few from each of many addresses",
            {{"10.0.0.1", 1}, {"10.0.0.2", 1}, {"10.0.0.3", 1}, {"10.0.0.4", 1}, {"10.0.0.5", 1}, {"10.0.0.6", 1},
                {"10.0.0.7", 4}, {"10.0.0.8", 4}, {"10.0.0.9", 4}, {"10.0.0.10", 4}, {"10.0.0.11", 3}},
            {}, 21,
            "5 more closed before their login in the last 1.0 s, not logged one by one: 3 from 10.0.0.11, 2 from "
            "10.0.0.10; by cause: 5 wrong proof"},
        {"connections closed before they claimed a name are only counted, by cause", {{"10.0.0.1", 2}},
            {{"10.0.0.2", 40}, {"10.0.0.3", 9}, {"10.0.0.4", 1}, {"10.0.0.5", 1}}, 3,
            "51 more closed before their login in the last 1.0 s, not logged one by one: 40 from 10.0.0.2, 9 from "
            "10.0.0.3, 1 from 10.0.0.4, 1 from 1 other address; by cause: 11 left, 40 turned away from the full "
            "lobby"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList lines = Logged(c.refusals, c.turnedAway);
        EXPECT_EQ(lines.size(), c.lines) << lines.join('\n').toStdString();
        if (c.counted) {
            ASSERT_FALSE(lines.isEmpty());
            EXPECT_EQ(lines.last().toStdString(), c.counted);
        }
        for (qsizetype i = 0; i + (c.counted ? 1 : 0) < lines.size(); ++i)
            EXPECT_TRUE(lines[i].startsWith("login of \"guest\" from ")) << lines[i].toStdString();
    }
}

// Past its second the log starts afresh: the next second's refusals are
// logged again, and nothing is counted twice.
TEST(RelayLog, EachSecondStartsAfresh)
{
    qint64 now = 0;
    QStringList lines;
    RelayLog log([&] { return now; }, [&](const QString& line) { lines << line; });
    for (int second = 0; second < 3; ++second) {
        now = second * RelayLog::kWindowMs;
        for (int i = 0; i < 8; ++i)
            log.refused("a", "10.0.0.1", "10.0.0.1:1", "guest", "wrong proof", RelayLog::Cause::WrongProof);
    }
    now = 3 * RelayLog::kWindowMs;
    log.flush();
    log.flush();
    EXPECT_EQ(lines.size(), 3 * (RelayLog::kLinesPerAddress + 1)) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.filter("3 more closed before their login").size(), 3);
}

// The relay's timer may come round a moment before the second is over: the
// window still closes then, so that each counting line covers a second and
// not two.
TEST(RelayLog, ATimerAMomentEarlyStillClosesTheSecond)
{
    qint64 now = 0;
    QStringList lines;
    RelayLog log([&] { return now; }, [&](const QString& line) { lines << line; });
    for (int second = 0; second < 3; ++second) {
        log.counted("a", "10.0.0.1", RelayLog::Cause::PastDeadline);
        now += RelayLog::kWindowMs - RelayLog::kWindowSlackMs / 2;
        log.flush();
    }
    ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
    for (const QString& line : lines)
        EXPECT_TRUE(line.contains("in the last 1.0 s")) << line.toStdString();
}
