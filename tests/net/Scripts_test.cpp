#include "HandFixture.h"
#include "ScriptServer.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <QTemporaryDir>

// The game server's scripts (tools/gameserver/scripts) played over loopback
// against a session whose table commands run in the real command families
// over recording displays. The end-to-end tests play the same
// scripts against the client executable; here the table state is checked.
namespace {

const QString kScripts = QStringLiteral(MOHE_GAMESERVER_SCRIPTS);
// A bound on every wait for the session to catch up with a script, far above
// what the scripts take.
constexpr int kLimitMs = 30000;
// Virtual time given to each pass of the wait loop, so the one-second
// countdown steps of the main tick run in milliseconds.
constexpr int kVirtualStepMs = 100;

SessionTimings Fast()
{
    SessionTimings t;
    t.tickMs = 10;
    // Long enough that the seating is read before the first keep-alive would
    // go out, short enough for the player-left restart to be seen quickly.
    t.keepAliveMs = 2000;
    t.reconnectIntervalMs = 300;
    t.leaveWaitMs = 20;
    t.leaveWaitReconnectedMs = 40;
    return t;
}

class Scripts : public ::testing::Test {
protected:
    Scripts()
    {
        table.g_sHallTitle = QStringLiteral("hall");
        ts.hall.windows.push_back(table.g_sHallTitle);
        table.custom[0].Account = QStringLiteral("demo");
        session = std::make_unique<ServerSession>(table, ts.services, rec.subsystems(cycle), nullptr, Fast());
        QObject::connect(&server, &ScriptServer::said, [this](const QString& text) { said << text; });
    }

    void Start(const QString& script)
    {
        ASSERT_TRUE(server.loadFile(kScripts + QLatin1Char('/') + script)) << server.error().toStdString();
        ASSERT_TRUE(server.listen());
        server.run();
        ConnectionSettings s;
        s.account = "demo";
        s.loginKey = "Zk9key";
        s.serverHost = QStringLiteral("127.0.0.1");
        s.serverPort = server.port();
        session->start(s);
    }
    // Runs events, moving the virtual clock on, until pred holds.
    bool WaitFor(const std::function<bool()>& pred)
    {
        return ::WaitFor(pred, kLimitMs, [this] { ts.clock.advance(virtualStepMs); });
    }
    bool Reached(const QString& mark)
    {
        return WaitFor([&] { return said.contains(mark); });
    }
    void Finish()
    {
        EXPECT_TRUE(WaitFor([this] { return server.finished(); }));
        EXPECT_TRUE(server.passed()) << server.error().toStdString() << "\n"
                                     << server.log().join(QLatin1Char('\n')).toStdString();
    }
    bool Sent(const QString& line) const { return server.log().contains(line); }
    int HallPosts(std::uint32_t msg) const
    {
        int n = 0;
        for (const auto& post : ts.hall.posts)
            for (const HallMessage& m : post.messages)
                n += m.msg == msg ? 1 : 0;
        return n;
    }
    // Every frame the server sent has been handled: the receive ring is empty.
    bool Drained() const { return ServerSessionProbe(*session).state().g_yRecvRing.waiting() == 0 && ServerSessionProbe(*session).socket().bytesAvailable() == 0; }
    void ExpectSeated()
    {
        const std::array<std::uint8_t, 4> seats {2, 1, 8, 4};
        const QStringList accounts {QStringLiteral("demo"), QStringLiteral("bob"), QStringLiteral("dave"), QStringLiteral("carol")};
        const QStringList nicks {QStringLiteral("小墨"), QStringLiteral("小博"), QStringLiteral("小戴"), QStringLiteral("小卡")};
        const std::array<double, 4> coins {5000, 3000, 2000, 4000};
        for (std::size_t p = 0; p < 4; ++p) {
            EXPECT_EQ(table.custom[p].Seat, seats[p]) << p;
            EXPECT_EQ(table.custom[p].Account, accounts[static_cast<int>(p)]) << p;
            EXPECT_EQ(table.g_UserInfo[p].NickName, nicks[static_cast<int>(p)]) << p;
            EXPECT_EQ(table.g_UserInfo[p].Gold, coins[p]) << p;
        }
    }

    TestServices ts;
    TableState table;
    Recorders rec;
    CallLog& log = rec.log;
    SeatResettingHandCycle cycle {rec.log, table};
    std::unique_ptr<ServerSession> session;
    ScriptServer server;
    QStringList said;
    // 0 stops the virtual clock between passes.
    int virtualStepMs = kVirtualStepMs;
};

}

