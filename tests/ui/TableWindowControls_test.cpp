/*
 * Drives the table window's seat, wealth, countdown and button controls through
 * TableWindowControls, and the leave and exit dialogs through their click signal. Each test builds
 * the design controls under a bare main window with empty pictures and calls a window method. It
 * then reads back the controls' captions, visibility, places, colours and picture numbers.
 * Out-of-range seat and line numbers are expected to be ignored, and resets are expected to hide
 * what earlier calls showed.
 */
#include "common/PictureResources.h"
#include "common/TableState.h"
#include "ui/ExitDialog.h"
#include "ui/LeaveNotice.h"
#include "ui/TableControls.h"
#include "ui/TableDialogs.h"
#include "ui/TableWindowControls.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The design controls of the table (element 0 of every array) under a plain
// main window.
struct WindowRig {
    WindowRig()
    {
        // The constructor body runs after every member, the window included, is constructed, so
        // the design controls exist only once this call returns.
        CreateDesignControls(c, main, pic1, [](const QString&) { return QPixmap(); });
    }
    QWidget main;
    // pic1 is declared after main, so it is destroyed first and leaves its parent before the
    // parent's destructor would delete it.
    PictureBox pic1 {&main};
    TableControls c;
    PictureResources pictures;
    TableState table;
    // dialogs is declared before window because members are built in declaration order and the
    // window's initializer takes the dialogs.
    TableDialogs dialogs {pictures, main, {}};
    TableWindowControls window {main, c, dialogs, pictures, table, {}};
};

TEST(TableWindowControls, WealthLabelPlacedByScreenAndCaptionWidth)
{
    struct Case {
        float scale;
        bool wide;
        double fontSize;
        double left;
        double top;
    };
    // The font size depends only on the caption width, 18 points narrow and 13 wide, while the
    // place changes with both the scale and the width.
    const Case cases[] = {
        {1.0f, false, 18, 62, 282},
        {1.0f, true, 13, 58, 284},
        {0.5f, false, 18, 37, 176},
        {0.5f, true, 13, 36, 178},
        {0.78125f, false, 18, 58, 274},
        {0.78125f, true, 13, 56, 277},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.scale << " wide " << k.wide);
        // A fresh rig is built for each case, so no place or font from an earlier case carries
        // over.
        WindowRig rig;
        rig.table.g_fScaleX = k.scale;
        rig.table.g_fScaleY = k.scale;
        rig.window.PlaceWealthLabel(k.wide);
        EXPECT_EQ(rig.c.lbwealth->font().pointSizeF(), k.fontSize);
        EXPECT_EQ(rig.c.lbwealth->Left(), k.left);
        EXPECT_EQ(rig.c.lbwealth->Top(), k.top);
    }
}

TEST(TableWindowControls, EmptiedSeatAndResetTableLeaveNothingShown)
{
    WindowRig rig;
    rig.window.SetSeatLabels(0, QStringLiteral("nid"), QStringLiteral("100"), QStringLiteral("lv"));
    rig.window.SetReadyMark(0, true);
    rig.window.ShowWealth(QStringLiteral("8"));
    ASSERT_TRUE(rig.window.ReadyMarkShown(0));
    ASSERT_EQ(rig.window.WealthCaption(), QStringLiteral("8"));

    rig.window.ShowPortrait(0, -1);
    rig.window.ClearSeatDisplay(0);
    EXPECT_FALSE(rig.window.ReadyMarkShown(0));
    EXPECT_EQ(rig.window.NidCaption(0), QString());
    EXPECT_EQ(rig.c.Cash[0]->caption(), QString());

    rig.window.SetLeaveNoticeText(QStringLiteral("x"));
    rig.window.ShowLeaveNotice();
    // The notice must exist, so the reset below runs with it open.
    ASSERT_NE(rig.dialogs.leaveNotice(), nullptr);
    rig.window.ResetTableWindow();
    EXPECT_EQ(rig.window.WealthCaption(), QStringLiteral("0"));
    EXPECT_FALSE(rig.c.lbwealth->isVisible());
    EXPECT_FALSE(rig.c.Imgwealth->isVisible());
}

