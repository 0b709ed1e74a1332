#include "OpenFileLimit.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// What the relay holds besides players, the waiting room and the sockets on
// their way out: the lobby of 32, the listener, stdin, stdout and stderr, and
// the event loop's own 8.
constexpr rlim_t kLobbyPlaces = 32;
constexpr rlim_t kFixedFiles = kLobbyPlaces + 1 + 3 + 8;

// 256 players and 4,096 places, the fixed files and 1,024 sockets on their
// way out.
constexpr rlim_t kDefaultWanted = 256 + 4096 + kFixedFiles + 1024;

RelayLimits Wanted(int players, int room)
{
    RelayLimits limits;
    limits.maxPlayers = players;
    limits.maxUnauthenticated = room;
    return limits;
}

}  // namespace

TEST(OpenFileLimit, TheRelayWantsAFileForEverythingItMayHoldOpen)
{
    EXPECT_EQ(FilesWanted(RelayLimits {}), kDefaultWanted);
    EXPECT_EQ(FilesWanted(Wanted(10, 20)), 10 + 20 + kFixedFiles + 1024);
}

// Under a limit of open files, first the waiting room becomes smaller, down to
// 32 places, then the players fewer; the start line says what was lowered.
TEST(OpenFileLimit, TheLimitsFitTheFilesTheProcessMayOpen)
{
    struct Case {
        const char* what;
        RelayLimits wanted;
        rlim_t openFiles;
        int players;
        int room;
        bool unusable;
        // Each is in the start line; none: there is no start line.
        std::vector<const char*> said;
    };
    const Case cases[] = {
        {"no limit", {}, RLIM_INFINITY, 256, 4096, false, {}},
        {"a limit far above the need", {}, 1 << 20, 256, 4096, false, {}},
        {"just enough", {}, kDefaultWanted, 256, 4096, false, {}},
        {"one short: the room gives a place, as the full reserve for sockets on their way out stays", {},
            kDefaultWanted - 1, 256, 4095, false,
            {"at most 5419 files (ulimit -n) where the relay wants 5420",
                "holds 4095 connections not logged in instead of 4096"}},
        // 2,000 less the fixed 44 is 1,956; a quarter of it (489) is kept for
        // sockets on their way out, 1,467 remain, 256 of them for players.
        {"the room shrinks", {}, 2000, 256, 1211, false,
            {"holds 1211 connections not logged in instead of 4096"}},
        // 384 after the fixed files, 96 of them kept: 288 is 256 players and
        // the room's floor.
        {"the room at its floor still holds every player", {}, 428, 256, 32, false,
            {"holds 32 connections not logged in instead of 4096"}},
        {"one file fewer than 256 players and the floor take", {}, 426, 255, 32, false,
            {"holds 32 connections not logged in instead of 4096 and it takes 255 players instead of 256"}},
        // 256 after the fixed files, 64 of them kept: 192 is 32 places and
        // 160 players.
        {"the room at its floor and the players lowered", {}, 300, 160, 32, false,
            {"it takes 160 players instead of 256"}},
        {"the last file that leaves one player", {}, 87, 1, 32, false, {"it takes 1 player instead of 256"}},
        {"nothing fits besides the room at its floor", {}, 86, 0, 32, true,
            {"at most 86 files", "too few for even one player", "ulimit -n 5420"}},
        {"fewer files than the relay holds without a connection", {}, 20, 0, 32, true,
            {"too few for even one player"}},
        {"no file at all", {}, 0, 0, 32, true, {"too few for even one player"}},
        {"a room already under the floor is not raised to it; only the players are lowered", Wanted(256, 16), 300,
            176, 16, false, {"it takes 176 players instead of 256"}},
        {"short only of the reserve for sockets on their way out: nothing is lowered", Wanted(10, 20), 100, 10, 20,
            false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const OpenFileBudget fit = FitLimits(c.wanted, c.openFiles);
        EXPECT_EQ(fit.limits.maxPlayers, c.players);
        EXPECT_EQ(fit.limits.maxUnauthenticated, c.room);
        EXPECT_EQ(fit.unusable, c.unusable);
        EXPECT_EQ(fit.limits.loginDeadlineMs, c.wanted.loginDeadlineMs);
        EXPECT_EQ(fit.limits.maxPendingBytes, c.wanted.maxPendingBytes);
        const std::string said = fit.said.toStdString();
        EXPECT_EQ(said.empty(), c.said.empty()) << said;
        for (const char* part : c.said)
            EXPECT_NE(said.find(part), std::string::npos) << said;
        if (c.players == c.wanted.maxPlayers) {
            EXPECT_EQ(said.find("players"), std::string::npos) << said;
        }
        if (c.room == c.wanted.maxUnauthenticated) {
            EXPECT_EQ(said.find("waiting room holds"), std::string::npos) << said;
        }
    }
}

TEST(OpenFileLimit, TheStartLineNamesTheLimitTheNeedAndWhatWasLowered)
{
    EXPECT_EQ(FitLimits(RelayLimits {}, 300).said.toStdString(),
        "the process may open at most 300 files (ulimit -n) where the relay wants 5420, so its waiting room holds "
        "32 connections not logged in instead of 4096 and it takes 160 players instead of 256");
    EXPECT_EQ(FitLimits(RelayLimits {}, 2000).said.toStdString(),
        "the process may open at most 2000 files (ulimit -n) where the relay wants 5420, so its waiting room holds "
        "1211 connections not logged in instead of 4096");
}

// Over every limit up to past the need: what the relay may hold never
// reaches the limit, the room shrinks to its floor before a player goes, and
// more files never mean less.
TEST(OpenFileLimit, EveryLimitLeavesFilesForWhatTheRelayHoldsBesidesItsConnections)
{
    const RelayLimits wanted;
    int lastPlayers = 0;
    int lastRoom = 0;
    for (rlim_t openFiles = 0; openFiles <= kDefaultWanted + 100; ++openFiles) {
        const OpenFileBudget fit = FitLimits(wanted, openFiles);
        const int players = fit.limits.maxPlayers;
        const int room = fit.limits.maxUnauthenticated;
        SCOPED_TRACE(std::to_string(openFiles) + " files: " + std::to_string(players) + " players, "
            + std::to_string(room) + " places");
        ASSERT_EQ(fit.unusable, players == 0);
        ASSERT_GE(room, 32);
        ASSERT_LE(room, wanted.maxUnauthenticated);
        ASSERT_LE(players, wanted.maxPlayers);
        if (!fit.unusable) {
            // At least one file is left for a socket on its way out.
            ASSERT_LT(static_cast<rlim_t>(players + room) + kFixedFiles, openFiles);
        }
        if (players < wanted.maxPlayers) {
            ASSERT_EQ(room, 32);
        }
        ASSERT_GE(players, lastPlayers);
        ASSERT_GE(room, lastRoom);
        ASSERT_EQ(fit.said.isEmpty(), players == wanted.maxPlayers && room == wanted.maxUnauthenticated);
        lastPlayers = players;
        lastRoom = room;
    }
    EXPECT_EQ(lastPlayers, wanted.maxPlayers);
    EXPECT_EQ(lastRoom, wanted.maxUnauthenticated);
}

namespace {

// In a process of its own, so the test's own limit stays as it is: sets the
// limit of open files to soft:hard, fits the default limits and exits with 0
// when the process's limit is then `softAfter` and the limits are those fitted
// to it, else with 1 and what differed.
void FitUnder(rlim_t soft, rlim_t hard, rlim_t softAfter)
{
    rlimit set {soft, hard};
    if (::setrlimit(RLIMIT_NOFILE, &set) != 0) {
        std::fprintf(stderr, "cannot set the limit to %llu:%llu\n", static_cast<unsigned long long>(soft),
            static_cast<unsigned long long>(hard));
        std::_Exit(2);
    }
    const OpenFileBudget fit = FitOpenFiles(RelayLimits {});
    rlimit after {};
    ::getrlimit(RLIMIT_NOFILE, &after);
    const OpenFileBudget expected = FitLimits(RelayLimits {}, softAfter);
    if (after.rlim_cur != softAfter || after.rlim_max != hard || fit.limits.maxPlayers != expected.limits.maxPlayers
        || fit.limits.maxUnauthenticated != expected.limits.maxUnauthenticated || fit.unusable != expected.unusable
        || fit.said != expected.said) {
        std::fprintf(stderr, "limit %llu:%llu, %d players, %d places, said \"%s\"\n",
            static_cast<unsigned long long>(after.rlim_cur), static_cast<unsigned long long>(after.rlim_max),
            fit.limits.maxPlayers, fit.limits.maxUnauthenticated, qPrintable(fit.said));
        std::_Exit(1);
    }
    std::_Exit(0);
}

}  // namespace

// The soft limit is raised as far as the hard one lets it, and the limits are
// fitted to what it became.
TEST(OpenFileLimit, TheSoftLimitIsRaisedUpToTheHardOneAndTheRestFitted)
{
    rlimit own {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &own), 0);
    // The child re-runs this test alone rather than forking a process whose
    // other threads may hold locks.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(FitUnder(100, 300, 300), ::testing::ExitedWithCode(0), "") << "a hard limit of 300";
    if (own.rlim_max == RLIM_INFINITY || own.rlim_max >= kDefaultWanted) {
        EXPECT_EXIT(FitUnder(100, own.rlim_max, kDefaultWanted), ::testing::ExitedWithCode(0), "")
            << "a hard limit above the need";
    } else {
        EXPECT_EXIT(FitUnder(100, own.rlim_max, own.rlim_max), ::testing::ExitedWithCode(0), "")
            << "a hard limit under the need";
    }
    GTEST_FLAG_SET(death_test_style, style);
}
