#include "NetFixture.h"

#include "social/props/PropStates.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace {

// The session's end of a hand while the props plug-in runs: the round-over
// notice leaves the result to the main tick's plug-in step, which asks the
// plug-in for its results, then shows the hand's result or hands the hand to
// the box round, whose end comes back to the session.
// The camera step refreshes the own camera on the fourth pass after it is asked.
constexpr int kCameraRefreshPasses = 4;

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

    int CallsSince(qsizetype from, const QString& prefix) const
    {
        int n = 0;
        for (qsizetype i = from; i < log.calls.size(); ++i)
            n += log.calls[i].startsWith(prefix) ? 1 : 0;
        return n;
    }

    // The camera refresh set to run in the coming pass, unless that pass
    // ends before its step.
    void CameraDueThisPass()
    {
        net->g_bCamRefresh = true;
        net->g_iCamRefreshTicks = kCameraRefreshPasses - 1;
    }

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

// The plug-in went away before the hand's result was shown: a player-info
// frame closed the props gate or the plug-in refused a player, which leaves
// it shut down, not ready and unavailable. The next pass shows the result
// without the plug-in's results, once, even when the round's end asks for
// it afterwards (its prize slides let the tick run), and no plug-in call is
// made.
struct GoneCase {
    const char* name;
    int scoreAnswer;  // GetScoreInfo's answer
    bool boxRound;
    bool drawn;
    QStringList shown;  // the result's calls in the pass after
};

void PrintTo(const GoneCase& c, std::ostream* os)
{
    *os << c.name;
}

const GoneCase kGoneCases[] {
    {"while the result waits", 0, false, false, kSettledHand},
    {"in the box round", 1, true, false, kSettledHand},
    {"in the box round of a drawn hand", 1, true, true, {"ShowHuangZhuang"}},
};

