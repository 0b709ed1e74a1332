#include "ClientFixture.h"

#include "app/BarActions.h"
#include "app/SoundVideoSettings.h"
#include "app/TableAssembly.h"
#include "results/Boards.h"
#include "results/ScoreBoard.h"
#include "ui/ExitDialog.h"
#include "ui/TableDialogs.h"
#include "support/ServerSessionProbe.h"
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

// 战绩 on the real window: the score board opens on the last finished hand,
// and a second click closes it.
TEST(ButtonBar, TheScoreBoardButtonShowsTheLastFinishedHand)
{
    struct Case {
        const char* what;
        bool handInPlay;
        const char* shown;
    };
    const Case cases[] = {
        {"during hand 2", true, "hand 1"},
        {"after hand 2", false, "hand 2"},
    };
    for (const Case& c : cases) {
        OwnClient o;
        ASSERT_TRUE(o.started);
        Boards& boards = TableAssemblyProbe(*o.client.assembly()).results().boards();
        for (int hand : {1, 2}) {
            boards.score().setLines(0, {QStringLiteral("hand %1").arg(hand)});
            boards.SaveJuRecord(hand);
        }
        boards.score().setLines(0, {});
        o.client.state.juNum = 2;
        o.client.state.g_bHandInPlay = c.handInPlay;
        o.clickBar(ButtonBar::ScoreBoard);
        ASSERT_TRUE(boards.score().isVisible()) << c.what;
        EXPECT_EQ(boards.score().lines(0), QStringList {QString::fromUtf8(c.shown)}) << c.what;
        o.clickBar(ButtonBar::ScoreBoard);
        EXPECT_FALSE(boards.score().isVisible()) << c.what;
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

// The ready button on a client built as main() builds it: it asks the
// session itself (the ready countdown, the table's clearing, the leave for
// the hall), with no help from the client's own windows.
TEST(ButtonBar, TheReadyButtonReadiesThroughTheSessionAndLeavesForTheHallOnceTheGameIsOver)
{
    ClientFixture f;
    f.t.hall.windows = {QString::fromUtf8(kOwnHallTitle)};
    ASSERT_TRUE(f.start());
    ASSERT_TRUE(f.server.arrived(kLoginFrameBytes));
    f.form().showNormal();
    f.server.acceptLogin();
    SessionState& net = ServerSessionProbe(TableAssemblyProbe(*f.client.assembly()).session()).state();
    ASSERT_TRUE(WaitFor([&net] { return net.g_bConnected; }, kClientLoopbackLimitMs));
    PictureBox& pic1 = f.form().Pic1();
    const auto clickReady = [&] {
        QTest::mouseClick(&pic1, Qt::LeftButton, {}, f.c().AnNiu[ButtonBar::Ready]->rect().center().toPoint());
    };
    const auto continueSent = [&f] {
        return WaitFor(
            [&f] {
                for (qsizetype at = kLoginFrameBytes; at + kLoginFrameBytes <= f.server.received.size();
                     at += kLoginFrameBytes)
                    if (static_cast<std::uint8_t>(f.server.received[at + 3]) == CMD_CONTINUE)
                        return true;
                return false;
            },
            kClientLoopbackLimitMs);
    };

    // Between hands, with the ready countdown running: the countdown stops,
    // the table is cleared for the coming hand and the continue frame goes.
    net.g_vReadyTimer = true;
    net.g_bTableCleared = false;
    f.client.state.g_bAnNiuDown[ButtonBar::Ready] = false;
    clickReady();
    EXPECT_FALSE(net.g_vReadyTimer);
    EXPECT_TRUE(net.g_bTableCleared);
    EXPECT_TRUE(f.client.state.g_bAnNiuDown[ButtonBar::Ready]);
    EXPECT_TRUE(continueSent());

    // Once the game is over the button takes the player back to the hall.
    f.client.state.g_bGameOver = true;
    f.client.state.g_bAnNiuDown[ButtonBar::Ready] = false;
    f.t.hall.posts.clear();
    clickReady();
    EXPECT_FALSE(net.g_bTableCleared);
    EXPECT_TRUE(f.form().isMinimized());
    bool hallRestored = false;
    for (const auto& post : f.t.hall.posts)
        for (const HallMessage& m : post.messages)
            hallRestored |= m.msg == WM_SYSCOMMAND && m.wParam == SC_RESTORE;
    EXPECT_TRUE(hallRestored);
    EXPECT_FALSE(f.t.exit.ended);
}

}  // namespace
