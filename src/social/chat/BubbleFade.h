#pragma once

#include <QPoint>
#include <QSize>

#include <optional>

// The fade of a speech bubble, one step per tick of its timer: the alpha
// climbs by fadeIn while below the peak, holds until the counter has run
// showTime past the peak, then the peak itself falls by fadeOut per tick
// and, once it is 1 or less, the bubble is parked. With (210, 8, 4, 2000) a
// bubble runs 329 ticks: alpha 8..208, 250 ticks unchanged, 206 down to 2,
// then parked.
struct BubbleFade {
    int perc = 0;
    int fadeIn = 0;
    int fadeOut = 0;
    int showTime = 0;
    int iCurAlpha = 0;
    bool running = false;

    struct Step {
        // The alpha to set; none when the window keeps its alpha (no change,
        // or a value outside 0..255).
        std::optional<int> alpha;
        // The fade is over: the bubble goes off the screen.
        bool park = false;
        bool operator==(const Step&) const = default;
    };

    void start(int peak, int in, int out, int hold);
    Step tick();
};

// The bubble of a screen position on the screen, from the main window's
// top-left corner and the layout scale; and where a new one waits off the
// screen (just left of it for positions 0 and 1, just above it for 2 and 3).
QPoint BubblePlace(int position, QPoint mainTopLeft, float scaleX, float scaleY);
QPoint BubbleParkedPlace(int position, QPoint shownAt, QSize size);
// The phrase label's place inside the bubble.
QPoint BubbleLabelPlace(int position, float scaleX, float scaleY);
