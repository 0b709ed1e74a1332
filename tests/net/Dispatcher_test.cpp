/*
 * Feeds whole frames to a logged-in session through NetFixture and checks how the dispatcher
 * routes them. Unhandled commands go to the prop plug-in, coin changes into the player table, and
 * game aborts into the leave notice. The reveal and table-entered frames reach the display log and
 * the reconnect key.
 */
#include "NetFixture.h"

#include "common/Gbk.h"

TEST_F(NetFixture, UnhandledNumbersGoToThePlugInOnlyWhileLoaded)
{
    LogIn();
    for (int loaded : {1, 0}) {
        table.g_iPropState = static_cast<std::int16_t>(loaded);
        log.calls.clear();
        std::vector<Frame> frames;
        // Commands the dispatcher does not handle itself; with the plug-in loaded all seven are
        // forwarded, with it unloaded none are.
        for (int cmd : {0, 8, 24, 44, 45, 93, 255})
            frames.push_back(MakeFrame(cmd));
        Receive(frames);
        EXPECT_EQ(log.count(QStringLiteral("PropRecMsg")), loaded ? 7 : 0);
    }
}

TEST_F(NetFixture, PropScoreWithoutPlugInChangesNothing)
{
    LogIn();
    table.g_iPropState = 0;
    Receive({MakeFrame(CMD_PROP_SCORE)});
    EXPECT_FALSE(table.g_bPropScoreMsg);
    table.g_iPropState = 1;
    Receive({MakeFrame(CMD_PROP_SCORE)});
    EXPECT_TRUE(table.g_bPropScoreMsg);
    EXPECT_EQ(log.count(QStringLiteral("PropRecMsg 46")), 1);
}

namespace {
// Lays out a coin frame as the decoder reads it: sign byte at 16, the amount little-endian over
// 17..24 and the raw name bytes from 25. The rest is left zero, so the name ends there.
Frame Coins(int cmd, bool negative, std::uint64_t amount, const QByteArray& name = {})
{
    Frame f = MakeFrame(cmd);
    f[16] = negative ? 1 : 0;
    for (int i = 0; i < 8; ++i)
        f[static_cast<size_t>(17 + i)] = static_cast<std::uint8_t>((amount >> (8 * i)) & 0xFF);
    for (int i = 0; i < name.size(); ++i)
        f[static_cast<size_t>(25 + i)] = static_cast<std::uint8_t>(name[i]);
    return f;
}
}

TEST_F(NetFixture, CoinCommands)
{
    LogIn();
    table.g_UserInfo[0].Gold = 100;
    // 0x0102 is 258, so 100 becomes 358.
    Receive({Coins(CMD_OWN_COINS, false, 0x0102)});
    EXPECT_EQ(table.g_UserInfo[0].Gold, 358);
    // A loss of 1000 from 358 would go negative; the test expects the gold to stop at 0.
    Receive({Coins(CMD_OWN_COINS, true, 1000)});
    EXPECT_EQ(table.g_UserInfo[0].Gold, 0);
    EXPECT_EQ(log.calls.filter(QStringLiteral("SetCash")).last(), QStringLiteral("SetCash 0 0金币"));

    table.g_UserInfo[0].Account = QStringLiteral("张三");
    table.g_UserInfo[2].Account = QStringLiteral("张三");
    table.g_UserInfo[3].Account = QStringLiteral("张三");
    // All three entries share the account, yet only entry 2 is credited.
    Receive({Coins(CMD_OTHER_COINS, false, 50, gbk::encode(QStringLiteral("张三")))});
    EXPECT_EQ(table.g_UserInfo[0].Gold, 0);
    EXPECT_EQ(table.g_UserInfo[2].Gold, 50);
    EXPECT_EQ(table.g_UserInfo[3].Gold, 0);
    Receive({Coins(CMD_OTHER_COINS, false, 50, QByteArray("nobody"))});
    // Two calls come from the own coins and one from the credited entry; the unknown name adds
    // none.
    EXPECT_EQ(log.calls.filter(QStringLiteral("SetCash")).size(), 3);
}

TEST_F(NetFixture, GameAbortShowsTheTextOrTheDefaultAndLeaves)
{
    LogIn();
    Frame named = MakeFrame(CMD_GAME_ABORT);
    QByteArray text = gbk::encode(QStringLiteral("服务器维护"));
    for (int i = 0; i < text.size(); ++i)
        named[static_cast<size_t>(16 + i)] = static_cast<std::uint8_t>(text[i]);
    Receive({named});
    EXPECT_EQ(log.count(QStringLiteral("SetLeaveNoticeText 服务器维护")), 1);
    // The leave frame went straight to the socket.
    EXPECT_EQ(sock->frameCommands().back(), CMD_CONTINUE);
    EXPECT_EQ(log.count(QStringLiteral("ShowLeaveNotice")), 1);
    EXPECT_FALSE(ServerSessionProbe(*session).timers().IsEnabled());

    // Re-armed because the first abort turned the timers off.
    ServerSessionProbe(*session).timers().Enable();
    net->g_vDataArrived = true;
    Receive({MakeFrame(CMD_GAME_ABORT)});
    EXPECT_EQ(log.count(QStringLiteral("SetLeaveNoticeText 有用户退出，请退出重新开始游戏!")), 1);
}

TEST_F(NetFixture, RevealAndTableEnteredKey)
{
    LogIn();
    Receive({MakeFrame(CMD_REVEAL, 4, {0x11, 0x12, 0, 0})});
    EXPECT_EQ(log.count(QStringLiteral("RevealHand 4 17 18 0 0")), 1);
    Frame entered = MakeFrame(CMD_TABLE_STATE, 0, {0, 0, 0, TABLE_ENTERED});
    entered[268] = 128;
    entered[269] = 1;
    Receive({entered});
    // Bytes 268 and 269 read little-endian: 128 + 1 * 256 = 0x0180.
    EXPECT_EQ(net->g_lReconnectKey, 0x0180u);
    EXPECT_EQ(log.count(QStringLiteral("SetZhuangCaption")), 1);
}
