#include "common/GeneralHelpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

// Doubles from the plug-in and from frames reach the rounding: past int, or
// not a number, they must give a defined whole number (the sanitizer build
// halts on an out-of-range cast).
TEST(NumberBounds, RoundHalfEvenSaturates)
{
    struct Case {
        double in;
        int want;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {2147483646.6, INT_MAX},
        {3e9, INT_MAX},
        {1e300, INT_MAX},
        {inf, INT_MAX},
        {-2147483648.4, INT_MIN},
        {-3e9, INT_MIN},
        {-1e300, INT_MIN},
        {-inf, INT_MIN},
        {std::nan(""), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundHalfEven(c.in), c.want) << c.in;
    EXPECT_EQ(ScaledPixels(1e300, 2.0f), INT_MAX);
}

TEST(NumberBounds, CountsFromFramesStopAtTheLimit)
{
    EXPECT_EQ(SaturatingIncrement(0), 1);
    EXPECT_EQ(SaturatingIncrement(-1), 0);
    EXPECT_EQ(SaturatingIncrement(INT32_MAX - 1), INT32_MAX);
    EXPECT_EQ(SaturatingIncrement(INT32_MAX), INT32_MAX);
}
