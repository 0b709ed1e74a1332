// The game server's scripts (tools/gameserver/scripts) played against the
// client as main() builds it, its own session with the table window, the
// tile scene, the claims and the results, in this process: what the table
// shows between and in the hands.
#include "ScriptServer.h"

#include "ClientFixture.h"
#include "ScriptedClientRig.h"
#include "app/TableAssembly.h"
#include "common/TileHelpers.h"
#include "support/TestOutsideSources.h"
#include "support/HallLine.h"
#include "support/RuntimeFolder.h"
#include "support/ServerSessionProbe.h"
#include "support/WaitFor.h"
#include "support/TableAssemblyProbe.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

const QString kScripts = QStringLiteral(MOHE_GAMESERVER_SCRIPTS);
// A safety limit far above what the scripts take, also on a machine whose
// every core is busy with other work (a script takes up to 20 s there under
// the sanitizers); nothing is timed.
constexpr int kLimitMs = 120000;
// Virtual time given to each round of the wait loop, so the one-second
// countdown steps of the main tick run in milliseconds.
constexpr int kVirtualStepMs = 100;

struct ScriptRig : ScriptedClientRig {
    // A script named without a folder is one of the shipped scripts.
    explicit ScriptRig(const QString& script, std::optional<int> watchedUserNo = std::nullopt)
        : ScriptedClientRig(
              [&](ScriptServer& server) {
                  return server.loadFile(script.contains(QLatin1Char('/')) ? script : kScripts + QLatin1Char('/') + script);
              },
              watchedUserNo)
    {
    }
    // Runs events, moving the virtual clock on, until done holds.
    bool waitFor(const std::function<bool()>& done)
    {
        return WaitFor(done, kLimitMs, [this] { t.clock.advance(kVirtualStepMs); });
    }
    bool reached(const char* mark)
    {
        return waitFor([&] { return said.contains(QLatin1String(mark)); });
    }
    // Every frame the server sent has been handled.
    bool drained()
    {
        const ServerSessionProbe s(TableAssemblyProbe(*client.assembly()).session());
        return s.state().g_yRecvRing.waiting() == 0 && s.socket().bytesAvailable() == 0;
    }
    // The tiles of position p's hand that show on the table, by code.
    std::multiset<int> shownHandCodes(int p) const
    {
        const CustomInfo& c = client.state.custom[static_cast<std::size_t>(p)];
        const TileScene& scene = TableAssemblyProbe(*client.assembly()).scene();
        std::multiset<int> shown;
        for (int slot = c.HandStart; slot >= 0 && slot < c.HandStart + c.HandCount && slot < SEAT_SLOTS; ++slot) {
            const PaiInfo& pai = c.Pai[static_cast<std::size_t>(slot)];
            if (scene.isImage(pai.Img) && scene.image(pai.Img).visible)
                shown.insert(pai.Code);
        }
        return shown;
    }
    TableControls& c() { return client.mainForm()->c; }
};

