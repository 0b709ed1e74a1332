// The end of a hand while the props plug-in may come or go: the game
// server's frames played against the client as main() builds it, with a
// scripted plug-in in its plug-in folder. Whatever the plug-in does, the
// hand's result is shown and recorded once and the table goes on to the next
// hand (the ready countdown runs out and the continue frame goes out).
#include "ScriptServer.h"

#include "app/Client.h"
#include "app/MainForm.h"
#include "app/TableAssembly.h"
#include "common/Constants.h"
#include "results/HeroBoard.h"
#include "results/RoundRecord.h"
#include "results/ScoreBoard.h"
#include "social/ScriptedPlugin.h"
#include "support/HallLine.h"
#include "support/RuntimeFolder.h"
#include "support/ServerSessionProbe.h"
#include "support/TestOutsideSources.h"
#include "support/TestServices.h"
#include "support/WaitFor.h"
#include "support/TableAssemblyProbe.h"

#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <string>

namespace {

const QString kScripts = QStringLiteral(MOHE_GAMESERVER_SCRIPTS);
// A safety limit far above what the exchanges take; nothing is timed.
constexpr int kLimitMs = 30000;
// Virtual time given to each round of the wait loop, so the 15-second ready
// countdown of the main tick runs in milliseconds.
constexpr int kVirtualStepMs = 100;
constexpr int kReadySeconds = 15;

// Four seated players, a hand dealt with the own seat as dealer, dave's draw
// and throw, and the hand's result frames: 90 for bob, -30 for each other
// seat (props.script's hand without its pauses).
QString HandScript()
{
    return QStringLiteral("include %1/seat-four.script\n"
                          "include %1/hand-start.script\n"
                          "sleep 300\n"
                          "send cmd=5 seat=8 v0=0\n"
                          "send cmd=2 seat=8 v3=0x21\n"
                          "sleep 300\n"
                          "send cmd=9 seat=1 v1=1 le64@16=90 b25=1 le64@26=90 b34=5 gbk@44=雀圣 gbk@61=服务费\n"
                          "send cmd=9 seat=2 v1=1 le64@16=-30 b25=1 le64@26=-30 gbk@44=新秀 gbk@61=服务费\n"
                          "send cmd=9 seat=4 v1=1 le64@16=-30 b25=1 le64@26=-30 gbk@44=新秀 gbk@61=服务费\n"
                          "send cmd=9 seat=8 v1=1 le64@16=-30 b25=1 le64@26=-30 gbk@44=新秀 gbk@61=服务费\n")
        .arg(kScripts);
}

// Bob's player information again, as the server repeats it; closed = the
// props gate of the frame closed.
QString BobInfo(bool gateClosed)
{
    return QStringLiteral("send cmd=20 seat=1 gbk@16=小博 text@48=m1 b64=1 le64@96=3000 text@168=bob gbk@184=高手 "
                          "le64@226=701%1\n")
        .arg(gateClosed ? QStringLiteral(" b255=1") : QString());
}

const char* const kContinued = "expect cmd=16 seat=2 v3=1 within=60000\n";

// The frame the scripted plug-in sends when the test wants the server's
// next frame: a prop frame of a kind the table never holds back.
constexpr int kMarkerKindBytes = 40;
const char* const kAwaitMarker = "await cmd=45 be16@8=40 within=30000\n";

PropSendItem MarkerItem()
{
    PropSendItem item;
    item.kind = PROP_ITEM_FRAME;
    item.frame = QByteArray(272, '\0');
    item.frame[3] = static_cast<char>(CMD_PROP);
    item.frame[9] = static_cast<char>(kMarkerKindBytes);
    return item;
}

// The plug-in's results with the own seat in the box round, as the demo
// plug-in gives them.
PropScoreInfo OwnSeatInTheBoxRound()
{
    PropScoreInfo s;
    s.coins = {120, -40, -40, -40};
    s.result = {QStringLiteral("道具金币：120"), QStringLiteral("道具金币：-40"), QStringLiteral("道具金币：-40"),
        QStringLiteral("道具金币：-40")};
    s.baoInfo[0] = {QStringLiteral("小墨"), QStringLiteral("小博"), QStringLiteral("小戴"), QStringLiteral("小卡")};
    s.baoInfo[1][0] = QStringLiteral("获得道具：幸运星 x1");
    return s;
}

// The client started by the hall with props allowed, against a script of
// the game server played in this process; the scripted plug-in is in its
// plug-in folder. setUp prepares the plug-in before anything reaches it.
struct PropsRig {
    PropsRig(const QString& tail, const std::function<void(ScriptedPlugin&)>& setUp)
    {
        setUp(plugin);
        t.hall.windows = {QString::fromUtf8("檀木山庄")};
        const QString path = scriptDir.filePath(QStringLiteral("hand.script"));
        QFile file(path);
        ok = file.open(QIODevice::WriteOnly) && file.write((HandScript() + tail).toUtf8()) > 0;
        file.close();
        ok = ok && server.loadFile(path) && server.listen();
        server.run();
        StartupInputs in;
        in.commandLine = HallLine {.account = "demo", .key = "demokey", .port = server.port(), .props = 1}.text();
        in.screen = {1280, 1024};
        in.lockFolder = lockDir.path();
        ok = ok && client.Form_Load(std::move(in));
        if (ok)
            client.mainForm()->showNormal();
    }

