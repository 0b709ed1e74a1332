#include "ClientFixture.h"

#include "app/FileExists.h"
#include "app/SingleInstance.h"
#include "app/WindowGeometry.h"
#include "common/IniFile.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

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
    ClientFixture f(t.screen);
    ASSERT_TRUE(f.start());
    const WindowGeometry& g = f.client.geometry();
    EXPECT_EQ(g.windowTwips, t.window);
    EXPECT_EQ(g.pic1Twips, t.pic1);
    EXPECT_EQ(f.client.state.g_fScaleX, t.scale);
    EXPECT_EQ(f.client.state.g_fScaleY, t.scale);
    EXPECT_EQ(f.form().geometry(), WindowGeometry::toPixels(t.window));
    EXPECT_EQ(f.form().Pic1().geometry(), WindowGeometry::toPixels(t.pic1));
    EXPECT_EQ(f.form().frameShown(), t.titleBar);
    EXPECT_EQ(f.form().frame.ImgClose[0]->isVisible(), t.titleBar);
    EXPECT_EQ(f.form().frame.LbMove->isVisible(), t.titleBar);
    // Each table shows its own picture; the one it does not use is never decoded.
    EXPECT_EQ(f.form().Pic1().boxPicture().size(), t.scale == 1.0f ? QSize(1024, 768) : QSize(800, 600));
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenFit, ::testing::Values(
    GeometryCase {"s1280x1024", {1280, 1024}, {0, 0, 15600, 11940}, {120, 300, 15360, 11520}, 1.0f, true},
    GeometryCase {"s1024x768", {1024, 768}, {0, 0, 15360, 11520}, {0, 0, 15360, 11520}, 1.0f, false},
    GeometryCase {"s1280x720", {1280, 720}, {0, 0, 15600, 10800}, {120, 0, 15360, 10800}, 0.78125f, false},
    GeometryCase {"s800x600", {800, 600}, {0, 0, 12000, 9000}, {0, 0, 12000, 9000}, 0.78125f, false},
    GeometryCase {"s1024x1024", {1024, 1024}, {0, 0, 15360, 11940}, {0, 300, 15360, 11520}, 1.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// What start-up leaves for the player and the peers: the window shown
// minimised with the area's name, the background music playing, the video
// relay on the game server's host, the session told to log in directly with
// the line's account and key, and the hall link under the window's caption.
// The real session's login and hall answer over loopback:
// Wiring.ClientWithItsOwnSessionLogsInAndAnswersTheHall.
TEST(Startup, ShowsTheTableAndStartsTheSession)
{
    ClientFixture f;
    ASSERT_TRUE(f.start());
    for (const char* call : {"PlayWav sound1.wav loop", "SetConnection 127.0.0.1:7000 mode 0",
             "SetRelay 127.0.0.1:8888 3", "BuildLoginFrame acc", "ConnectDirect", "InstallHallListener qoravu"})
        EXPECT_EQ(f.log.count(QString::fromLatin1(call)), 1) << call;
    EXPECT_EQ(f.session.loginKeyLength, 3);
    EXPECT_TRUE(f.form().isMinimized());
    EXPECT_EQ(f.c().Location->caption(), "area");
    EXPECT_EQ(f.c().Sysmsg[0]->item(0)->text(), QString::fromUtf8("正在连接服务器..."));
    EXPECT_EQ(f.client.state.g_sHallTitle, QString::fromUtf8("檀木山庄"));
    EXPECT_EQ(f.client.state.g_iTurnSeconds, 8);
    EXPECT_TRUE(f.client.state.g_bVideoOn);
    EXPECT_EQ(f.client.state.custom[0].Account, "acc");
    EXPECT_FALSE(f.t.exit.ended);
}

TEST(Startup, ConnectionByMode)
{
    struct Case {
        QByteArray line;
        const char* connectCall;  // nullptr: nothing connects
    };
    const Case cases[] = {
        {"a$k$h$9$r$0$", "ConnectDirect"},
        {"a$k$h$9$r$5$p$1080$u$w$", "ProxyConnect"},
        {"a$k$h$9$r$7$", nullptr},
    };
    for (const Case& c : cases) {
        ClientFixture f;
        ASSERT_TRUE(f.start(c.line));
        const bool direct = f.log.calls.contains("ConnectDirect");
        const bool proxy = f.log.calls.contains("ProxyConnect");
        EXPECT_EQ(direct, c.connectCall != nullptr && QLatin1String(c.connectCall) == "ConnectDirect") << c.line.constData();
        EXPECT_EQ(proxy, c.connectCall != nullptr && QLatin1String(c.connectCall) == "ProxyConnect") << c.line.constData();
        EXPECT_EQ(f.c().Sysmsg[0]->item(0)->text(), QString::fromUtf8("正在连接服务器..."));
        EXPECT_TRUE(f.log.calls.contains("InstallHallListener qoravu"));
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
    const Case cases[] = {
        {"demo$key$", "field 4 (game server port) is missing"},
        {"a$k$h$$r$0$", "field 4 (game server port) is not a port number"},
        {"a$k$h$70000$r$0$", "field 4 (game server port) is not a port number"},
        {"a$k$h$9$r$x$", "field 6 (connection mode) is not a whole number"},
        {"a$k$h$9$r$5$p$x$u$w$", "field 8 (proxy port) is not a port number"},
        {"a$k$h$9$r$5$p$1080$u$" + QByteArray(300, 'p') + "$", "field 10 (proxy password) is longer than 255 bytes"},
    };
    for (const Case& c : cases) {
        ClientFixture f;
        EXPECT_FALSE(f.start(c.line)) << c.line.constData();
        ASSERT_EQ(f.t.boxes.shown().size(), 1u) << c.line.constData();
        const auto& box = f.t.boxes.shown()[0];
        EXPECT_EQ(box.title, QString::fromUtf8("警告"));
        EXPECT_TRUE(box.text.startsWith(QString::fromUtf8("游戏大厅传来的启动参数有误"))) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(QLatin1String(c.named))) << box.text.toStdString();
        EXPECT_FALSE(box.text.contains(QLatin1String("ppppp"))) << "a secret is quoted";
        EXPECT_TRUE(f.t.exit.ended) << c.line.constData();
        EXPECT_NE(f.t.exit.lastCode, 0);
        EXPECT_FALSE(f.log.calls.contains("BuildLoginFrame a"));
        EXPECT_FALSE(f.log.calls.contains("ConnectDirect"));
        EXPECT_FALSE(f.log.calls.contains("ProxyConnect"));
    }
}

TEST(Startup, ProxyPasswordReachesTheSessionButNoLogLine)
{
    ClientFixture f;
    ASSERT_TRUE(f.start("a$topsecretkey$h$9$r$5$p$1080$u$hunter2pw$"));
    EXPECT_EQ(f.session.settings.proxyPass, "hunter2pw");
    EXPECT_TRUE(f.session.settings.loginKey.isEmpty());
    const QString all = f.log.calls.join('\n');
    EXPECT_FALSE(all.contains("hunter2pw"));
    EXPECT_FALSE(all.contains("topsecretkey"));
}

TEST(Startup, AutomaticModeTakesCaptionHallTitleAndTurnTime)
{
    ClientFixture f;
    ASSERT_TRUE(f.start("a$k$h$9$r$0$$$$$1$hall$autocap$0$0$"));
    EXPECT_EQ(f.form().windowTitle(), "autocap");
    EXPECT_EQ(f.client.state.g_sHallTitle, "hall");
    EXPECT_EQ(f.client.state.g_iTurnSeconds, 1);
    EXPECT_TRUE(f.client.state.g_bAutoPlay);
    EXPECT_EQ(f.log.calls.last(), "InstallHallListener autocap");
}

TEST(Startup, SecondInstanceEndsBeforeAnythingElse)
{
    ClientFixture f;
    SingleInstanceLock other;
    ASSERT_EQ(other.acquire(f.lockDir.path()), SingleInstanceLock::Result::Acquired);
    EXPECT_FALSE(f.start());
    ASSERT_EQ(f.t.boxes.shown().size(), 1u);
    EXPECT_EQ(f.t.boxes.shown()[0].text, QString::fromUtf8("墨禾麻将游戏已经运行！"));
    EXPECT_EQ(f.t.boxes.shown()[0].title, QString::fromUtf8("警告"));
    EXPECT_TRUE(f.t.exit.ended);
    EXPECT_TRUE(f.log.calls.isEmpty());
    EXPECT_EQ(f.client.mainForm(), nullptr);
}

TEST(Startup, WithoutCommandLineTheSoundPlaysThenTheMessageEndsIt)
{
    ClientFixture f;
    EXPECT_FALSE(f.start("   "));
    ASSERT_EQ(f.t.boxes.shown().size(), 1u);
    EXPECT_EQ(f.t.boxes.shown()[0].text, QString::fromUtf8("本游戏需从游戏大厅中启动！"));
    EXPECT_TRUE(f.t.exit.ended);
    EXPECT_TRUE(f.log.calls.contains("PlayWav sound1.wav loop"));
    EXPECT_FALSE(f.log.calls.contains("BuildLoginFrame acc"));
    EXPECT_FALSE(f.form().isVisible());
}

TEST(Startup, VideoSwitchFromTheSettingsFile)
{
    {
        ClientFixture f;
        ASSERT_TRUE(f.start());
        classIniFile ini;
        ini.setINIFileName(f.t.programDir.path() + "/vidiosetting.ini");
        EXPECT_EQ(ini.GetIniKey("vidiosetting", "vidiovalue"), "1");
    }
    ClientFixture f;
    classIniFile ini;
    ini.setINIFileName(f.t.programDir.path() + "/vidiosetting.ini");
    ini.WriteIniKey("vidiosetting", "vidiovalue", "0");
    ASSERT_TRUE(f.start());
    EXPECT_FALSE(f.client.state.g_bVideoOn);
    EXPECT_FALSE(f.client.app.g_bP2PStarted);
    EXPECT_TRUE(f.log.calls.filter("SetRelay").isEmpty());
}

TEST(Startup, AreaNameFontAndWatchMode)
{
    ClientFixture small({800, 600});
    ASSERT_TRUE(small.start(QByteArray("a$k$h$9$") + QString::fromUtf8("一二三四五六七八九十百").toUtf8() + "$305"));
    EXPECT_EQ(small.c().Location->font().pointSizeF(), 8);
    EXPECT_TRUE(small.client.state.g_bWatchMode);
    EXPECT_EQ(small.client.state.g_UserInfo[0].UserNo, 305.0);
    EXPECT_TRUE(small.log.calls.contains("ConnectDirect"));
}

TEST(Startup, ShutDownInItsOrder)
{
    ClientFixture f;
    ASSERT_TRUE(f.start());
    f.client.state.g_bHasVideo = true;
    f.client.state.g_iPropState = 1;
    f.log.calls.clear();
    f.form().close();
    const QStringList expected {"RemoveHallListener", "StopWav", "LogoutServer", "StopCapture", "CloseCapture",
        "Unload frm_Local", "Unload frm_Remote1", "Unload frm_Remote2", "Unload frm_Remote3", "Unload frmExit",
        "Unload frmOtherExit", "Unload frmReconnect", "Unload frmSpeakBox", "Unload Hero", "Unload huifu",
        "Unload Information", "Unload Score", "Unload Talk", "Unload VosSet", "Unload XiaYu", "UnloadSpeechBubbles",
        "ExitGameDll 1", "ReleasePlugin"};
    EXPECT_EQ(f.log.calls, expected);
    EXPECT_TRUE(f.t.exit.ended);
}

TEST(Startup, ShutDownWithoutSoundVideoOrPlugin)
{
    ClientFixture f;
    ASSERT_TRUE(f.start());
    f.client.state.g_bSoundOn = false;
    f.log.calls.clear();
    f.client.Form_Unload();
    EXPECT_FALSE(f.log.calls.contains("StopWav"));
    EXPECT_FALSE(f.log.calls.contains("StopCapture"));
    EXPECT_TRUE(f.log.calls.filter("ExitGameDll").isEmpty());
    EXPECT_EQ(f.log.calls.first(), "RemoveHallListener");
}

TEST(Startup, RestoreEndsTheBossKeyAndStopsBubblesOnlyAfterAHand)
{
    ClientFixture f;
    ASSERT_TRUE(f.start());
    f.client.state.g_bBossKey = true;
    f.client.state.g_iTurnSeconds = 1;
    f.client.state.g_iTimeouts = 2;
    f.log.calls.clear();
    f.form().showNormal();
    EXPECT_FALSE(f.client.state.g_bBossKey);
    EXPECT_EQ(f.client.state.g_iTurnSeconds, 8);
    EXPECT_EQ(f.client.state.g_iTimeouts, 0);
    EXPECT_FALSE(f.log.calls.contains("StopSpeechBubbles"));

    f.client.state.juNum = 1;
    f.client.state.g_iPropState = 2;
    f.form().showMinimized();
    EXPECT_TRUE(f.log.calls.contains("UnloadVisibleVideoWindows"));
    f.log.calls.clear();
    f.form().showNormal();
    EXPECT_EQ(f.log.calls, (QStringList {"FixBuffPos", "StopSpeechBubbles"}));
}

TEST(FileTest, NameMustMatchExactly)
{
    QTemporaryDir dir;
    QFile file(dir.path() + "/VidioSetting.ini");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(Is_File_Exist(dir.path(), "VidioSetting.ini"));
    EXPECT_FALSE(Is_File_Exist(dir.path(), "vidiosetting.ini"));
    EXPECT_FALSE(Is_File_Exist(dir.path(), "missing.ini"));
}

}  // namespace
