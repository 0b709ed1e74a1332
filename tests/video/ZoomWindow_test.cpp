/*
 * Tests ZoomWindow through a rig that gives it a fake environment: a scale, a picture store, a
 * main-window rectangle read back on demand, and a callback that logs each resize with the
 * window's number. Clicking image command 2 shrinks the window and clicking 1 enlarges it, across
 * three steps that each have their own artwork number and twip size; command 0 closes it. The
 * tests check those steps, where the window lands relative to the main window, the button layout
 * after a round trip, and that only real size changes are reported.
 */
#include "video/ZoomWindow.h"

#include "common/PictureResources.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// The lambdas capture the rig, so a test can move mainWindow after construction and the window
// still uses the new rectangle when it next places itself.
struct ZoomRig {
    explicit ZoomRig(int number, float scale = 1.0f)
    {
        ZoomWindow::Env env;
        env.scaleX = scale;
        env.scaleY = scale;
        env.pictures = &pictures;
        env.mainWindow = [this] { return mainWindow; };
        env.resized = [this](int n) { resized.push_back(n); };
        window = new ZoomWindow(number, std::move(env));
    }
    // Deleting through data() does nothing when the close button has already destroyed the window,
    // because the QPointer then reads null.
    ~ZoomRig() { delete window.data(); }

    QRectF mainWindow {1500, 900, 15360, 11520};
    PictureResources pictures;
    std::vector<int> resized;
    QPointer<ZoomWindow> window;
};

}  // namespace

TEST(ZoomWindow, StepsAmongTheThreeSizesAtBothScales)
{
    struct Case {
        float scale;
        std::array<int, 3> art;  // small, normal, large
        std::array<double, 3> widths;
    };
    // At scale 0.78125 the widths are the full-scale ones times the scale, rounded: 2625 gives
    // 2050.78, so 2051, and 6510 gives 5085.94, so 5086.
    const Case cases[] = {
        {1.0f, {870, 871, 872}, {2625, 4140, 6510}},
        {0.78125f, {873, 874, 875}, {2051, 3234, 5086}},
    };
    for (const Case& c : cases) {
        ZoomRig rig(2, c.scale);
        ZoomWindow& w = *rig.window;
        EXPECT_EQ(w.artNumber(), c.art[1]);
        EXPECT_EQ(w.twips().width(), c.widths[1]);
        w.ImgCmd_Click(2);
        EXPECT_EQ(w.step(), ZoomWindow::Step::Small) << c.scale;
        EXPECT_EQ(w.artNumber(), c.art[0]);
        EXPECT_EQ(w.twips().width(), c.widths[0]);
        w.ImgCmd_Click(1);
        w.ImgCmd_Click(1);
        EXPECT_EQ(w.step(), ZoomWindow::Step::Large) << c.scale;
        EXPECT_EQ(w.artNumber(), c.art[2]);
        EXPECT_EQ(w.twips().width(), c.widths[2]);
        // Each of the three step changes reports the rig's number, 2, once.
        EXPECT_EQ(rig.resized, (std::vector<int> {2, 2, 2}));
    }
}

TEST(ZoomWindow, EnlargingALargeOrShrinkingASmallWindowChangesNothing)
{
    ZoomRig rig(1);
    ZoomWindow& w = *rig.window;
    w.ImgCmd_Click(1);
    const QRectF large = w.twips();
    const QRectF button = w.buttonTwips(0);
    w.ImgCmd_Click(1);
    EXPECT_EQ(w.twips(), large);
    EXPECT_EQ(w.buttonTwips(0), button);
    // Only the first click changed the size, so there is one report.
    EXPECT_EQ(rig.resized.size(), 1u);
    w.ImgCmd_Click(2);
    // Going from large to normal to small reports twice, and the third click at small adds
    // nothing, giving three reports in all.
    w.ImgCmd_Click(2);
    w.ImgCmd_Click(2);
    EXPECT_EQ(w.step(), ZoomWindow::Step::Small);
    EXPECT_EQ(rig.resized.size(), 3u);
}

TEST(ZoomWindow, ButtonsComeBackToTheirSizeAndStandAtTheNormalLefts)
{
    for (int first : {1, 2}) {
        ZoomRig rig(0);
        ZoomWindow& w = *rig.window;
        w.ImgCmd_Click(first);
        // Clicking 3 − first undoes the first click, so both orders end at Normal.
        w.ImgCmd_Click(3 - first);
        EXPECT_EQ(w.step(), ZoomWindow::Step::Normal);
        const double lefts[] = {3750, 3380, 3000};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(w.buttonTwips(i).width(), 225, 1e-9);
            EXPECT_NEAR(w.buttonTwips(i).height(), 240, 1e-9);
            EXPECT_EQ(w.buttonTwips(i).left(), lefts[i]);
        }
    }
}

TEST(ZoomWindow, SpotsFollowTheMainWindow)
{
    ZoomRig own(0);
    own.window->ImgCmd_Click(1);
    const QRectF m = own.mainWindow;
    // With the rig's rectangle, left is 1500 + 768 = 2268 and bottom is 12420 − 806.4 = 11613.6.
    EXPECT_DOUBLE_EQ(own.window->twips().left(), m.left() + 0.05 * m.width());
    EXPECT_DOUBLE_EQ(own.window->twips().bottom(), m.bottom() - 0.07 * m.height());

    ZoomRig right(2);
    right.mainWindow.moveTo(3000, 600);
    right.window->ImgCmd_Click(1);
    const QRectF r = right.mainWindow;
    EXPECT_DOUBLE_EQ(right.window->twips().right(), r.right() - 0.05 * r.width());
    EXPECT_DOUBLE_EQ(right.window->twips().top(), r.top() + 0.07 * r.height());

    // Small to normal goes to the centred spot of the window, not the first one.
    ZoomRig left(1);
    left.window->ImgCmd_Click(2);
    left.window->ImgCmd_Click(1);
    const QRectF w = left.window->twips();
    // Coming back from small, the window is centred on the main window and then shifted up and
    // left by a fifth of its width and height.
    EXPECT_DOUBLE_EQ(w.left(), (m.width() - w.width()) / 2 + m.left() - 0.2 * m.width());
    EXPECT_DOUBLE_EQ(w.top(), (m.height() - w.height()) / 2 + m.top() - 0.2 * m.height());
}

TEST(ZoomWindow, TheCloseButtonDestroysTheWindow)
{
    ZoomRig rig(3);
    rig.window->show();
    rig.window->ImgCmd_Click(0);
    // The window is only gone once the posted deferred-delete events have been delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(rig.window.isNull());
    EXPECT_TRUE(rig.resized.empty());
}
