// How long the hand's result waits on the plug-in's GetScoreInfo, on the
// virtual clock: a plug-in that throws is given up at once, one that keeps
// answering "not yet" once the bound has passed since its first answer; it
// is then shut down for the run as a refusing one is, and the next pass of
// the plug-in step shows the hand's result without it.
#include "PropsFixture.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace {

constexpr int kBound = static_cast<int>(PropBridge::kLongestScoreWaitMs);

struct WaitCase {
    const char* name;
    bool throws;
    std::deque<int> answers;  // GetScoreInfo's answers in turn, the last one kept
    int waitedMs;             // virtual time between the first ask and the second
    bool givenUp;
};

void PrintTo(const WaitCase& c, std::ostream* os)
{
    *os << c.name;
}

const WaitCase kWaitCases[] {
    {"GetScoreInfo throws", true, {0}, 0, true},
    {"not yet, up to the bound", false, {0}, kBound, true},
    {"not yet, short of the bound", false, {0}, kBound - 1, false},
    {"ready just short of the bound", false, {0, 1}, kBound - 1, false},
};

class PropsScoreWait : public PropsFixture, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(PropsScoreWait, AFailingPlugInIsGivenUpAndTheHandEndsWithoutIt)
{
    const WaitCase& c = GetParam();
    start();
    if (c.throws)
        plugin.failing << QStringLiteral("GetScoreInfo");
    plugin.scoreAnswers = c.answers;
    // Nobody in a box round: results that come are shown at once.
    endHand(Score({}, {25, 0, 0, 0}, {}));
    ticks(1);
    t.clock.advance(c.waitedMs);
    if (!c.throws)
        ticks(1);
    EXPECT_EQ(state.g_iPropState, c.givenUp ? PROP_STATE_UNAVAILABLE : PROP_STATE_BOXES);
    EXPECT_EQ(plugin.count(QStringLiteral("InitExit 0")), c.givenUp ? 1 : 0);
    const bool answered = c.answers.back() == PROP_SCORE_READY;
    // The pass that gives the plug-in up ends there; the next one shows the result.
    EXPECT_EQ(results(), answered ? 1 : 0);
    ticks(1);
    EXPECT_EQ(results(), c.givenUp || answered ? 1 : 0);
    EXPECT_EQ(state.g_bAwaitPropScore, !c.givenUp && !answered);
    EXPECT_EQ(state.g_dPropCoins[0], answered ? 25 : 0) << "only results the plug-in gave";
    ticks(20);
    EXPECT_EQ(results(), c.givenUp || answered ? 1 : 0);
    EXPECT_EQ(plugin.count(QStringLiteral("InitExit")), c.givenUp ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PropsScoreWait, ::testing::ValuesIn(kWaitCases),
    [](const ::testing::TestParamInfo<WaitCase>& info) {
        std::string name = info.param.name;
        std::replace_if(name.begin(), name.end(), [](char ch) { return ch == ' ' || ch == ','; }, '_');
        return name;
    });

// The bound counts from the first "not yet" of each hand: a hand whose
// results were slow does not shorten the next hand's wait.
TEST_F(PropsFixture, EachHandGetsTheWholeWait)
{
    start();
    plugin.scoreAnswers = {0, 1};
    endHand(Score({}, {}, {}));
    ticks(1);
    t.clock.advance(kBound - 1);
    ticks(1);
    ASSERT_EQ(results(), 1);
    plugin.scoreAnswers = {0};
    endHand(Score({}, {}, {}));
    ticks(1);
    t.clock.advance(kBound - 1);
    ticks(2);
    EXPECT_EQ(state.g_iPropState, PROP_STATE_BOXES);
    EXPECT_TRUE(state.g_bAwaitPropScore);
    t.clock.advance(1);
    ticks(2);
    EXPECT_EQ(state.g_iPropState, PROP_STATE_UNAVAILABLE);
    EXPECT_EQ(results(), 2);
}

}  // namespace
