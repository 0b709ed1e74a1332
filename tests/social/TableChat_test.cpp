/*
 * Tests the chat windows the rig builds at a table: the history window's placement, look and ways
 * of closing, the phrase lists behind the two word buttons, the buttons' hover pictures, and the
 * per-position speech bubbles with their fade and off-screen parking. Each test or case builds its
 * own rig, so window state never carries over.
 */
#include "ChatRig.h"

#include "common/Gbk.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

}  // namespace

TEST(ChatHistory, OpensBesideTheTableAndClosesAgain)
{
    struct Case {
        float scale;
        QRect main;
        QRect table;
        QPoint at;
    };
    const Case cases[] = {
        // 40 + 0.30 x 1024 = 347.2; 30 + 0.66 x 768 = 536.88
        {1.0f, {40, 30, 1024, 768}, {0, 0, 1024, 768}, {347, 537}},
        // 0 + 10 + 0.22 x 800 = 186; 0 + 20 + 0.595 x 600 = 377
        {0.78125f, {0, 0, 800, 600}, {10, 20, 800, 560}, {186, 377}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.scale);
        ChatRig rig({}, k.scale);
        rig.main.setGeometry(k.main);
        rig.pic1.setGeometry(k.table);
        TalkWindow& talk = *rig.chat.talk();
        // Button 1 opens the phrase list first, so the check below shows that opening the history
        // hides it.
        rig.chat.imgword_Click(1);
        rig.chat.Lbchat_Click();
        EXPECT_TRUE(talk.isVisible());
        EXPECT_FALSE(rig.chat.phraseWindow()->isVisible());
        EXPECT_EQ(talk.pos(), k.at);
        EXPECT_EQ(talk.size(), QSize(320, 180));
        EXPECT_EQ(talk.windowTitle(), u("聊天"));
        EXPECT_NEAR(talk.windowOpacity(), 200 / 255.0, 0.01);
        EXPECT_TRUE(talk.windowFlags() & Qt::FramelessWindowHint);
        rig.chat.Lbchat_Click();
        EXPECT_FALSE(talk.isVisible());
        // The bar's chat button does the same without touching the phrases.
        rig.chat.imgword_Click(2);
        rig.chat.ToggleChatHistory();
        EXPECT_TRUE(talk.isVisible());
        EXPECT_TRUE(rig.chat.phraseWindow()->isVisible());
        EXPECT_EQ(talk.pos(), k.at);
    }
}

TEST(ChatHistory, TitleStripAndAltThenCInTheListClose)
{
    struct Case {
        std::vector<Qt::Key> keys;
        bool closed;
    };
    // Alt and C in either order close the window; another key between them, or Alt alone, does
    // not.
    const Case cases[] = {
        {{Qt::Key_Alt, Qt::Key_C}, true},
        {{Qt::Key_C, Qt::Key_Alt}, true},
        {{Qt::Key_Alt, Qt::Key_X, Qt::Key_C}, false},
        {{Qt::Key_Alt}, false},
    };
    for (const Case& k : cases) {
        ChatRig rig;
        TalkWindow& talk = *rig.chat.talk();
        rig.chat.ShowTopmostAt(QStringLiteral("Talk"), {5, 6});
        EXPECT_EQ(talk.pos(), QPoint(5, 6));
        for (const Qt::Key key : k.keys)
            QTest::keyClick(&talk.Text1(), key);
        EXPECT_EQ(talk.isVisible(), !k.closed);
    }
    ChatRig rig;
    rig.chat.Lbchat_Click();
    // A left click on the title strip closes the window too.
    QTest::mouseClick(&rig.chat.talk()->titleStrip(), Qt::LeftButton, {}, QPoint(100, 8));
    EXPECT_FALSE(rig.chat.talk()->isVisible());
}

TEST(ChatHistory, LinesArePlainTextWrappedAndClearedByTheReset)
{
    ChatRig rig;
    rig.chat.AddChatHistory(u("<b>老王</b>说道: 你好"), 44);
    // Thirty characters wrap into two list rows, giving three rows in all, and the continuation
    // row starts with a space; the first line's markup is kept as literal text.
    rig.chat.AddChatHistory(QString(30, QChar(0x4E00)), 44);
    QListWidget& list = rig.history();
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(0)->text(), u("<b>老王</b>说道: 你好"));
    EXPECT_TRUE(list.item(2)->text().startsWith(QLatin1Char(' ')));
    rig.box().setText(u("打字"));
    // The reset also empties the typing box.
    rig.chat.ClearChatHistory();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(rig.box().text(), QString());
}

TEST(PhraseWindow, ButtonsOpenSwapAndCloseTheLists)
{
    ChatRig rig(gbk::encode(u("[Phrase1]\nnum=1\n1=a\n[Phrase2]\nnum=1\n1=b\n")));
    PhraseWindow& huifu = *rig.chat.phraseWindow();
    rig.chat.Lbchat_Click();
    // Button 1 hides an open history window and shows list 1 at (347, 537), the point the history
    // window took in the placement test's first case.
    rig.chat.imgword_Click(1);
    EXPECT_FALSE(rig.chat.talk()->isVisible());
    ASSERT_TRUE(huifu.isVisible());
    EXPECT_EQ(huifu.visibleList(), 1);
    EXPECT_EQ(huifu.pos(), QPoint(347, 537));
    EXPECT_EQ(huifu.list(2).toolTip(), u("双击后发送你想说的话"));
    // After a move, swapping lists with button 2 keeps the moved position, and pressing the same
    // button again closes the window.
    huifu.move(3, 4);
    rig.chat.imgword_Click(2);
    EXPECT_TRUE(huifu.isVisible());
    EXPECT_EQ(huifu.visibleList(), 2);
    EXPECT_EQ(huifu.pos(), QPoint(3, 4));
    rig.chat.imgword_Click(2);
    EXPECT_FALSE(huifu.isVisible());
    // Opened by the second button, it stands in the topmost band.
    rig.chat.imgword_Click(2);
    EXPECT_TRUE(huifu.windowFlags() & Qt::WindowStaysOnTopHint);
    // Hide and IsVisible reach the window by its name.
    rig.chat.Hide(QStringLiteral("huifu"));
    EXPECT_FALSE(rig.chat.IsVisible(QStringLiteral("huifu")));
}

