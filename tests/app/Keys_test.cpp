#include "ClientFixture.h"

#include "app/KeyHandler.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kHall = QString::fromUtf8("檀木山庄");
const HallMessage kMinimiseHall {WM_SYSCOMMAND, SC_MINIMIZE, 0};

// A started client whose table is on screen, with the hall listening.
struct KeysFixture : ClientFixture {
    explicit KeysFixture(QSize screen = {1280, 1024}) : ClientFixture(screen)
    {
        t.hall.windows = {kHall};
        started = start();
        form().showNormal();
        log.calls.clear();
    }
    QWidget* table() { return &form().Pic1(); }
    QWidget* chat() { return c().Chat.widget(); }
    QWidget* line0() { return c().Sysmsg[0].widget(); }
    void pluginLoaded() { client.state.g_iPropState = 1; }
    QStringList calls() const { return log.calls; }
    bool started = false;
};

void press(QWidget* w, const std::vector<Qt::Key>& keys)
{
    for (Qt::Key k : keys)
        QTest::keyClick(w, k);
}

TEST(Keys, FullBossKeyFromTheTableAndTheMessageLines)
{
    for (bool fromTable : {true, false}) {
        SCOPED_TRACE(fromTable ? "table" : "message line");
        KeysFixture f;
        ASSERT_TRUE(f.started);
        f.pluginLoaded();
        QTest::keyClick(fromTable ? f.table() : f.line0(), Qt::Key_F1);

        const QStringList expected {"Unload Information", "Hide Talk", "Hide VosSet", "Unload frmExit", "Hide Hero",
            "Hide Score", "Hide huifu", "SetKeyDown 112", "UnloadVisibleVideoWindows", "HideSpeechBubbles"};
        EXPECT_EQ(f.calls(), expected);
        EXPECT_TRUE(f.form().isMinimized());
        EXPECT_TRUE(f.client.state.g_bBossKey);
        EXPECT_EQ(f.client.state.g_iTurnSeconds, 0);
        ASSERT_EQ(f.t.hall.posts.size(), 1u);
        EXPECT_EQ(f.t.hall.posts[0].title, kHall);
        EXPECT_EQ(f.t.hall.posts[0].messages, std::vector<HallMessage> {kMinimiseHall});

        // Restoring the window ends the boss key.
        f.form().showNormal();
        EXPECT_FALSE(f.client.state.g_bBossKey);
        EXPECT_EQ(f.client.state.g_iTurnSeconds, 8);
    }
}

TEST(Keys, FullBossKeyFromTheChatBoxTellsThePluginFirst)
{
    KeysFixture f;
    ASSERT_TRUE(f.started);
    f.pluginLoaded();
    QTest::keyClick(f.chat(), Qt::Key_F1);
    ASSERT_FALSE(f.calls().isEmpty());
    EXPECT_EQ(f.calls().first(), "SetKeyDown 112");
    EXPECT_EQ(f.calls().count("SetKeyDown 112"), 1);
    EXPECT_TRUE(f.calls().contains("Unload frmExit"));
    EXPECT_EQ(f.client.state.g_iTurnSeconds, 0);
    EXPECT_TRUE(f.form().isMinimized());
}

TEST(Keys, ShortBossKeyOnTheWindowItself)
{
    KeysFixture f;
    ASSERT_TRUE(f.started);
    f.pluginLoaded();
    QTest::keyClick(&f.form(), Qt::Key_F1);
    const QStringList expected {"SetKeyDown 112", "Unload Information", "Hide Talk", "Hide huifu",
        "UnloadVisibleVideoWindows", "HideSpeechBubbles"};
    EXPECT_EQ(f.calls(), expected);
    EXPECT_TRUE(f.form().isMinimized());
    EXPECT_TRUE(f.client.state.g_bBossKey);
    EXPECT_EQ(f.client.state.g_iTurnSeconds, 8);
    EXPECT_EQ(f.t.hall.posts.size(), 1u);
}

TEST(Keys, BossKeyWithoutAHallEndsTheClient)
{
    KeysFixture f;
    ASSERT_TRUE(f.started);
    f.t.hall.windows.clear();
    QTest::keyClick(f.table(), Qt::Key_F1);
    EXPECT_TRUE(f.t.exit.ended);
    EXPECT_EQ(f.t.exit.lastCode, 0);
    EXPECT_TRUE(f.t.hall.posts.empty());
}