TEST_F(Scripts, SeatFourPlayers)
{
    Start(QStringLiteral("seat-four.script"));
    Finish();
    ASSERT_TRUE(WaitFor([this] { return log.count(QStringLiteral("DrawSeatWind")) == 1; }));
    ExpectSeated();
    EXPECT_EQ(log.count(QStringLiteral("DrawSeatWind 1")), 1);
    EXPECT_EQ(table.g_iOthersSeated, 3);
    EXPECT_EQ(table.g_UserInfo[1].NameTag, QStringLiteral("高手"));
    EXPECT_EQ(table.g_UserInfo[3].Face, QStringLiteral("w1"));
    EXPECT_EQ(ServerSessionProbe(*session).state().g_lReconnectKey, 384);
    EXPECT_TRUE(table.g_bReadyArmed);
    // Seat names stop the keep-alive until a player leaves.
    EXPECT_FALSE(ServerSessionProbe(*session).timers().KeepAliveOn());
}

TEST_F(Scripts, WholeHand)
{
    Start(QStringLiteral("hand.script"));
    ASSERT_TRUE(Reached(QStringLiteral("in-hand")));
    ASSERT_TRUE(WaitFor([this] { return Drained() && log.count(QStringLiteral("DealToSeat")) >= 18; }));
    ExpectSeated();
    EXPECT_TRUE(ServerSessionProbe(*session).state().g_bInGame);
    EXPECT_EQ(table.g_lRoomBaseGold, 100);
    EXPECT_EQ(table.custom[0].IsZhuang, -1);
    EXPECT_EQ(table.juNum, 1);
    // The deal: three batches of the own four tiles to every seat, own seat first.
    const QStringList deals = log.with(QStringLiteral("DealToSeat"));
    EXPECT_EQ(deals.value(0), QStringLiteral("DealToSeat 2 4 17 18 20 20"));
    EXPECT_EQ(deals.value(1), QStringLiteral("DealToSeat 4 4 17 18 20 20"));
    EXPECT_EQ(deals.value(11), QStringLiteral("DealToSeat 1 4 70 71 72 73"));
    // The thirteenth tile of every seat, own seat first and on in seat order,
    // then the dealer's fourteenth; a draw's tile travels in value(0) and value(3).
    EXPECT_EQ(deals.value(12), QStringLiteral("DealToSeat 2 1 65 0 0 65"));
    EXPECT_EQ(deals.value(13), QStringLiteral("DealToSeat 4 1 0 0 0 0"));
    EXPECT_EQ(deals.value(14), QStringLiteral("DealToSeat 8 1 0 0 0 0"));
    EXPECT_EQ(deals.value(15), QStringLiteral("DealToSeat 1 1 0 0 0 0"));
    EXPECT_EQ(deals.value(16), QStringLiteral("DealToSeat 2 1 41 0 0 41"));
    session->HandleHallMessage({HM_IN_GAME, 0, 0});
    EXPECT_EQ(HallPosts(HM_IN_GAME), 1);

    ASSERT_TRUE(Reached(QStringLiteral("hand-over")));
    ASSERT_TRUE(WaitFor([this] { return Drained() && log.count(QStringLiteral("ShowRoundScore")) == 1; }));
    EXPECT_EQ(table.g_iOperationOffer[OP_PASS], 2);
    EXPECT_EQ(table.g_iOperationOffer[OP_PENG], 2);
    EXPECT_EQ(log.count(QStringLiteral("ShowTurnCountdown 8")), 1);
    EXPECT_EQ(log.count(QStringLiteral("ShowAction 8 2 20 20 20")), 1);
    EXPECT_EQ(log.count(QStringLiteral("ShowAction 128 1 38 0 0")), 1);
    EXPECT_EQ(table.g_iHuSeat[0], 1);
    // 0x14 seen: carol's discard and two tiles of the peng.
    EXPECT_EQ(table.g_iSeen[0][4], 3);
    // The hu: bob (position 1) gains 9 units, 90 coins at 10 a unit.
    EXPECT_EQ(table.g_dHandUnits, (std::array<double, 4> {-3, 9, -3, -3}));
    EXPECT_EQ(table.g_iCurHuItem[1][1], 9);
    EXPECT_EQ(table.g_iCurHuItem[1][10], 1);
    EXPECT_EQ(table.g_iCurHuItem[0][1], -3);
    EXPECT_EQ(table.g_iHuTypeFlag[1][3], 1);
    EXPECT_EQ(table.g_lUnitGold, 10);
    EXPECT_EQ(table.g_vHuLogCount, 1);
    EXPECT_EQ(log.count(QStringLiteral("ShowHuNotice")), 1);
    EXPECT_EQ(log.count(QStringLiteral("RevealHand")), 12);
    EXPECT_EQ(log.count(QStringLiteral("RevealHand 4 17 18 19 23")), 1);
    // The hand results.
    for (std::size_t p = 0; p < 4; ++p) {
        const double win = p == 1 ? 90 : -30;
        EXPECT_EQ(table.custom[p].HandWin, win) << p;
        EXPECT_EQ(table.g_lSubTotal[p], win) << p;
    }
    EXPECT_EQ(table.g_iFeePercent, 5);
    EXPECT_EQ(table.g_UserInfo[1].LevelTitle, QStringLiteral("雀圣"));
    EXPECT_EQ(table.g_UserInfo[0].LevelTitle, QStringLiteral("新秀"));
    // Every byte of the fee field is read, the zeros after the label too.
    EXPECT_EQ(table.g_sFeeText, QStringLiteral("服务费") + QString(14, QChar(0)));
    EXPECT_EQ(log.count(QStringLiteral("ShowScoreBoard")), 0);  // not a drawn hand
    // Round over: the settlement, and the hand is over for the hall.
    EXPECT_EQ(log.count(QStringLiteral("BuildSettleLog")), 1);
    EXPECT_FALSE(ServerSessionProbe(*session).state().g_bInGame);
    // The round summary lets frames through again and counts down to the next hand.
    EXPECT_FALSE(ServerSessionProbe(*session).state().g_bHoldLeaveFrames);
    EXPECT_TRUE(ServerSessionProbe(*session).state().g_vReadyTimer);
    session->HandleHallMessage({HM_IN_GAME, 0, 0});
    EXPECT_EQ(HallPosts(HM_CLOSED), 1);

    // The hall asks the table to leave: leave frame, connection closed.
    session->HandleHallMessage({HM_CONNECTED, 0, 0});
    Finish();
    EXPECT_TRUE(Sent(QStringLiteral("recv cmd=16 seat=2 v=0,0,0,0")));
    EXPECT_EQ(HallPosts(HM_CLOSED), 2);
}

