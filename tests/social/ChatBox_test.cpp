/*
 * Drives the table chat through ChatRig as a player would, typing into the chat line with key
 * events and sending by Enter, by the send button or by a phrase double-click. It then reads what
 * the capturing sender took: the command record and the finished line. Tou_Click on a portrait
 * puts a whisper prefix into the line before the text is typed. TimerChat_Timer reopens the flood
 * guard that a sent Enter closes, so tests call it between lines.
 */
#include "ChatRig.h"

#include "common/Gbk.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Two phrase lists encoded as GBK, like the file the phrase reader takes: list 1 holds two phrases
// and list 2 one, so list 1 row 1 is the second phrase of list 1.
const QByteArray kPhrases = gbk::encode(u("[Phrase1]\nnum=2\n1=快点吧\n2=好牌\n[Phrase2]\nnum=1\n1=不会出\n"));

// Each character as a key the box receives (keyClicks knows ASCII only).
void Type(QLineEdit& box, const QString& text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

void Enter(QLineEdit& box)
{
    QTest::keyClick(&box, Qt::Key_Return);
}

// A phrase double-clicked in its list, as the player does it.
void DoubleClickPhrase(ChatRig& rig, int list, int row)
{
    // Opens the phrase window on the given list, then clicks the row's centre once and
    // double-clicks it, the events a player's mouse sends.
    rig.chat.imgword_Click(list);
    QListWidget& widget = rig.chat.phraseWindow()->list(list);
    const QRect item = widget.visualItemRect(widget.item(row));
    QTest::mouseClick(widget.viewport(), Qt::LeftButton, {}, item.center());
    QTest::mouseDClick(widget.viewport(), Qt::LeftButton, {}, item.center());
}

}  // namespace

TEST(ChatBox, SentTextFormsOfEveryWayToSend)
{
    // value carries the list number, the whisper seat, 0 and the phrase number: Phrase1 row 1
    // gives {1, 0, 0, 2}, so phrase numbers count from 1, and a whisper to portrait 1 puts that
    // player's Seat, 1, in the second word. Enter and Phrase2 lines use an ASCII colon after 说道,
    // the button and Phrase1 a full-width one; whispers share one form.
    enum class Way { Enter, Button, Phrase1, Phrase2 };
    struct Case {
        Way way;
        bool whisper;
        std::array<std::int16_t, 4> value;
        const char* text;
    };
    const Case cases[] = {
        {Way::Enter, false, {0, 0, 0, 0}, "阿明说道: 你好"},
        {Way::Enter, true, {0, 1, 0, 0}, "阿明对小红说 ：你好"},
        {Way::Button, false, {0, 0, 0, 0}, "阿明说道： 你好"},
        {Way::Button, true, {0, 1, 0, 0}, "阿明对小红说 ：你好"},
        {Way::Phrase1, false, {1, 0, 0, 2}, "阿明说道： 好牌"},
        {Way::Phrase1, true, {1, 1, 0, 2}, "阿明对小红说 ：好牌"},
        {Way::Phrase2, false, {2, 0, 0, 1}, "阿明说道: 不会出"},
        {Way::Phrase2, true, {2, 1, 0, 1}, "阿明对小红说 ：不会出"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.way) << " whisper " << k.whisper);
        ChatRig rig(kPhrases);
        ChatBox& chat = *rig.chat.box();
        if (k.whisper)
            chat.Tou_Click(1);
        Type(rig.box(), u("你好"));
        switch (k.way) {
        case Way::Enter:
            Enter(rig.box());
            break;
        case Way::Button:
            rig.chat.SendChatLine();
            break;
        case Way::Phrase1:
            DoubleClickPhrase(rig, 1, 1);
            break;
        case Way::Phrase2:
            DoubleClickPhrase(rig, 2, 0);
            break;
        }
        ASSERT_EQ(rig.sender.sent.size(), 1u);
        const SentChat& sent = rig.sender.sent[0];
        EXPECT_EQ(sent.rec.Cmd, CMD_CHAT);
        // Seat 2 is the own player's Seat in the rig.
        EXPECT_EQ(sent.rec.Seat, 2);
        EXPECT_EQ(sent.rec.ParamA, 0);
        EXPECT_EQ(sent.rec.ParamB, 0);
        EXPECT_EQ(sent.rec.value, k.value);
        EXPECT_EQ(sent.text, u(k.text));
        // The box and the prefix are emptied; the target stays.
        EXPECT_EQ(rig.box().text(), QString());
        EXPECT_EQ(chat.whisperPrefix(), QString());
        EXPECT_EQ(chat.whisperSeat(), k.whisper ? 1 : 0);
    }
}

