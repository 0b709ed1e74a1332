/*
 * Exercises the client's start-up and shut-down through ClientFixture. It covers the window and
 * table fitted to each screen size, and what a hall command line built by HallLine leads to: the
 * login frame, the connection by mode and the SOCKS5 exchange. It also covers how an unusable
 * line, a second instance or a blank line ends the client behind one message box, the video switch
 * in vidiosetting.ini, and the order in which closing the form ends each part. Each test builds
 * its own fixture, starts it, then reads the fixture's state, fakes and peers. The peers count
 * connections and keep the bytes they received.
 */
#include "ClientFixture.h"

#include "app/FileExists.h"
#include "app/PlayerCard.h"
#include "app/SoundVideoSettings.h"
#include "app/SingleInstance.h"
#include "app/WindowGeometry.h"
#include "common/IniFile.h"
#include "support/ServerSessionProbe.h"
#include "support/TableAssemblyProbe.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One screen size with the window and Pic1 rectangles expected in twips, the scale and whether the
// title bar shows. In the rows below, a screen under 768 tall takes 0.78125 (800 / 1024). A
// 1280-wide screen centres the 15360-twip table in 15600 twips, at x 120 = (15600 - 15360) / 2.
// Only a 1024-tall screen leaves room for the bar: 11940 - 11520 = 420, with Pic1 at y 300.
struct GeometryCase {
    const char* name;
    QSize screen;
    QRect window;  // twips
    QRect pic1;    // twips
    float scale;
    bool titleBar;
};

class ScreenFit : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(ScreenFit, WindowTableAndScale)
{
    const GeometryCase& t = GetParam();
    // The fixture is built for the case's screen size, so geometry is chosen from it during start.
    ClientFixture f(t.screen);
    ASSERT_TRUE(f.start());
    const WindowGeometry& g = f.client.geometry();
    EXPECT_EQ(g.windowTwips, t.window);
    EXPECT_EQ(g.pic1Twips, t.pic1);
    // Exact float comparison holds because 1.0 and 0.78125 (25/32) are both exactly representable.
    EXPECT_EQ(f.client.state.g_fScaleX, t.scale);
    EXPECT_EQ(f.client.state.g_fScaleY, t.scale);
    // The form and Pic1 must both land on the pixel form of the expected twip rectangles, not only
    // the stored twips.
    EXPECT_EQ(f.form().geometry(), WindowGeometry::toPixels(t.window));
    EXPECT_EQ(f.form().Pic1().geometry(), WindowGeometry::toPixels(t.pic1));
    // The close image and the move label follow the frame: all three show or hide together.
    EXPECT_EQ(f.form().frameShown(), t.titleBar);
    EXPECT_EQ(f.form().frame.ImgClose[0]->isVisible(), t.titleBar);
    EXPECT_EQ(f.form().frame.LbMove->isVisible(), t.titleBar);
    // Each table shows its own picture; the one it does not use is never decoded.
    EXPECT_EQ(f.form().Pic1().boxPicture().size(), t.scale == 1.0f ? QSize(1024, 768) : QSize(800, 600));
}

