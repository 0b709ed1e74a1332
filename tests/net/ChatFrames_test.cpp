/*
 * Tests the chat command both ways. An outgoing line is packed into a 272-byte frame. A received
 * chat frame is routed to the plug-in or the history, with the own name replaced, and is kept in
 * the two-line message area. It also makes the window blink, and a quick phrase brings a speech
 * bubble and a voice.
 */
#include "RosterFixture.h"

using rosterframes::Chat;

namespace {
// An outgoing chat command from seat 2; the line itself comes from table.g_sChatSend, which each
// case sets before sending.
CmdRec ChatCommand()
{
    CmdRec rec;
    rec.Cmd = CMD_CHAT;
    rec.Seat = 2;
    return rec;
}
}

TEST_F(RosterFixture, ChatLinePacking)
{
    struct Case {
        const char* name;
        QString pending;
        QByteArray expected;  // bytes 16.. ; empty: nothing queued
    };
    // 100 characters of two GBK bytes each, 200 bytes in bytes 16 to 215, as the last check
    // confirms; the second case appends a 101st character, which is dropped.
    const QString wide = QStringLiteral("中").repeated(100);
    const Case cases[] = {
        {"150 characters go as their first 100", QString(150, QLatin1Char('x')), QByteArray(100, 'x')},
        {"100 double-byte characters fill 16..215", wide + QStringLiteral("尾"), gbk::encode(wide)},
        {"mixed", QStringLiteral("a中b"), gbk::encode(QStringLiteral("a中b"))},
        {"nothing pending", QString(), QByteArray()},
    };
    // Each case starts from an empty send ring, so waiting() counts only this send's frame.
    for (const Case& c : cases) {
        table.g_sChatSend = c.pending;
        net->g_ySendRing.reset();
        session->SendCommand(ChatCommand());
        if (c.expected.isEmpty()) {
            EXPECT_EQ(net->g_ySendRing.waiting(), 0) << c.name;
            continue;
        }
        // One whole 272-byte frame is queued, with the text from byte 16; every byte after the
        // text up to 260 must be zero, so a shorter line leaves no stale bytes.
        ASSERT_EQ(net->g_ySendRing.waiting(), 272) << c.name;
        Frame f {};
        net->g_ySendRing.peek(f.data(), 272);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(f.data() + 16), c.expected.size()), c.expected) << c.name;
        for (size_t i = 16 + static_cast<size_t>(c.expected.size()); i < 260; ++i)
            ASSERT_EQ(f[i], 0) << c.name << " byte " << i;
        // A sent line is taken out of the pending text, so it is not sent twice.
        EXPECT_TRUE(table.g_sChatSend.isEmpty()) << c.name;
    }
    EXPECT_EQ(gbk::encode(wide).size(), 200);
}

TEST_F(RosterFixture, PlugInChatFrames)
{
    // With g_iPropState 1, markers 0x110 and 0x104 hand the line to the plug-in as PropRecMsg 19
    // instead of the history, while 0x80000000 is shown as ordinary chat.
    table.g_iPropState = 1;
    struct Case {
        std::uint32_t marker;
        bool plugIn;
    };
    for (const Case& c : {Case {0x110, true}, Case {0x104, true}, Case {0x80000000u, false}}) {
        log.calls.clear();
        Receive({Chat(1, CHAT_TEXT, 0, "hi", c.marker)});
        EXPECT_EQ(log.count(QStringLiteral("PropRecMsg 19")), c.plugIn ? 1 : 0) << c.marker;
        EXPECT_EQ(log.count(QStringLiteral("AddChatHistory")), c.plugIn ? 0 : 1) << c.marker;
    }
    // With g_iPropState 0, marker 272 (that is 0x110) logs nothing at all, neither a plug-in call
    // nor a history line.
    table.g_iPropState = 0;
    log.calls.clear();
    Receive({Chat(1, CHAT_TEXT, 0, "hi", 272)});
    EXPECT_EQ(log.count(QStringLiteral("PropRecMsg")), 0);
    EXPECT_TRUE(log.calls.isEmpty());
}

TEST_F(RosterFixture, ChatLinesShownWithTheOwnNameReplaced)
{
    // The own nickname and tag, and 坏 in the filter list; each case maps a received line to the
    // text the history shows.
    table.g_UserInfo[0].NickName = QStringLiteral("小鱼");
    table.g_UserInfo[0].NameTag = QStringLiteral("VIP");
    rec.chat.filtered = {QStringLiteral("坏")};
    struct Case {
        QString sent;
        QString shown;
    };
    // The first line has its leading nickname shown as 你; the second keeps 小鱼 as sent; the third
    // loses its [VIP] tag and has both names shown as 你; the fourth loses the filtered 坏.
    const Case cases[] = {
        {QStringLiteral("小鱼说道: 你好"), QStringLiteral("你说道: 你好")},
        {QStringLiteral("系统提示: 小鱼 上线"), QStringLiteral("系统提示: 小鱼 上线")},
        {QStringLiteral("[VIP]小鱼说: 小鱼"), QStringLiteral("你说: 你")},
        {QStringLiteral("坏人ab"), QStringLiteral("人ab")},
    };
    for (const Case& c : cases) {
        log.calls.clear();
        Receive({Chat(1, CHAT_TEXT, 0, gbk::encode(c.sent))});
        EXPECT_EQ(log.calls.filter(QStringLiteral("AddChatHistory")), QStringList {QStringLiteral("AddChatHistory 44 ") + c.shown});
    }
    // An empty own nickname names nobody.
    table.g_UserInfo[0].NickName.clear();
    table.g_UserInfo[0].NameTag.clear();
    log.calls.clear();
    // With both cleared, "[]ab" must not be read as an empty tag around an empty name.
    Receive({Chat(1, CHAT_TEXT, 0, "[]ab")});
    EXPECT_EQ(log.calls.filter(QStringLiteral("AddChatHistory")), QStringList {QStringLiteral("AddChatHistory 44 []ab")});
}