TEST(Keys, FunctionKeysByControl)
{
    struct Case {
        const char* name;
        int control;  // 0 chat box, 1 table, 2 message line, 3 main window
        Qt::Key key;
        bool plugin;
        QStringList plugCalls;
        bool boss;
    };
    const Case cases[] = {
        {"F3 in the chat box", 0, Qt::Key_F3, true, {"SetKeyDown 114"}, false},
        {"F6 in the chat box", 0, Qt::Key_F6, true, {"SetKeyDown 117"}, false},
        {"F7 in the chat box", 0, Qt::Key_F7, true, {}, false},
        {"F3 on the table", 1, Qt::Key_F3, true, {}, false},
        {"F1 on the table without the plug-in", 1, Qt::Key_F1, false, {}, true},
        {"F3 on a message line", 2, Qt::Key_F3, true, {}, false},
        {"F3 on the window", 3, Qt::Key_F3, true, {"SetKeyDown 114"}, false},
        {"F1 on the window without the plug-in", 3, Qt::Key_F1, false, {}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        KeysFixture f;
        ASSERT_TRUE(f.started);
        if (k.plugin)
            f.pluginLoaded();
        QWidget* targets[] = {f.chat(), f.table(), f.line0(), &f.form()};
        QTest::keyClick(targets[k.control], k.key);
        QStringList plug = f.calls().filter("SetKeyDown");
        EXPECT_EQ(plug, k.plugCalls);
        EXPECT_EQ(f.client.state.g_bBossKey, k.boss);
        EXPECT_EQ(f.form().isMinimized(), k.boss);
    }
}

TEST(Keys, ChatBoxTestsTheKeyThePluginHandsBack)
{
    KeysFixture f;
    ASSERT_TRUE(f.started);
    f.pluginLoaded();
    f.props.keyAfterSetKeyDown = 112;
    QTest::keyClick(f.chat(), Qt::Key_F3);
    EXPECT_TRUE(f.client.state.g_bBossKey);
}

TEST(Keys, AKeyStaysWithTheControlThatHasIt)
{
    KeysFixture f;
    ASSERT_TRUE(f.started);
    auto* chat = static_cast<QLineEdit*>(f.chat());
    QTest::keyClick(chat, Qt::Key_A);
    EXPECT_EQ(chat->text(), "a");
    // Esc belongs to the table's handler only.
    QTest::keyClick(chat, Qt::Key_Escape);
    QTest::keyClick(f.line0(), Qt::Key_Escape);
    QTest::keyClick(&f.form(), Qt::Key_Escape);
    EXPECT_FALSE(f.windows.IsVisible("frmExit"));
    EXPECT_TRUE(f.calls().isEmpty());
}

TEST(Keys, EscapeTogglesTheExitDialog)
{
    struct Case {
        const char* name;
        bool inGame;
        bool watching;
        bool warning;
    };
    const Case cases[] = {
        {"between hands", false, false, false},
        {"during a hand", true, false, true},
        {"during a hand as a spectator", true, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        KeysFixture f;
        ASSERT_TRUE(f.started);
        f.session.inGame = k.inGame;
        f.client.state.g_bWatchMode = k.watching;
        f.pluginLoaded();

        QTest::keyClick(f.table(), Qt::Key_Escape);
        // 1040 x 796 window at (0, 0), 320 x 180 dialog.
        const QStringList opened {"setbankstate 2", QStringLiteral("SetExitWarning %1").arg(k.warning),
            "ShowTopmostAt frmExit 360,308"};
        EXPECT_EQ(f.calls(), opened);
        EXPECT_TRUE(f.windows.IsVisible("frmExit"));

        f.log.calls.clear();
        QTest::keyClick(f.table(), Qt::Key_Escape);
        EXPECT_EQ(f.calls(), (QStringList {"setbankstate 2", "Hide frmExit"}));
        EXPECT_FALSE(f.windows.IsVisible("frmExit"));
        EXPECT_FALSE(f.client.state.g_bBossKey);
    }
}

TEST(Keys, AltThenCOpensTheChatHistory)
{
    struct Case {
        const char* name;
        std::vector<Qt::Key> keys;
        bool shown;
    };
    const Case cases[] = {
        {"Alt, C", {Qt::Key_Alt, Qt::Key_C}, true},
        {"C, Alt", {Qt::Key_C, Qt::Key_Alt}, true},
        {"Alt, X, C", {Qt::Key_Alt, Qt::Key_X, Qt::Key_C}, false},
        {"Alt, Esc, C", {Qt::Key_Alt, Qt::Key_Escape, Qt::Key_C}, true},
        {"Alt, C, C", {Qt::Key_Alt, Qt::Key_C, Qt::Key_C}, true},
        {"C, C", {Qt::Key_C, Qt::Key_C}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        KeysFixture f;
        ASSERT_TRUE(f.started);
        press(f.table(), k.keys);
        EXPECT_EQ(f.calls().filter("ShowTopmostAt Talk").size(), k.shown ? 1 : 0);
    }

    // Alt held while C is pressed, as a player types it.
    KeysFixture f;
    ASSERT_TRUE(f.started);
    QTest::keyClick(f.table(), Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(f.calls().filter("ShowTopmostAt Talk").size(), 1);
    EXPECT_EQ(f.client.keys()->altCKeys(), (std::array<std::int16_t, 2> {0, 0}));
}

TEST(Keys, ChatHistoryPlace)
{
    // Normal table: 8 + 0.3 x 1024 = 315.2 and 20 + 0.66 x 768 = 526.88.
    KeysFixture normal({1280, 1024});
    ASSERT_TRUE(normal.started);
    press(normal.table(), {Qt::Key_Alt, Qt::Key_C});
    EXPECT_EQ(normal.calls(), QStringList {"ShowTopmostAt Talk 315,527"});

    // Small table: 0.27 x 800 = 216 and 0.6 x 600 = 360 of the main window.
    KeysFixture small({800, 600});
    ASSERT_TRUE(small.started);
    press(small.table(), {Qt::Key_Alt, Qt::Key_C});
    EXPECT_EQ(small.calls(), QStringList {"ShowTopmostAt Talk 216,360"});
}

TEST(Keys, ClickOnTheTableClosesTheFloatingWindows)
{
    KeysFixture f;
    ASSERT_TRUE(f.started);
    PictureBox& table = f.form().Pic1();
    const QPoint surface(500, 300);
    ASSERT_EQ(table.itemAt(surface), nullptr);
    QTest::mouseClick(&table, Qt::LeftButton, {}, surface);
    EXPECT_EQ(f.calls(), (QStringList {"Hide Talk", "Hide huifu", "Hide Score", "Hide Hero", "Hide VosSet",
        "Hide frmExit"}));

    // A picture takes its own click; a right click is no click.
    f.log.calls.clear();
    QTest::mouseClick(&table, Qt::LeftButton, {}, f.c().Tou[1]->rect().center().toPoint());
    QTest::mouseClick(&table, Qt::RightButton, {}, surface);
    EXPECT_TRUE(f.calls().isEmpty());
}

// The way a player reaches the table's keys: the keyboard focus is in the
// chat box, a click on the table takes it, and the next key goes wherever the
// focus now is, as a real keyboard's would.
TEST(Keys, ClickOnTheTableThenAKeyReachesTheTablesHandler)
{
    struct Case {
        const char* name;
        Qt::Key key;
        bool exitDialog;
        bool bossKey;
    };
    const Case cases[] = {
        {"Esc opens the exit dialog", Qt::Key_Escape, true, false},
        {"F1 is the boss key", Qt::Key_F1, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        KeysFixture f;
        ASSERT_TRUE(f.started);
        QApplication::setActiveWindow(&f.form());
        f.chat()->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), f.chat());

        PictureBox& table = f.form().Pic1();
        const QPoint surface(500, 300);
        ASSERT_EQ(table.itemAt(surface), nullptr);
        QTest::mouseClick(&table, Qt::LeftButton, {}, surface);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_EQ(focused, f.table());

        QTest::keyClick(focused, k.key);
        EXPECT_EQ(f.windows.IsVisible("frmExit"), k.exitDialog);
        EXPECT_EQ(f.client.state.g_bBossKey, k.bossKey);
        EXPECT_EQ(f.form().isMinimized(), k.bossKey);
    }
}

}  // namespace
