/*
 * Runs a real ServerSession over loopback TCP against scripted servers, SOCKS5 proxies and a fake
 * hall, using Fast's short periods so each run takes seconds. Each fixture gives its hall and
 * table titles a unique tag and starts the session with Direct settings or a proxy variant. Tests
 * then wait with WaitFor on the script, the hall's message counts or the exit recorder.
 * ScriptServer scripts list what the server accepts, expects, sends and closes. Play waits for a
 * script and, on failure, prints its error and log.
 */
#include "NetFixture.h"

#include "FakeHall.h"
#include "ScriptServer.h"
#include "Socks5Stub.h"

#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// Periods shortened so whole sequences run in a second or two.
SessionTimings Fast()
{
    // Keep-alive runs every 300 ms and reconnection attempts every 50 ms; the leave waits are 20
    // ms, or 40 ms after a reconnection.
    SessionTimings t;
    t.tickMs = 10;
    t.keepAliveMs = 300;
    t.reconnectIntervalMs = 50;
    t.leaveWaitMs = 20;
    t.leaveWaitReconnectedMs = 40;
    return t;
}

quint16 FreePort()
{
    // Port 0 lets the system choose a free port. The probe closes when it leaves scope and only
    // the number is returned, for another socket to bind.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// A real session over real loopback sockets, the real hall link and a fake hall.
class Loopback : public ::testing::Test {
protected:
    Loopback()
    {
        // The pid plus a counter that grows for every fixture makes the titles unique across
        // parallel test processes and consecutive tests.
        const QString tag = QString::number(QCoreApplication::applicationPid()) + QString::number(++s_count);
        table.g_sHallTitle = QStringLiteral("hall-") + tag;
        tableTitle = QStringLiteral("table-") + tag;
        table.custom[0].Seat = 1;
        // The fake hall must be listening under the hall title before the session is built.
        EXPECT_TRUE(fakeHall.listen(table.g_sHallTitle));
        Services svc {ts.clock, ts.boxes, ts.random, poster, ts.exit, ts.programDir.path()};
        // The session runs with Fast timings and then listens for hall messages under the table
        // title.
        session = std::make_unique<ServerSession>(table, svc, rec.subsystems(), nullptr, Fast());
        EXPECT_TRUE(session->InstallHallListener(tableTitle));
    }

    ConnectionSettings Direct(quint16 port)
    {
        ConnectionSettings s;
        s.account = "player1";
        s.loginKey = "k3y";
        s.serverHost = QStringLiteral("127.0.0.1");
        s.serverPort = port;
        return s;
    }
    bool Play(ScriptServer& server, int limitMs = 8000)
    {
        // Both the wait and the script's verdict must hold. A failed script prints its error and
        // whole log to the test output.
        bool done = WaitFor([&server] { return server.finished(); }, limitMs);
        EXPECT_TRUE(server.passed()) << server.error().toStdString() << "\n"
                                     << server.log().join(QStringLiteral("\n")).toStdString();
        return done && server.passed();
    }
    static bool Load(ScriptServer& server, const char* script)
    {
        // Loads, listens and runs the script, with failures reported through EXPECT; the return
        // value is always true.
        EXPECT_TRUE(server.load(QString::fromUtf8(script))) << server.error().toStdString();
        EXPECT_TRUE(server.listen());
        server.run();
        return true;
    }

    // Shared by every fixture, so each fixture gets a different tag.
    static inline int s_count = 0;
    TestServices ts;
    Recorders rec;
    CallLog& log = rec.log;
    SocketHallPoster poster;
    FakeHall fakeHall;
    TableState table;
    QString tableTitle;
    std::unique_ptr<ServerSession> session;
};

// Accepts one connection, checks the login frame's seat, byte 14, account at 16, key at 32 and
// zero byte 260, then answers.
const char* kLoginScript = R"(
accept
expect cmd=18 seat=0 b14=1 text@16=player1 text@32=k3y b260=0
send cmd=18 v3=1 b9=3
)";

}