// A player leaves after the round over: the table waits for the ready frame
// and the new seating, and the next hand's deal shows in every hand.
TEST(ScriptedHands, PlayerLeftAfterRoundOverThenTheNextHandIsDealt)
{
    ScriptRig rig(QStringLiteral("left-after-round.script"));
    ASSERT_TRUE(rig.ok) << rig.server.error().toStdString();
    ASSERT_TRUE(rig.reached("next-hand")) << rig.server.log().join(QLatin1Char('\n')).toStdString();
    // The deal's twelve tiles show face up in the own hand, thirteen backs in
    // each other hand: the deal's twelve and the thirteenth drawn after it
    // (seat 4 drew and discarded once more before the script ends).
    const std::multiset<int> dealt {0x11, 0x12, 0x14, 0x14, 0x22, 0x23, 0x24, 0x25, 0x46, 0x47, 0x48, 0x49};
    const auto dealtToAll = [&] {
        const std::multiset<int> own = rig.shownHandCodes(0);
        if (!std::includes(own.begin(), own.end(), dealt.begin(), dealt.end()))
            return false;
        for (int p = 1; p < 4; ++p)
            if (rig.shownHandCodes(p).size() != 13)
                return false;
        return true;
    };
    ASSERT_TRUE(rig.waitFor([&] { return rig.server.finished() && rig.drained() && dealtToAll(); }))
        << rig.shownHandCodes(0).size() << " " << rig.shownHandCodes(1).size() << " "
        << rig.shownHandCodes(2).size() << " " << rig.shownHandCodes(3).size();
    EXPECT_EQ(rig.client.state.juNum, 2);
    bool daveLeft = false;
    for (int i = 0; i < rig.c().Sysmsg[0]->count(); ++i)
        daveLeft = daveLeft || rig.c().Sysmsg[0]->item(i)->text().startsWith(QStringLiteral("小戴退出了游戏"));
    EXPECT_TRUE(daveLeft);
    // Erin sits where dave sat (seat 8, position 2).
    EXPECT_EQ(rig.c().Nid[2]->caption(), QStringLiteral("[新手] 小艾"));
    EXPECT_TRUE(rig.server.passed()) << rig.server.error().toStdString();
    EXPECT_FALSE(rig.t.exit.ended);
}

// The ready countdown after a hand: the seconds it shows are the seconds the
// player waits. The step that shows 0 sends the continue frame; no step
// holds 0 on the screen for a second first. The clock stands still while
// the hand plays, then moves one second at a time.
TEST(ScriptedHands, TheReadyCountdownReadiesThePlayerAsItReachesZero)
{
    ScriptRig rig(QStringLiteral("drawn.script"));
    ASSERT_TRUE(rig.ok) << rig.server.error().toStdString();
    const SessionState& net = ServerSessionProbe(TableAssemblyProbe(*rig.client.assembly()).session()).state();
    // The script says "drawn" as soon as it has written the drawn results and
    // the round over, before they have crossed the socket: the round over,
    // the last of them, is read and handled with nothing left behind it.
    const auto roundOverHandled = [&] {
        return net.info.Cmd == CMD_TABLE_STATE && net.info.value[3] == TABLE_ROUND_OVER && rig.drained();
    };
    ASSERT_TRUE(WaitFor([&] { return rig.said.contains(QStringLiteral("drawn")) && roundOverHandled(); }, kLimitMs))
        << rig.server.log().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(net.g_vReadyTimer);
    const int shown = rig.client.state.g_iCountdown;
    ASSERT_EQ(shown, 15) << "the hand's result starts the countdown at 15";
    for (int second = 1; second < shown; ++second) {
        rig.t.clock.advance(1000);
        ASSERT_TRUE(WaitFor([&] { return rig.client.state.g_iCountdown == shown - second; }, kLimitMs)) << second;
        ASSERT_TRUE(net.g_vReadyTimer) << "readied after " << second << " s";
    }
    rig.t.clock.advance(1000);
    EXPECT_TRUE(WaitFor([&] { return !net.g_vReadyTimer; }, kLimitMs)) << "not readied after " << shown << " s";
    EXPECT_TRUE(WaitFor([&] { return rig.said.contains(QStringLiteral("continued")); }, kLimitMs))
        << rig.server.log().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rig.client.state.g_iCountdown, 0);
}

// The turns after a restored table, played on the client as main() builds
// it: the shipped scripts, and the same restore followed by other first turns.
// The restore leaves one face-down tile on every pile. Seen from seat 2:
// positions 0..3 hold seats 2 (own), 1 (bob), 8 (dave), 4 (carol).
struct Discarded {
    int position;
    std::int16_t code;
};
struct RestoredTurns {
    const char* name;
    // A shipped script, or the turns that follow the player's restore.
    const char* script = nullptr;
    const char* turns = nullptr;
    // The script's mark once its last turn has been sent.
    const char* until = "after-next-draw";
    std::vector<Discarded> discards;
    // The side whose restored tile a claim takes out of its pile, or -1.
    int claimedPile = -1;
    // The own seat frame when it differs from the shipped one.
    const char* ownSeat = nullptr;
    std::optional<int> watchedUserNo = std::nullopt;
};

