#include "ClientFixture.h"

#include "app/BarActions.h"
#include "app/OwnSession.h"
#include "app/SoundVideoSettings.h"
#include "ui/ExitDialog.h"
#include "ui/TableDialogs.h"

#include "support/RuntimeFolder.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

const char* const kHallTitle = "檀木山庄";

// The client as the program builds it: its own session, table window and
// claims, the bar wired to the client's windows and keys.
struct OwnClient {
    OwnClient()
    {
        t.hall.windows = {QString::fromUtf8(kHallTitle)};
        StartupInputs in;
        in.commandLine = "acc$key$127.0.0.1$1$area$0$$$$$0$hall$$0$0$";
        in.screen = {1280, 1024};
        in.lockFolder = lockDir.path();
        started = client.Form_Load(std::move(in));
        if (started) {
            client.mainForm()->showNormal();
            client.barActions()->setUrlOpener([this](const QUrl& url) {
                opened << url.toString();
                return true;
            });
        }
    }
    TableControls& c() { return client.mainForm()->c; }
    PictureBox& pic1() { return client.mainForm()->Pic1(); }
    void clickBar(int button) { QTest::mouseClick(&pic1(), Qt::LeftButton, {}, c().AnNiu[button]->rect().center().toPoint()); }
    bool hallMinimised() const
    {
        for (const auto& post : t.hall.posts)
            for (const HallMessage& m : post.messages)
                if (post.title == QString::fromUtf8(kHallTitle) && m.msg == WM_SYSCOMMAND && m.wParam == SC_MINIMIZE)
                    return true;
        return false;
    }

    RuntimeFolder runtime;
    TestServices t;
    PeerRecorders peers;
    QTemporaryDir lockDir;
    Client client {t.services, peers.ports()};
    bool started = false;
    QStringList opened;
};

TEST(ButtonBar, SettingsBossKeyExitAndTheFrameCloseOnTheRealWindow)
{
    OwnClient o;
    ASSERT_TRUE(o.started);
    MainForm& form = *o.client.mainForm();
    SoundVideoSettings& settings = *o.client.settings();
    TableDialogs& dialogs = o.client.ownSession()->dialogs;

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

TEST(ButtonBar, TheFrameMinimiseIsTheBossKey)
{
    OwnClient o;
    ASSERT_TRUE(o.started);
    MainForm& form = *o.client.mainForm();
    QTest::mouseClick(&form, Qt::LeftButton, {}, form.frame.ImgMin[0]->rect().center().toPoint());
    EXPECT_TRUE(form.isMinimized());
    EXPECT_TRUE(o.hallMinimised());
}

TEST(ButtonBar, TheRulesPageOpensOnlyAsAWebAddress)
{
    OwnClient o;
    ASSERT_TRUE(o.started);
    o.clickBar(ButtonBar::Rules);
    EXPECT_EQ(o.opened, QStringList {"http://127.0.0.1/gameinfo/qoravu/gameinfotqvr.php"});

    o.opened.clear();
    qputenv("MOHE_RULES_SITE", "file:///etc");
    o.clickBar(ButtonBar::Rules);
    qunsetenv("MOHE_RULES_SITE");
    EXPECT_TRUE(o.opened.isEmpty());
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
