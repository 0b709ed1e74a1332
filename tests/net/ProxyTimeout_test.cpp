#include "NetFixture.h"

namespace {

const QString kUnreachable = QStringLiteral("无法连接代理服务器，请检查代理设置后重新登陆游戏！");
constexpr int kLimitMs = 100;

QByteArray Hex(const char* h)
{
    return QByteArray::fromHex(h);
}

// A session through a proxy whose bytes the test scripts, with the proxy limit
// cut to 100 ms. Built per case, so each case starts from a fresh session.
struct ProxyRig {
    explicit ProxyRig(bool accepts = true, SessionTimings t = {})
    {
        table.g_sHallTitle = QStringLiteral("hall");
        table.custom[0].Seat = 2;
        auto socket = std::make_unique<ScriptedSocket>(&log.calls);
        socket->autoConnect = accepts;
        sock = socket.get();
        t.tickMs = 10;
        t.proxyConnectLimitMs = kLimitMs;
        Services svc {ts.clock, ts.boxes, ts.random, hall, ts.exit, ts.programDir.path()};
        session = std::make_unique<ServerSession>(table, svc, rec.subsystems(), std::move(socket), t);
    }
    void Start()
    {
        ConnectionSettings s;
        s.account = "player1";
        s.loginKey = "k3y";
        s.serverHost = QStringLiteral("10.0.0.5");
        s.serverPort = 8888;
        s.connectMode = CONNECT_SOCKS5;
        s.proxyHost = QStringLiteral("127.0.0.1");
        s.proxyPort = 1080;
        s.proxyUser = "u";
        s.proxyPass = "pw";
        session->start(s);
    }
    // Brings the tunnel up and answers the login.
    void LogIn()
    {
        Start();
        sock->deliver(Hex("0500"));
        sock->deliver(Hex("05000001000000000000"));
        sock->deliver(Bytes(MakeFrame(CMD_LOGIN_REPLY, 0, {0, 0, 0, LOGIN_OK})));
    }
    int restores() const
    {
        int n = 0;
        for (const HallMessage& m : hall.posts)
            n += m == HallMessage {WM_SYSCOMMAND, SC_RESTORE, 0} ? 1 : 0;
        return n;
    }

    TestServices ts;
    Recorders rec;
    CallLog& log = rec.log;
    LoggingHallPoster hall {log.calls};
    TableState table;
    ScriptedSocket* sock = nullptr;
    std::unique_ptr<ServerSession> session;
};

}

// Every wait of the exchange at start-up ends at the limit with the proxy
// message, the hall restored and the program ended, as a refused proxy does.
TEST(ProxyLimit, SilentProxyAtStartUpReturnsToTheHall)
{
    struct Case {
        const char* name;
        bool accepts;
        QList<QByteArray> replies;
        size_t requests;
    };
    const Case cases[] = {
        {"never accepts", false, {}, 0},
        {"silent after accepting", true, {}, 1},
        {"half a method reply", true, {Hex("05")}, 1},
        {"silent after asking for the password", true, {Hex("0502")}, 2},
        {"silent after the password", true, {Hex("0502"), Hex("0100")}, 3},
        {"silent after CONNECT", true, {Hex("0500")}, 2},
        {"half a CONNECT reply", true, {Hex("0500"), Hex("050000")}, 2},
    };
    for (const Case& c : cases) {
        ProxyRig rig(c.accepts);
        rig.Start();
        for (const QByteArray& r : c.replies)
            rig.sock->deliver(r);
        EXPECT_TRUE(WaitFor([&rig] { return rig.ts.exit.ended; }, 3000)) << c.name;
        EXPECT_EQ(rig.sock->writes.size(), c.requests) << c.name;
        ASSERT_EQ(rig.ts.boxes.shown().size(), 1u) << c.name;
        EXPECT_EQ(rig.ts.boxes.shown()[0].text, kUnreachable) << c.name;
        EXPECT_EQ(rig.restores(), 1) << c.name;
        EXPECT_FALSE(ServerSessionProbe(*rig.session).timers().IsEnabled()) << c.name;
    }
}

// A proxy that accepts each reconnection attempt and then says nothing: every
// attempt fails at the limit, is counted, and the reconnection gives up.
TEST(ProxyLimit, SilentProxyDuringReconnectionCountsAsFailedAttempts)
{
    SessionTimings t;
    t.reconnectIntervalMs = 50;
    t.reconnectLastTry = 2;
    t.keepAliveMs = 100000;
    ProxyRig rig(true, t);
    rig.LogIn();
    ASSERT_TRUE(WaitFor([&rig] { return ServerSessionProbe(*rig.session).state().g_bCanRecon; }, 2000));
    rig.sock->peerClose();
    EXPECT_TRUE(WaitFor([&rig] { return rig.log.count(QStringLiteral("ShowLeaveNotice")) == 1; }, 8000))
        << "attempts: " << rig.sock->connects - 1;
    // The login, then one connection per counted attempt (0..2 and the one past the last).
    EXPECT_EQ(rig.sock->connects, 1 + 3);
    EXPECT_TRUE(rig.ts.boxes.shown().empty());
    EXPECT_FALSE(rig.ts.exit.ended);
}

// The hall's leave request while the proxy has not accepted yet: the table is
// left, and the abandoned wait never turns into a proxy failure.
TEST(ProxyLimit, LeaveWhileTheProxyConnectIsPendingCancelsTheWait)
{
    ProxyRig rig(false);
    rig.Start();
    rig.session->HandleHallMessage({HM_CONNECTED, 0, 0});
    EXPECT_EQ(rig.hall.count(HM_CLOSED), 1);
    WaitFor([] { return false; }, 4 * kLimitMs);
    EXPECT_TRUE(rig.ts.boxes.shown().empty());
    EXPECT_FALSE(rig.ts.exit.ended);
}