TEST(PhraseWindow, HoverPicturesComeAndGo)
{
    ChatRig rig;
    rig.chat.imgword_MouseMove(1);
    rig.chat.imgword_MouseMove(2);
    // Hovering gives each button its own resource number; moving over imgLocation restores both.
    EXPECT_EQ(rig.c.imgword1->resourceNumber(), 501);
    EXPECT_EQ(rig.c.imgword2->resourceNumber(), 503);
    rig.chat.imgLocation_MouseMove();
    EXPECT_EQ(rig.c.imgword1->resourceNumber(), 500);
    EXPECT_EQ(rig.c.imgword2->resourceNumber(), 502);
}

TEST(SpeechBubbles, OneShapedWindowPerPositionFadingAtItsPlace)
{
    ChatRig rig;
    rig.chat.ShowSpeechBubble(3, u("<i>快点</i>"), 210, 8, 4, 2000);
    // Position 3 gets window 3speak, 208 x 104, shaped by a mask that leaves out the top-left
    // corner and a point on the right edge but keeps the middle.
    SpeechBubble* speak = rig.chat.bubble(3);
    ASSERT_NE(speak, nullptr);
    EXPECT_EQ(speak->objectName(), QStringLiteral("3speak"));
    EXPECT_EQ(speak->windowTitle(), QStringLiteral("speakbox"));
    EXPECT_EQ(speak->size(), QSize(208, 104));
    EXPECT_TRUE(speak->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(speak->mask().contains(QPoint(0, 0)));
    EXPECT_FALSE(speak->mask().contains(QPoint(207, 50)));
    EXPECT_TRUE(speak->mask().contains(QPoint(100, 50)));
    EXPECT_EQ(speak->pos(), QPoint(40 + 760, 30 + 200));
    EXPECT_TRUE(speak->isVisible());
    EXPECT_EQ(speak->label().textFormat(), Qt::PlainText);
    EXPECT_EQ(speak->phrase(), u("<i>快点</i>"));
    EXPECT_TRUE(speak->fading());

    // After 328 timer calls alpha is down to 2. The next call ends the fade, parks the window two
    // widths to the left (-416) at the same height and clears the phrase.
    for (int t = 0; t < 328; ++t)
        speak->tmrFadeIn_Timer();
    EXPECT_EQ(speak->alpha(), 2);
    speak->tmrFadeIn_Timer();
    EXPECT_FALSE(speak->fading());
    EXPECT_EQ(speak->pos(), QPoint(-2 * 208, 30 + 200));
    EXPECT_EQ(speak->phrase(), QString());

    // The next phrase of the seat takes the same window.
    rig.chat.ShowSpeechBubble(3, u("再来"), 210, 8, 4, 2000);
    // A new phrase at the same position reuses the window and brings it back to (800, 230).
    EXPECT_EQ(rig.chat.bubble(3), speak);
    EXPECT_EQ(speak->pos(), QPoint(800, 230));
    for (const int p : {0, 1, 2})
        rig.chat.ShowSpeechBubble(p, u("好"), 210, 8, 4, 2000);
    for (const int p : {0, 1, 2, 3})
        EXPECT_NE(rig.chat.bubble(p), nullptr) << p;

    // Stopping ends this bubble's fade, sets alpha 0 and hides it; unloading frmSpeakBox drops the
    // windows, so bubble(3) becomes null.
    rig.chat.StopSpeechBubbles();
    EXPECT_FALSE(speak->fading());
    EXPECT_EQ(speak->alpha(), 0);
    EXPECT_FALSE(speak->isVisible());
    rig.chat.Unload(QStringLiteral("frmSpeakBox"));
    EXPECT_EQ(rig.chat.bubble(3), nullptr);
    // Positions outside the table raise nothing.
    rig.chat.ShowSpeechBubble(4, u("好"), 210, 8, 4, 2000);
    // Positions 4 and -1 lie outside 0 to 3 and must not raise an error.
    rig.chat.ShowSpeechBubble(-1, u("好"), 210, 8, 4, 2000);
}

TEST(SpeechBubbles, ANewBubbleWaitsOffTheScreen)
{
    struct Case {
        int position;
        QPoint parked;
    };
    // Positions 0 and 1 wait to the left of the screen and 2 and 3 above it at y -104; each bubble
    // starts with a phrase of two spaces.
    const Case cases[] = {{0, {-174, 600}}, {1, {-198, 230}}, {2, {450, -104}}, {3, {800, -104}}};
    for (const Case& k : cases) {
        ChatRig rig;
        SpeechBubble speak(k.position, rig.pictures.design(QString::fromLatin1("speakbox%1").arg(k.position)),
            {rig.main.geometry().topLeft(), 1.0f, 1.0f});
        EXPECT_EQ(speak.pos(), k.parked) << k.position;
        EXPECT_EQ(speak.phrase(), QStringLiteral("  "));
    }
}