    // Runs events, moving the virtual clock on, until done holds.
    bool waitFor(const std::function<bool()>& done)
    {
        return WaitFor(done, kLimitMs, [this] { t.clock.advance(kVirtualStepMs); });
    }
    SessionState& net() { return ServerSessionProbe(TableAssemblyProbe(*client.assembly()).session()).state(); }
    BaoRound& round() { return TableAssemblyProbe(*client.assembly()).props().round(); }
    Boards& boards() { return TableAssemblyProbe(*client.assembly()).results().boards(); }
    void clickOwnBox()
    {
        TableItem& box = TableAssemblyProbe(*client.assembly()).props().controls().ImgProp(0);
        QTest::mouseClick(&client.mainForm()->Pic1(), Qt::LeftButton, {}, box.rect().center().toPoint());
    }
    // A line typed into the chat box and sent with Enter.
    void chat(const QString& line)
    {
        QLineEdit& box = *client.mainForm()->c.Chat.widget();
        QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(&box, &focus);
        for (const QChar ch : line)
            QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::keyClick(&box, Qt::Key_Return);
    }
    QString scriptLog() { return server.error() + QLatin1Char('\n') + server.log().join(QLatin1Char('\n')); }

    // What the player sees of the hand's result and what the record keeps.
    struct Shown {
        std::array<QStringList, 8> lists;
        QStringList heroHands;
        BoardRecord record;
        bool operator==(const Shown&) const = default;
    };
    Shown shown()
    {
        Shown s;
        for (int list = 0; list < 8; ++list)
            s.lists[static_cast<std::size_t>(list)] = boards().score().lines(list);
        s.heroHands = boards().hero().numLines();
        s.record = RoundRecord(t.programDir.path()).LoadJuRecord(1).value_or(BoardRecord {});
        return s;
    }

    RuntimeFolder runtime;
    ScriptServer server;
    TestServices t;
    QTemporaryDir lockDir;
    QTemporaryDir scriptDir;
    ScriptedPlugin plugin;
    Client client {t.services, sources()};
    bool ok = false;

private:
    OutsideSources sources()
    {
        OutsideSources s = TestOutsideSources();
        s.plugins = std::make_unique<ScriptedSource>(plugin);
        return s;
    }
};

void PrintTo(const PropsRig::Shown& s, std::ostream* os)
{
    for (std::size_t list = 0; list < s.lists.size(); ++list)
        *os << "\nlist " << list << ": " << s.lists[list].join(QLatin1Char('|')).toStdString();
    *os << "\nhero: " << s.heroHands.join(QLatin1Char('|')).toStdString();
}

int Lines(const QStringList& list, const QString& prefix)
{
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const QString& l) { return l.startsWith(prefix); }));
}