TEST_F(Loopback, DirectLoginKeepAliveDropAndSilentReconnection)
{
    ScriptServer server;
    // The script answers the login in split pieces and checks two timed frames around Fast's 300
    // ms period. It then sends the token and value, closes, and expects them back at 260 and 268
    // on the next connection.
    Load(server, R"(
accept
expect cmd=18 text@16=player1 text@32=k3y
send cmd=18 v3=1 b9=3 split=each
expect cmd=24 seat=1 after=200 within=600
expect cmd=24 after=200 within=600
send cmd=16 v3=2 hex@260=5aa5 hex@268=80010000
sleep 100
close
accept within=3000
expect cmd=28 hex@260=5aa5 hex@268=80010000
send cmd=29 b15=1
sleep 100
)");
    session->start(Direct(server.port()));
    EXPECT_TRUE(Play(server));
    // The reconnected flag is polled after the script ends, since the session handles the
    // reconnect reply on its own schedule.
    EXPECT_TRUE(WaitFor([this] { return ServerSessionProbe(*session).state().g_bReconnected; }, 2000));
    // The login gives one HM_CONNECTED and the reconnection adds none; HM_CONNECT goes out at
    // least once.
    EXPECT_EQ(fakeHall.count(HM_CONNECTED), 1);
    EXPECT_GE(fakeHall.count(HM_CONNECT), 1);
    EXPECT_FALSE(ts.exit.ended);
}

TEST_F(Loopback, GivesUpWhenEveryAttemptIsAcceptedAndClosed)
{
    auto login = std::make_unique<ScriptServer>();
    Load(*login, R"(
accept
expect cmd=18
send cmd=18 v3=1
sleep 100
close
)");
    const quint16 port = login->port();
    session->start(Direct(port));
    EXPECT_TRUE(Play(*login));
    // Destroying the script server frees its port for the server below.
    login.reset();
    // The game server now accepts and drops every connection.
    QTcpServer slammer;
    // Aborts each pending connection at once, so every reconnection attempt connects and is then
    // dropped.
    QObject::connect(&slammer, &QTcpServer::newConnection, [&slammer] {
        while (QTcpSocket* s = slammer.nextPendingConnection()) {
            s->abort();
            s->deleteLater();
        }
    });
    ASSERT_TRUE(slammer.listen(QHostAddress::LocalHost, port));
    // Waits until the attempts run out and the leave notice is shown, once.
    EXPECT_TRUE(WaitFor([this] { return log.count(QStringLiteral("ShowLeaveNotice")) == 1; }, 20000));
    EXPECT_EQ(log.count(QStringLiteral("SetLeaveNoticeText 网络已断开,请退出大厅重新登陆游戏")), 1);
}

TEST_F(Loopback, HallStatusLeaveAndReconnectRequests)
{
    ScriptServer server;
    Load(server, R"(
accept
expect cmd=18
send cmd=18 v3=1
sleep 200
expect cmd=16 seat=1 v3=0 b260=0 within=3000
expect-closed within=3000
accept within=3000
expect cmd=18 text@16=player1
)");
    session->start(Direct(server.port()));
    ASSERT_TRUE(WaitFor([this] { return fakeHall.count(HM_CONNECTED) == 1; }, 3000));
    // The in-game flag decides the hall's answer to HM_IN_GAME: HM_IN_GAME while in game,
    // HM_CLOSED otherwise.
    ServerSessionProbe(*session).state().g_bInGame = true;
    fakeHall.post(tableTitle, HM_IN_GAME);
    EXPECT_TRUE(WaitFor([this] { return fakeHall.count(HM_IN_GAME) == 1; }, 2000));
    ServerSessionProbe(*session).state().g_bInGame = false;
    fakeHall.post(tableTitle, HM_IN_GAME);
    EXPECT_TRUE(WaitFor([this] { return fakeHall.count(HM_CLOSED) == 1; }, 2000));
    // An HM_CONNECTED from the hall brings a second HM_CLOSED back. The script also expects one
    // frame with seat 1 and a closed link, then a fresh login on a new connection once HM_CONNECT
    // is posted.
    fakeHall.post(tableTitle, HM_CONNECTED);
    EXPECT_TRUE(WaitFor([this] { return fakeHall.count(HM_CLOSED) == 2; }, 3000));
    fakeHall.post(tableTitle, HM_CONNECT);
    EXPECT_TRUE(Play(server));
}

