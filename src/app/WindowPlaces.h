#pragma once

#include <QLatin1String>
#include <QPoint>
#include <QString>

#include <cmath>

// A named window's name as the design spells it.
inline QString WindowName(const char* window)
{
    return QLatin1String(window);
}

// A window's place on the screen, rounded to whole pixels.
inline QPoint WholePoint(double x, double y)
{
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}