TEST(ChatBox, AfterAWhisperTheNextLineGoesToTheTable)
{
    ChatRig rig;
    ChatBox& chat = *rig.chat.box();
    // Portrait 2's player sits at Seat 8, which is what the whisper record carries in its second
    // word.
    chat.Tou_Click(2);
    Type(rig.box(), u("悄悄话"));
    Enter(rig.box());
    // Reopens the flood guard the first Enter closed; without it the second line would be dropped.
    chat.TimerChat_Timer();
    // Whether a line whispers follows the prefix in it, so this line without one goes to the table
    // with 0 in that word.
    Type(rig.box(), u("大家好"));
    Enter(rig.box());
    ASSERT_EQ(rig.sender.sent.size(), 2u);
    EXPECT_EQ(rig.sender.sent[0].rec.value[1], 8);
    EXPECT_EQ(rig.sender.sent[0].text, u("阿明对老王说 ：悄悄话"));
    EXPECT_EQ(rig.sender.sent[1].rec.value[1], 0);
    EXPECT_EQ(rig.sender.sent[1].text, u("阿明说道: 大家好"));
}

TEST(ChatBox, FloodGuardAndWatchModeHoldEnter)
{
    ChatRig rig;
    ChatBox& chat = *rig.chat.box();
    Type(rig.box(), u("一"));
    Enter(rig.box());
    // A sent Enter closes the guard at once: canChat stays false until TimerChat_Timer runs.
    EXPECT_FALSE(chat.canChat());
    EXPECT_TRUE(chat.floodGuardRunning());
    // Within the guard: the line is dropped with a note in the history.
    Type(rig.box(), u("二"));
    Enter(rig.box());
    EXPECT_EQ(rig.box().text(), QString());
    ASSERT_EQ(rig.history().count(), 1);
    EXPECT_EQ(rig.history().item(0)->text(), u("（发送消息太快！）"));
    // An empty box within the guard adds nothing.
    Enter(rig.box());
    EXPECT_EQ(rig.history().count(), 1);
    chat.TimerChat_Timer();
    Type(rig.box(), u("三"));
    Enter(rig.box());
    ASSERT_EQ(rig.sender.sent.size(), 2u);
    EXPECT_TRUE(rig.sender.sent[1].text.endsWith(u("三")));

    // A watcher sends no typed line, and the text stays in the box.
    chat.TimerChat_Timer();
    // In watch mode Enter neither sends nor empties the box, and it leaves the guard open.
    rig.table.g_bWatchMode = true;
    Type(rig.box(), u("旁观"));
    Enter(rig.box());
    EXPECT_EQ(rig.sender.sent.size(), 2u);
    EXPECT_EQ(rig.box().text(), u("旁观"));
    EXPECT_TRUE(chat.canChat());
}

// The bar's send button goes round the flood guard, the watch-mode test and
// the history limit of the typed line.
TEST(ChatBox, TheSendButtonIsHeldByNeitherTheFloodGuardNorWatchMode)
{
    ChatRig rig;
    ChatBox& chat = *rig.chat.box();
    // 101 lines is over the hundred-line limit, so the Enter below clears the history while the
    // button sends leave it alone.
    for (int i = 0; i < 101; ++i)
        rig.history().addItem(QString::number(i));

    Type(rig.box(), u("一"));
    rig.chat.SendChatLine();
    Type(rig.box(), u("二"));
    rig.chat.SendChatLine();
    // Nor does the guard Enter closed hold the button.
    Type(rig.box(), u("三"));
    Enter(rig.box());
    Type(rig.box(), u("四"));
    rig.chat.SendChatLine();
    EXPECT_EQ(rig.history().count(), 0);  // Enter's key cleared it
    rig.history().addItem(u("留"));
    rig.history().addItem(u("下"));

    rig.table.g_bWatchMode = true;
    chat.TimerChat_Timer();
    Type(rig.box(), u("旁观"));
    rig.chat.SendChatLine();

    QStringList texts;
    for (const SentChat& sent : rig.sender.sent)
        texts << sent.text;
    // Button lines use the full-width colon after 说道 and the Enter line the ASCII one; the
    // watch-mode line still goes out by the button.
    EXPECT_EQ(texts, (QStringList {u("阿明说道： 一"), u("阿明说道： 二"), u("阿明说道: 三"), u("阿明说道： 四"),
                         u("阿明说道： 旁观")}));
    EXPECT_EQ(rig.box().text(), QString());
    // The button neither closed the guard nor touched the history.
    EXPECT_TRUE(chat.canChat());
    EXPECT_FALSE(chat.floodGuardRunning());
    EXPECT_EQ(rig.history().count(), 2);
}