TEST_F(Scripts, PigHandCarriesTheEndOfHandChecks)
{
    Start(QStringLiteral("pig.script"));
    ASSERT_TRUE(Reached(QStringLiteral("hand-over")));
    ASSERT_TRUE(WaitFor([this] { return Drained() && log.count(QStringLiteral("ShowRoundScore")) == 1; }));
    // Positions 0..3 are seats 2, 1, 8, 4: dave (2) a pig of multiplier 2 without
    // a waiting hand, the own player without one and 3 units to pay, carol (3)
    // the discarder waiting on 大对子.
    EXPECT_EQ(table.check_Pig[2], (std::array<std::int16_t, 2> {2, 1}));
    EXPECT_EQ(table.check_Pig[0], (std::array<std::int16_t, 2> {0, 1}));
    EXPECT_EQ(table.g_iChaJiao[0], (std::array<std::int32_t, 2> {0, 3}));
    EXPECT_EQ(table.g_lJiaoTypeFlag[3], (std::array<std::int32_t, 4> {0, 0, 0, 2}));
    EXPECT_EQ(table.g_vHuLogCount, 1);
    // Item amounts are units; the log multiplies them by the coins per unit.
    EXPECT_EQ(table.g_iHuItemLog[0][1][1], 2);
    EXPECT_EQ(table.g_iHuItemLog[0][3][1], -2);
    EXPECT_EQ(table.g_iHuItemLog[0][3][6], 1);
    for (std::size_t p = 0; p < 4; ++p)
        EXPECT_EQ(table.g_iCurHuItem[p][13], 1) << p;
    EXPECT_EQ(table.g_lUnitGold, 10);
    EXPECT_EQ(log.count(QStringLiteral("BuildSettleLog")), 1);
    session->HandleHallMessage({HM_CONNECTED, 0, 0});
    Finish();
}