void PrintTo(const RestoredTurns& c, std::ostream* os)
{
    *os << c.name;
}

class RestoredTable : public ::testing::TestWithParam<RestoredTurns> {
protected:
    // The case's script: a shipped one, or the player's restore of the
    // shipped scripts with the case's turns after it.
    QString script()
    {
        const RestoredTurns& c = GetParam();
        if (c.script)
            return QString::fromLatin1(c.script);
        QString text = QStringLiteral("include %1/restore-reconnect.script\n").arg(kScripts);
        if (c.ownSeat) {
            QFile seats(kScripts + QStringLiteral("/restore-seats.script"));
            if (!seats.open(QIODevice::ReadOnly))
                return {};
            for (const QString& line : QString::fromUtf8(seats.readAll()).split(QLatin1Char('\n')))
                text += (line.startsWith(QLatin1String("send cmd=40 seat=2 ")) ? QString::fromLatin1(c.ownSeat) : line)
                    + QLatin1Char('\n');
        } else {
            text += QStringLiteral("include %1/restore-seats.script\n").arg(kScripts);
        }
        text += QStringLiteral("sleep 300\nsay restored\n") + QString::fromLatin1(c.turns)
            + QStringLiteral("sleep 300\nsay after-next-draw\nsleep 1000\n"
                             "send cmd=22 gbk@16=对局已解散\n"
                             "expect cmd=16 seat=2 v0=0 v1=0 v2=0 v3=0 within=10000\n"
                             "expect-closed within=10000\n");
        const QString path = dir.filePath(QStringLiteral("turns.script"));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0)
            return {};
        return path;
    }
    QTemporaryDir dir;
};

// A pile on the full-size table: its tile size, and where its second tile
// lies from its first: a tile to the right (own), 18 down and 5 left (left),
// a tile to the left (top), 18 up and 5 left (right).
struct PileShape {
    int width, height;
    double stepX, stepY;
};
constexpr PileShape kPiles[4] = {{36, 50, 36, 0}, {48, 35, -5, 18}, {30, 36, -30, 0}, {48, 35, -5, -18}};

// The tiles showing `picture` with their top-left corner at (x, y) in the
// pile size of position p.
int shownAt(const TileScene& scene, int p, double x, double y, int picture)
{
    int n = 0;
    for (int i = 0; i < scene.imageCount(); ++i) {
        const TileImage& at = scene.image(i);
        n += at.visible && at.picture == picture && at.left == x && at.top == y && at.width == kPiles[p].width
            && at.height == kPiles[p].height;
    }
    return n;
}

