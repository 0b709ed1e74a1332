#include "ChatRig.h"
#include "PropSessionFlags.h"
#include "ScriptedPlugin.h"
#include "social/props/PropBridge.h"
#include "support/Recorders.h"
#include "support/TestServices.h"

#include <gtest/gtest.h>

namespace {

QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The table chat and the props bridge on one table, as the program binds
// them: a seat the plug-in clicks is a seat the chat hears clicked.
struct ChatAndProps : PropSessionFlags, HandResultShow {
    ChatAndProps()
    {
        // The other portraits, copies of the own one as the table's layout makes them.
        for (size_t p = 1; p < 4; ++p)
            rig.c.Tou[p] = &rig.c.Tou[0]->copyAs(QStringLiteral("Tou(%1)").arg(p));
        auto s = std::make_unique<ScriptedSource>(plugin);
        bridge = std::make_unique<PropBridge>(PropHost {rig.table, rig.table, rig.table, t.clock, t.random, rig.c,
                                                  rec.window, rig.chat, *this, rig.sender, &rig.main, user, initArg,
                                                  [this] { return connected; }, videoShown, videoPos,
                                                  [](std::int16_t) {}},
            std::move(s));
        rig.table.g_iPropState = PROP_STATE_OFF;
        bridge->InitGameDll();
    }

    // No hand ends here.
    void ShowHandResult() override {}

    void clickSeat(const char* number)
    {
        PropSendItem i;
        i.kind = PROP_ITEM_CLICK_SEAT;
        i.text = u(number);
        plugin.items.push_back(i);
        bridge->PumpItems();
    }

    ChatRig rig;
    TestServices t;
    Recorders rec;
    ScriptedPlugin plugin;
    std::unique_ptr<PropBridge> bridge;
};

}  // namespace

TEST(PropWhisper, APluginSeatClickStartsAWhisperToThatPlayer)
{
    ChatAndProps f;
    ASSERT_GT(f.rig.table.g_iPropState, 0);
    f.rig.box().setText(u("等等"));
    f.clickSeat("2");
    EXPECT_EQ(f.rig.box().text(), u("你对老王说 ：等等"));
    EXPECT_EQ(f.rig.chat.box()->whisperSeat(), 8);
    // The own seat is no whisper target.
    f.clickSeat("0");
    EXPECT_EQ(f.rig.chat.box()->whisperSeat(), 8);
}
