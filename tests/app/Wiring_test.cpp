#include "ClientFixture.h"

#include "net/FrameCodec.h"
#include "net/ServerSession.h"
#include "ui/TableDialogs.h"
#include "ui/TableWindowControls.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include "support/HallLine.h"
#include "support/NullSubsystems.h"
#include "support/Recorders.h"
#include "support/RuntimeFolder.h"
#include "support/ServerSessionProbe.h"
#include "support/WaitFor.h"
#include "support/TableAssemblyProbe.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr int kFrameBytes = 272;
// A safety limit for loopback exchanges, far above what they take; the tests
// assert what arrives, never how fast.
constexpr int kLoopbackLimitMs = 10000;
const char* const kHallTitle = "檀木山庄";

bool WaitFor(const std::function<bool()>& done)
{
    return ::WaitFor(done, kLoopbackLimitMs);
}

// The game server's side of the loopback: keeps what the client sends and
// answers with whole frames.
class GamePeer {
public:
    GamePeer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            m_socket = m_server.nextPendingConnection();
            QObject::connect(m_socket, &QTcpSocket::readyRead, [this] { received += m_socket->readAll(); });
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    bool firstFrameArrived() { return WaitFor([this] { return received.size() >= kFrameBytes; }); }
    QByteArray firstFrame() const { return received.left(kFrameBytes); }
    void loginAccepted()
    {
        CmdRec rec;
        rec.Cmd = CMD_LOGIN_REPLY;
        rec.value = {0, 0, 0, LOGIN_OK};
        const Frame f = framecodec::EncodeCommand(rec);
        m_socket->write(reinterpret_cast<const char*>(f.data()), kFrameBytes);
    }

    QByteArray received;

private:
    QTcpServer m_server;
    QTcpSocket* m_socket = nullptr;
};

bool HallGot(const RecordingHallPoster& hall, std::uint32_t msg)
{
    for (const auto& post : hall.posts)
        for (const HallMessage& m : post.messages)
            if (post.title == QString::fromUtf8(kHallTitle) && m.msg == msg)
                return true;
    return false;
}

// A server session over recorders, driven as start-up's SessionStarter in the
// order start-up calls it.
struct StarterRig {
    StarterRig()
    {
        table.g_sHallTitle = QString::fromUtf8(kHallTitle);
        t.hall.windows = {QString::fromUtf8(kHallTitle)};
    }
    void startUp(const ConnectionSettings& settings, const QByteArray& account, const QByteArray& key, bool connect)
    {
        starter.ResetNetRings();
        starter.SetConnection(settings);
        starter.PrepareConnect();
        starter.BuildLoginFrame(account, key);
        if (connect)
            starter.ConnectDirect();
        starter.InstallHallListener(QStringLiteral("wiring-test"));
    }

    RuntimeFolder runtime;
    TestServices t;
    TableState table;
    Recorders rec;
    ServerSession session {table, t.services, rec.subsystems()};
    SessionStarter& starter = session;
};

ConnectionSettings DirectTo(quint16 port)
{
    ConnectionSettings s;
    s.serverHost = QStringLiteral("127.0.0.1");
    s.serverPort = port;
    s.connectMode = CONNECT_DIRECT;
    // A key in the settings must never reach the session: only
    // BuildLoginFrame's does.
    s.loginKey = "settings-key";
    return s;
}

TEST(Wiring, StarterLogsInWithTheKeyFromBuildLoginFrame)
{
    GamePeer server;
    StarterRig rig;
    rig.startUp(DirectTo(server.port()), "alice", "Kq7secret", true);
    EXPECT_TRUE(ServerSessionProbe(rig.session).started());
    EXPECT_FALSE(ServerSessionProbe(rig.session).holdsLoginKey());

    ASSERT_TRUE(server.firstFrameArrived());
    const QByteArray login = server.firstFrame();
    EXPECT_EQ(static_cast<std::uint8_t>(login[3]), CMD_LOGIN);
    EXPECT_EQ(TextAt(login, 16), "alice");
    EXPECT_EQ(TextAt(login, 32), "Kq7secret");
    EXPECT_TRUE(ServerSessionProbe(rig.session).context().settings.loginKey.isEmpty());

    server.loginAccepted();
    ASSERT_TRUE(WaitFor([&] { return ServerSessionProbe(rig.session).state().g_bConnected; }));
    EXPECT_TRUE(HallGot(rig.t.hall, HM_CONNECTED));
}