TEST_F(Scripts, DrawnHandThenContinue)
{
    Start(QStringLiteral("drawn.script"));
    ASSERT_TRUE(Reached(QStringLiteral("drawn")));
    ASSERT_TRUE(WaitFor([this] { return log.count(QStringLiteral("ShowReadyCountdown 15")) == 1; }));
    EXPECT_FALSE(ServerSessionProbe(*session).state().g_bInGame);
    EXPECT_EQ(rec.window.sysmsg[0], QStringList {QStringLiteral("请点击【继续】按钮继续游戏！")});
    EXPECT_EQ(rec.window.sysmsg[1], QStringList {QStringLiteral("游戏将在15秒内开始")});
    EXPECT_EQ(log.count(QStringLiteral("ShowScoreBoard")), 1);
    EXPECT_EQ(log.count(QStringLiteral("SetScoreName 1 小博")), 1);
    EXPECT_EQ(log.count(QStringLiteral("ShowScorePortrait")), 4);
    // The countdown runs out: the table is cleared and the player readied.
    ASSERT_TRUE(Reached(QStringLiteral("continued")));
    EXPECT_FALSE(ServerSessionProbe(*session).state().g_vReadyTimer);
    EXPECT_TRUE(ServerSessionProbe(*session).state().g_bTableCleared);
    EXPECT_EQ(log.count(QStringLiteral("ShowCountdownSecond 0")), 1);
    EXPECT_EQ(table.g_lRoomBaseGold, 0u);
    session->HandleHallMessage({HM_CONNECTED, 0, 0});
    Finish();
    const QStringList sent = server.log();
    const auto ready = sent.indexOf(QStringLiteral("recv cmd=16 seat=2 v=0,0,0,1"));
    const auto leave = sent.indexOf(QStringLiteral("recv cmd=16 seat=2 v=0,0,0,0"));
    EXPECT_GE(ready, 0);
    EXPECT_GT(leave, ready);
}

TEST_F(Scripts, GameAbortLeavesWithTheServersText)
{
    Start(QStringLiteral("abort.script"));
    Finish();
    EXPECT_EQ(log.count(QStringLiteral("SetLeaveNoticeText 对局已解散，请回大厅")), 1);
    EXPECT_EQ(log.count(QStringLiteral("ShowLeaveNotice")), 1);
    EXPECT_FALSE(ServerSessionProbe(*session).state().g_bCanRecon);
    EXPECT_FALSE(ServerSessionProbe(*session).state().g_bInGame);
    EXPECT_TRUE(table.g_bGameOver);
    for (std::size_t p = 1; p < 4; ++p)
        EXPECT_TRUE(table.custom[p].Account.isEmpty()) << p;
    EXPECT_FALSE(ts.exit.ended);
}

TEST_F(Scripts, CoinChangesAndPlayersShortOfCoins)
{
    virtualStepMs = 0;
    Start(QStringLiteral("coins.script"));
    ASSERT_TRUE(Reached(QStringLiteral("bob-short")));
    ASSERT_TRUE(WaitFor([this] { return Drained(); }));
    EXPECT_EQ(table.g_UserInfo[0].Gold, 5250);
    EXPECT_EQ(table.g_UserInfo[1].Gold, 2500);
    EXPECT_EQ(log.count(QStringLiteral("SetCash 0 5250金币")), 1);
    EXPECT_EQ(log.count(QStringLiteral("SetCash 1 2500金币")), 1);
    EXPECT_EQ(rec.window.sysmsg[0], QStringList {QStringLiteral("玩家小博金币不够，退出游戏！")});
    EXPECT_EQ(log.count(QStringLiteral("ShowLeaveNotice")), 0);

    Finish();
    EXPECT_EQ(rec.window.sysmsg[0].value(0, QStringLiteral("demo金币不够，退出游戏！")), QStringLiteral("demo金币不够，退出游戏！"));
    EXPECT_EQ(log.count(QStringLiteral("AddSysmsg 0 demo金币不够，退出游戏！")), 1);
    EXPECT_EQ(log.count(QStringLiteral("SetLeaveNoticeText 您的金币不够，请更换房间或充值后继续游戏！")), 1);
    EXPECT_EQ(log.count(QStringLiteral("ShowLeaveNotice")), 1);
    EXPECT_TRUE(table.g_bGameOver);
    for (std::size_t p = 1; p < 4; ++p)
        EXPECT_TRUE(table.custom[p].Account.isEmpty()) << p;
    // The connection was closed before leaving: no leave frame.
    EXPECT_FALSE(server.log().join(QLatin1Char('\n')).contains(QStringLiteral("recv cmd=16")));
}

