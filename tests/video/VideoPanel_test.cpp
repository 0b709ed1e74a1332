/*
 * Tests the video panel of a table built by VideoRig. Snapshot clicks save the current frame as
 * .bmp files in the photo folder, named from the rig's injected clock. Button 0 makes and opens
 * that folder, button 5 toggles a zoom window, and button 3 stops the own camera until ImgShow
 * brings it back. Hovering a button shows a tooltip box that must fit inside the main window, and
 * pointer moves over a view must reach the placeholder it sits in.
 */
#include "VideoRig.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QFile>
#include <QLineEdit>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Only .bmp files, sorted by name: "20260703140509-2.bmp" comes before "20260703140509.bmp"
// because '-' sorts before '.', which is why the expected lists read that way round.
QStringList photos(const VideoRig& rig)
{
    return QDir(rig.video->photoFolder()).entryList({"*.bmp"}, QDir::Files, QDir::Name);
}

// Reads a whole snapshot so a test can compare it byte for byte with the frame that was showing.
QByteArray contents(const VideoRig& rig, const QString& name)
{
    QFile f(rig.video->photoFolder() + "/" + name);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

}  // namespace

TEST(VideoPanel, SnapshotsNeverOverwriteEachOther)
{
    VideoRig rig;
    rig.channel(1, "ann", 10);
    // The clock is frozen to one second, so both clicks below produce the same timestamp name and
    // the second must take the collision path.
    QDateTime at(QDate(2026, 7, 3), QTime(14, 5, 9));
    rig.video->now = [&at] { return at; };
    const QByteArray first = VideoRig::frame(0x010203);
    const QByteArray second = VideoRig::frame(0x040506);
    rig.video->P2PSocket1_FrameArrival(1, first);
    rig.video->ImCmd_Click(6);
    rig.video->P2PSocket1_FrameArrival(1, second);
    rig.video->ImCmd_Click(6);
    // The second snapshot in that second gets the suffix -2 instead of replacing the first file;
    // the contents checks prove which frame each file holds.
    EXPECT_EQ(photos(rig), QStringList({"20260703140509-2.bmp", "20260703140509.bmp"}));
    EXPECT_EQ(contents(rig, "20260703140509.bmp"), first);
    EXPECT_EQ(contents(rig, "20260703140509-2.bmp"), second);

    // 1 November and 11 January at the same clock time ran together once.
    VideoRig dates;
    // Month and day are zero-padded: 1 November gives 20261101030405 and 11 January gives
    // 20260111030405, while unpadded digits would read 2026111 for both.
    for (const QDate& d : {QDate(2026, 11, 1), QDate(2026, 1, 11)}) {
        const QDateTime when(d, QTime(3, 4, 5));
        dates.video->now = [when] { return when; };
        dates.video->ImCmd_Click(2);
    }
    EXPECT_EQ(photos(dates), QStringList({"20260111030405.bmp", "20261101030405.bmp"}));
    // A snapshot before any frame is an empty file and a success.
    EXPECT_TRUE(contents(dates, "20260111030405.bmp").isEmpty());
    EXPECT_EQ(dates.sysmsg(1), QStringList({QString::fromUtf8("照相成功,照片保存在本机相册中。")}));
}