// The own column without props: the hand's -30 once in each list, no prop
// lines; the hero board holds the one hand; the record is the board.
void ExpectShownOnceWithoutProps(PropsRig& rig)
{
    const PropsRig::Shown s = rig.shown();
    EXPECT_EQ(s.lists[4], QStringList {QStringLiteral("最终分：-30金条")});
    EXPECT_EQ(Lines(s.lists[0], QStringLiteral("最终分")), 1) << s.lists[0].join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Lines(s.lists[0], QStringLiteral("道具金币")), 0);
    EXPECT_EQ(s.heroHands.size(), 1);
    // The record file keeps each line without the blanks around it, an
    // empty one as a blank.
    std::array<QStringList, 8> recorded;
    for (std::size_t list = 0; list < recorded.size(); ++list) {
        for (const QString& line : s.lists[list])
            recorded[list] << (line.trimmed().isEmpty() ? QStringLiteral(" ") : line.trimmed());
    }
    EXPECT_EQ(s.record.lists, recorded) << "the record is the board as shown";
}

// The own column with the plug-in's results as the box round counted them:
// -30 and 120 prop coins make 90 in the lower list, the prop line follows the
// hand's result; the hero board holds the one hand; the record is the board.
void ExpectShownOnceWithProps(PropsRig& rig)
{
    const PropsRig::Shown s = rig.shown();
    EXPECT_EQ(s.lists[4], QStringList {QStringLiteral("最终分：90金条")});
    EXPECT_EQ(s.lists[5], QStringList {QStringLiteral("最终分：50金条")});
    EXPECT_EQ(Lines(s.lists[0], QStringLiteral("最终分")), 1) << s.lists[0].join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Lines(s.lists[0], QStringLiteral("道具金币：120")), 1);
    EXPECT_EQ(s.heroHands.size(), 1);
    EXPECT_EQ(s.record.lists[4], QStringList {QStringLiteral("最终分：90金条")}) << "the record is the board as shown";
}

// A plug-in that starts after a hand ended without it (it would not start
// until then) leaves that hand as it was shown: the board, the hero board,
// the record and the running ready countdown.
TEST(PropsHandEnd, APlugInStartingAfterTheHandLeavesItsResultAsShown)
{
    // Bob's frame answers the player's chat line.
    PropsRig rig(QStringLiteral("send cmd=16 v3=0 le32@16=0\nawait cmd=19 within=60000\n") + BobInfo(false) + kContinued,
        [](ScriptedPlugin& p) { p.initAnswer = false; });
    ASSERT_TRUE(rig.ok) << rig.scriptLog().toStdString();
    // The clock stands still until the result is shown, then five seconds
    // of the ready countdown pass before the player chats.
    ASSERT_TRUE(WaitFor([&] { return rig.net().g_vReadyTimer; }, kLimitMs)) << rig.scriptLog().toStdString();
    ASSERT_LE(rig.client.state.g_iPropState, 0);
    for (int second = 1; second <= 5; ++second) {
        rig.t.clock.advance(1000);
        ASSERT_TRUE(WaitFor([&] { return rig.client.state.g_iCountdown == kReadySeconds - second; }, kLimitMs));
    }
    const PropsRig::Shown before = rig.shown();
    ASSERT_EQ(before.lists[4], QStringList {QStringLiteral("最终分：-30金条")});
    rig.plugin.initAnswer = true;
    rig.chat(QStringLiteral("hi"));
    ASSERT_TRUE(WaitFor([&] { return rig.client.state.g_bPropReady; }, kLimitMs)) << "bob's frame starts the plug-in";
    // Some passes of the plug-in step (each asks for the plug-in's items).
    const int pumped = rig.plugin.count(QStringLiteral("CheckSendBuff"));
    ASSERT_TRUE(WaitFor([&] { return rig.plugin.count(QStringLiteral("CheckSendBuff")) >= pumped + 3; }, kLimitMs));
    EXPECT_EQ(rig.shown(), before);
    EXPECT_EQ(rig.client.state.g_iCountdown, kReadySeconds - 5);
    EXPECT_EQ(rig.plugin.count(QStringLiteral("GetScoreInfo")), 0);
    ASSERT_TRUE(rig.waitFor([&] { return rig.server.finished(); })) << rig.scriptLog().toStdString();
    EXPECT_TRUE(rig.server.passed()) << rig.scriptLog().toStdString();
    ExpectShownOnceWithoutProps(rig);
}