TEST_F(Scripts, PlayersLeaving)
{
    virtualStepMs = 0;
    Start(QStringLiteral("leaving.script"));
    Finish();
    EXPECT_EQ(log.calls.filter(QStringLiteral("AddSysmsg 0 小戴退出了游戏 ")).size(), 1);
    EXPECT_EQ(log.count(QStringLiteral("ShowReadyCountdown")), 2);
    const QStringList notices = log.calls.filter(QStringLiteral("SetLeaveNoticeText "));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith(QStringLiteral("SetLeaveNoticeText 玩家")));
    EXPECT_TRUE(notices[0].endsWith(QStringLiteral("退出了游戏！游戏结束！")));
    EXPECT_EQ(log.count(QStringLiteral("ShowLeaveNotice")), 1);
    EXPECT_EQ(table.g_iOthersSeated, 0);
    EXPECT_FALSE(ts.exit.ended);
}

TEST_F(Scripts, ReconnectionInTheMiddleOfAHandRestoresTheTable)
{
    Start(QStringLiteral("restore.script"));
    ASSERT_TRUE(Reached(QStringLiteral("restored")));
    ASSERT_TRUE(WaitFor([this] { return table.g_bWatchReady; }));
    EXPECT_TRUE(ServerSessionProbe(*session).state().g_bReconnected);
    EXPECT_EQ(table.g_iWildTile, 0x29);
    EXPECT_EQ(table.g_vIndicatorTile, 0x13);
    EXPECT_EQ(table.g_iRebuildDiscards, (std::array<std::int16_t, 4> {1, 1, 1, 1}));
    EXPECT_EQ(table.custom[0].HandCount, 12);
    EXPECT_EQ(table.custom[1].HandCount, 7);
    EXPECT_EQ(table.custom[1].MeldEnd, 7);
    EXPECT_EQ(table.custom[1].Pai[4].Code, 0x26);
    EXPECT_EQ(log.count(QStringLiteral("SideShowIndicator")), 1);
    Finish();
    EXPECT_EQ(log.count(QStringLiteral("SetLeaveNoticeText 对局已解散")), 1);
    EXPECT_TRUE(Sent(QStringLiteral("recv cmd=16 seat=2 v=0,0,0,0")));
    EXPECT_EQ(server.connections(), 2);
    EXPECT_FALSE(ts.exit.ended);
}

TEST_F(Scripts, SpectatorJoinsARunningHand)
{
    table.g_bWatchMode = true;
    table.g_UserInfo[0].UserNo = 701;
    table.custom[0].Account.clear();
    Start(QStringLiteral("watch.script"));
    ASSERT_TRUE(Reached(QStringLiteral("watching")));
    ASSERT_TRUE(WaitFor([this] { return Drained() && log.count(QStringLiteral("SideDaPai")) == 2; }));
    // Seated around bob, whose user number the command line gave.
    const std::array<std::uint8_t, 4> seats {1, 8, 4, 2};
    const QStringList accounts {QStringLiteral("bob"), QStringLiteral("dave"), QStringLiteral("carol"), QStringLiteral("mo")};
    for (std::size_t p = 0; p < 4; ++p) {
        EXPECT_EQ(table.custom[p].Seat, seats[p]) << p;
        EXPECT_EQ(table.custom[p].Account, accounts[static_cast<int>(p)]) << p;
    }
    EXPECT_EQ(table.g_UserInfo[0].NickName, QStringLiteral("小博"));
    EXPECT_EQ(table.custom[2].IsZhuang, -1);
    EXPECT_TRUE(table.g_bWatchReady);
    EXPECT_EQ(log.count(QStringLiteral("SideFaPai 8 1")), 1);
    EXPECT_EQ(log.count(QStringLiteral("SideDaPai 1 40")), 1);
    EXPECT_EQ(log.count(QStringLiteral("DealToSeat")), 0);
    // The restored hand is in progress for the watcher: the hall's request to
    // leave is answered so and the watcher stays; the hall's leave-now takes
    // it away from the table.
    session->HandleHallMessage({HM_CONNECTED, 0, 0});
    EXPECT_EQ(HallPosts(HM_IN_GAME), 1);
    EXPECT_TRUE(session->IsConnected());
    session->HandleHallMessage({HM_CLOSED, 0, 0});
    Finish();
    EXPECT_FALSE(ts.exit.ended);
}

