#include "ClientFixture.h"

#include "app/BarActions.h"
#include "app/SoundVideoSettings.h"
#include "app/TableAssembly.h"
#include "ui/ExitDialog.h"
#include "ui/TableDialogs.h"
#include "support/TableAssemblyProbe.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(ButtonBar, SettingsBossKeyExitAndTheFrameCloseOnTheRealWindow)
{
    OwnClient o;
    ASSERT_TRUE(o.started);
    MainForm& form = *o.client.mainForm();
    SoundVideoSettings& settings = *o.client.settings();
    TableDialogs& dialogs = TableAssemblyProbe(*o.client.assembly()).dialogs();

    // 设置 opens the settings dialog over the table's lower right corner and closes it again.
    o.clickBar(ButtonBar::Settings);
    EXPECT_TRUE(settings.isVisible());
    o.clickBar(ButtonBar::Settings);
    EXPECT_FALSE(settings.isVisible());

    // 退出 opens the exit dialog; between hands without its warning.
    o.clickBar(ButtonBar::Settings);
    o.clickBar(ButtonBar::Exit);
    ASSERT_TRUE(dialogs.exitDialogVisible());
    EXPECT_FALSE(dialogs.exitDialog()->Label2->isVisible());
    EXPECT_FALSE(settings.isVisible());

    // The frame's close button is the same command: the dialog closes.
    const QPoint close = form.frame.ImgClose[0]->rect().center().toPoint();
    QTest::mouseClick(&form, Qt::LeftButton, {}, close);
    EXPECT_FALSE(dialogs.exitDialogVisible());
    QTest::mouseClick(&form, Qt::LeftButton, {}, close);
    EXPECT_TRUE(dialogs.exitDialogVisible());

    // 隐藏 hides the table and the hall.
    EXPECT_FALSE(o.hallMinimised());
    o.clickBar(ButtonBar::BossKey);
    EXPECT_TRUE(form.isMinimized());
    EXPECT_TRUE(o.hallMinimised());
    EXPECT_TRUE(o.client.state.g_bBossKey);
    EXPECT_FALSE(o.t.exit.ended);
}

TEST(ButtonBar, TheRulesPageOpensOnlyAsAWebAddress)
{
    OwnClient o;
    ASSERT_TRUE(o.started);
    o.clickBar(ButtonBar::Rules);
    EXPECT_EQ(o.opened, QStringList {"http://127.0.0.1/gameinfo/qoravu/gameinfotqvr.php"});
    EXPECT_TRUE(o.t.boxes.shown().empty());

    o.opened.clear();
    qputenv("MOHE_RULES_SITE", "file:///etc");
    o.clickBar(ButtonBar::Rules);
    qunsetenv("MOHE_RULES_SITE");
    EXPECT_TRUE(o.opened.isEmpty());
}

// 规则 never does nothing visible: when the page cannot open, the player is
// told, with the address to open by hand.
TEST(ButtonBar, TheRulesPageThatCannotOpenIsReported)
{
    struct Case {
        const char* name;
        const char* site;  // nullptr: the game server's host
        bool opens;
        const char* address;
    };
    const Case cases[] = {
        {"no handler for web addresses", nullptr, false, "http://127.0.0.1/gameinfo/qoravu/gameinfotqvr.php"},
        {"not a web address", "file:///etc", true, "file:///gameinfo/qoravu/gameinfotqvr.php"},
    };
    for (const Case& c : cases) {
        OwnClient o;
        ASSERT_TRUE(o.started);
        o.client.barActions()->setUrlOpener([c](const QUrl&) { return c.opens; });
        if (c.site)
            qputenv("MOHE_RULES_SITE", c.site);
        o.clickBar(ButtonBar::Rules);
        qunsetenv("MOHE_RULES_SITE");
        ASSERT_EQ(o.t.boxes.shown().size(), 1u) << c.name;
        EXPECT_EQ(o.t.boxes.shown()[0].text, QString::fromUtf8("无法打开游戏规则页面，请用浏览器访问：") + c.address)
            << c.name;
        EXPECT_FALSE(o.t.exit.ended) << c.name;
    }
}

TEST(ButtonBar, HoverPicturesFollowTheReadyButtonsLook)
{
    OwnClient o;
    ASSERT_TRUE(o.started);
    TableItem& ready = *o.c().AnNiu[ButtonBar::Ready];
    const QPoint over = ready.rect().center().toPoint();
    QTest::mouseMove(&o.pic1(), over);
    EXPECT_EQ(ready.resourceNumber(), 106);  // "start" hover
    // Off the button onto the bare table: the plain picture again.
    QTest::mouseMove(&o.pic1(), QPoint(500, 300));
    EXPECT_EQ(ready.resourceNumber(), 105);
}

}  // namespace