// The name lambda turns each row's name into the test name; gtest takes only letters, digits and
// underscores there, hence names like s1280x1024.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenFit, ::testing::Values(
    GeometryCase {"s1280x1024", {1280, 1024}, {0, 0, 15600, 11940}, {120, 300, 15360, 11520}, 1.0f, true},
    GeometryCase {"s1024x768", {1024, 768}, {0, 0, 15360, 11520}, {0, 0, 15360, 11520}, 1.0f, false},
    GeometryCase {"s1280x720", {1280, 720}, {0, 0, 15600, 10800}, {120, 0, 15360, 10800}, 0.78125f, false},
    GeometryCase {"s800x600", {800, 600}, {0, 0, 12000, 9000}, {0, 0, 12000, 9000}, 0.78125f, false},
    GeometryCase {"s1024x1024", {1024, 1024}, {0, 0, 15360, 11940}, {0, 300, 15360, 11520}, 1.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Long enough for a connection the client would have opened to reach a
// loopback peer; only the checks that nothing connected wait for it.
constexpr int kNothingConnectsMs = 300;

// A fixed wait, used only where the check is that no connection was made, since there is no event
// to wait for.
void settle()
{
    QTest::qWait(kNothingConnectsMs);
}

// The caption the hall link listens under unless an automatic-mode caption replaces it.
const QString kTableCaption = QString::fromLatin1(MainForm::kCaption);

// Size of the client's method offer as these tests expect it; the user name and password request
// follows at this offset.
constexpr int kMethodOfferBytes = 4;

// A SOCKS5 proxy's answer to the client's offer of methods: user name and
// password.
void answerAsProxy(LoopbackPeer& proxy)
{
    // The reply goes out only while exactly the offer has arrived; once the authentication request
    // adds bytes the size no longer matches, so no second method reply is sent. 05 02 picks user
    // name and password.
    if (proxy.received.size() == kMethodOfferBytes)
        proxy.write(QByteArray("\x05\x02", 2));
}

// What start-up leaves for the player and the peers: the window shown
// minimised with the area's name, the background music playing, the video
// relay on the game server's host, the line's account and key logging in
// directly on the game server, and the hall link under the window's caption.
TEST(Startup, ShowsTheTableAndStartsTheSession)
{
    ClientFixture f;
    // Only the key and the server port are set; the other fields keep HallLine's defaults, which
    // give the account "acc" and the area "area" checked below.
    ASSERT_TRUE(f.start(HallLine {.key = "k3y", .port = f.server.port()}.text()));
    EXPECT_TRUE(ClientFixture::musicPlaying());
    EXPECT_EQ(ClientFixture::musicVolume(), 128);
    EXPECT_EQ(f.relay->callsOf("SetRelay"), QStringList {"SetRelay 127.0.0.1 8888 3"});
    EXPECT_TRUE(ClientFixture::hallListens(kTableCaption));
    EXPECT_TRUE(f.form().isMinimized());
    EXPECT_EQ(f.c().Location->caption(), "area");
    // The first system message is the connecting notice, left up while the session has not
    // answered.
    EXPECT_EQ(f.c().Sysmsg[0]->item(0)->text(), QString::fromUtf8("正在连接服务器..."));
    EXPECT_EQ(f.client.state.g_sHallTitle, QString::fromUtf8("檀木山庄"));
    EXPECT_EQ(f.client.state.g_iTurnSeconds, 8);
    EXPECT_TRUE(f.client.state.g_bVideoOn);
    EXPECT_EQ(f.client.state.custom[0].Account, "acc");
    EXPECT_FALSE(f.t.exit.ended);

    // Waits for a whole login frame before slicing it, so the offsets below read bytes that have
    // arrived.
    ASSERT_TRUE(f.server.arrived(kLoginFrameBytes));
    const QByteArray login = f.server.received.left(kLoginFrameBytes);
    // Byte 3 of the frame holds the command; the account sits at offset 16 and the key at 32.
    EXPECT_EQ(static_cast<std::uint8_t>(login[3]), CMD_LOGIN);
    EXPECT_EQ(TextAt(login, 16), "acc");
    EXPECT_EQ(TextAt(login, 32), "k3y");
    // One connection only: start-up opens no second link to the game server.
    EXPECT_EQ(f.server.connections, 1);
}

// Mode 0 goes straight to the game server, mode 5 through a SOCKS5 proxy, and any other mode
// connects nowhere.
TEST(Startup, ConnectionByMode)
{
    enum class Reached { Server, Proxy, Nothing };
    struct Case {
        const char* name;
        int mode;
        Reached reached;
    };
    const Case cases[] = {
        {"direct", 0, Reached::Server},
        {"through a SOCKS5 proxy", 5, Reached::Proxy},
        {"an unknown mode", 7, Reached::Nothing},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ClientFixture f;
        LoopbackPeer proxy;
        HallLine line {.port = f.server.port(), .mode = k.mode};
        // Proxy fields are filled only for mode 5; the other cases leave them empty.
        if (k.mode == 5) {
            line.proxyHost = "127.0.0.1";
            line.proxyPort = QByteArray::number(proxy.port());
            line.proxyUser = "u";
            line.proxyPass = "w";
        }
        ASSERT_TRUE(f.start(line.text()));
        if (k.reached == Reached::Server) {
            ASSERT_TRUE(f.server.arrived(kLoginFrameBytes));
        } else if (k.reached == Reached::Proxy) {
            // One byte is enough here: the first byte of a SOCKS5 offer is the version, checked
            // below.
            ASSERT_TRUE(proxy.arrived(1));
        } else {
            // With nothing to reach, only a fixed wait can show that no connection came.
            settle();
        }
        EXPECT_EQ(f.server.connections, k.reached == Reached::Server ? 1 : 0);
        EXPECT_EQ(proxy.connections, k.reached == Reached::Proxy ? 1 : 0);
        if (k.reached == Reached::Proxy) {
            EXPECT_EQ(proxy.received.at(0), '\x05');
        }
        // The session counts as started whenever a connection was attempted, through the proxy as
        // well as directly.
        EXPECT_EQ(ServerSessionProbe(TableAssemblyProbe(*f.client.assembly()).session()).started(), k.reached != Reached::Nothing);
        // Even an unknown mode keeps the connecting notice and the hall link, so it is not treated
        // as an unusable line.
        EXPECT_EQ(f.c().Sysmsg[0]->item(0)->text(), QString::fromUtf8("正在连接服务器..."));
        EXPECT_TRUE(ClientFixture::hallListens(kTableCaption));
    }
}

// A line the client cannot connect with does not leave "正在连接服务器..." up
// for ever: the player reads what is wrong, and the client ends.
TEST(Startup, AnUnusableCommandLineNamesItsProblemAndEnds)
{
    struct Case {
        QByteArray line;
        const char* named;  // the words of the line naming the problem
    };
    // This fixture only lends a listening server port, so that lines past field 4 are valid up to
    // the faulty field; at the end its server must have seen no connection.
    ClientFixture probe;
    const QByteArray server = "127.0.0.1$" + QByteArray::number(probe.server.port());
    // Fields are separated by '$' and counted from 1. For example, "a$k$h$$r$0$" leaves field 4
    // empty, 70000 is above the largest port 65535, and the 300-byte password passes the 255-byte
    // limit of a SOCKS5 password.
    const Case cases[] = {
        {"demo$key$", "field 4 (game server port) is missing"},
        {"a$k$h$$r$0$", "field 4 (game server port) is not a port number"},
        {"a$k$h$70000$r$0$", "field 4 (game server port) is not a port number"},
        {"a$k$" + server + "$r$x$", "field 6 (connection mode) is not a whole number"},
        {"a$k$" + server + "$r$5$p$x$u$w$", "field 8 (proxy port) is not a port number"},
        {"a$k$" + server + "$r$5$p$1080$u$" + QByteArray(300, 'p') + "$",
            "field 10 (proxy password) is longer than 255 bytes"},
    };
    for (const Case& c : cases) {
        ClientFixture f;
        EXPECT_FALSE(f.start(c.line)) << c.line.constData();
        ASSERT_EQ(f.t.boxes.shown().size(), 1u) << c.line.constData();
        const auto& box = f.t.boxes.shown()[0];
        EXPECT_EQ(box.title, QString::fromUtf8("警告"));
        EXPECT_TRUE(box.text.startsWith(QString::fromUtf8("游戏大厅传来的启动参数有误"))) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(QLatin1String(c.named))) << box.text.toStdString();
        // The message names the field but must not quote its value, here the long password.
        EXPECT_FALSE(box.text.contains(QLatin1String("ppppp"))) << "a secret is quoted";
        EXPECT_TRUE(f.t.exit.ended) << c.line.constData();
        EXPECT_NE(f.t.exit.lastCode, 0);
        EXPECT_FALSE(ServerSessionProbe(TableAssemblyProbe(*f.client.assembly()).session()).started()) << c.line.constData();
        // A failed start keeps no login key in the session, as well as not starting it.
        EXPECT_FALSE(ServerSessionProbe(TableAssemblyProbe(*f.client.assembly()).session()).holdsLoginKey()) << c.line.constData();
    }
    // One wait after all cases covers every failed start before the probe's connection count is
    // read.
    settle();
    EXPECT_EQ(probe.server.connections, 0);
}