TEST(ChatBox, WatcherStillSendsPhrases)
{
    ChatRig rig(kPhrases);
    rig.table.g_bWatchMode = true;
    // Watch mode holds only typed lines: the phrase goes out and the phrase window closes behind
    // it.
    DoubleClickPhrase(rig, 1, 0);
    ASSERT_EQ(rig.sender.sent.size(), 1u);
    EXPECT_EQ(rig.sender.sent[0].text, u("阿明说道： 快点吧"));
    EXPECT_FALSE(rig.chat.phraseWindow()->isVisible());
}

TEST(ChatBox, LinesThatAreNotSent)
{
    struct Case {
        const char* name;
        bool whisper;
        QString text;
    };
    // The exact prefix that Tou_Click(1) writes for portrait 1's player, so the cases can place it
    // among blanks.
    const QString prefix = WhisperPrefix(u("小红"));
    const Case cases[] = {
        {"empty", false, QString()},
        {"blanks", false, u("   ")},
        {"the prefix alone", true, prefix},
        {"the prefix among blanks", true, u("  ") + prefix + u("  ")},
        {"blanks behind the prefix", true, prefix + u("   ")},
        // The prefix deleted by other means than Backspace: still no blank line.
        {"blanks while whispering", true, u("   ")},
    };
    for (const bool button : {false, true}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << k.name << (button ? " (button)" : " (Enter)"));
            ChatRig rig;
            ChatBox& chat = *rig.chat.box();
            if (k.whisper)
                chat.Tou_Click(1);
            rig.box().setText(k.text);
            if (button)
                rig.chat.SendChatLine();
            else
                Enter(rig.box());
            EXPECT_TRUE(rig.sender.sent.empty());
            // Enter empties the box and closes the guard all the same; the
            // button leaves both as they were. The whisper stays.
            EXPECT_EQ(rig.box().text(), button ? k.text : QString());
            EXPECT_EQ(chat.canChat(), button);
            EXPECT_EQ(chat.whisperPrefix(), k.whisper ? prefix : QString());
        }
    }
}

