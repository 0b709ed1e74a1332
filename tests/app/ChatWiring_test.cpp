#include "app/Client.h"
#include "app/KeyHandler.h"
#include "app/MainForm.h"
#include "app/TableAssembly.h"
#include "common/Gbk.h"
#include "social/TableChat.h"
#include "support/HallLine.h"
#include "support/ServerSessionProbe.h"
#include "support/TestOutsideSources.h"
#include "support/TestServices.h"
#include "support/TableAssemblyProbe.h"

#include <QFile>
#include <QFocusEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// chat.ini in the program folder, written before the client reads it.
bool WritePhrases(const QString& programDir)
{
    QFile phrases(QDir(programDir).filePath(QStringLiteral("chat.ini")));
    return phrases.open(QIODevice::WriteOnly) && phrases.write(gbk::encode(u("[Phrase1]\nnum=1\n1=快点吧\n"))) > 0;
}

// The program's own wiring: the client with its own session, the table chat
// built by it as its chat and its windows by name.
struct ChatClient {
    ChatClient()
    {
        StartupInputs in;
        in.commandLine = HallLine {.caption = "cap"}.text();
        in.screen = {1280, 1024};
        in.lockFolder = lockDir.path();
        started = client.Form_Load(std::move(in));
    }

    QLineEdit& box() { return *client.mainForm()->c.Chat.widget(); }
    // The chat frames waiting in the send ring: (value(1), text).
    std::vector<std::pair<int, QString>> queuedChat()
    {
        const FrameRing& ring = ServerSessionProbe(TableAssemblyProbe(*client.assembly()).session()).state().g_ySendRing;
        std::vector<std::uint8_t> bytes(static_cast<size_t>(ring.waiting()));
        ring.peek(bytes.data(), ring.waiting());
        std::vector<std::pair<int, QString>> out;
        for (size_t at = 0; at + FRAME_SIZE <= bytes.size(); at += FRAME_SIZE) {
            const std::uint8_t* f = bytes.data() + at;
            if (f[3] == CMD_CHAT)
                out.emplace_back(f[10] << 8 | f[11], gbk::decode(QByteArray(reinterpret_cast<const char*>(f + 16))));
        }
        return out;
    }
    void type(const QString& text)
    {
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, &box(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }

    TestServices t;
    bool phrasesWritten = WritePhrases(t.services.programDir);
    QTemporaryDir lockDir;
    Client client {t.services, TestOutsideSources()};
    TableChat& chat = TableAssemblyProbe(*client.assembly()).chat();
    bool started = false;
};

}  // namespace

TEST(ChatWiring, AltThenCOnTheTableShowsTheHistoryWindow)
{
    ChatClient f;
    ASSERT_TRUE(f.phrasesWritten);
    ASSERT_TRUE(f.started);
    EXPECT_EQ(f.chat.QuickPhrase(1, 0), u("快点吧"));
    QWidget& table = f.client.mainForm()->Pic1();
    QTest::keyClick(&table, Qt::Key_Alt);
    QTest::keyClick(&table, Qt::Key_C);
    TalkWindow& talk = *f.chat.talk();
    ASSERT_TRUE(talk.isVisible());
    EXPECT_TRUE(talk.windowFlags() & Qt::WindowStaysOnTopHint);
    // A click on the table closes it again.
    f.client.keys()->Pic1_Click();
    EXPECT_FALSE(talk.isVisible());
}

TEST(ChatWiring, TheChatBoxHearsEveryKeyBeforeItEdits)
{
    ChatClient f;
    ASSERT_TRUE(f.started);
    QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(&f.box(), &focus);
    f.type(u("你好"));
    QTest::keyClick(&f.box(), Qt::Key_Return);
    // The frame waits in the send ring for the main tick.
    EXPECT_EQ(f.queuedChat(), (std::vector<std::pair<int, QString>> {{0, u("说道: 你好")}}));
    EXPECT_EQ(f.box().text(), QString());
    f.type(u("再来"));
    QTest::keyClick(&f.box(), Qt::Key_Return);
    QListWidget& history = f.chat.talk()->Text1();
    ASSERT_EQ(history.count(), 1);
    EXPECT_EQ(history.item(0)->text(), u("（发送消息太快！）"));
}

TEST(ChatWiring, AClearedTableClosesTheHistoryAndPhraseWindows)
{
    ChatClient f;
    ASSERT_TRUE(f.started);
    f.chat.Lbchat_Click();
    ASSERT_TRUE(f.chat.talk()->isVisible());
    f.chat.imgword_Click(1);
    ASSERT_TRUE(f.chat.phraseWindow()->isVisible());
    f.chat.Lbchat_Click();
    ASSERT_TRUE(f.chat.talk()->isVisible());
    // Every new hand and every table restore clear the table this way.
    TableAssemblyProbe(*f.client.assembly()).hand().ClearTable();
    EXPECT_FALSE(f.chat.talk()->isVisible());
    EXPECT_FALSE(f.chat.phraseWindow()->isVisible());
}