// The proxy password reaches the proxy, and neither it nor the login key
// shows in what the client writes to its error output.
TEST(Startup, ProxyPasswordReachesTheProxyButNoLogLine)
{
    ClientFixture f;
    LoopbackPeer proxy;
    proxy.answer = answerAsProxy;
    const HallLine line {.key = "topsecretkey", .port = f.server.port(), .mode = 5, .proxyHost = "127.0.0.1",
        .proxyPort = QByteArray::number(proxy.port()), .proxyUser = "u", .proxyPass = "hunter2pw"};
    // Capture starts before start() so anything logged from start-up through the proxy login is
    // caught.
    testing::internal::CaptureStderr();
    const bool started = f.start(line.text());
    // The user name and password request: version 1, user length 1, "u", password length 9, then
    // the password, 1 + 1 + 1 + 1 + 9 = 13 bytes.
    const QByteArray authRequest("\x01\x01u\x09hunter2pw", 13);
    // Waits for the 4-byte offer plus the 13-byte request, 17 bytes in all.
    const bool authenticated = proxy.arrived(kMethodOfferBytes + authRequest.size());
    // Capture is ended before any ASSERT, since an early return would otherwise leave stderr
    // captured.
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(started);
    ASSERT_TRUE(authenticated);
    // Everything after the offer must be exactly the request, with no extra bytes.
    EXPECT_EQ(proxy.received.mid(kMethodOfferBytes), authRequest);
    EXPECT_EQ(errors.find("hunter2pw"), std::string::npos);
    EXPECT_EQ(errors.find("topsecretkey"), std::string::npos);
}