TEST(TableWindowControls, PositionsAndLinesOutOfRangeChangeNothing)
{
    WindowRig rig;
    // -1 and 4 lie just outside the accepted positions and 1000 far outside; each call must return
    // without effect, as checked through the three queries below.
    for (int bad : {-1, 4, 1000}) {
        rig.window.SetReadyMark(bad, true);
        rig.window.SetSeatLabels(bad, QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"));
        rig.window.ShowPortrait(bad, 0);
        rig.window.ClearSeatDisplay(bad);
        rig.window.AddSysmsg(bad, QStringLiteral("x"));
        EXPECT_FALSE(rig.window.ReadyMarkShown(bad)) << bad;
        EXPECT_EQ(rig.window.NidCaption(bad), QString()) << bad;
        EXPECT_FALSE(rig.window.SysmsgHasEntry(bad)) << bad;
    }
}

// A restored table shows the start buttons greyed: entries 1, 3 and 5 of the
// button pictures, disabled.
TEST(TableWindowControls, StartButtonsDisabledWithTheirGreyPictures)
{
    WindowRig rig;
    // The pictures are filled at full scale so the picture numbers compared below are set.
    rig.pictures.InitResID(1.0f);
    // The layout loads the other two buttons as copies of the first.
    for (int i = 1; i < 3; ++i)
        rig.c.AnNiu[static_cast<std::size_t>(i)] = &rig.c.AnNiu[0]->copyAs(QStringLiteral("AnNiu(%1)").arg(i));
    rig.window.DisableStartButtons();
    const int expected[] = {102, 104, 106};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(rig.c.AnNiu[static_cast<std::size_t>(i)], nullptr);
        EXPECT_FALSE(rig.c.AnNiu[static_cast<std::size_t>(i)]->isEnabled());
        EXPECT_EQ(rig.c.AnNiu[static_cast<std::size_t>(i)]->resourceNumber(), expected[i]);
    }
}

// The turn countdown stands below the wealth picture, the ready countdown
// where it was; a running second turns red from 5 down. The dealer marks
// bring the compass, the host and dealer label alone do not.
TEST(TableWindowControls, CountdownsAndDealerMarksShowWhatTheyName)
{
    const QColor green(0, 255, 0);
    const QColor red(255, 0, 0);
    struct Case {
        const char* what;
        std::function<void(TableWindow&)> act;
        bool placedBelowWealth;
        QColor colour;
        bool compass;
    };
    const Case cases[] = {
        {"ready", [](TableWindow& w) { w.ShowReadyCountdown(12); }, false, green, false},
        {"turn", [](TableWindow& w) { w.ShowTurnCountdown(12); }, true, green, false},
        {"second 6", [](TableWindow& w) { w.ShowReadyCountdown(12); w.ShowCountdownSecond(6); }, false, green, false},
        {"second 5", [](TableWindow& w) { w.ShowReadyCountdown(12); w.ShowCountdownSecond(5); }, false, red, false},
        {"dealer marks", [](TableWindow& w) { w.ShowDealerMarks(); }, false, QColor(), true},
        {"host and dealer label", [](TableWindow& w) { w.ShowHostAndZhuang(); }, false, QColor(), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        WindowRig rig;
        rig.c.Imgwealth->setLeft(300);
        rig.c.Imgwealth->setTop(100);
        rig.c.Time_Img->setLeft(10);
        rig.c.Time_Img->setTop(10);
        // The compass is hidden first, so only a case that shows it can make it visible.
        rig.c.ZhiNan->setVisible(false);
        k.act(rig.window);
        // The cases with no valid expected colour are the dealer ones, which show no countdown.
        const bool countdown = k.colour.isValid();
        EXPECT_EQ(rig.c.Number->isVisible(), countdown);
        EXPECT_EQ(rig.c.Time_Img->isVisible(), countdown);
        if (countdown) {
            EXPECT_EQ(rig.c.Number->foreColor(), k.colour);
        }
        // With the wealth picture at (300, 100), the turn countdown lands at (300, 300), with the
        // same left and 200 lower; every other case leaves it where it was put, at (10, 10).
        EXPECT_EQ(rig.c.Time_Img->rect().topLeft(), k.placedBelowWealth ? QPointF(300, 300) : QPointF(10, 10));
        EXPECT_EQ(rig.c.ZhiNan->isVisible(), k.compass);
        // The host and dealer label show exactly when no countdown does.
        EXPECT_EQ(rig.c.Host->isVisible(), !countdown);
        EXPECT_EQ(rig.c.Zhuang->isVisible(), !countdown);
    }
}

// LeaveNotice and ExitDialog route the generic itemClicked signal to one signal per button, so a
// click on a label raises nothing.
TEST(PictureDialog, ButtonsReportTheirOwnClicksOnly)
{
    QWidget owner;
    PictureResources pictures;
    LeaveNotice notice(&owner, pictures, pictures.g_sResDlgButton);
    int ok = 0;
    int cancel = 0;
    QObject::connect(&notice, &LeaveNotice::imgOK_Click, [&] { ++ok; });
    QObject::connect(&notice, &LeaveNotice::imgCancel_Click, [&] { ++cancel; });
    // Emitting itemClicked directly gives a click without a mouse or an event loop.
    emit notice.itemClicked(notice.Label1);
    emit notice.itemClicked(notice.imgCancel);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(notice.objectName(), QStringLiteral("frmOtherExit"));
    EXPECT_EQ(notice.size(), LeaveNotice::kSize);

    ExitDialog exit(&owner, pictures, pictures.g_sResDlgButton);
    int closeMe = 0;
    QObject::connect(&exit, &ExitDialog::pbCloseMe_Click, [&] { ++closeMe; });
    emit exit.itemClicked(exit.Label2);
    emit exit.itemClicked(exit.pbCloseMe);
    EXPECT_EQ(closeMe, 1);
    EXPECT_FALSE(exit.Label2->isVisible());
}

}  // namespace
