#pragma once

#include <QRect>
#include <QSize>

// The main window measures in twips (15 to a pixel); the table Pic1 inside it
// in pixels.
inline constexpr int kTwipsPerPixel = 15;

// How the main window and the table fit a screen. Height and width are decided
// separately: a direction larger than the 1024 x 768 design gets a window
// larger than the table with the frame in the margin; otherwise the window and
// the table take the screen's size in that direction.
struct WindowGeometry {
    QRect windowTwips;
    QRect pic1Twips;
    bool frameTop = false;    // title bar and bottom border in the margin
    bool frameSides = false;  // left and right borders in the margin
    float g_fScaleX = 1.0f;
    float g_fScaleY = 1.0f;

    bool smallTable() const { return g_fScaleX < 1.0f; }
    QRect windowPixels() const { return toPixels(windowTwips); }
    QRect pic1Pixels() const { return toPixels(pic1Twips); }
    static QRect toPixels(const QRect& twips);
};

inline constexpr int kFramedWindowHeightTwips = 11940;
inline constexpr int kFramedWindowWidthTwips = 15600;
inline constexpr int kTitleBarTwips = 300;
inline constexpr int kBorderTwips = 120;

WindowGeometry FitWindowToScreen(QSize screenPixels);