// Where the hand is when the plug-in goes.
enum class Moment {
    ScoreWait,  // GetScoreInfo has not answered yet
    Countdown,  // the boxes wait for the player's choice
    Slides,     // the chosen box slides to the centre
    Count,      // the coins are counted up
    Prizes,     // the prizes slide to the seats
};

struct GoneCase {
    const char* name;
    Moment moment;
    bool refused;  // SetUserinfo refused; otherwise the props gate of a player-info frame closed
    // How far the box round got: it opened the chosen box, it finished the count.
    int opened;
    int counted;
    // The coin count had shown the plug-in's results: they stay the hand's.
    bool kept;
};

void PrintTo(const GoneCase& c, std::ostream* os)
{
    *os << c.name;
}

const GoneCase kGoneCases[] {
    {"shut down while the result waits", Moment::ScoreWait, false, 0, 0, false},
    {"refused while the result waits", Moment::ScoreWait, true, 0, 0, false},
    {"shut down in the countdown", Moment::Countdown, false, 0, 0, false},
    {"refused in the countdown", Moment::Countdown, true, 0, 0, false},
    {"shut down in the slides", Moment::Slides, false, 0, 0, false},
    {"refused in the slides", Moment::Slides, true, 0, 0, false},
    {"shut down in the count", Moment::Count, false, 1, 0, true},
    {"refused in the count", Moment::Count, true, 1, 0, true},
    {"shut down in the prize slides", Moment::Prizes, false, 1, 1, true},
    {"refused in the prize slides", Moment::Prizes, true, 1, 1, true},
};

class PropsPlugInGone : public ::testing::TestWithParam<GoneCase> {};

