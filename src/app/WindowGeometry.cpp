/*
 * Sizes the main window and the table picture Pic1 for one screen, deciding height and width
 * separately, then sets the table scale; toPixels converts the twip rectangles for callers by
 * integer division by 15.
 */
#include "app/WindowGeometry.h"

#include "common/Constants.h"

QRect WindowGeometry::toPixels(const QRect& twips)
{
    return QRect(twips.x() / kTwipsPerPixel, twips.y() / kTwipsPerPixel, twips.width() / kTwipsPerPixel,
        twips.height() / kTwipsPerPixel);
}

WindowGeometry FitWindowToScreen(QSize screen)
{
    WindowGeometry g;
    const int h = screen.height();
    const int w = screen.width();
    if (h > DESIGN_HEIGHT) {
        g.frameTop = true;
        g.windowTwips.setTop(0);
        g.windowTwips.setHeight(kFramedWindowHeightTwips);
        g.pic1Twips.setTop(kTitleBarTwips);
        // 11940 - 300 - 120 leaves 11520 twips, which toPixels makes 768 pixels.
        g.pic1Twips.setHeight(kFramedWindowHeightTwips - kTitleBarTwips - kBorderTwips);
    } else {
        g.windowTwips.setTop(0);
        g.windowTwips.setHeight(h * kTwipsPerPixel);
        g.pic1Twips.setTop(0);
        g.pic1Twips.setHeight(h * kTwipsPerPixel);
    }
    if (w > DESIGN_WIDTH) {
        g.frameSides = true;
        g.windowTwips.setLeft(0);
        g.windowTwips.setWidth(kFramedWindowWidthTwips);
        g.pic1Twips.setLeft(kBorderTwips);
        // 15600 less two 120-twip borders leaves 15360 twips, which is 1024 pixels.
        g.pic1Twips.setWidth(kFramedWindowWidthTwips - 2 * kBorderTwips);
    } else {
        g.windowTwips.setLeft(0);
        g.windowTwips.setWidth(w * kTwipsPerPixel);
        g.pic1Twips.setLeft(0);
        g.pic1Twips.setWidth(w * kTwipsPerPixel);
    }
    // A screen short in either direction shrinks both scales to 0.78125, which makes smallTable
    // true.
    if (h < DESIGN_HEIGHT || w < DESIGN_WIDTH) {
        g.g_fScaleX = 800.0f / 1024.0f;
        g.g_fScaleY = 600.0f / 768.0f;
    }
    return g;
}
