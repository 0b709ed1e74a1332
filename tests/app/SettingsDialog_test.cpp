/*
 * Tests the sound and video settings dialog on a started client. The fixture opens the dialog
 * through the client's named windows, clicks its five row buttons and its OK and Cancel buttons
 * with real mouse events at their centres, and reads back each row's picture. Each test then
 * checks the table state flags, the dialog's pending rows, the ini file, and the calls recorded by
 * the plug-in, relay and capture doubles. Every test asserts `started` before it touches the
 * dialog.
 */
#include "ClientFixture.h"

#include "app/SettingsDialog.h"
#include "app/SoundVideoSettings.h"
#include "common/IniFile.h"
#include "video/TableVideo.h"
#include "support/TableAssemblyProbe.h"

#include <QFile>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

constexpr int kOnPicture = 134;    // 关闭
constexpr int kOffPicture = 135;   // 开启
constexpr int kDialectPicture = 136;

// `started` holds the result of start(); when it is false, none of the other helpers may be used.
struct SettingsFixture : ClientFixture {
    SettingsFixture() { started = start(); }
    SoundVideoSettings& rules() { return *client.settings(); }
    // The dialog is reached through the settings object each time, so reopening shows the same
    // instance with whatever state it kept.
    SettingsDialog& dialog() { return rules().VosSet(); }
    void open()
    {
        // Opens the dialog by its window name, topmost at (400, 300); LayoutAndPictures expects
        // exactly that position.
        windows.ShowTopmostAt("VosSet", QPoint(400, 300));
    }
    // The rows as the tests use them are 0 music, 1 system sound, 2 function sounds, 3 dialect and
    // 4 video. Each click lands on the centre of the item's rect, rounded to a point.
    void clickRow(int row) { QTest::mouseClick(&dialog(), Qt::LeftButton, {}, centre(dialog().Command2[row])); }
    void ok() { QTest::mouseClick(&dialog(), Qt::LeftButton, {}, centre(dialog().Command1[0])); }
    void cancel() { QTest::mouseClick(&dialog(), Qt::LeftButton, {}, centre(dialog().Command1[1])); }
    // The resource number of a row button, compared with kOnPicture, kOffPicture or
    // kDialectPicture.
    int picture(int row) { return dialog().Command2[row]->resourceNumber(); }
    QString iniPath() const { return programDir() + "/vidiosetting.ini"; }
    // Reads key vidiovalue in section vidiosetting of the ini file; the tests expect "1" or "0".
    QString stored()
    {
        classIniFile ini;
        ini.setINIFileName(iniPath());
        return ini.GetIniKey("vidiosetting", "vidiovalue");
    }
    static QPoint centre(const TableItem* item) { return item->rect().center().toPoint(); }
    // This member is initialised after the base fixture, so `client` already exists when windows()
    // is bound.
    NamedWindows& windows { client.windows() };
    bool started = false;
};

TEST(SettingsDialog, LayoutAndPictures)
{
    SettingsFixture f;
    ASSERT_TRUE(f.started);
    // Only system sound is off before opening, so row 1 alone must show the off picture: the
    // pictures follow the state at opening.
    f.client.state.g_bSystemSoundOn = false;
    f.open();
    SettingsDialog& d = f.dialog();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.pos(), QPoint(400, 300));
    EXPECT_EQ(d.size(), QSize(220, 330));
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("音效设置"));
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(d.Command2[row]->rect(), QRectF(127, 27 + 48 * row, 65, 30));
    }
    EXPECT_EQ(d.Command1[0]->rect(), QRectF(28, 264, 65, 30));
    EXPECT_EQ(d.Command1[1]->rect(), QRectF(119, 264, 65, 30));
    EXPECT_EQ(d.Command1[0]->resourceNumber(), 130);
    EXPECT_EQ(d.Command1[1]->resourceNumber(), 132);
    EXPECT_EQ(f.picture(0), kOnPicture);
    EXPECT_EQ(f.picture(1), kOffPicture);
    EXPECT_EQ(f.picture(2), kOnPicture);
    EXPECT_EQ(f.picture(3), kDialectPicture);
    EXPECT_FALSE(d.Command2[3]->isEnabled());
    EXPECT_EQ(f.picture(4), kOnPicture);  // video on: no file at start-up

    // The dialect row does nothing.
    f.relay->calls.clear();
    f.clickRow(3);
    // A click on the dialect row marks no row as pending, so Cancel would have nothing to undo.
    EXPECT_EQ(f.rules().pending(), (std::array<bool, 5> {}));
    EXPECT_TRUE(ClientFixture::musicPlaying());
    EXPECT_TRUE(f.relay->calls.isEmpty());
    EXPECT_EQ(f.capture->starts + f.capture->stops, 0);
}