namespace {
struct Microsocks {
    // Starts the microsocks binary on a free loopback port with the auth arguments appended, then
    // polls for up to 3 s until a connection to that port succeeds.
    explicit Microsocks(const QStringList& auth)
    {
        port = FreePort();
        proc.start(QStringLiteral(MICROSOCKS_PATH), QStringList {QStringLiteral("-i"), QStringLiteral("127.0.0.1"),
                                                       QStringLiteral("-p"), QString::number(port)} + auth);
        proc.waitForStarted(3000);
        WaitFor([this] {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, port);
            return s.waitForConnected(50);
        }, 3000);
    }
    // Kills the proxy and waits for it, so the next case can start its own.
    ~Microsocks()
    {
        proc.kill();
        proc.waitForFinished(2000);
    }
    QProcess proc;
    quint16 port = 0;
};
}

TEST_F(Loopback, LoginThroughMicrosocks)
{
    struct Case {
        QStringList args;
        QByteArray user, pass;
        const char* host;
    };
    // One case has no auth and targets the IP address; the other uses user and password and
    // targets the host name localhost.
    const Case cases[] = {
        {{}, {}, {}, "127.0.0.1"},
        {{QStringLiteral("-u"), QStringLiteral("tester"), QStringLiteral("-P"), QStringLiteral("pw9")}, "tester", "pw9", "localhost"},
    };
    for (const Case& c : cases) {
        Microsocks proxy(c.args);
        ScriptServer server;
        Load(server, kLoginScript);
        ConnectionSettings s = Direct(server.port());
        s.serverHost = QString::fromLatin1(c.host);
        s.connectMode = CONNECT_SOCKS5;
        s.proxyHost = QStringLiteral("127.0.0.1");
        s.proxyPort = proxy.port;
        s.proxyUser = c.user;
        s.proxyPass = c.pass;
        int before = fakeHall.count(HM_CONNECTED);
        session->start(s);
        EXPECT_TRUE(Play(server)) << c.host;
        // The tunnel and the login each tell the hall.
        EXPECT_TRUE(WaitFor([&] { return fakeHall.count(HM_CONNECTED) == before + 2; }, 3000));
        EXPECT_FALSE(ts.exit.ended);
        // Resets the table so the next case starts a new connection on the same session.
        ServerSessionProbe(*session).exit().ResetTable();
    }
}

TEST_F(Loopback, WrongProxyPasswordReturnsToTheHall)
{
    Microsocks proxy({QStringLiteral("-u"), QStringLiteral("tester"), QStringLiteral("-P"), QStringLiteral("right")});
    ConnectionSettings s = Direct(1);
    s.connectMode = CONNECT_SOCKS5;
    s.proxyHost = QStringLiteral("127.0.0.1");
    s.proxyPort = proxy.port;
    s.proxyUser = "tester";
    s.proxyPass = "wrong";
    session->start(s);
    EXPECT_TRUE(WaitFor([this] { return ts.exit.ended; }, 5000));
    ASSERT_EQ(ts.boxes.shown().size(), 1u);
    // The single box shown must not contain the wrong password.
    EXPECT_FALSE(ts.boxes.shown()[0].text.contains(QStringLiteral("wrong")));
}

