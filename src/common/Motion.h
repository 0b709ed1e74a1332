#pragma once

#include "platform/Clock.h"

#include <QString>

// Animation pauses and slides that keep the window responsive, and the display
// width of a text.

// Anything a slide can move; only its top-left corner changes.
class Movable {
public:
    virtual ~Movable() = default;
    // False when the move failed.
    virtual bool moveTo(double left, double top) = 0;
};

// Lets events run for ms milliseconds through nested event loops; ms <= 0
// returns at once without running any.
void WaitMs(Clock& clock, int ms);

// Slides the control from (x0, y0) to (x1, y1) in five equal steps with a
// pause after each. False, with the control left at the last good step, when a
// move failed.
bool MoveSmooth(Clock& clock, int x0, int y0, int x1, int y1, Movable& control);

// Display columns of a text: 2 for a double-byte GBK character, else 1.
int GetStrWidth(const QString& text);
