// A restored hand as the hall sees it: the client as main() builds it plays a
// game-server script with a table restore, and the hall asks over the hall
// link whether a hand is in progress.
#include "ScriptServer.h"

#include "ScriptedClientRig.h"
#include "app/MainForm.h"
#include "support/WaitFor.h"

#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace {

const QString kScripts = QStringLiteral(MOHE_GAMESERVER_SCRIPTS);
// A safety limit far above what the scripts take; nothing is timed.
constexpr int kLimitMs = 30000;
// Virtual time given to each round of the wait loop, for the main tick's
// one-second steps.
constexpr int kVirtualStepMs = 100;
constexpr int kWatchedUserNo = 700;

QString ScriptText(const QString& name)
{
    QFile file(kScripts + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A watcher of seat 2 (user number 700) who has seen the hand start; the
// restore of restore.script comes in the middle of that hand, which then
// goes on until the game is called off.
QString WatcherInAHandThenRestored()
{
    return QStringLiteral(
               "ignore cmd=24\n"
               "accept within=60000\n"
               "expect cmd=18 seat=0 text@16=demo\n"
               "send cmd=18 v3=1\n"
               "send cmd=20 seat=1 gbk@16=小博 text@48=m1 b64=1 le64@96=3000 text@168=bob le64@226=701\n"
               "send cmd=20 seat=2 gbk@16=小墨 text@48=m3 b64=1 le64@96=5000 text@168=mo le64@226=700\n"
               "send cmd=20 seat=4 gbk@16=小卡 text@48=w1 b64=0 le64@96=4000 text@168=carol le64@226=702\n"
               "send cmd=20 seat=8 gbk@16=小戴 text@48=m2 b64=1 le64@96=2000 text@168=dave le64@226=703\n"
               "send cmd=4 seat=2 v0=3 v1=5 be32@16=100 b20=0\n"
               "sleep 300\n"
               "send cmd=41 seat=2 v0=3 v1=5 v2=0x29 v3=0x13\n")
        + ScriptText(QStringLiteral("restore-seats.script"))
        + QStringLiteral(
            "say restored\n"
            "sleep 4000\n"
            "send cmd=22 gbk@16=对局已解散\n"
            "expect cmd=16 seat=2 v0=0 v1=0 v2=0 v3=0 within=10000\n"
            "expect-closed within=10000\n");
}

// The hall's status query over the hall link; the answer the hall gets.
std::optional<std::uint32_t> AskTheHall(ScriptedClientRig& rig)
{
    rig.t.hall.posts.clear();
    if (!SocketHallPoster().post(rig.client.mainForm()->windowTitle(), {{HM_IN_GAME, 0, 0}}))
        return std::nullopt;
    std::optional<std::uint32_t> answer;
    WaitFor(
        [&] {
            for (const auto& post : rig.t.hall.posts)
                for (const HallMessage& m : post.messages)
                    if (m.msg == HM_IN_GAME || m.msg == HM_CLOSED)
                        answer = m.msg;
            return answer.has_value();
        },
        kLimitMs);
    return answer;
}

// Fault mended: the restore header's reset ended the hand in progress and
// only a player's restore began it again, so a watcher's hall heard that no
// hand was running while the restored hand went on.
TEST(RestoredHand, TheHallHearsAHandInProgressAfterARestore)
{
    struct Case {
        const char* what;
        std::function<bool(ScriptServer&)> load;
        std::optional<int> watched;
    };
    const Case cases[] = {
        {"a player reconnected in the middle of a hand",
            [](ScriptServer& s) { return s.loadFile(kScripts + QStringLiteral("/restore.script")); }, std::nullopt},
        {"a watcher joining a running hand",
            [](ScriptServer& s) { return s.loadFile(kScripts + QStringLiteral("/watch-restore.script")); },
            kWatchedUserNo},
        {"a watcher restored in the hand it watches",
            [](ScriptServer& s) { return s.load(WatcherInAHandThenRestored()); }, kWatchedUserNo},
    };
    for (const Case& c : cases) {
        ScriptedClientRig rig(c.load, c.watched);
        ASSERT_TRUE(rig.ok) << c.what << ": " << rig.server.error().toStdString();
        ASSERT_TRUE(WaitFor([&] { return rig.said.contains(QStringLiteral("restored")) && rig.client.state.g_bWatchReady; },
            kLimitMs, [&] { rig.t.clock.advance(kVirtualStepMs); }))
            << c.what << "\n" << rig.server.log().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(AskTheHall(rig), std::optional<std::uint32_t>(HM_IN_GAME)) << c.what;
        // The hand goes on until the game is called off; then the table is left.
        ASSERT_TRUE(WaitFor([&] { return rig.server.finished(); }, kLimitMs, [&] { rig.t.clock.advance(kVirtualStepMs); }))
            << c.what;
        EXPECT_TRUE(rig.server.passed()) << c.what << ": " << rig.server.error().toStdString();
        EXPECT_EQ(AskTheHall(rig), std::optional<std::uint32_t>(HM_CLOSED)) << c.what;
    }
}

}  // namespace