TEST_F(Loopback, StubSplitRepliesAndGameBytesGluedToTheReply)
{
    Socks5Stub::Script script;
    // Method reply 05 02 selects username/password authentication; split makes the stub send its
    // replies in pieces.
    script.methodReply = QByteArray::fromHex("0502");
    script.split = true;
    Frame ok = MakeFrame(CMD_LOGIN_REPLY, 0, {0, 0, 0, LOGIN_OK});
    // A login reply follows the CONNECT reply in the same bytes, and the session must read it as
    // game data.
    script.afterConnect = Bytes(ok);
    Socks5Stub stub(script);
    ASSERT_TRUE(stub.listen());
    ConnectionSettings s = Direct(4321);
    s.serverHost = QStringLiteral("game.example");
    s.connectMode = CONNECT_SOCKS5;
    s.proxyHost = QStringLiteral("127.0.0.1");
    s.proxyPort = stub.port();
    s.proxyUser = "u";
    s.proxyPass = "p";
    session->start(s);
    EXPECT_TRUE(WaitFor([this] { return ServerSessionProbe(*session).state().g_bConnected; }, 3000));
    ASSERT_EQ(stub.requests().size(), 3);
    // The auth request is version 1, length 1, 'u', length 1, 'p'.
    EXPECT_EQ(stub.requests()[1], QByteArray::fromHex("010175") + QByteArray::fromHex("0170"));
    // A CONNECT with address type 03, length 0x0c for the 12 letters of game.example, and port
    // 0x10e1, which is 4321.
    EXPECT_EQ(stub.requests()[2], QByteArray::fromHex("050100030c") + "game.example" + QByteArray::fromHex("10e1"));
}

TEST_F(Loopback, ProxyFailuresAtStartUpReturnToTheHall)
{
    struct Case {
        const char* name;
        bool listen;
        QByteArray connectReply;
        bool closeOnConnect;
        QString message;
    };
    // The first two cases reach the proxy and fail at CONNECT, showing the same text; when nothing
    // listens, the other text is shown.
    const Case cases[] = {
        {"refused CONNECT", true, QByteArray::fromHex("0505000100000000000"), false, QStringLiteral("通过代理连接主站失败！")},
        {"closed instead of replying", true, {}, true, QStringLiteral("通过代理连接主站失败！")},
        {"nothing listens", false, {}, false, QStringLiteral("无法连接代理服务器，请检查代理设置后重新登陆游戏！")},
    };
    for (const Case& c : cases) {
        ts.exit.ended = false;
        Socks5Stub::Script script;
        if (!c.connectReply.isEmpty())
            script.connectReply = c.connectReply;
        script.closeOnConnect = c.closeOnConnect;
        Socks5Stub stub(script);
        quint16 port = FreePort();
        // Without listen the free port stays closed, so the connection to the proxy is refused.
        if (c.listen) {
            ASSERT_TRUE(stub.listen(port));
        }
        ConnectionSettings s = Direct(4321);
        s.connectMode = CONNECT_SOCKS5;
        s.proxyHost = QStringLiteral("127.0.0.1");
        s.proxyPort = port;
        // The box count is taken before start so each case checks only its own box.
        size_t boxes = ts.boxes.shown().size();
        session->start(s);
        EXPECT_TRUE(WaitFor([this] { return ts.exit.ended; }, 5000)) << c.name;
        ASSERT_EQ(ts.boxes.shown().size(), boxes + 1) << c.name;
        EXPECT_EQ(ts.boxes.shown().back().text, c.message) << c.name;
    }
}

// A direct connection that cannot be made at start-up, be it refused or to a
// host that cannot be looked up, shows the box of a failed connection and ends
// the client instead of leaving it connecting for ever.
TEST_F(Loopback, ADirectConnectionThatCannotBeMadeShowsTheFailureAndEnds)
{
    const QString refused = QString::fromUtf8("尊敬的用户，游戏程序可能被您的防火墙(杀毒软件)阻止，\r\n"
                                              "导致游戏无法成功连接，请退出游戏重新设置防火墙或关闭防火墙，\r\n"
                                              "感谢您对檀木游戏中心的支持！");
    struct Case {
        const char* name;
        QString host;
    };
    // One case targets a free port with nothing on it and one a name under .invalid, which never
    // resolves; both must show the same title and text.
    const Case cases[] = {
        {"nothing listens", QStringLiteral("127.0.0.1")},
        {"no such host", QStringLiteral("no.such.host.invalid")},
    };
    for (const Case& c : cases) {
        ts.exit.ended = false;
        ConnectionSettings s = Direct(FreePort());
        s.serverHost = c.host;
        const size_t boxes = ts.boxes.shown().size();
        session->start(s);
        EXPECT_TRUE(WaitFor([this] { return ts.exit.ended; }, 5000)) << c.name;
        ASSERT_EQ(ts.boxes.shown().size(), boxes + 1) << c.name;
        EXPECT_EQ(ts.boxes.shown().back().title, QString::fromUtf8("墨禾麻将 - 网络连接提示")) << c.name;
        EXPECT_EQ(ts.boxes.shown().back().text, refused) << c.name;
    }
}

