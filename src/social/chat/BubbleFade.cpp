/*
 * Works out a speech bubble's alpha for each tick and where the bubble sits on the screen.
 * BubbleFade::start stores the fade's numbers and resets the counter. Each call to tick() then
 * moves the counter on and returns a Step, which the caller applies to its window. The place
 * helpers take a position's twip offsets from kPlaces and turn them into pixels, scaled by the
 * layout scale and rounded half to even.
 */
#include "social/chat/BubbleFade.h"

#include "common/GeneralHelpers.h"

#include <array>

namespace {

// Window positions are given in twips, 15 to a pixel.
constexpr double kTwipsPerPixel = 15.0;
constexpr int kMaxAlpha = 255;

struct Places {
    QPoint shown;  // from the main window's corner, twips
    QPoint label;  // inside the bubble, twips
};
constexpr std::array<Places, 4> kPlaces {{
    {{1500, 8550}, {260, 180}},
    {{1050, 3000}, {570, 350}},
    {{6150, 1050}, {450, 620}},
    {{11400, 3000}, {270, 470}},
}};

// Divides twips by 15 after scaling. At scale 1, (1500, 8550) gives (100, 570); at scaleX 1.5,
// 1050 gives 105.
QPoint scaledPixels(QPoint twips, float scaleX, float scaleY)
{
    return {RoundHalfEven(twips.x() * double(scaleX) / kTwipsPerPixel),
        RoundHalfEven(twips.y() * double(scaleY) / kTwipsPerPixel)};
}

}  // namespace

void BubbleFade::start(int peak, int in, int out, int hold)
{
    perc = peak;
    fadeIn = in;
    fadeOut = out;
    showTime = hold;
    iCurAlpha = 0;
    running = true;
}

BubbleFade::Step BubbleFade::tick()
{
    Step step;
    if (!running)
        return step;
    // The counter rises by fadeIn on every tick, during the hold and the fade-out too, so the
    // clamp below keeps it from growing without end.
    iCurAlpha += fadeIn;
    // The alpha is reported only while the counter is below the peak; during the hold the Step has
    // no alpha and the window keeps its last value.
    if (iCurAlpha < perc)
        step.alpha = iCurAlpha;
    if (iCurAlpha > perc + showTime) {
        // The counter has done its work; kept from running on without end.
        iCurAlpha = perc + showTime + 1;
        // After the hold the peak itself is lowered and sent as the alpha: with peak 210 and
        // fadeOut 4 the alpha goes 206, 202 and so on.
        perc -= fadeOut;
        step.alpha = perc;
        if (perc <= 1) {
            running = false;
            step.park = true;
        }
    }
    // An alpha outside 0..255 is dropped, not clamped; a park still happens in the same step.
    if (step.alpha && (*step.alpha < 0 || *step.alpha > kMaxAlpha))
        step.alpha.reset();
    return step;
}

QPoint BubblePlace(int position, QPoint mainTopLeft, float scaleX, float scaleY)
{
    // Positions outside 0..3 get the main window's corner unchanged.
    if (position < 0 || position > 3)
        return mainTopLeft;
    return mainTopLeft + scaledPixels(kPlaces[static_cast<size_t>(position)].shown, scaleX, scaleY);
}

QPoint BubbleParkedPlace(int position, QPoint shownAt, QSize size)
{
    // Positions 1 and below park just left of the screen at their shown height; the others park
    // just above it at their shown x.
    if (position <= 1)
        return {-size.width(), shownAt.y()};
    return {shownAt.x(), -size.height()};
}

QPoint BubbleLabelPlace(int position, float scaleX, float scaleY)
{
    if (position < 0 || position > 3)
        return {};
    return scaledPixels(kPlaces[static_cast<size_t>(position)].label, scaleX, scaleY);
}