TEST(Wiring, WithoutAConnectionTheKeyIsDroppedAtTheEndOfStartUp)
{
    GamePeer server;
    StarterRig rig;
    rig.startUp(DirectTo(server.port()), "alice", "Kq7secret", false);
    EXPECT_FALSE(ServerSessionProbe(rig.session).started());
    EXPECT_FALSE(ServerSessionProbe(rig.session).holdsLoginKey());
    // A late connection request has no key left to log in with.
    EXPECT_TRUE(ServerSessionProbe(rig.session).state().g_yLoginFrame == Frame {});
}

TEST(Wiring, ASecondConnectionRequestIsIgnored)
{
    GamePeer server;
    StarterRig rig;
    rig.startUp(DirectTo(server.port()), "alice", "Kq7secret", true);
    ASSERT_TRUE(server.firstFrameArrived());
    const Frame loginFrame = ServerSessionProbe(rig.session).state().g_yLoginFrame;
    rig.starter.ProxyConnect();
    EXPECT_TRUE(ServerSessionProbe(rig.session).state().g_yLoginFrame == loginFrame);
    EXPECT_EQ(ServerSessionProbe(rig.session).context().settings.connectMode, CONNECT_DIRECT);
}

// The client that builds its own session: start-up connects, the login lands
// on the server, the reply shows in the window's message lines, and the hall
// link answers under the window's caption.
TEST(Wiring, ClientWithItsOwnSessionLogsInAndAnswersTheHall)
{
    GamePeer server;
    RuntimeFolder runtime;
    TestServices t;
    t.hall.windows = {QString::fromUtf8(kHallTitle)};
    QTemporaryDir lockDir;
    Client client {t.services, TestOutsideSources()};

    StartupInputs in;
    in.commandLine = HallLine {.key = "Kq7secret", .port = server.port()}.text();
    in.screen = {1280, 1024};
    in.lockFolder = lockDir.path();
    ASSERT_TRUE(client.Form_Load(std::move(in)));

    ASSERT_TRUE(server.firstFrameArrived());
    EXPECT_EQ(TextAt(server.firstFrame(), 16), "acc");
    EXPECT_EQ(TextAt(server.firstFrame(), 32), "Kq7secret");

    server.loginAccepted();
    const TableControls& c = client.mainForm()->c;
    ASSERT_TRUE(WaitFor([&] { return c.Sysmsg[0]->count() > 0 && c.Sysmsg[0]->item(0)->text() == "连接服务器成功！"; }));
    ASSERT_EQ(c.Sysmsg[1]->count(), 1);
    EXPECT_TRUE(c.Sysmsg[1]->item(0)->text().startsWith("欢迎进入墨禾麻将"));
    EXPECT_TRUE(HallGot(t.hall, HM_CONNECTED));

    // The hall's status query, through the real hall link.
    SocketHallPoster hall;
    ASSERT_TRUE(hall.post(QString::fromLatin1(MainForm::kCaption), {{HM_IN_GAME, 0, 0}}));
    EXPECT_TRUE(WaitFor([&] { return HallGot(t.hall, HM_CLOSED); }));
    EXPECT_FALSE(t.exit.ended);
}

// The window side, over a laid-out table.
struct ViewRig {
    ClientFixture fixture;
    // The form exists once start-up has run.
    bool started = fixture.start();
    TableDialogs dialogs {fixture.client.pictures, fixture.form(), {}};
    TableWindowControls window {fixture.form(), fixture.c(), dialogs, fixture.client.pictures, fixture.client.state,
        {}};
    TableControls& c() { return fixture.c(); }
};

TEST(TableWindowControls, ReadyButtonReleasedWithItsStartPicture)
{
    ViewRig rig;
    PictureResources& pictures = rig.fixture.client.pictures;
    TableItem& ready = *rig.c().AnNiu[2];
    pictures.LoadResPicture(pictures.g_sResButton[6], QStringLiteral("GIF"), ready);
    rig.c().Time_Img->setVisible(true);
    rig.c().Number->setVisible(true);

    rig.window.ResetReadyButton();
    EXPECT_EQ(ready.resourceNumber(), pictures.g_sResButton[4]);
    EXPECT_FALSE(rig.c().Time_Img->isVisible());
    EXPECT_FALSE(rig.c().Number->isVisible());
}