// Frames the player sends while the link is down wait in the send ring and
// follow the reconnect frame through the new tunnel.
TEST_F(Loopback, Socks5ReconnectionSendsQueuedFramesAfterTheReconnectFrame)
{
    ScriptServer server;
    // The script ignores cmd 24 frames wherever they come. It logs in, sends the token and value,
    // closes, expects them back, and after its reply expects the queued frame with seat 1 and
    // value 7.
    Load(server, R"(
ignore cmd=24
accept
expect cmd=18 text@16=player1
send cmd=18 v3=1
send cmd=16 v3=2 hex@260=5aa5 hex@268=80010000
sleep 300
close
accept within=5000
expect cmd=28 hex@260=5aa5 hex@268=80010000
send cmd=29 b15=1
expect cmd=2 seat=1 v3=7 within=3000
)");
    Socks5Stub::Script script;
    script.relayHost = QStringLiteral("127.0.0.1");
    script.relayPort = server.port();
    Socks5Stub stub(script);
    ASSERT_TRUE(stub.listen());
    ConnectionSettings s = Direct(server.port());
    s.connectMode = CONNECT_SOCKS5;
    s.proxyHost = QStringLiteral("127.0.0.1");
    s.proxyPort = stub.port();
    session->start(s);
    // The discard is queued only once the reconnector is active, that is, while the link is down.
    ASSERT_TRUE(WaitFor([this] { return ServerSessionProbe(*session).reconnector().Active(); }, 5000));
    session->SendCommand(CmdRec {static_cast<std::int16_t>(CMD_DISCARD), 0, 1, 0, {0, 0, 0, 7}});
    EXPECT_TRUE(Play(server));
    // Two proxy connections are expected: the first login and the reconnection both go through the
    // stub.
    EXPECT_EQ(stub.connections(), 2);
    EXPECT_FALSE(ts.exit.ended);
}

// The hall asking to connect again or to leave at once while the proxy has
// not answered yet: the exchange is dropped, not reported as a proxy failure.
TEST_F(Loopback, HallRequestsDuringAProxyExchangeCancelIt)
{
    struct Case {
        const char* name;
        std::uint32_t request;
        int proxyConnections;
    };
    const Case cases[] = {
        {"connect again", HM_CONNECT, 2},
        {"leave now", HM_CLOSED, 1},
    };
    for (const Case& c : cases) {
        Socks5Stub::Script script;
        // With no method reply, the stub never answers the first request, so the exchange stays
        // open.
        script.methodReply.clear();
        Socks5Stub stub(script);
        ASSERT_TRUE(stub.listen());
        ConnectionSettings s = Direct(4321);
        s.connectMode = CONNECT_SOCKS5;
        s.proxyHost = QStringLiteral("127.0.0.1");
        s.proxyPort = stub.port();
        session->start(s);
        // Waits for the method offer to reach the stub before posting the hall message.
        ASSERT_TRUE(WaitFor([&stub] { return stub.requests().size() == 1; }, 3000)) << c.name;
        ASSERT_TRUE(fakeHall.post(tableTitle, c.request)) << c.name;
        EXPECT_TRUE(WaitFor([&] { return stub.connections() == c.proxyConnections; }, 3000)) << c.name;
        // Waits 300 ms more to catch any late extra connection.
        WaitFor([] { return false; }, 300);
        EXPECT_EQ(stub.connections(), c.proxyConnections) << c.name;
        // Only the method offers reached the proxy: no leave frame inside the exchange.
        EXPECT_EQ(stub.requests().size(), static_cast<qsizetype>(c.proxyConnections)) << c.name;
        EXPECT_TRUE(ts.boxes.shown().empty()) << c.name;
        EXPECT_FALSE(ts.exit.ended) << c.name;
        // Resets the table so the next case starts without the old session.
        ServerSessionProbe(*session).exit().ResetTable();
    }
}