TEST(Startup, AutomaticModeTakesCaptionHallTitleAndTurnTime)
{
    ClientFixture f;
    // In automatic mode the caption replaces the window title and the name the hall link listens
    // under; the hall title "hall" and a 1-second turn replace "檀木山庄" and 8.
    ASSERT_TRUE(f.start(HallLine {.port = f.server.port(), .autoPlay = 1, .caption = "autocap"}.text()));
    EXPECT_EQ(f.form().windowTitle(), "autocap");
    EXPECT_EQ(f.client.state.g_sHallTitle, "hall");
    EXPECT_EQ(f.client.state.g_iTurnSeconds, 1);
    EXPECT_TRUE(f.client.state.g_bAutoPlay);
    EXPECT_TRUE(ClientFixture::hallListens("autocap"));
    // The default caption is no longer listened under once the automatic caption is used.
    EXPECT_FALSE(ClientFixture::hallListens(kTableCaption));
}

TEST(Startup, SecondInstanceEndsBeforeAnythingElse)
{
    ClientFixture f;
    // A lock taken in the fixture's lock directory first makes start() find another instance.
    SingleInstanceLock other;
    ASSERT_EQ(other.acquire(f.lockDir.path()), SingleInstanceLock::Result::Acquired);
    // The failed start must leave no music, no relay call, no hall link, no visible window and no
    // connection.
    EXPECT_FALSE(f.start());
    ASSERT_EQ(f.t.boxes.shown().size(), 1u);
    EXPECT_EQ(f.t.boxes.shown()[0].text, QString::fromUtf8("墨禾麻将游戏已经运行！"));
    EXPECT_EQ(f.t.boxes.shown()[0].title, QString::fromUtf8("警告"));
    EXPECT_TRUE(f.t.exit.ended);
    EXPECT_FALSE(ClientFixture::musicPlaying());
    EXPECT_TRUE(f.relay->calls.isEmpty());
    EXPECT_FALSE(ClientFixture::hallListens(kTableCaption));
    EXPECT_FALSE(f.form().isVisible());
    settle();
    EXPECT_EQ(f.server.connections, 0);
}