// The plug-in goes away before the hand's result is shown: a frame of the
// server closes the props gate, or the plug-in refuses the player the frame
// describes. The result is shown and recorded once, and the table goes on.
// It holds the plug-in's results once the coin count has shown them to the
// player, and none before.
TEST_P(PropsPlugInGone, TheHandEndsWithWhatThePlugInHandedOverAndTheTableGoesOn)
{
    const GoneCase& c = GetParam();
    const QString tail = QStringLiteral("send cmd=46 seat=2\nsend cmd=16 v3=0 le32@16=0\n") + kAwaitMarker
        + BobInfo(!c.refused) + kContinued;
    PropsRig rig(tail, [&](ScriptedPlugin& p) {
        p.scoreAnswers = {c.moment == Moment::ScoreWait ? 0 : PROP_SCORE_READY};
        p.score = OwnSeatInTheBoxRound();
        // A count long enough for the server's frame to come within it.
        p.bao.anim = {500, 4};
    });
    ASSERT_TRUE(rig.ok) << rig.scriptLog().toStdString();

    // The plug-in asks the server for its next frame; a refusing plug-in
    // refuses bob when it comes.
    bool asked = false;
    const auto goAway = [&] {
        if (asked)
            return;
        asked = true;
        if (c.refused)
            rig.plugin.userAnswer = false;
        rig.plugin.items.push_back(MarkerItem());
    };
    // In a slide: the frame comes while the slide lets events run.
    bool inSlide = false;
    rig.t.clock.onAdvance([&](std::int64_t) {
        if (!inSlide)
            return;
        inSlide = false;
        goAway();
        WaitFor([&] { return rig.client.state.g_iPropState < 0; }, kLimitMs);
    });
    rig.plugin.onCall = [&](const QString& call) {
        if (call == QLatin1String("GetScoreInfo") && (c.moment == Moment::ScoreWait || c.moment == Moment::Countdown))
            goAway();
        else if (call == QLatin1String("ShowGif 1 1") && c.moment == Moment::Count)
            goAway();
        else if (call == QLatin1String("ShowGif 1 0") && c.moment == Moment::Prizes)
            inSlide = true;
    };
    if (c.moment == Moment::Slides || c.moment == Moment::Count || c.moment == Moment::Prizes) {
        ASSERT_TRUE(rig.waitFor([&] { return rig.round().g_bBaoWaitOn; })) << rig.scriptLog().toStdString();
        inSlide = c.moment == Moment::Slides;
        rig.clickOwnBox();
    }

    ASSERT_TRUE(rig.waitFor([&] { return rig.server.finished(); })) << rig.scriptLog().toStdString();
    EXPECT_TRUE(rig.server.passed()) << rig.scriptLog().toStdString();
    EXPECT_EQ(rig.client.state.g_iPropState, -1);
    EXPECT_EQ(rig.plugin.count(QStringLiteral("InitExit")), 1);
    EXPECT_EQ(rig.plugin.count(QStringLiteral("ShowGif 1 1")), c.opened) << rig.plugin.calls.join(", ").toStdString();
    EXPECT_EQ(rig.plugin.count(QStringLiteral("ShowGif 1 0")), c.counted);
    if (c.kept)
        ExpectShownOnceWithProps(rig);
    else
        ExpectShownOnceWithoutProps(rig);
    EXPECT_FALSE(rig.t.exit.ended);
}

INSTANTIATE_TEST_SUITE_P(Cases, PropsPlugInGone, ::testing::ValuesIn(kGoneCases),
    [](const ::testing::TestParamInfo<GoneCase>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// A plug-in that fails the hand's end: GetScoreInfo throws, or it never
// answers that it has the results. It is shut down for the rest of the run,
// as one that refuses a player, the result is shown and recorded once
// without props, and the table goes on to the next hand.
struct FailingCase {
    const char* name;
    bool throws;
};

void PrintTo(const FailingCase& c, std::ostream* os)
{
    *os << c.name;
}

const FailingCase kFailingCases[] {
    {"GetScoreInfo throws", true},
    {"never has the results", false},
};

class PropsPlugInFailing : public ::testing::TestWithParam<FailingCase> {};

TEST_P(PropsPlugInFailing, IsShutDownAndTheTableGoesOn)
{
    const FailingCase& c = GetParam();
    PropsRig rig(QStringLiteral("send cmd=46 seat=2\nsend cmd=16 v3=0 le32@16=0\n") + kContinued,
        [&](ScriptedPlugin& p) {
            p.scoreAnswers = {0};
            p.score = OwnSeatInTheBoxRound();
            if (c.throws)
                p.failing << QStringLiteral("GetScoreInfo");
        });
    ASSERT_TRUE(rig.ok) << rig.scriptLog().toStdString();
    ASSERT_TRUE(rig.waitFor([&] { return rig.server.finished(); })) << rig.scriptLog().toStdString();
    EXPECT_TRUE(rig.server.passed()) << rig.scriptLog().toStdString();
    EXPECT_EQ(rig.client.state.g_iPropState, -1);
    EXPECT_EQ(rig.plugin.count(QStringLiteral("InitExit 0")), 1);
    EXPECT_EQ(rig.plugin.count(QStringLiteral("ShowGif")), 0) << "no box round";
    ExpectShownOnceWithoutProps(rig);
    EXPECT_FALSE(rig.t.exit.ended);
}

INSTANTIATE_TEST_SUITE_P(Cases, PropsPlugInFailing, ::testing::ValuesIn(kFailingCases),
    [](const ::testing::TestParamInfo<FailingCase>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

}  // namespace