TEST(TableWindowControls, LinesAndCoinLabelsOutOfRangeChangeNothing)
{
    ViewRig rig;
    rig.window.ClearSysmsg(0);
    rig.window.AddSysmsg(1, QStringLiteral("kept"));
    for (int bad : {-1, 2, 4, 1000}) {
        rig.window.ClearSysmsg(bad);
        rig.window.AddSysmsg(bad, QStringLiteral("x"));
        rig.window.SetCash(bad, QStringLiteral("x"));
        EXPECT_FALSE(rig.window.SysmsgHasEntry(bad)) << bad;
        EXPECT_EQ(rig.window.SysmsgEntry(bad), QString()) << bad;
    }
    EXPECT_FALSE(rig.window.SysmsgHasEntry(0));
    EXPECT_EQ(rig.window.SysmsgEntry(1), QStringLiteral("kept"));
    rig.window.SetCash(3, QStringLiteral("1200"));
    EXPECT_EQ(rig.c().Cash[3]->caption(), QStringLiteral("1200"));
}

TEST(TableWindowControls, LeaveNoticeIsPlainTextCentredOverTheWindow)
{
    ViewRig rig;
    MainForm& form = rig.fixture.form();
    form.showNormal();
    const QString text = QStringLiteral("<b>网络已断开</b>");
    rig.window.SetLeaveNoticeText(text);
    rig.window.ShowLeaveNotice();
    LeaveNotice* notice = rig.dialogs.leaveNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    // A label item draws its caption as plain text.
    EXPECT_EQ(notice->Label1->kind(), TableItem::Kind::Label);
    EXPECT_EQ(notice->Label1->caption(), text);
    EXPECT_LE(std::abs(notice->frameGeometry().center().x() - form.frameGeometry().center().x()), 1);
    EXPECT_LE(std::abs(notice->frameGeometry().center().y() - form.frameGeometry().center().y()), 1);
}

TEST(TableWindowControls, HallSystemCommandsRestoreAndMinimiseTheWindow)
{
    struct Case {
        HallMessage message;
        bool minimisedAfter;
    };
    // Windows keeps flags in the low four bits of the command.
    const Case cases[] = {
        {{WM_SYSCOMMAND, SC_RESTORE, 0}, false},
        {{WM_SYSCOMMAND, SC_MINIMIZE, 0}, true},
        {{WM_SYSCOMMAND, SC_RESTORE | 0x2, 0}, false},
        {{0x0401, SC_MINIMIZE, 0}, false},
    };
    for (const Case& c : cases) {
        ViewRig rig;
        MainForm& form = rig.fixture.form();
        form.showNormal();
        if (!c.minimisedAfter && c.message.msg == WM_SYSCOMMAND)
            form.showMinimized();
        rig.window.PassOnHallMessage(c.message);
        EXPECT_EQ(form.isMinimized(), c.minimisedAfter) << std::hex << c.message.msg << " " << c.message.wParam;
    }
}

// The ready button's state is the session's (net's hall-request tests check
// it); the null window only answers as an empty table.
TEST(NullTableWindow, CallsChangeNothing)
{
    NullTableWindow window;
    window.AddSysmsg(0, QStringLiteral("x"));
    window.SetCash(0, QStringLiteral("1"));
    window.ShowLeaveNotice();
    window.PassOnHallMessage({WM_SYSCOMMAND, SC_RESTORE, 0});
    window.ResetReadyButton();
    EXPECT_FALSE(window.SysmsgHasEntry(0));
    EXPECT_EQ(window.SysmsgEntry(0), QString());
}

}  // namespace

// The client builds every subsystem over its window from the outside sources
// alone: each one acts on the table as soon as the client exists, with
// nothing bound to it later, and the client's own calls reach those same ones.
TEST(Wiring, EverySubsystemWorksFromTheClientsConstruction)
{
    RuntimeFolder runtime;
    TestServices t;
    Client client {t.services, TestOutsideSources()};
    TableAssemblyProbe a(*client.assembly());

    // The sound answers before start-up has switched it on.
    a.sound().InitSoundFiles();
    EXPECT_EQ(a.sound().soundFile(SOUND_MUSIC), t.services.programDir + QLatin1String("/../common/music/majiang.wav"));

    // The chat's history window opens beside the table.
    a.chat().Lbchat_Click();
    ASSERT_NE(a.chat().talk(), nullptr);
    EXPECT_TRUE(a.chat().talk()->isVisible());
    EXPECT_TRUE(client.windows().IsVisible(QStringLiteral("Talk")));

    // The video keeps its snapshots in the program folder and has its own preview.
    EXPECT_EQ(a.video().photoFolder(), t.services.programDir + QLatin1String("/photo"));
    EXPECT_NE(a.video().ownPreview(), nullptr);

    // The props start off; without a connection the plug-in is not started.
    EXPECT_EQ(client.state.g_iPropState, PROP_STATE_OFF);
    a.props().InitGameDll();
    EXPECT_EQ(client.state.g_iPropState, PROP_STATE_UNAVAILABLE);
}
