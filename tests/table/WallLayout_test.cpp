/*
 * Checks what clearing the table does to the wall and the seat records. ClearTable reads the scale
 * from the shared state, lays out every wall image hidden, sets each side's tile width and the
 * discard and hand origins, and orders the images for stacking. The tile codes in every slot are
 * zeroed, while hand counts, the other slot fields and the table captions stay as they were.
 */
#include "HandFixture.h"

#include "table/WallLayout.h"

namespace {

using WallLayout = HandFixture;

TEST_F(WallLayout, StacksAndAnchorsAtBothScales)
{
    struct Place {
        int img;
        double left;
        double top;
    };
    struct Case {
        float scale;
        std::vector<Place> places;
        int side0Width;
        std::int16_t ownDiscardX;
        std::int16_t rightHandY;
    };
    // This is the small table's scale, 800 / 1024. The expected values at this scale are the
    // full-scale ones scaled and rounded to the nearest pixel: 358 x 0.78125 = 279.7 gives 280,
    // and 560 x 0.78125 = 437.5 gives 438.
    const double s = 0.78125;
    // On side 0, stack 8 sits 8 tile widths left of stack 0: 491.40625 - 8 x 28 = 267.40625 at the
    // small scale.
    const Case cases[] = {
        {1.0f,
         {{wall::image(0, 8, 0), 341, 476}, {wall::image(0, 8, 1), 341, 498}, {wall::image(1, 8, 0), 206, 264},
          {wall::image(2, 8, 0), 596, 192}, {wall::image(3, 8, 0), 780, 404}, {wall::image(3, 8, 1), 780, 424}},
         36, 358, 560},
        {0.78125f,
         {{wall::image(0, 0, 0), 629 * s, 476 * s}, {wall::image(0, 8, 0), 629 * s - 8 * 28, 476 * s},
          {wall::image(1, 8, 0), 174 * s + 8 * 4 * s, 384 * s - 8 * 15 * s}},
         28, 280, 438},
    };
    for (const Case& c : cases) {
        state.g_fScaleX = state.g_fScaleY = c.scale;
        // ClearTable runs after the scale is set so the layout picks it up, and the same fixture
        // is laid out again for each case.
        cycle.ClearTable();
        EXPECT_EQ(state.g_iTileWidth[0], c.side0Width);
        for (const Place& p : c.places) {
            EXPECT_NEAR(scene.image(p.img).left, p.left, 1e-9) << p.img;
            EXPECT_NEAR(scene.image(p.img).top, p.top, 1e-9) << p.img;
            EXPECT_FALSE(scene.image(p.img).visible);
        }
        EXPECT_EQ(scene.image(wall::image(0, 3, 1)).width, c.side0Width);
        EXPECT_EQ(state.custom[0].DiscardX, c.ownDiscardX);
        EXPECT_EQ(state.custom[0].DiscardRowX, c.ownDiscardX);
        EXPECT_EQ(state.custom[3].HandY, c.rightHandY);
    }
}

TEST_F(WallLayout, LeftSideStacksFromItsFrontStackBack)
{
    cycle.ClearTable();
    // Stack 0 is nearest the viewer on the left side; each upper tile lies
    // over its lower tile.
    for (int s = 0; s < 8; ++s) {
        EXPECT_GT(scene.stackRank(wall::image(1, s, 0)), scene.stackRank(wall::image(1, s, 1))) << s;
        EXPECT_GT(scene.stackRank(wall::image(1, s, 1)), scene.stackRank(wall::image(1, s + 1, 0))) << s;
    }
    EXPECT_EQ(scene.stackRank(39), 0);
    EXPECT_EQ(scene.stackRank(37), 1);
}

TEST_F(WallLayout, ClearsCodesAndLeavesTheRestOfTheRecords)
{
    // Every slot gets a nonzero code, so the check below shows that ClearTable zeroes only the
    // middle field.
    for (CustomInfo& c : state.custom) {
        c.HandCount = 5;
        for (PaiInfo& slot : c.Pai)
            slot = {1, 0x29, 3};
    }
    state.isWealthMutiple = 2;
    scene.setControlCaption(SceneControlId::lbwealth, 0, QStringLiteral("2"));
    cycle.ClearTable();
    for (const CustomInfo& c : state.custom) {
        EXPECT_EQ(c.HandCount, 5);
        for (const PaiInfo& slot : c.Pai)
            EXPECT_EQ(slot, (PaiInfo {1, 0, 3}));
    }
    EXPECT_EQ(scene.control(SceneControlId::lbwealth).caption, QStringLiteral("2"));
    EXPECT_EQ(scene.control(SceneControlId::lblDifen).caption, QStringLiteral("1"));
    EXPECT_TRUE(scene.control(SceneControlId::Bank).visible);
}

}  // namespace