TEST(ChatBox, TheSendButtonFindsThePrefixAnywhereInTheLine)
{
    struct Case {
        const char* name;
        const char* before;  // typed in front of the prefix
        const char* after;   // typed behind it
        const char* sent;
    };
    const Case cases[] = {
        {"at the start", "", "好", "阿明对小红说 ：好"},
        {"behind other words", "他说", "好", "阿明对小红说 ：他说好"},
        {"at the end", "你好", "", "阿明对小红说 ：你好"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ChatRig rig;
        ChatBox& chat = *rig.chat.box();
        chat.Tou_Click(1);
        // The button removes the prefix wherever it stands and whispers the text before it
        // followed by the text after it, as the 他说 case shows.
        rig.box().setText(u(k.before) + chat.whisperPrefix() + u(k.after));
        rig.chat.SendChatLine();
        ASSERT_EQ(rig.sender.sent.size(), 1u);
        EXPECT_EQ(rig.sender.sent[0].rec.value[1], 1);
        EXPECT_EQ(rig.sender.sent[0].text, u(k.sent));
        EXPECT_EQ(chat.whisperPrefix(), QString());
    }
}

TEST(ChatBox, ThePrefixCountsOnlyAtTheStartOfTheLine)
{
    ChatRig rig;
    ChatBox& chat = *rig.chat.box();
    chat.Tou_Click(1);
    // The line the button would whisper: by Enter the prefix counts only at the very start, so the
    // whole line, prefix included, goes to the table.
    const QString line = u("他说") + chat.whisperPrefix() + u("好");
    rig.box().setText(line);
    Enter(rig.box());
    ASSERT_EQ(rig.sender.sent.size(), 1u);
    EXPECT_EQ(rig.sender.sent[0].rec.value[1], 0);
    EXPECT_EQ(rig.sender.sent[0].text, u("阿明说道: ") + line);
}

TEST(ChatBox, BackspaceIntoThePrefixEndsTheWhisper)
{
    struct Case {
        const char* name;
        int caretFromPrefixEnd;  // caret relative to the end of the prefix
        const char* text;        // box text after the Backspace
        bool whisper;            // still whispering
    };
    // The box holds the prefix followed by abc, so an offset of 3 puts the caret at the line's end
    // and Backspace removes c. At 0 or -3 it would bite into the prefix, which instead drops the
    // prefix whole and leaves abc with the caret after it.
    const Case cases[] = {
        {"behind the prefix", 3, "ab" /* "abc" less one */, true},
        {"at the prefix's end", 0, "abc", false},
        {"inside the prefix", -3, "abc", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ChatRig rig;
        ChatBox& chat = *rig.chat.box();
        chat.Tou_Click(1);
        const QString prefix = chat.whisperPrefix();
        Type(rig.box(), u("abc"));
        rig.box().setCursorPosition(static_cast<int>(prefix.size()) + k.caretFromPrefixEnd);
        QTest::keyClick(&rig.box(), Qt::Key_Backspace);
        EXPECT_EQ(rig.box().text(), (k.whisper ? prefix : QString()) + u(k.text));
        EXPECT_EQ(chat.whisperPrefix(), k.whisper ? prefix : QString());
        EXPECT_EQ(chat.whisperSeat(), k.whisper ? 1 : 0);
        if (!k.whisper) {
            EXPECT_EQ(rig.box().cursorPosition(), 3);
        }
    }
}

TEST(ChatBox, BackspaceAtTheStartActsAtTheNextChange)
{
    ChatRig rig;
    ChatBox& chat = *rig.chat.box();
    chat.Tou_Click(1);
    Type(rig.box(), u("abc"));
    const QString before = rig.box().text();
    rig.box().setCursorPosition(0);
    QTest::keyClick(&rig.box(), Qt::Key_Backspace);
    EXPECT_EQ(rig.box().text(), before);
    EXPECT_FALSE(chat.whisperPrefix().isEmpty());
    // The next change puts back the saved text less the prefix: the
    // character just typed is lost.
    QTest::keyClick(&rig.box(), Qt::Key_X);
    EXPECT_EQ(rig.box().text(), u("abc"));
    EXPECT_EQ(chat.whisperSeat(), 0);
}

TEST(ChatBox, PortraitClicks)
{
    ChatRig rig;
    ChatBox& chat = *rig.chat.box();
    chat.Tou_Click(1);
    Type(rig.box(), u("等等"));
    // A second portrait replaces the prefix and keeps the message.
    chat.Tou_Click(3);
    // The prefix form is 你对, the nickname and 说 ：; portrait 3's player has Seat 4, which is the
    // whisper seat read back.
    EXPECT_EQ(rig.box().text(), u("你对Lee说 ：等等"));
    EXPECT_EQ(chat.whisperSeat(), 4);
    EXPECT_EQ(rig.box().cursorPosition(), rig.box().text().size());

    // The own portrait, an empty seat and a client not yet connected do nothing.
    rig.table.g_UserInfo[2].NickName.clear();
    for (const int index : {0, 2, 4, -1}) {
        chat.Tou_Click(index);
        EXPECT_EQ(chat.whisperSeat(), 4) << index;
    }
    // The rig's binding reads this flag as its connection test.
    rig.connected = false;
    chat.Tou_Click(1);
    EXPECT_EQ(chat.whisperSeat(), 4);
}

TEST(ChatBox, AKeyClearsAHistoryOfMoreThanAHundredLines)
{
    // 100 lines stay through a key press; 101, one over the limit, are all cleared.
    for (const int lines : {100, 101}) {
        ChatRig rig;
        for (int i = 0; i < lines; ++i)
            rig.history().addItem(QString::number(i));
        QTest::keyClick(&rig.box(), Qt::Key_A);
        EXPECT_EQ(rig.history().count(), lines == 101 ? 0 : 100) << lines;
    }
}

TEST(ChatBox, APhraseDropsAHalfTypedLine)
{
    ChatRig rig(kPhrases);
    Type(rig.box(), u("半句"));
    // The double-click sends only the phrase and empties the box, so 半句 never goes out.
    DoubleClickPhrase(rig, 2, 0);
    ASSERT_EQ(rig.sender.sent.size(), 1u);
    EXPECT_EQ(rig.sender.sent[0].text, u("阿明说道: 不会出"));
    EXPECT_EQ(rig.box().text(), QString());
}