TEST(VideoPanel, ASnapshotThatCannotBeWrittenSaysSo)
{
    VideoRig rig;
    // A file where the folder should be: the folder cannot be made.
    QFile blocker(rig.video->photoFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    rig.video->ImCmd_Click(2);
    EXPECT_EQ(rig.sysmsg(0), QStringList({QString::fromUtf8("照相失败,照片没有保存。")}));
}

TEST(VideoPanel, TheFolderButtonMakesAndOpensThePhotoFolder)
{
    VideoRig rig;
    rig.video->ImCmd_Click(0);
    EXPECT_TRUE(QDir(rig.video->photoFolder()).exists());
    EXPECT_EQ(rig.openedFolders, QStringList({rig.video->photoFolder()}));
}

TEST(VideoPanel, TheSecondZoomClickClosesTheWindowAndAHiddenOneKeepsItsSize)
{
    VideoRig rig;
    rig.video->ImCmd_Click(5);
    QPointer<ZoomWindow> w = rig.video->zoomWindow(1);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    // A second click on button 5 closes the window, and the accessor then returns null.
    rig.video->ImCmd_Click(5);
    EXPECT_EQ(rig.video->zoomWindow(1), nullptr);

    rig.video->ImCmd_Click(5);
    rig.video->zoomWindow(1)->ImgCmd_Click(1);
    ASSERT_EQ(rig.video->zoomWindow(1)->step(), ZoomWindow::Step::Large);
    // Blocking only hides the zoom window, so button 5 shows the same window again with its Large
    // step kept.
    rig.video->ImCmd_Click(4);  // blocking hides it
    EXPECT_FALSE(rig.video->zoomWindow(1)->isVisible());
    rig.video->ImCmd_Click(5);
    EXPECT_TRUE(rig.video->zoomWindow(1)->isVisible());
    EXPECT_EQ(rig.video->zoomWindow(1)->step(), ZoomWindow::Step::Large);
}

TEST(VideoPanel, TheOwnCameraGoesOffAndComesBack)
{
    VideoRig rig;
    rig.video->OpenLocalVideo();
    // The preview runs before button 3 stops it; the table's video flag stays set while only the
    // own camera is off.
    rig.video->SwitchLocalVideo();
    rig.video->ImCmd_Click(3);
    EXPECT_FALSE(rig.camera->running);
    EXPECT_FALSE(rig.c.vcap1.isVisible());
    EXPECT_TRUE(rig.c.ImgShow[0]->isVisible());
    EXPECT_TRUE(rig.table.g_bHasVideo);
    // Already off: nothing.
    rig.video->ImCmd_Click(3);
    EXPECT_EQ(rig.camera->stops, 1);
    rig.video->ImgShow_Click(0);
    EXPECT_TRUE(rig.camera->running);
    EXPECT_TRUE(rig.c.vcap1.isVisible());
    EXPECT_FALSE(rig.c.ImgShow[0]->isVisible());
}

TEST(VideoPanel, HoverPicturesAndTheTooltipBox)
{
    VideoRig rig;
    // Hovering button 3 swaps its picture to 857 and shows a 54-pixel-wide box; moving over the
    // own strip hides the box and restores picture 853.
    rig.video->ImCmd_MouseMove(3);
    EXPECT_EQ(rig.c.ImCmd[3]->resourceNumber(), 857);
    ASSERT_NE(rig.video->Tiplbl(), nullptr);
    EXPECT_FALSE(rig.video->Tiplbl()->isHidden());
    EXPECT_EQ(rig.video->Tiplbl()->text(), QString::fromUtf8("视频开关"));
    EXPECT_EQ(rig.video->Tiplbl()->width(), 54);
    rig.video->PicLocal_MouseMove(0);
    EXPECT_TRUE(rig.video->Tiplbl()->isHidden());
    EXPECT_EQ(rig.c.ImCmd[3]->resourceNumber(), 853);
    // The add-friend button changes its picture, shows no box, does nothing.
    rig.video->ImCmd_MouseMove(7);
    rig.video->ImCmd_Click(7);
    EXPECT_EQ(rig.c.ImCmd[7]->resourceNumber(), 859);
    EXPECT_TRUE(rig.video->Tiplbl()->isHidden());
}

// The own strip lies at the table's bottom edge: its tooltip box stands in
// the main window whole, not cut by the table picture's edge.
TEST(VideoPanel, TheTooltipBoxOfTheOwnStripIsNotCut)
{
    VideoRig rig;
    rig.main.show();
    // The own strip under the preview, as the table's layout puts it.
    rig.c.PicLocal[0].setRect(QRectF(10, 751, 87, 17));
    rig.c.PicLocal[0].setVisible(true);
    rig.video->ImCmd_MouseMove(3);
    QLineEdit* box = rig.video->Tiplbl();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QString::fromUtf8("视频开关"));
    ASSERT_NE(box->parentWidget(), nullptr);
    EXPECT_TRUE(box->parentWidget()->rect().contains(box->geometry())) << box->geometry().y();
    const QRect onWindow(box->mapTo(&rig.main, QPoint(0, 0)), box->size());
    EXPECT_TRUE(rig.main.rect().contains(onWindow)) << onWindow.y();
    // The left edge stays just right of the button.
    const TableItem& button = *rig.c.ImCmd[3];
    // The box's x on the main window is pic1's x plus the strip's left plus the button's right
    // edge, rounded to the nearest pixel.
    EXPECT_EQ(onWindow.left(), rig.pic1.mapTo(&rig.main, QPoint(0, 0)).x()
            + static_cast<int>(std::nearbyint(rig.c.PicLocal[0].Left() + button.Left() + button.Width())));
}

namespace {

struct MoveWatcher final : QObject {
    // Records the position of each mouse move that reaches the watched widget and returns false,
    // so the event still goes through.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove)
            at = static_cast<QMouseEvent*>(event)->position();
        return false;
    }
    QPointF at {-1, -1};
};

}  // namespace

TEST(VideoPanel, APointerMoveOverAViewReachesThePlaceholderItFills)
{
    VideoRig rig;
    rig.c.vshow[2].setVisible(true);
    // As the player card watches it: tracking moves without a button.
    MoveWatcher watcher;
    rig.c.vshow[2]->setMouseTracking(true);
    rig.c.vshow[2]->installEventFilter(&watcher);
    VideoView* view = rig.video->view(2);
    view->resize(100, 80);
    QMouseEvent move(QEvent::MouseMove, QPointF(12, 7), view->mapToGlobal(QPointF(12, 7)), Qt::NoButton,
        Qt::NoButton, Qt::NoModifier);
    // The move is sent to the view at (12, 7); the watcher seeing the same point shows the move
    // reaches the placeholder in its own coordinates.
    QApplication::sendEvent(view, &move);
    EXPECT_EQ(watcher.at, QPointF(12, 7));
}
