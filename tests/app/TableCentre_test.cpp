#include "ClientFixture.h"

#include "app/TableAssembly.h"
#include "support/TableAssemblyProbe.h"

#include <gtest/gtest.h>

namespace {

// The seat-wind draw stands four backs in the middle of the table the screen
// leaves: on an 800 x 600 screen Pic1 is 800 x 600 and a position-0 tile after
// a clearing is 28 x 39 (36 x 50 at 0.78125), so the row starts at
// 400 - 2 x 28 = 344 and stands at 300 - 39 = 261; a larger screen keeps the
// framed 1024 x 768 table with 36 x 50 tiles: 512 - 72 = 440, 384 - 50 = 334.
TEST(TableCentre, TheSeatWindDrawStandsInTheMiddleOfTheTableTheScreenLeaves)
{
    struct Case {
        QSize screen;
        double firstLeft, top;
        int width;
    };
    const Case cases[] = {{{800, 600}, 344, 261, 28}, {{1280, 1024}, 440, 334, 36}};
    for (const Case& c : cases) {
        OwnClient o(c.screen);
        ASSERT_TRUE(o.started);
        TableAssemblyProbe own(*o.client.assembly());
        own.hand().ClearTable();
        own.hand().DrawSeatWind(0);
        for (int i = 0; i < 4; ++i) {
            const TileImage& back = own.scene().image(i);
            EXPECT_DOUBLE_EQ(back.left, c.firstLeft + i * c.width) << c.screen.width() << " tile " << i;
            EXPECT_DOUBLE_EQ(back.top, c.top) << c.screen.width() << " tile " << i;
            EXPECT_EQ(back.width, c.width) << c.screen.width();
        }
    }
}

}  // namespace
