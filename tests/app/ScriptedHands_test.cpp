// The game server's scripts (tools/gameserver/scripts) played against the
// client as main() builds it, its own session with the table window, the
// tile scene, the claims and the results, in this process: what the table
// shows between and in the hands.
#include "ScriptServer.h"

#include "ClientFixture.h"
#include "ScriptedClientRig.h"
#include "app/TableAssembly.h"
#include "support/TestOutsideSources.h"
#include "support/HallLine.h"
#include "support/RuntimeFolder.h"
#include "support/ServerSessionProbe.h"
#include "support/WaitFor.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

const QString kScripts = QStringLiteral(MOHE_GAMESERVER_SCRIPTS);
// A safety limit far above what the scripts take; nothing is timed.
constexpr int kLimitMs = 30000;
// Virtual time given to each round of the wait loop, so the one-second
// countdown steps of the main tick run in milliseconds.
constexpr int kVirtualStepMs = 100;

struct ScriptRig : ScriptedClientRig {
    explicit ScriptRig(const QString& script)
        : ScriptedClientRig([&](ScriptServer& server) { return server.loadFile(kScripts + QLatin1Char('/') + script); })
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
        const ServerSessionProbe s(client.assembly()->session);
        return s.state().g_yRecvRing.waiting() == 0 && s.socket().bytesAvailable() == 0;
    }
    // The tiles of position p's hand that show on the table, by code.
    std::multiset<int> shownHandCodes(int p) const
    {
        const CustomInfo& c = client.state.custom[static_cast<std::size_t>(p)];
        const TileScene& scene = client.assembly()->scene;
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

}  // namespace
