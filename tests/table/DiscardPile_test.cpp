/*
 * Tests FileLastDiscard, which moves the last discard image onto its seat's pile. The file helper
 * takes a fresh image, marks it as the last discard of a position and files it through a
 * HandContext built over the fixture's state, scene, clock and sound. The tests check the first
 * and ninth places of each pile at both scales and the side piles' overlap. They also check that
 * the right pile stacks row over row, and that a kept discard waits one delivery before it is
 * filed.
 */
#include "HandFixture.h"

#include "table/DiscardPile.h"

#include <algorithm>

namespace {

class DiscardPile : public HandFixture {
protected:
    // Files `count` discards of position p, each a fresh image; returns them.
    std::vector<int> file(int p, int count)
    {
        std::vector<int> imgs;
        for (int i = 0; i < count; ++i) {
            // TakeImage(-1) gives a fresh image. Its number is narrowed to int16 to fit
            // g_iLastDiscardImg.
            const int img = scene.TakeImage(-1);
            state.g_iLastDiscardImg = static_cast<std::int16_t>(img);
            state.g_yDiscarderPos = static_cast<std::uint8_t>(p);
            FileLastDiscard(ctx, false);
            imgs.push_back(img);
        }
        return imgs;
    }

    // The fixture's one TableState fills every state slot of the context.
    HandContext ctx {state, state, state, state, state, scene, t.clock, t.random, sound, t.hall, {}};
};

TEST_F(DiscardPile, RowsOfEightAtBothScales)
{
    struct Case {
        float scale;
        int position;
        double firstLeft, firstTop;
        double ninthLeft, ninthTop;
    };
    // The ninth tile opens the second row of eight. At scale 1 that row moves 32 up for the own
    // seat, 43 right for the left seat, 22 down for the top seat and 43 left for the right seat.
    const Case cases[] = {
        {1.0f, POS_OWN, 358, 438, 358, 406},
        {1.0f, POS_LEFT, 287, 238, 330, 238},
        {1.0f, POS_TOP, 635, 238, 635, 260},
        {1.0f, POS_RIGHT, 738, 438, 695, 438},
        {0.78125f, POS_OWN, 280, 342, 280, 317},
        {0.78125f, POS_LEFT, 224, 186, 258, 186},
        {0.78125f, POS_TOP, 496, 186, 496, 203},
        {0.78125f, POS_RIGHT, 577, 342, 543, 342},
    };
    for (const Case& c : cases) {
        state.g_fScaleX = state.g_fScaleY = c.scale;
        // Table and seats are cleared between cases, so each pile starts empty.
        cycle.ClearTable();
        cycle.ResetSeatData();
        const std::vector<int> imgs = file(c.position, 9);
        const std::string label = std::to_string(c.scale) + " position " + std::to_string(c.position);
        EXPECT_DOUBLE_EQ(scene.image(imgs[0]).left, c.firstLeft) << label;
        EXPECT_DOUBLE_EQ(scene.image(imgs[0]).top, c.firstTop) << label;
        EXPECT_DOUBLE_EQ(scene.image(imgs[8]).left, c.ninthLeft) << label;
        EXPECT_DOUBLE_EQ(scene.image(imgs[8]).top, c.ninthTop) << label;
        // After filing, the saved discard place is where the last filed tile, here the ninth,
        // lies.
        EXPECT_EQ(state.g_vSavedDiscardX, c.ninthLeft) << label;
        EXPECT_EQ(state.g_iSavedDiscardY, c.ninthTop) << label;
    }
    // The side piles overlap by 17 design pixels: 14 pixels a tile at 0.78125.
    state.g_fScaleX = state.g_fScaleY = 0.78125f;
    cycle.ClearTable();
    const std::vector<int> left = file(POS_LEFT, 2);
    // The 17 design pixels of overlap scale to 17 * 0.78125 = 13.28, which shows as a 14-pixel
    // step down, with a 5-pixel step left.
    EXPECT_DOUBLE_EQ(scene.image(left[1]).top - scene.image(left[0]).top, 14);
    EXPECT_DOUBLE_EQ(scene.image(left[1]).left - scene.image(left[0]).left, -5);
}

TEST_F(DiscardPile, RightPileLiesRowOverRowWithEarlierTilesInFront)
{
    // The counts sit on and around row boundaries: one row, one tile over, two rows plus one,
    // three rows, three plus one and five rows.
    for (int n : {8, 9, 17, 24, 25, 40}) {
        cycle.ClearTable();
        cycle.ResetSeatData();
        const std::vector<int> imgs = file(POS_RIGHT, n);
        ASSERT_EQ(state.g_iRightDiscardCount, n);
        for (int i = 0; i + 1 < n; ++i) {
            const int a = scene.stackRank(imgs[static_cast<std::size_t>(i)]);
            const int b = scene.stackRank(imgs[static_cast<std::size_t>(i + 1)]);
            // Within a row each tile ranks above the next, so earlier tiles lie in front. The pair
            // that spans a row boundary is skipped.
            if ((i + 1) % 8 != 0) {
                EXPECT_GT(a, b) << "n " << n << " tile " << i;
            }
        }
        // Every tile of a later row must rank above all tiles of the rows before it.
        for (int row = 0; (row + 1) * 8 < n; ++row) {
            int newestOfOlder = 0;
            for (int i = 0; i < (row + 1) * 8; ++i)
                newestOfOlder = std::max(newestOfOlder, scene.stackRank(imgs[static_cast<std::size_t>(i)]));
            for (int i = (row + 1) * 8; i < std::min(n, (row + 2) * 8); ++i)
                EXPECT_GT(scene.stackRank(imgs[static_cast<std::size_t>(i)]), newestOfOlder) << "n " << n << " tile " << i;
        }
    }
}

// With g_bKeepLastDiscard set, the next delivery leaves the discard in place and clears the flag
// without using time. The delivery after that files it to the top seat's DiscardRowX, takes 150 ms
// and starts a blink of three.
TEST_F(DiscardPile, KongOrHuKeepsTheDiscardForOneDelivery)
{
    startHand(POS_OWN);
    const int img = scene.TakeImage(-1);
    scene.place(img, 500, 300, 48, 35);
    state.g_iLastDiscardImg = static_cast<std::int16_t>(img);
    state.g_yDiscarderPos = POS_TOP;
    state.g_bKeepLastDiscard = true;
    const std::int64_t start = t.clock.steadyMs();
    single(POS_TOP);
    EXPECT_EQ(t.clock.steadyMs(), start);
    EXPECT_DOUBLE_EQ(scene.image(img).left, 500);
    EXPECT_FALSE(state.g_bKeepLastDiscard);

    single(POS_RIGHT);
    EXPECT_EQ(t.clock.steadyMs() - start, 150);
    EXPECT_DOUBLE_EQ(scene.image(img).left, state.custom[POS_TOP].DiscardRowX);
    EXPECT_EQ(state.g_iDiscardBlinks, 3);

    // The blink: three changes, then the tile stays shown.
    for (int i = 0; i < 3; ++i)
        cycle.BlinkStep();
    // After three blink steps the count is back to 0 and the tile is left visible.
    EXPECT_TRUE(scene.image(img).visible);
    EXPECT_EQ(state.g_iDiscardBlinks, 0);
}

}  // namespace