TEST_F(RosterFixture, AnEmptyOwnTagIsNoTag)
{
    table.g_UserInfo[0].NickName = QStringLiteral("小鱼");
    table.g_UserInfo[0].NameTag.clear();
    Receive({Chat(1, CHAT_TEXT, 0, gbk::encode(QStringLiteral("[]小鱼和小鱼")))});
    // Only the first plain nickname is replaced; "[]" is no tag of the own name.
    EXPECT_EQ(log.calls.filter(QStringLiteral("AddChatHistory")),
        QStringList {QStringLiteral("AddChatHistory 44 []你和小鱼")});
}

TEST_F(RosterFixture, ChatMessageAreaAndBlink)
{
    // The message area holds two lines: a third pushes "one" out and moves "two" up to the first
    // slot, and of its 60 bytes only 45 characters are shown.
    rec.window.sysmsg = {};
    Receive({Chat(1, CHAT_TEXT, 0, "one")});
    EXPECT_EQ(rec.window.sysmsg[0], QStringList {QStringLiteral("one")});
    // A line from another seat sets the blink count to 8.
    EXPECT_EQ(table.g_iChatBlinks, 8);
    Receive({Chat(1, CHAT_TEXT, 0, "two")});
    EXPECT_EQ(rec.window.sysmsg[1], QStringList {QStringLiteral("two")});
    Receive({Chat(1, CHAT_TEXT, 0, QByteArray(60, 'z'))});
    EXPECT_EQ(rec.window.sysmsg[0], QStringList {QStringLiteral("two")});
    EXPECT_EQ(rec.window.sysmsg[1], QStringList {QString(45, QLatin1Char('z'))});
    // A two-character line: the zero bytes after it never reach the history.
    table.g_iChatBlinks = 0;
    log.calls.clear();
    Receive({Chat(2, CHAT_TEXT, 0, "ok")});
    EXPECT_EQ(log.calls.filter(QStringLiteral("AddChatHistory")), QStringList {QStringLiteral("AddChatHistory 44 ok")});
    EXPECT_EQ(table.g_iChatBlinks, 0);  // the own line does not blink
}

TEST_F(RosterFixture, QuickPhrases)
{
    // Own seat 4, so the bubbles expect seat 1's lines at position 2, the player opposite whose
    // voice settings follow, and the own seat's at position 0.
    table.custom[0].Seat = 4;
    table.g_bTablePlaying = true;
    rec.chat.phrases[0] = QStringList {QStringLiteral("快点"), QStringLiteral("好牌")};
    rec.chat.phrases[1] = QStringList {QStringLiteral("再见")};
    UserInfo& opposite = table.g_UserInfo[2];
    opposite.VoiceLang = QStringLiteral("00");
    opposite.VoiceKind = QStringLiteral("10");
    opposite.Sex = 1;
    opposite.VoiceSet = 3;
    struct Case {
        const char* name;
        std::uint8_t seat;
        int kind, number;
        TableWindow::WindowState window;
        QString bubble, voice;  // "" none
    };
    const Case cases[] = {
        {"first list from the player opposite", 1, CHAT_PHRASE1, 2, TableWindow::WindowState::Normal,
            QStringLiteral("ShowSpeechBubble 2 好牌 210 8 4 2000"), QStringLiteral("PlaySeatWav 2 /voices/v00101300102.wav")},
        {"second list", 1, CHAT_PHRASE2, 1, TableWindow::WindowState::Normal,
            QStringLiteral("ShowSpeechBubble 2 再见 210 8 4 2000"), QStringLiteral("PlaySeatWav 2 /voices/v001013a1.wav")},
        {"own phrase", 4, CHAT_PHRASE1, 1, TableWindow::WindowState::Normal,
            QStringLiteral("ShowSpeechBubble 0 快点 210 8 4 2000"), QStringLiteral("PlaySeatWav 0")},
        {"outside the list", 1, CHAT_PHRASE2, 2, TableWindow::WindowState::Normal, QString(), QString()},
        {"number 0", 1, CHAT_PHRASE1, 0, TableWindow::WindowState::Normal, QString(), QString()},
        {"window minimised", 1, CHAT_PHRASE1, 1, TableWindow::WindowState::Minimized, QString(), QString()},
    };
    // Phrase numbers count from 1: number 0, and number 2 of the one-phrase second list, show no
    // bubble or voice, and neither does a minimised window; every case still adds one history line
    // and blinks unless it comes from the own seat.
    for (const Case& c : cases) {
        rec.window.windowState = c.window;
        log.calls.clear();
        table.g_iChatBlinks = 0;
        Receive({Chat(c.seat, c.kind, c.number, "line")});
        EXPECT_EQ(log.count(QStringLiteral("AddChatHistory")), 1) << c.name;
        EXPECT_EQ(log.count(QStringLiteral("ShowSpeechBubble")), c.bubble.isEmpty() ? 0 : 1) << c.name;
        if (!c.bubble.isEmpty()) {
            EXPECT_EQ(log.count(c.bubble), 1) << c.name;
            EXPECT_EQ(log.count(c.voice), 1) << c.name;
        }
        EXPECT_EQ(table.g_iChatBlinks, c.seat == 4 ? 0 : 8) << c.name;
    }
}
