/*
 * Tests the layout functions of restoregeometry, which need no table or fixture. The functions
 * give tile sizes per position and scale, and the place and z order of open, concealed, set-out
 * dragon and wild tiles from a hand origin. A last test places a kong's fourth tile on its middle
 * tile. Each case builds the whole expected TileLayout and compares it with the result, so any
 * field that changes is caught.
 */
#include "table/RestoreGeometry.h"

#include "common/Constants.h"

#include <gtest/gtest.h>

#include <vector>

using namespace restoregeometry;

namespace {
// The hand origins the restore tests use: HandX 200 (p + 1), HandY 500.
HandOrigin originAt(int position)
{
    // Position 0 gives the origin (200, 500), and position 3 gives (800, 500).
    return {200 * (position + 1), 500};
}
}  // namespace

TEST(RestoreGeometry, TileSizesPerPositionAndScale)
{
    struct Case {
        TileSize (*sizeOf)(int, float, float);
        int position;
        float scale;
        TileSize expected;
    };
    // At 0.78125, 34 x 40 becomes 26.56 x 31.25, shown as 27 x 31, and 48 x 78 becomes 37.5 x
    // 60.94, shown as 38 x 61.
    const std::vector<Case> cases {
        {OpenTileSize, POS_OWN, 1.0f, {45, 56}},
        {OpenTileSize, POS_LEFT, 1.0f, {45, 35}},
        {OpenTileSize, POS_TOP, 1.0f, {34, 40}},
        {OpenTileSize, POS_RIGHT, 1.0f, {45, 35}},
        {HandTileSize, POS_OWN, 1.0f, {48, 78}},
        {HandTileSize, POS_LEFT, 1.0f, {35, 66}},
        {HandTileSize, POS_TOP, 1.0f, {36, 50}},
        {HandTileSize, POS_RIGHT, 1.0f, {35, 66}},
        {OpenTileSize, POS_TOP, 0.78125f, {27, 31}},
        {HandTileSize, POS_OWN, 0.78125f, {38, 61}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.sizeOf(c.position, c.scale, c.scale), c.expected) << c.position << " " << c.scale;
}

TEST(RestoreGeometry, PlacesPerPosition)
{
    struct Case {
        const char* what;
        TileLayout (*lay)(int, int, HandOrigin, TileSize);
        int position;
        int slotOrCount;
        TileSize size;
        int left;
        int top;
        TileZ z;
    };
    // Own open slot 3: 200 + (3 - 2)(45 - 2) = 243. Right concealed slots 3 and 4 step 5 left and
    // 18 up, from (780, 430) to (775, 412).
    const std::vector<Case> cases {
        // Open tiles from HandX + (s - 2)(w - 2) on the own seat.
        {"open", OpenTile, POS_OWN, 3, {45, 56}, 200 + 43, 500, TileZ::Front},
        {"open", OpenTile, POS_LEFT, 3, {45, 35}, 395, 518, TileZ::Front},
        {"open", OpenTile, POS_TOP, 3, {34, 40}, 566, 500, TileZ::Unchanged},
        {"open", OpenTile, POS_RIGHT, 3, {45, 35}, 785, 482, TileZ::Back},
        {"concealed", ConcealedTile, POS_OWN, 7, {48, 78}, 200 + 7 * 48, 500, TileZ::Unchanged},
        // Half pixels round to even: 52.5 to 52, 87.5 to 88.
        {"concealed", ConcealedTile, POS_LEFT, 3, {35, 66}, 385, 552, TileZ::Front},
        {"concealed", ConcealedTile, POS_TOP, 3, {36, 50}, 492, 500, TileZ::Unchanged},
        {"concealed", ConcealedTile, POS_RIGHT, 3, {35, 66}, 780, 430, TileZ::Back},
        {"concealed", ConcealedTile, POS_RIGHT, 4, {35, 66}, 775, 412, TileZ::Back},
        // Dragons set out stand one above the other.
        {"dragon", SetOutDragon, POS_OWN, 0, {45, 56}, 200, 500, TileZ::Front},
        {"dragon", SetOutDragon, POS_OWN, 1, {45, 56}, 200, 482, TileZ::Front},
        {"dragon", SetOutDragon, POS_LEFT, 0, {45, 35}, 400, 500, TileZ::Back},
        {"dragon", SetOutDragon, POS_LEFT, 1, {45, 35}, 400, 482, TileZ::Front},
        {"dragon", SetOutDragon, POS_RIGHT, 1, {45, 35}, 790, 482, TileZ::Front},
        {"wild", SetOutWild, POS_OWN, 0, {45, 56}, 200 + 43, 500, TileZ::Front},
        {"wild", SetOutWild, POS_LEFT, 0, {45, 35}, 395, 518, TileZ::Back},
        {"wild", SetOutWild, POS_TOP, 0, {34, 40}, 566, 500, TileZ::Front},
        {"wild", SetOutWild, POS_RIGHT, 1, {45, 35}, 785, 464, TileZ::Front},
    };
    for (const Case& c : cases) {
        // The expected layout has 0 in its first and sixth fields, so the functions must leave
        // those at 0 too.
        const TileLayout expected {0, c.left, c.top, c.size.width, c.size.height, 0, c.z};
        EXPECT_EQ(c.lay(c.position, c.slotOrCount, originAt(c.position), c.size), expected)
            << c.what << " position " << c.position << " slot or count " << c.slotOrCount;
    }
}

TEST(RestoreGeometry, KongFourthStandsOnTheMiddleTile)
{
    const TileLayout open = OpenTile(POS_TOP, 6, originAt(POS_TOP), {34, 40});
    // The fourth tile keeps the given x and the open tile's size, rises 17 pixels above the given
    // y and goes to the front.
    const TileLayout fourth = KongFourth(open, 532, 500);
    EXPECT_EQ(fourth, (TileLayout {0, 532, 500 - 17, 34, 40, 0, TileZ::Front}));
}