TEST(SettingsDialog, FirstOpeningAfterASoundFailureShowsSoundOff)
{
    SettingsFixture f;
    ASSERT_TRUE(f.started);
    f.client.state.g_bSoundOn = false;
    f.open();
    // The first opening shows g_bSoundOn as it is now, and one click turns it back on.
    EXPECT_EQ(f.picture(2), kOffPicture);
    f.clickRow(2);
    EXPECT_TRUE(f.client.state.g_bSoundOn);
    EXPECT_EQ(f.picture(2), kOnPicture);
}

TEST(SettingsDialog, PictureFollowsASwitchChangedWhileHidden)
{
    SettingsFixture f;
    ASSERT_TRUE(f.started);
    f.open();
    f.ok();
    // Changed after OK while the dialog is hidden; reopening must refresh row 2.
    f.client.state.g_bSoundOn = false;
    f.open();
    EXPECT_EQ(f.picture(2), kOffPicture);
}

TEST(SettingsDialog, TogglesTakeEffectAtOnce)
{
    SettingsFixture f;
    ASSERT_TRUE(f.started);
    // The plug-in is loaded because the function-sounds row sends it a rec_state call.
    ASSERT_TRUE(f.loadPlugin());
    f.open();

    f.clickRow(0);
    EXPECT_FALSE(f.client.state.g_bMusicOn);
    EXPECT_EQ(f.picture(0), kOffPicture);
    EXPECT_FALSE(ClientFixture::musicPlaying());
    f.clickRow(0);
    EXPECT_TRUE(f.client.state.g_bMusicOn);
    EXPECT_EQ(f.picture(0), kOnPicture);
    EXPECT_TRUE(ClientFixture::musicPlaying());
    // Turning music back on resumes playback at volume 128.
    EXPECT_EQ(ClientFixture::musicVolume(), 128);
    f.clickRow(1);
    EXPECT_FALSE(f.client.state.g_bSystemSoundOn);
    EXPECT_EQ(f.picture(1), kOffPicture);
    f.clickRow(2);
    EXPECT_FALSE(f.client.state.g_bSoundOn);
    EXPECT_EQ(f.picture(2), kOffPicture);
    // Of the three sound rows, only row 2 talks to the plug-in.
    EXPECT_EQ(f.plugin.calls, QStringList {"rec_state 1 0 -1"});
    // Music went off and on again, so it is not pending. Rows 1 and 2 changed since the dialog
    // last closed.
    EXPECT_EQ(f.rules().pending(), (std::array<bool, 5> {false, true, true, false, false}));

    // OK keeps the new values and clears every pending row.
    f.ok();
    EXPECT_FALSE(f.dialog().isVisible());
    EXPECT_FALSE(f.client.state.g_bSystemSoundOn);
    EXPECT_FALSE(f.client.state.g_bSoundOn);
    EXPECT_EQ(f.rules().pending(), (std::array<bool, 5> {}));
}