// Fault mended: when the first frame after a restore was a discard, the next
// draw filed nothing, and that discard lay in the middle of the table for the
// rest of the hand. Whatever comes first, every discard lies in its side's
// second pile place once the next tile is drawn, nothing is left in the
// middle, and each restored tile still lies face down where its pile starts
// (unless a claim took it).
TEST_P(RestoredTable, EveryDiscardReachesItsPileAndTheRestoredPilesStay)
{
    const RestoredTurns& c = GetParam();
    const QString path = script();
    ASSERT_FALSE(path.isEmpty());
    ScriptRig rig(path, c.watchedUserNo);
    ASSERT_TRUE(rig.ok) << rig.server.error().toStdString();
    const TableState& s = rig.client.state;
    const TileScene& scene = TableAssemblyProbe(*rig.client.assembly()).scene();
    // The last filed tile has blinked its last and shows.
    ASSERT_TRUE(rig.waitFor(
        [&] { return rig.said.contains(QLatin1String(c.until)) && rig.drained() && s.g_iDiscardBlinks == 0; }))
        << rig.server.log().join(QLatin1Char('\n')).toStdString();

    ASSERT_EQ(scene.tableWidth(), 1024);
    for (int p = 0; p < 4; ++p) {
        const CustomInfo& pile = s.custom[static_cast<std::size_t>(p)];
        EXPECT_EQ(shownAt(scene, p, pile.DiscardRowX, pile.DiscardRowY, 36 * p + PIC_BACK_LYING), p == c.claimedPile ? 0 : 1)
            << c.name << ": the restored tile of pile " << p;
    }
    for (const Discarded& d : c.discards) {
        const CustomInfo& pile = s.custom[static_cast<std::size_t>(d.position)];
        const PileShape& shape = kPiles[d.position];
        EXPECT_EQ(shownAt(scene, d.position, pile.DiscardRowX + shape.stepX, pile.DiscardRowY + shape.stepY,
                          TilePicture(d.position, d.code)),
                  1)
            << c.name << ": the discard " << d.code << " of position " << d.position;
    }
    const double cx = scene.tableWidth() / 2.0;
    const double cy = scene.tableHeight() / 2.0;
    for (int i = 0; i < scene.imageCount(); ++i) {
        const TileImage& at = scene.image(i);
        EXPECT_FALSE(at.visible && at.left <= cx && cx <= at.left + at.width && at.top <= cy && cy <= at.top + at.height)
            << c.name << ": image " << i << " (picture " << at.picture << ") lies in the middle of the table";
    }
    ASSERT_TRUE(rig.waitFor([&] { return rig.server.finished(); }));
    EXPECT_TRUE(rig.server.passed()) << rig.server.error().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    AfterARestore, RestoredTable,
    ::testing::Values(
        // Dave's discard first, then bob's draw and discard, then carol's draw.
        RestoredTurns {.name = "discard first", .script = "restore-turns.script",
                       .discards = {{POS_TOP, 0x27}, {POS_LEFT, 0x28}}},
        RestoredTurns {.name = "draw first",
                       .turns = "send cmd=5 seat=1 v0=0\nsleep 300\nsend cmd=2 seat=1 v3=0x28\nsleep 300\n"
                                "send cmd=5 seat=4 v0=0\nsleep 300\nsend cmd=2 seat=4 v3=0x27\nsleep 300\n"
                                "send cmd=5 seat=8 v0=0\n",
                       .discards = {{POS_LEFT, 0x28}, {POS_RIGHT, 0x27}}},
        // The own seat holds its drawn tile at the restore; the server plays
        // its discard.
        RestoredTurns {.name = "own discard first",
                       .turns = "send cmd=2 seat=2 v3=0x47\nsleep 300\nsend cmd=5 seat=1 v0=0\n",
                       .discards = {{POS_OWN, 0x47}},
                       .ownSeat = "send cmd=40 seat=2 pb=1 v1=60 v3=2 "
                                  "hex@16=10111012101310211022102310241041104210431044104510461047"},
        // Dave pengs the last restored tile (carol's), then discards.
        RestoredTurns {.name = "peng first",
                       .turns = "send cmd=7 seat=8 v0=8 v1=0x11 v2=0x11 v3=0x11\nsleep 300\n"
                                "send cmd=2 seat=8 v3=0x27\nsleep 300\nsend cmd=5 seat=1 v0=0\n",
                       .discards = {{POS_TOP, 0x27}},
                       .claimedPile = POS_RIGHT},
        // Dave's exposed kong on it: his replacement draw files nothing.
        RestoredTurns {.name = "kong first",
                       .turns = "send cmd=7 seat=8 v0=16 v1=0x11 v2=0x11 v3=0x11 b17=4\nsleep 300\n"
                                "send cmd=5 seat=8 v0=0\nsleep 300\nsend cmd=2 seat=8 v3=0x27\nsleep 300\n"
                                "send cmd=5 seat=1 v0=0\n",
                       .discards = {{POS_TOP, 0x27}},
                       .claimedPile = POS_RIGHT},
        // A watcher of seat 2 joins at the same point; dave discards.
        RestoredTurns {.name = "watcher", .script = "watch-restore.script", .until = "played-on",
                       .discards = {{POS_TOP, 0x17}}, .watchedUserNo = 700}),
    [](const ::testing::TestParamInfo<RestoredTurns>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

}  // namespace
