#include "ClientFixture.h"

#include "app/KeyHandler.h"
#include "app/PlayerCard.h"
#include "ui/ExitDialog.h"
#include "support/TableAssemblyProbe.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kHall = QString::fromUtf8("檀木山庄");
const HallMessage kMinimiseHall {WM_SYSCOMMAND, SC_MINIMIZE, 0};

// The windows the keys and clicks close, by name.
const QStringList kFloating {"Information", "Talk", "VosSet", "frmExit", "Hero", "Score", "huifu"};

// A started client whose table is on screen, with the hall listening.
struct KeysFixture : ClientFixture {
    explicit KeysFixture(QSize screen = {1280, 1024}) : ClientFixture(screen)
    {
        t.hall.windows = {kHall};
        started = start();
        form().showNormal();
    }
    QWidget* table() { return &form().Pic1(); }
    QWidget* chat() { return c().Chat.widget(); }
    QWidget* line0() { return c().Sysmsg[0].widget(); }
    // Waiting for the login runs the events that activate the window, and
    // with them the chat box takes the focus; the keys below start from no
    // control holding it, as on the window just shown.
    bool pluginLoaded()
    {
        const bool loaded = loadPlugin();
        dropFocus();
        return loaded;
    }
    static void dropFocus()
    {
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
    }
    TableAssemblyProbe a() { return TableAssemblyProbe(*client.assembly()); }
    // Every floating window open: the card over seat 1, the other windows
    // by name, seat 1's zoomed video and its speech bubble.
    void openEverything()
    {
        client.state.g_UserInfo[1].NickName = QStringLiteral("player1");
        QMouseEvent move(QEvent::MouseMove, c().Tou[1]->rect().center(),
            table()->mapToGlobal(c().Tou[1]->rect().center()), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(table(), &move);
        for (const QString& name : kFloating)
            if (name != "Information")
                client.windows().ShowTopmostAt(name, QPoint(10, 10));
        a().video().ImCmd_Click(5);
        a().chat().ShowSpeechBubble(1, QStringLiteral("hi"), 255, 5, 5, 10);
        // The bubble puts the focus in the chat box.
        dropFocus();
    }
    // What is on screen of what openEverything opens.
    QStringList shown()
    {
        QStringList on;
        for (const QString& name : kFloating)
            if (client.windows().IsVisible(name))
                on << name;
        if (a().video().zoomWindow(1) && a().video().zoomWindow(1)->isVisible())
            on << "zoom";
        if (a().chat().bubble(1) && a().chat().bubble(1)->isVisible())
            on << "bubble";
        return on;
    }
    // The hall's minimise posts; the login has posted to the hall before.
    int minimisePosts() const
    {
        int n = 0;
        for (const auto& post : t.hall.posts)
            n += post.title == kHall && post.messages == std::vector<HallMessage> {kMinimiseHall} ? 1 : 0;
        return n;
    }
    // What of it is still loaded among the windows a key unloads.
    QStringList loaded()
    {
        QStringList in;
        if (client.playerCard()->Information())
            in << "Information";
        if (a().dialogs().exitDialog())
            in << "frmExit";
        if (a().video().zoomWindow(1))
            in << "zoom";
        return in;
    }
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
        ASSERT_TRUE(f.pluginLoaded());
        f.openEverything();
        ASSERT_EQ(f.shown(), kFloating + QStringList({"zoom", "bubble"}));
        QTest::keyClick(fromTable ? f.table() : f.line0(), Qt::Key_F1);

        EXPECT_EQ(f.shown(), QStringList {});
        EXPECT_EQ(f.loaded(), QStringList {});
        EXPECT_EQ(f.plugin.calls, QStringList {"SetKeyDown 112"});
        EXPECT_TRUE(f.form().isMinimized());
        EXPECT_TRUE(f.client.state.g_bBossKey);
        EXPECT_EQ(f.client.state.g_iTurnSeconds, 0);
        EXPECT_EQ(f.minimisePosts(), 1);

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
    ASSERT_TRUE(f.pluginLoaded());
    f.openEverything();
    const QStringList open = f.shown();
    ASSERT_FALSE(open.isEmpty());
    QStringList shownWhenThePluginHeard;
    f.plugin.onCall = [&](const QString&) { shownWhenThePluginHeard = f.shown(); };
    QTest::keyClick(f.chat(), Qt::Key_F1);
    EXPECT_EQ(f.plugin.calls, QStringList {"SetKeyDown 112"});
    EXPECT_EQ(shownWhenThePluginHeard, open);
    EXPECT_EQ(f.shown(), QStringList {});
    EXPECT_EQ(f.loaded(), QStringList {});
    EXPECT_EQ(f.client.state.g_iTurnSeconds, 0);
    EXPECT_TRUE(f.form().isMinimized());
}

// A player who keeps timing out gets the boss key pressed for him: the turn
// countdown reaches the client's keys through the table window.
TEST(Keys, TheCountdownsBossKeyReachesTheKeys)
{
    KeysFixture f;
    ASSERT_TRUE(f.started);
    ASSERT_FALSE(f.client.state.g_bBossKey);
    TableAssemblyProbe(*f.client.assembly()).window().PressBossKey();
    EXPECT_TRUE(f.client.state.g_bBossKey);
    EXPECT_TRUE(f.form().isMinimized());
}

TEST(Keys, ShortBossKeyOnTheWindowItself)
{
    KeysFixture f;
    ASSERT_TRUE(f.started);
    ASSERT_TRUE(f.pluginLoaded());
    // The login reply has set the turn time; the short boss key leaves it.
    f.client.state.g_iTurnSeconds = 8;
    f.openEverything();
    QTest::keyClick(&f.form(), Qt::Key_F1);
    // The card, the chat's windows, the zoomed video and the bubble go; the
    // dialogs and boards stay.
    EXPECT_EQ(f.shown(), (QStringList {"VosSet", "frmExit", "Hero", "Score"}));
    EXPECT_EQ(f.loaded(), QStringList {"frmExit"});
    EXPECT_EQ(f.plugin.calls, QStringList {"SetKeyDown 112"});
    EXPECT_TRUE(f.form().isMinimized());
    EXPECT_TRUE(f.client.state.g_bBossKey);
    EXPECT_EQ(f.client.state.g_iTurnSeconds, 8);
    EXPECT_EQ(f.minimisePosts(), 1);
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
        if (k.plugin) {
            ASSERT_TRUE(f.pluginLoaded());
        }
        QWidget* targets[] = {f.chat(), f.table(), f.line0(), &f.form()};
        QTest::keyClick(targets[k.control], k.key);
        QStringList plug = f.plugin.calls.filter("SetKeyDown");
        EXPECT_EQ(plug, k.plugCalls);
        EXPECT_EQ(f.client.state.g_bBossKey, k.boss);
        EXPECT_EQ(f.form().isMinimized(), k.boss);
    }
}