TEST(SettingsDialog, CancelUndoesTheSoundRowsChangedSinceLastClosed)
{
    struct Case {
        const char* name;
        std::vector<int> rows;
        bool music, system, sound;
        QStringList pluginCalls;  // at the cancel
    };
    // Every case expects all three flags back on, since they start on. Cancel calls the plug-in
    // only when row 2 was changed, restoring it with "rec_state 1 1 -1".
    const Case cases[] = {
        {"music off", {0}, true, true, true, {}},
        {"music off and on", {0, 0}, true, true, true, {}},
        {"system sound off", {1}, true, true, true, {}},
        {"function sounds off", {2}, true, true, true, {"rec_state 1 1 -1"}},
        {"video off", {4}, true, true, true, {}},
        {"all three", {0, 1, 2}, true, true, true, {"rec_state 1 1 -1"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SettingsFixture f;
        ASSERT_TRUE(f.started);
        ASSERT_TRUE(f.loadPlugin());
        f.open();
        for (int row : k.rows)
            f.clickRow(row);
        // Cleared after the clicks, so only the calls that Cancel makes are compared.
        f.plugin.calls.clear();
        f.cancel();
        EXPECT_FALSE(f.dialog().isVisible());
        EXPECT_EQ(f.client.state.g_bMusicOn, k.music);
        EXPECT_EQ(f.client.state.g_bSystemSoundOn, k.system);
        EXPECT_EQ(f.client.state.g_bSoundOn, k.sound);
        EXPECT_EQ(f.plugin.calls, k.pluginCalls);
        EXPECT_TRUE(ClientFixture::musicPlaying());
        EXPECT_EQ(ClientFixture::musicVolume(), 128);
        for (int row : {0, 1, 2})
            EXPECT_EQ(f.picture(row), kOnPicture);
        EXPECT_EQ(f.rules().pending(), (std::array<bool, 5> {}));
    }
}

// OK clears the pending rows, so the later Cancel has nothing to undo and music stays off.
TEST(SettingsDialog, CancelAfterOkUndoesNothing)
{
    SettingsFixture f;
    ASSERT_TRUE(f.started);
    f.open();
    f.clickRow(0);
    f.ok();
    f.open();
    f.cancel();
    EXPECT_FALSE(f.client.state.g_bMusicOn);
    EXPECT_FALSE(ClientFixture::musicPlaying());
}

TEST(SettingsDialog, VideoClickWithoutTheFileOnlyCreatesIt)
{
    SettingsFixture f;
    ASSERT_TRUE(f.started);
    f.client.state.g_bVideoOn = false;
    // The ini file has to exist here for the removal to succeed. Without the file, a click on row
    // 4 only writes "1" and changes nothing else.
    ASSERT_TRUE(QFile::remove(f.iniPath()));
    f.open();
    ASSERT_EQ(f.picture(4), kOffPicture);
    f.relay->calls.clear();
    f.clickRow(4);
    EXPECT_EQ(f.stored(), "1");
    EXPECT_FALSE(f.client.state.g_bVideoOn);
    EXPECT_EQ(f.picture(4), kOffPicture);
    EXPECT_TRUE(f.relay->calls.isEmpty());
    EXPECT_EQ(f.capture->starts + f.capture->stops, 0);
}

TEST(SettingsDialog, VideoOffHidesTheViewsAndStays)
{
    SettingsFixture f;
    ASSERT_TRUE(f.started);
    TableControls& c = f.c();
    ASSERT_TRUE(f.loadPlugin());
    // g_bHasVideo is set, and the zoom window and tip label are opened first, so the test can
    // check that video off hides them.
    f.client.state.g_bHasVideo = true;
    TableVideo& video = TableAssemblyProbe(*f.client.assembly()).video();
    video.ImCmd_Click(9);
    ASSERT_TRUE(video.zoomWindow(2)->isVisible());
    video.ImCmd_MouseMove(1);
    ASSERT_TRUE(video.Tiplbl()->isVisible());
    f.relay->calls.clear();
    f.plugin.calls.clear();
    // Video views are made visible and portraits hidden beforehand, so the off path has to change
    // them.
    c.vcap1.setVisible(true);
    c.vshow[2].setVisible(true);
    c.Tou[0]->setVisible(false);
    c.Tou[2]->setVisible(false);
    f.open();

    f.clickRow(4);
    EXPECT_EQ(f.stored(), "0");
    EXPECT_FALSE(f.client.state.g_bVideoOn);
    EXPECT_FALSE(f.client.app.g_bP2PStarted);
    EXPECT_EQ(f.picture(4), kOffPicture);
    EXPECT_FALSE(c.vcap1.isVisible());
    EXPECT_FALSE(c.PicLocal[0].isVisible());
    EXPECT_FALSE(c.vshow[2].isVisible());
    EXPECT_FALSE(c.ImgKuang[2]->isVisible());
    // With the plug-in loaded the plug-in shows the portraits.
    EXPECT_FALSE(c.Tou[0]->isVisible());
    EXPECT_FALSE(c.Tou[2]->isVisible());
    EXPECT_EQ(f.capture->stops, 1);
    // The plug-in receives two rec_state calls, and the relay receives only the logout.
    EXPECT_EQ(f.plugin.calls, (QStringList {"rec_state 2 1 0", "rec_state 2 1 2"}));
    EXPECT_FALSE(video.zoomWindow(2)->isVisible());
    EXPECT_FALSE(video.Tiplbl()->isVisible());
    EXPECT_EQ(f.relay->calls, QStringList {"LogoutServer"});

    // Cancel leaves the video row as it is: both the flag and the stored value stay off.
    f.cancel();
    EXPECT_FALSE(f.client.state.g_bVideoOn);
    EXPECT_EQ(f.stored(), "0");
}

TEST(SettingsDialog, VideoOnLogsInAndShowsTheViews)
{
    SettingsFixture f;
    ASSERT_TRUE(f.started);
    TableControls& c = f.c();
    // Video and P2P start off. A click then sets the relay and logs in, starts capture once, and
    // shows this table's views.
    f.client.state.g_bVideoOn = false;
    f.client.app.g_bP2PStarted = false;
    f.client.state.g_bHasVideo = true;
    c.ImgShow[1]->setVisible(true);
    f.open();
    f.relay->calls.clear();

    f.clickRow(4);
    EXPECT_EQ(f.stored(), "1");
    EXPECT_TRUE(f.client.state.g_bVideoOn);
    EXPECT_TRUE(f.client.app.g_bP2PStarted);
    EXPECT_EQ(f.picture(4), kOnPicture);
    EXPECT_EQ(f.relay->calls, (QStringList {"SetRelay 127.0.0.1 8888 3", "LoginServer acc"}));
    EXPECT_EQ(f.capture->starts, 1);
    EXPECT_TRUE(c.vcap1.isVisible());
    EXPECT_TRUE(c.PicLocal[0].isVisible());
    EXPECT_FALSE(c.Tou[0]->isVisible());
    EXPECT_FALSE(c.Tou[0]->isEnabled());
    EXPECT_TRUE(c.vshow[1].isVisible());
    EXPECT_TRUE(c.ImgKuang[1]->isVisible());
    EXPECT_FALSE(c.ImgShow[1]->isVisible());
    EXPECT_FALSE(c.Tou[1]->isVisible());
    EXPECT_FALSE(c.vshow[2].isVisible());

    // Off again: the portraits come back in front.
    f.clickRow(4);
    EXPECT_TRUE(c.Tou[0]->isVisible());
    EXPECT_TRUE(c.Tou[1]->isVisible());
    // The portrait Tou[1] must end up on top of Pic1's stacking order, not under the hidden video
    // view.
    EXPECT_EQ(c.Pic1->stackingOrder().back(), c.Tou[1]);
    EXPECT_FALSE(c.vshow[1].isVisible());
    EXPECT_EQ(f.stored(), "0");
}

// The boss key and a press on the window's drag bar hide the open dialog
// from the screen; the dialog stays loaded with its pending rows.
TEST(SettingsDialog, BossKeyAndDragBarHideTheDialog)
{
    struct Case {
        const char* name;
        std::function<void(SettingsFixture&)> act;
    };
    const Case cases[] = {
        {"boss key", [](SettingsFixture& f) { QTest::keyClick(&f.form().Pic1(), Qt::Key_F1); }},
        {"drag bar",
            [](SettingsFixture& f) {
                // A left click at the centre of the frame's LbMove item.
                QTest::mouseClick(&f.form(), Qt::LeftButton, {}, f.form().frame.LbMove->rect().center().toPoint());
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsFixture f;
        ASSERT_TRUE(f.started);
        f.t.hall.windows = {QString::fromUtf8("檀木山庄")};
        f.open();
        f.clickRow(0);
        // The row picture is read right after the click, so the pending change can be checked
        // after hiding. loaded() must still point to the same dialog.
        const int pending = f.picture(0);
        ASSERT_TRUE(f.dialog().isVisible());
        c.act(f);
        EXPECT_FALSE(f.dialog().isVisible());
        EXPECT_EQ(f.client.settings()->loaded(), &f.dialog());
        EXPECT_EQ(f.picture(0), pending);
    }
}

}  // namespace