class PluginStepGone : public PluginStepTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(PluginStepGone, ThePassAfterEndsTheHandWithoutProps)
{
    const GoneCase& c = GetParam();
    rec.props.scoreInfoAnswer = c.scoreAnswer;
    rec.props.boxRound = c.boxRound;
    table.g_bDrawnHand = c.drawn;
    EndHand(true);
    ASSERT_FALSE(SummarySettled());
    table.g_iPropState = PROP_STATE_UNAVAILABLE;
    table.g_bPropReady = false;
    const qsizetype from = log.calls.size();
    CameraDueThisPass();
    ServerSessionProbe(*session).tick().Pass();
    EXPECT_EQ(StepCalls(from).join(", "), c.shown.join(", "));
    EXPECT_EQ(CallsSince(from, QStringLiteral("SwitchLocalVideo")), 0) << "the pass that shows the result ends there";
    EXPECT_FALSE(table.g_bAwaitPropScore);
    EXPECT_FALSE(table.g_bPropScoreMsg);
    EXPECT_TRUE(SummarySettled());
    session->ShowHandResult();
    Passes(20);
    EXPECT_EQ(log.count(QStringLiteral("ShowRoundScore")) + log.count(QStringLiteral("ShowHuangZhuang")), 1);
    EXPECT_EQ(CallsSince(from, QStringLiteral("InitShowNext")) + CallsSince(from, QStringLiteral("PumpItems")), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PluginStepGone, ::testing::ValuesIn(kGoneCases),
    [](const ::testing::TestParamInfo<GoneCase>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// The plug-in shut down inside the plug-in step of the round-over pass: by
// an item of its pump (a handler that refused a player, say) or when asked
// for the hand's results (the bridge gives up a plug-in that throws or never
// has them). That pass ends there: nothing more of the step and no camera
// refresh. The next pass shows the result, once, and ends there too; the
// camera is refreshed on the pass after.
struct ShutCase {
    const char* name;
    const char* during;  // the call of the step inside which the plug-in goes
    QStringList pass;    // the round-over pass's plug-in step
};

void PrintTo(const ShutCase& c, std::ostream* os)
{
    *os << c.name;
}

const ShutCase kShutCases[] {
    {"by an item of the pump", "PumpItems", {"PumpItems"}},
    {"when asked for the results", "GetScoreInfo", {"PumpItems", "GetScoreInfo"}},
};

class PluginStepShut : public PluginStepTest, public ::testing::WithParamInterface<ShutCase> {};

TEST_P(PluginStepShut, ThePassEndsAndTheNextShowsTheResult)
{
    const ShutCase& c = GetParam();
    rec.props.scoreInfoAnswer = 0;
    bool handEnded = false;
    log.onRecord = [&](const QString& call) {
        if (call == QLatin1String("InitShowEnd")) {
            handEnded = true;
            CameraDueThisPass();
        } else if (handEnded && call == QLatin1String(c.during) && table.g_iPropState > 0) {
            table.g_iPropState = PROP_STATE_UNAVAILABLE;
            table.g_bPropReady = false;
        }
    };
    for (const Frame& f : {MakeFrame(CMD_PROP_SCORE), MakeFrame(CMD_TABLE_STATE, 0, {0, 0, 0, TABLE_ROUND_OVER})})
        sock->deliver(Bytes(f));
    ASSERT_LT(Passes(10, [&] { return handEnded; }), 10);
    EXPECT_EQ(RoundOverPass().join(", "), c.pass.join(", "));
    EXPECT_EQ(log.count(QStringLiteral("SwitchLocalVideo")), 0);
    EXPECT_FALSE(SummarySettled());

    MainTick& tick = ServerSessionProbe(*session).tick();
    const qsizetype from = log.calls.size();
    tick.Pass();
    EXPECT_EQ(StepCalls(from).join(", "), kSettledHand.join(", "));
    EXPECT_TRUE(SummarySettled());
    EXPECT_EQ(log.count(QStringLiteral("SwitchLocalVideo")), 0);
    tick.Pass();
    EXPECT_EQ(log.count(QStringLiteral("SwitchLocalVideo")), 1);
    Passes(20);
    EXPECT_EQ(log.count(QStringLiteral("ShowRoundScore")), 1);
    EXPECT_EQ(CallsSince(from, QStringLiteral("GetScoreInfo")) + CallsSince(from, QStringLiteral("PumpItems")), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PluginStepShut, ::testing::ValuesIn(kShutCases),
    [](const ::testing::TestParamInfo<ShutCase>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// A hand that ended without the plug-in was shown there and then. A plug-in
// that starts afterwards (it would not start until then) has nothing of that
// hand to show: not after a round over, not after the coins-short notice.
TEST_F(PluginStepTest, APlugInStartingAfterAHandWithoutItShowsNothingOfIt)
{
    constexpr std::int16_t kCoinsShort = 3;
    constexpr std::uint8_t kNobodyShort = 15;
    for (const std::int16_t kind : {std::int16_t {TABLE_ROUND_OVER}, kCoinsShort}) {
        SCOPED_TRACE(kind);
        log.calls.clear();
        table.g_iPropState = PROP_STATE_OFF;
        table.g_bPropReady = false;
        Receive({MakeFrame(CMD_TABLE_STATE, kNobodyShort, {0, 0, 0, kind})});
        ASSERT_EQ(log.count(QStringLiteral("ShowRoundScore")), 1);
        EXPECT_FALSE(table.g_bAwaitPropScore);
        table.g_iPropState = PROP_STATE_LOADED;
        table.g_bPropReady = true;
        Passes(20);
        EXPECT_EQ(log.count(QStringLiteral("ShowRoundScore")), 1);
        EXPECT_EQ(log.count(QStringLiteral("InitShowNext")), 0);
    }
}

// Leaving the table ends the hand's wait on the plug-in: neither the step
// without the plug-in nor a plug-in started again at the next table shows
// the old hand.
TEST_F(PluginStepTest, LeavingTheTableEndsTheWaitForTheResult)
{
    rec.props.scoreInfoAnswer = 0;
    EndHand(true);
    ASSERT_TRUE(table.g_bAwaitPropScore);
    session->ReturnToIdle();
    ASSERT_EQ(log.count(QStringLiteral("ExitGameDll 0")), 1);
    table.g_iPropState = PROP_STATE_OFF;
    table.g_bPropReady = false;
    MainTick& tick = ServerSessionProbe(*session).tick();
    tick.Pass();
    table.g_iPropState = PROP_STATE_LOADED;
    table.g_bPropReady = true;
    rec.props.scoreInfoAnswer = PROP_SCORE_READY;
    const qsizetype from = log.calls.size();
    tick.Pass();
    EXPECT_EQ(log.count(QStringLiteral("ShowRoundScore")), 0);
    EXPECT_EQ(CallsSince(from, QStringLiteral("GetScoreInfo")), 0);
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