TEST(Keys, ChatBoxTestsTheKeyThePluginHandsBack)
{
    KeysFixture f;
    ASSERT_TRUE(f.started);
    ASSERT_TRUE(f.pluginLoaded());
    f.plugin.keyReplacement = 112;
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
    EXPECT_EQ(f.shown(), QStringList {});
    EXPECT_EQ(f.loaded(), QStringList {});
    EXPECT_FALSE(f.form().isMinimized());
    EXPECT_TRUE(f.t.hall.posts.empty());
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
        ASSERT_TRUE(f.pluginLoaded());
        if (k.inGame)
            f.a().session().BeginHand();
        f.client.state.g_bWatchMode = k.watching;

        QTest::keyClick(f.table(), Qt::Key_Escape);
        EXPECT_EQ(f.plugin.calls, QStringList {"setbankstate 2"});
        ASSERT_TRUE(f.client.windows().IsVisible("frmExit"));
        const ExitDialog& dialog = *f.a().dialogs().exitDialog();
        EXPECT_EQ(dialog.Label2->isVisible(), k.warning);
        // 1040 x 796 window at (0, 0), 320 x 180 dialog.
        EXPECT_EQ(dialog.pos(), QPoint(360, 308));

        f.plugin.calls.clear();
        QTest::keyClick(f.table(), Qt::Key_Escape);
        EXPECT_EQ(f.plugin.calls, QStringList {"setbankstate 2"});
        EXPECT_FALSE(f.client.windows().IsVisible("frmExit"));
        EXPECT_NE(f.a().dialogs().exitDialog(), nullptr);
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
        EXPECT_EQ(f.client.windows().IsVisible("Talk"), k.shown);
    }

    // Alt held while C is pressed, as a player types it.
    KeysFixture f;
    ASSERT_TRUE(f.started);
    QTest::keyClick(f.table(), Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(f.client.windows().IsVisible("Talk"));
    EXPECT_EQ(f.client.keys()->altCKeys(), (std::array<std::int16_t, 2> {0, 0}));
}

TEST(Keys, ChatHistoryPlace)
{
    // Normal table: 8 + 0.3 x 1024 = 315.2 and 20 + 0.66 x 768 = 526.88.
    KeysFixture normal({1280, 1024});
    ASSERT_TRUE(normal.started);
    press(normal.table(), {Qt::Key_Alt, Qt::Key_C});
    ASSERT_TRUE(normal.client.windows().IsVisible("Talk"));
    EXPECT_EQ(normal.a().chat().talk()->pos(), QPoint(315, 527));

    // Small table: 0.27 x 800 = 216 and 0.6 x 600 = 360 of the main window.
    KeysFixture small({800, 600});
    ASSERT_TRUE(small.started);
    press(small.table(), {Qt::Key_Alt, Qt::Key_C});
    ASSERT_TRUE(small.client.windows().IsVisible("Talk"));
    EXPECT_EQ(small.a().chat().talk()->pos(), QPoint(216, 360));
}

TEST(Keys, ClickOnTheTableClosesTheFloatingWindows)
{
    KeysFixture f;
    ASSERT_TRUE(f.started);
    PictureBox& table = f.form().Pic1();
    const QPoint surface(500, 300);
    ASSERT_EQ(table.itemAt(surface), nullptr);
    // A picture takes its own click; a right click is no click.
    f.openEverything();
    QTest::mouseClick(&table, Qt::LeftButton, {}, f.c().Tou[1]->rect().center().toPoint());
    QTest::mouseClick(&table, Qt::RightButton, {}, surface);
    EXPECT_EQ(f.shown(), kFloating + QStringList({"zoom", "bubble"}));

    QTest::mouseClick(&table, Qt::LeftButton, {}, surface);
    EXPECT_EQ(f.shown(), (QStringList {"Information", "zoom", "bubble"}));
    EXPECT_EQ(f.loaded(), (QStringList {"Information", "frmExit", "zoom"}));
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
        EXPECT_EQ(f.client.windows().IsVisible("frmExit"), k.exitDialog);
        EXPECT_EQ(f.client.state.g_bBossKey, k.bossKey);
        EXPECT_EQ(f.form().isMinimized(), k.bossKey);
    }
}

}  // namespace