TEST(Startup, WithoutCommandLineTheSoundPlaysThenTheMessageEndsIt)
{
    ClientFixture f;
    // A line of blanks counts as no command line; the music has already started when the message
    // ends the client.
    EXPECT_FALSE(f.start("   "));
    ASSERT_EQ(f.t.boxes.shown().size(), 1u);
    EXPECT_EQ(f.t.boxes.shown()[0].text, QString::fromUtf8("本游戏需从游戏大厅中启动！"));
    EXPECT_TRUE(f.t.exit.ended);
    EXPECT_TRUE(ClientFixture::musicPlaying());
    EXPECT_FALSE(ServerSessionProbe(TableAssemblyProbe(*f.client.assembly()).session()).started());
    EXPECT_FALSE(f.form().isVisible());
}

TEST(Startup, VideoSwitchFromTheSettingsFile)
{
    {
        ClientFixture f;
        ASSERT_TRUE(f.start());
        classIniFile ini;
        ini.setINIFileName(f.programDir() + "/vidiosetting.ini");
        EXPECT_EQ(ini.GetIniKey("vidiosetting", "vidiovalue"), "1");
    }
    ClientFixture f;
    classIniFile ini;
    ini.setINIFileName(f.programDir() + "/vidiosetting.ini");
    // Writing 0 before start turns video off: no P2P start and no SetRelay call.
    ini.WriteIniKey("vidiosetting", "vidiovalue", "0");
    ASSERT_TRUE(f.start());
    EXPECT_FALSE(f.client.state.g_bVideoOn);
    EXPECT_FALSE(f.client.app.g_bP2PStarted);
    EXPECT_TRUE(f.relay->callsOf("SetRelay").isEmpty());
}

TEST(Startup, AreaNameFontAndWatchMode)
{
    // On an 800 x 600 screen this 11-character area name gets an 8-point font.
    ClientFixture small({800, 600});
    const QByteArray area = QString::fromUtf8("一二三四五六七八九十百").toUtf8();
    // A watched user number puts the client in watch mode, stores 305 as seat 0's UserNo and still
    // logs in.
    ASSERT_TRUE(small.start(HallLine {.port = small.server.port(), .area = area, .watchedUserNo = 305}.text()));
    EXPECT_EQ(small.c().Location->font().pointSizeF(), 8);
    EXPECT_TRUE(small.client.state.g_bWatchMode);
    EXPECT_EQ(small.client.state.g_UserInfo[0].UserNo, 305.0);
    EXPECT_TRUE(small.server.arrived(kLoginFrameBytes));
}

// Shut-down with every part running: the hall link, the music, the relay, the
// camera, the secondary windows and the plug-in all end, in that order, and so
// does the process. Each outside part notes what has already ended when it is
// reached.
TEST(Startup, ShutDownEndsEveryPartInItsOrder)
{
    ClientFixture f;
    ASSERT_TRUE(f.start());
    ASSERT_TRUE(f.loadPlugin());
    // Claims a camera so that shut-down reaches the capture part.
    f.client.state.g_bHasVideo = true;
    TableAssemblyProbe a(*f.client.assembly());
    f.form().showNormal();
    a.chat().Lbchat_Click();
    ASSERT_NE(a.chat().talk(), nullptr);
    f.client.windows().ShowTopmostAt("VosSet", QPoint(10, 10));
    ASSERT_NE(f.client.settings()->loaded(), nullptr);
    a.chat().ShowSpeechBubble(1, QStringLiteral("hi"), 255, 5, 5, 10);
    ASSERT_NE(a.chat().bubble(1), nullptr);
    ASSERT_TRUE(ClientFixture::musicPlaying());
    // Clears the plug-in calls made so far, so only shut-down's calls are recorded.
    f.plugin.calls.clear();
    QStringList order;
    // Each callback appends to order when that part is reached; the relay's one also records
    // whether the hall link and music were already gone.
    f.relay->onLogout = [&] {
        order << QStringLiteral("relay logout; hall link %1, music %2")
                     .arg(ClientFixture::hallListens(kTableCaption) ? "up" : "gone")
                     .arg(ClientFixture::musicPlaying() ? "playing" : "stopped");
    };
    f.capture->onStop = [&] { order << QStringLiteral("camera stop"); };
    f.plugin.onCall = [&](const QString& call) {
        // Counts the windows as gone only when the settings window, the player card and the bubble
        // are all unloaded.
        const bool windowsGone = f.client.settings()->loaded() == nullptr
            && f.client.playerCard()->Information() == nullptr && a.chat().bubble(1) == nullptr;
        order << call + (windowsGone ? "; windows gone" : "; windows still up");
    };
    f.plugins->onRelease = [&] { order << QStringLiteral("plug-in released"); };

    f.form().close();
    // The camera is stopped twice, matching the stop count of 2 below.
    EXPECT_EQ(order,
        (QStringList {"relay logout; hall link gone, music stopped", "camera stop", "camera stop",
            "InitExit 1; windows gone", "plug-in released"}));
    EXPECT_FALSE(ClientFixture::hallListens(kTableCaption));
    EXPECT_FALSE(ClientFixture::musicPlaying());
    EXPECT_EQ(f.relay->callsOf("LogoutServer").size(), 1);
    EXPECT_EQ(f.capture->stops, 2);
    EXPECT_FALSE(a.chat().talk()->isVisible());
    EXPECT_EQ(f.client.settings()->loaded(), nullptr);
    EXPECT_EQ(f.client.playerCard()->Information(), nullptr);
    EXPECT_EQ(a.chat().bubble(1), nullptr);
    EXPECT_EQ(f.plugin.calls, QStringList {"InitExit 1"});
    EXPECT_EQ(f.plugins->releases, 1);
    EXPECT_FALSE(f.form().isVisible());
    EXPECT_TRUE(f.t.exit.ended);
}