namespace {
// A bare client of the script server: connects, sends frames, reads frames.
struct RawClient {
    explicit RawClient(quint16 port)
    {
        socket.connectToHost(QHostAddress::LocalHost, port);
        socket.waitForConnected(3000);
    }
    QByteArray ReadFrame()
    {
        WaitFor([this] {
            received += socket.readAll();
            return received.size() >= 272;
        }, 3000);
        QByteArray f = received.left(272);
        received.remove(0, f.size());
        return f;
    }
    void Send(int cmd)
    {
        Frame f = MakeFrame(cmd);
        socket.write(Bytes(f));
        socket.flush();
    }
    QTcpSocket socket;
    QByteArray received;
};
}

TEST(ScriptLanguage, NumberAndTextFieldsLandInTheirByteOrders)
{
    struct Case {
        const char* field;
        int at;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"be16@20=0x1234", 20, QByteArray::fromHex("1234")},
        {"le16@20=0x1234", 20, QByteArray::fromHex("3412")},
        {"be32@100=100", 100, QByteArray::fromHex("00000064")},
        {"le32@16=-2", 16, QByteArray::fromHex("feffffff")},
        {"le64@16=-30", 16, QByteArray::fromHex("e2ffffffffffffff")},
        {"le64@226=701", 226, QByteArray::fromHex("bd02000000000000")},
        {"gbk@16=小墨", 16, QByteArray::fromHex("d0a1c4ab")},
    };
    for (const Case& c : cases) {
        ScriptServer server;
        ASSERT_TRUE(server.load(QStringLiteral("accept\nsend cmd=20 %1\n").arg(QString::fromUtf8(c.field)))) << c.field;
        ASSERT_TRUE(server.listen());
        server.run();
        RawClient client(server.port());
        const QByteArray f = client.ReadFrame();
        ASSERT_EQ(f.size(), 272) << c.field;
        EXPECT_EQ(f.mid(c.at, c.bytes.size()), c.bytes) << c.field;
        EXPECT_EQ(f[3], 20);
    }
}

TEST(ScriptLanguage, QuietFailsOnANewFrameOfItsCommandOnly)
{
    struct Case {
        const char* step;
        int sentCmd;
        bool passes;
    };
    const Case cases[] = {
        {"quiet 300 cmd=24", 24, false},
        {"quiet 300 cmd=24", 7, true},
        {"quiet 300", 7, false},
    };
    for (const Case& c : cases) {
        ScriptServer server;
        ASSERT_TRUE(server.load(QStringLiteral("accept\n%1\n").arg(QString::fromUtf8(c.step))));
        ASSERT_TRUE(server.listen());
        server.run();
        RawClient client(server.port());
        WaitFor([&server] { return server.connections() == 1; }, 3000);
        client.Send(c.sentCmd);
        ASSERT_TRUE(WaitFor([&server] { return server.finished(); }, 3000)) << c.step;
        EXPECT_EQ(server.passed(), c.passes) << c.step << " " << c.sentCmd << " " << server.error().toStdString();
    }
}

TEST(ScriptLanguage, IncludesAndSayMarks)
{
    QTemporaryDir dir;
    auto write = [&dir](const char* name, const char* text) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write("inner.script", "say inner\nsleep 10\n");
    write("outer.script", "say first words\ninclude inner.script\nsay last\n");
    write("loop.script", "include loop.script\n");
    ScriptServer server;
    QStringList said;
    QObject::connect(&server, &ScriptServer::said, [&said](const QString& t) { said << t; });
    ASSERT_TRUE(server.loadFile(dir.filePath(QStringLiteral("outer.script")))) << server.error().toStdString();
    server.run();
    ASSERT_TRUE(WaitFor([&server] { return server.finished(); }, 3000));
    EXPECT_TRUE(server.passed());
    EXPECT_EQ(said, (QStringList {QStringLiteral("first words"), QStringLiteral("inner"), QStringLiteral("last")}));

    ScriptServer looping;
    EXPECT_FALSE(looping.loadFile(dir.filePath(QStringLiteral("loop.script"))));
    ScriptServer missing;
    EXPECT_FALSE(missing.loadFile(dir.filePath(QStringLiteral("none.script"))));
}
