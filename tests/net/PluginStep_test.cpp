#include "NetFixture.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace {

// The session's end of a hand while the props plug-in runs: the round-over
// notice leaves the result to the main tick's plug-in step, which asks the
// plug-in for its results, then shows the hand's result or hands the hand to
// the box round, whose end comes back to the session.
class PluginStepTest : public NetFixture {
protected:
    void SetUp() override
    {
        LogIn();
        table.g_iPropState = 1;
        table.g_bPropReady = true;
        log.calls.clear();
    }

    void EndHand(bool scoreFrameFirst)
    {
        std::vector<Frame> frames;
        if (scoreFrameFirst)
            frames.push_back(MakeFrame(CMD_PROP_SCORE));
        frames.push_back(MakeFrame(CMD_TABLE_STATE, 0, {0, 0, 0, TABLE_ROUND_OVER}));
        Receive(frames);
    }

    // The plug-in and result calls of one pass's plug-in step, from its item
    // pump to its countdown; `from` is the index of the pass's first call.
    QStringList StepCalls(qsizetype from) const
    {
        static const QStringList kNames {"PumpItems", "GetScoreInfo", "PlayBaoXiang", "InitShowNext",
            "BaoCountdownStep", "BuildSettleLog", "ShowRoundScore", "ShowHuangZhuang"};
        QStringList out;
        for (qsizetype i = from; i < log.calls.size(); ++i) {
            const QString& call = log.calls[i];
            if (!kNames.contains(call.section(QLatin1Char(' '), 0, 0)))
                continue;
            out << call;
            if (call == QLatin1String("BaoCountdownStep"))
                break;
        }
        return out;
    }
    // The pass that handled the round over: its notice opens the plug-in's end of the hand.
    QStringList RoundOverPass() const { return StepCalls(log.calls.indexOf(QStringLiteral("InitShowEnd"))); }

    // What the round summary settles: the held frames released, the props
    // phase shown, the next hand's ready countdown running.
    bool SummarySettled() const
    {
        return !net->g_bHoldLeaveFrames && table.g_iPropPhase == 2 && net->g_vReadyTimer;
    }
};

struct EndCase {
    const char* name;
    bool scoreFrameFirst;  // the plug-in's score frame came before the round over
    int scoreAnswer;       // GetScoreInfo's answer
    bool boxRound;  // the plug-in plays a box round when asked
    bool drawn;
    QStringList calls;  // the round-over pass's plug-in step
    bool settled;
};

void PrintTo(const EndCase& c, std::ostream* os)
{
    *os << c.name;
}

const QStringList kSettledHand {"BuildSettleLog", "ShowRoundScore"};
const EndCase kEndCases[] {
    {"results ready", true, 1, false, false,
        QStringList {"PumpItems", "GetScoreInfo", "PlayBaoXiang"} + kSettledHand + QStringList {"InitShowNext 0", "BaoCountdownStep"},
        true},
    {"a drawn hand", true, 1, false, true,
        {"PumpItems", "GetScoreInfo", "PlayBaoXiang", "ShowHuangZhuang", "InitShowNext 0", "BaoCountdownStep"}, true},
    {"no score frame", false, 1, false, false,
        QStringList {"PumpItems"} + kSettledHand + QStringList {"InitShowNext 0", "BaoCountdownStep"}, true},
    {"a box round", true, 1, true, false, {"PumpItems", "GetScoreInfo", "PlayBaoXiang", "BaoCountdownStep"}, false},
    {"results not ready", true, 0, false, false, {"PumpItems", "GetScoreInfo", "BaoCountdownStep"}, false},
};

class PluginStepEnd : public PluginStepTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PluginStepEnd, TheRoundOverPassEndsTheHandAsThePlugInAnswers)
{
    const EndCase& c = GetParam();
    rec.props.scoreInfoAnswer = c.scoreAnswer;
    rec.props.boxRound = c.boxRound;
    table.g_bDrawnHand = c.drawn;
    EndHand(c.scoreFrameFirst);
    EXPECT_EQ(RoundOverPass().join(", "), c.calls.join(", "));
    EXPECT_EQ(SummarySettled(), c.settled);
    EXPECT_EQ(table.g_bAwaitPropScore, c.scoreAnswer != 1);
    EXPECT_EQ(table.g_bPropScoreMsg, c.scoreFrameFirst && c.scoreAnswer != 1);
    // The result is shown once, however many passes follow.
    Passes(20);
    EXPECT_EQ(log.count(QStringLiteral("ShowRoundScore")) + log.count(QStringLiteral("ShowHuangZhuang")), c.settled ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PluginStepEnd, ::testing::ValuesIn(kEndCases),
    [](const ::testing::TestParamInfo<EndCase>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(PluginStepTest, TheBoxRoundsEndShowsTheResultThroughTheSession)
{
    rec.props.boxRound = true;
    EndHand(true);
    ASSERT_FALSE(SummarySettled());
    log.calls.clear();
    session->ShowHandResult();
    EXPECT_EQ(StepCalls(0).join(", "), kSettledHand.join(", ")) << "nothing more of the plug-in's step";
    EXPECT_TRUE(SummarySettled());
}

// The plug-in shut down while the result waited for it: the result is shown
// at once, and the pass's countdown step and the plug-in's next-hand call
// are left out.
TEST_F(PluginStepTest, APlugInGoneWhileTheResultWaitsStillEndsTheHand)
{
    rec.props.scoreInfoAnswer = 0;
    EndHand(true);
    ASSERT_TRUE(table.g_bAwaitPropScore);
    table.g_iPropState = 0;
    const qsizetype from = log.calls.size();
    ServerSessionProbe(*session).tick().Pass();
    EXPECT_EQ(StepCalls(from).join(", "), kSettledHand.join(", "));
    EXPECT_FALSE(table.g_bAwaitPropScore);
    EXPECT_TRUE(SummarySettled());
}

// Until the plug-in has started the tick runs no plug-in step.
TEST_F(PluginStepTest, NoStepBeforeThePlugInStarts)
{
    table.g_bPropReady = false;
    EndHand(true);
    EXPECT_EQ(log.count(QStringLiteral("PumpItems")) + log.count(QStringLiteral("GetScoreInfo")), 0);
    EXPECT_TRUE(table.g_bAwaitPropScore);
}

}  // namespace
