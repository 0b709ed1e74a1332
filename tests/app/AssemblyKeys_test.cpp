#include "ClientFixture.h"

#include "app/KeyCodes.h"

#include <gtest/gtest.h>

namespace {

// A key the props plug-in presses on the table goes from the assembly, built
// before the client's keys, to those keys: Esc opens the exit dialog, as Esc
// on the table does.
TEST(AssemblyKeys, AKeyThePlugInPressesReachesTheClientsKeys)
{
    ClientFixture f;
    ASSERT_TRUE(f.start());
    ASSERT_TRUE(f.loadPlugin());
    const QString exitDialog = QStringLiteral("frmExit");
    ASSERT_FALSE(f.client.windows().IsVisible(exitDialog));

    PropSendItem key;
    key.kind = PROP_ITEM_KEY;
    key.text = QString::number(vbKeyEscape);
    f.plugin.items.push_back(key);

    EXPECT_TRUE(WaitFor([&] { return f.client.windows().IsVisible(exitDialog); }, kClientLoopbackLimitMs));
    EXPECT_TRUE(f.plugin.items.empty());
}

}  // namespace