// Records each watched window's hiding, in order, with whether the session's
// reconnect controller was still loaded then.
class HideOrder final : public QObject {
public:
    // The predicate is asked at each Hide, so the record shows the reconnect controller's state at
    // that moment.
    HideOrder(std::function<bool()> reconnecting) : m_reconnecting(std::move(reconnecting)) {}
    void watch(QObject* window, const QString& name)
    {
        // The object name is overwritten so the record uses the name given here.
        window->setObjectName(name);
        window->installEventFilter(this);
    }
    QStringList hidden;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning false lets the Hide event go on to the window as usual.
        if (event->type() == QEvent::Hide)
            hidden << watched->objectName() + (m_reconnecting() ? QStringLiteral(" while reconnecting") : QString());
        return false;
    }

private:
    std::function<bool()> m_reconnecting;
};

// The zoom windows, the leave notice and the hidden reconnect controller go
// at shut-down too, each in its place among the secondary windows: the four
// zoom windows first (a loaded one that is hidden goes all the same), then
// the leave notice, then the controller, before the chat history.
TEST(Startup, ShutDownUnloadsTheZoomWindowsTheLeaveNoticeAndTheReconnector)
{
    ClientFixture f;
    ASSERT_TRUE(f.start());
    TableAssemblyProbe a(*f.client.assembly());
    Reconnector& reconnector = ServerSessionProbe(a.session()).reconnector();
    f.form().showNormal();
    // Reports whether the reconnector is active when each watched window hides.
    HideOrder order([&] { return reconnector.Active(); });
    const QString zoomNames[] = {"frm_Local", "frm_Remote1", "frm_Remote2", "frm_Remote3"};
    for (int k = 0; k < 4; ++k) {
        // Buttons 4k + 1, that is 1, 5, 9 and 13, open zoom windows 0 to 3.
        a.video().ImCmd_Click(4 * k + 1);
        ASSERT_NE(a.video().zoomWindow(k), nullptr) << k;
        ASSERT_TRUE(a.video().zoomWindow(k)->isVisible()) << k;
        order.watch(a.video().zoomWindow(k), zoomNames[k]);
    }
    a.video().HideVideoWindows();
    // Reopens zoom windows 0, 1 and 3 only, so window 2 stays loaded but hidden.
    a.video().ImCmd_Click(1);
    a.video().ImCmd_Click(5);
    a.video().ImCmd_Click(13);
    ASSERT_FALSE(a.video().zoomWindow(2)->isVisible());
    a.dialogs().setLeaveNoticeText(QStringLiteral("网络已断开"));
    a.dialogs().showLeaveNotice();
    ASSERT_NE(a.dialogs().leaveNotice(), nullptr);
    order.watch(a.dialogs().leaveNotice(), "frmOtherExit");
    a.chat().Lbchat_Click();
    ASSERT_NE(a.chat().talk(), nullptr);
    order.watch(a.chat().talk(), "Talk");
    reconnector.Load();
    // Clears the hides caused by setting up, so only shut-down's are compared.
    order.hidden.clear();

    f.form().close();
    EXPECT_EQ(order.hidden,
        (QStringList {"frm_Local while reconnecting", "frm_Remote1 while reconnecting", "frm_Remote3 while reconnecting",
            "frmOtherExit while reconnecting", "Talk"}));
    EXPECT_FALSE(reconnector.Active());
    // Runs pending deferred deletions before checking that the zoom windows and the notice are
    // gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(a.video().zoomWindow(k), nullptr) << k;
    EXPECT_EQ(a.dialogs().leaveNotice(), nullptr);
    EXPECT_TRUE(f.t.exit.ended);
}

TEST(Startup, ShutDownWithoutSoundVideoOrPlugin)
{
    ClientFixture f;
    ASSERT_TRUE(f.start());
    ASSERT_TRUE(ClientFixture::musicPlaying());
    f.client.state.g_bSoundOn = false;
    // With sound off, unloading leaves the music playing, stops no camera and loads no plug-in,
    // yet still drops the hall link and ends.
    f.client.Form_Unload();
    EXPECT_TRUE(ClientFixture::musicPlaying());
    EXPECT_EQ(f.capture->stops, 0);
    EXPECT_EQ(f.plugins->creates, 0);
    EXPECT_TRUE(f.plugin.calls.isEmpty());
    EXPECT_FALSE(ClientFixture::hallListens(kTableCaption));
    EXPECT_TRUE(f.t.exit.ended);
}

TEST(Startup, RestoreEndsTheBossKeyAndStopsBubblesOnlyAfterAHand)
{
    ClientFixture f;
    ASSERT_TRUE(f.start());
    ASSERT_TRUE(f.loadPlugin());
    TableAssemblyProbe a(*f.client.assembly());
    // Sets the boss key, a short turn and two timeouts, all of which restoring the window resets.
    f.client.state.g_bBossKey = true;
    f.client.state.g_iTurnSeconds = 1;
    f.client.state.g_iTimeouts = 2;
    a.chat().ShowSpeechBubble(1, QStringLiteral("hi"), 255, 5, 5, 10);
    f.form().showNormal();
    EXPECT_FALSE(f.client.state.g_bBossKey);
    EXPECT_EQ(f.client.state.g_iTurnSeconds, 8);
    EXPECT_EQ(f.client.state.g_iTimeouts, 0);
    // Before any hand, restoring leaves the bubble visible.
    EXPECT_TRUE(a.chat().bubble(1)->isVisible());

    // A hand count of 1 makes the minimise unload the zoom window and hide the bubble.
    f.client.state.juNum = 1;
    a.video().ImCmd_Click(5);
    ASSERT_NE(a.video().zoomWindow(1), nullptr);
    f.form().showMinimized();
    EXPECT_EQ(a.video().zoomWindow(1), nullptr);
    EXPECT_FALSE(a.chat().bubble(1)->isVisible());
    f.plugin.calls.clear();
    a.chat().ShowSpeechBubble(1, QStringLiteral("hi"), 255, 5, 5, 10);
    f.form().showNormal();
    // After a hand, restoring makes exactly one plug-in call and leaves the new bubble hidden.
    EXPECT_EQ(f.plugin.calls, QStringList {"FixBuffPos"});
    EXPECT_FALSE(a.chat().bubble(1)->isVisible());
}

TEST(FileTest, NameMustMatchExactly)
{
    QTemporaryDir dir;
    QFile file(dir.path() + "/VidioSetting.ini");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(Is_File_Exist(dir.path(), "VidioSetting.ini"));
    // The lookup matches the name exactly: a different letter case is not found.
    EXPECT_FALSE(Is_File_Exist(dir.path(), "vidiosetting.ini"));
    EXPECT_FALSE(Is_File_Exist(dir.path(), "missing.ini"));
}

}  // namespace
