/*
 * Drives the watcher's deal handler, SideFaPai, and checks where each dealt or drawn tile lands:
 * the slot and wall image it takes, where that image is placed and what it shows, and how the wall
 * cursor and the replacement-draw flag move. Each case starts a fresh hand with startHand so that
 * slot and image numbers begin from the same point. It then reads the seat record, the scene's
 * images and the shared table state.
 */
#include "WatchFixture.h"

namespace {

using WatchDeal = WatchFixture;

TEST_F(WatchDeal, BatchesStandAsBacksInEachPositionsRow)
{
    struct Case {
        int p;
        // Place of the batch's first and last tile (slots 4 and 7), at scale 1.
        double firstLeft, firstTop, lastLeft, lastTop;
        int picture;
    };
    const Case cases[] = {
        {POS_OWN, 19 + 48 * 4, 564, 19 + 48 * 7, 564, PIC_BACK_STANDING},
        {POS_LEFT, 163 - 20, 192 + 70, 163 - 35, 192 + 122.5, 43},
        {POS_TOP, 842 - 144, 122, 842 - 252, 122, 79},
        {POS_RIGHT, 942 - 25, 560 - 87.5, 942 - 40, 560 - 140, 115},
    };
    for (const Case& c : cases) {
        startHand();
        // After startHand the batch fills slots 4 to 7 with wall images 20 to 23 and leaves the
        // cursor at 24.
        watcher.SideFaPai(seatOf(c.p), 4, TileValues {0x11, 0x12, 0x13, 0x14});
        EXPECT_EQ(seat(c.p).HandCount, 4) << c.p;
        EXPECT_EQ(img(c.p, 4), 20) << c.p;
        EXPECT_EQ(img(c.p, 7), 23) << c.p;
        EXPECT_DOUBLE_EQ(scene.image(20).left, c.firstLeft) << c.p;
        EXPECT_DOUBLE_EQ(scene.image(20).top, c.firstTop) << c.p;
        EXPECT_DOUBLE_EQ(scene.image(23).left, c.lastLeft) << c.p;
        EXPECT_DOUBLE_EQ(scene.image(23).top, c.lastTop) << c.p;
        EXPECT_EQ(scene.image(23).picture, c.picture) << c.p;
        EXPECT_EQ(seat(c.p).Pai[7].Kind, SLOT_HAND) << c.p;
        EXPECT_EQ(state.g_iWallPos, 24) << c.p;
    }
    // Only the watched seat keeps the codes.
    EXPECT_EQ(seat(POS_RIGHT).Pai[5].Code, 0);
    startHand();
    // Only the low byte of a code is stored, so 0x113 lands in slot 6 as 0x13.
    watcher.SideFaPai(seatOf(POS_OWN), 4, TileValues {0x11, 0x12, 0x113, 0x14});
    EXPECT_EQ(seat(POS_OWN).Pai[6].Code, 0x13);
}

TEST_F(WatchDeal, RightDrawAndItsKongReplacement)
{
    startHand();
    // The right seat's draw into slot 17 sits one slot step further on: 17.5 x 18 = 315 up and 5 x
    // 18 = 90 left.
    seat(POS_RIGHT).HandCount = 13;  // the draw goes into slot 17
    dealTo(POS_RIGHT, 1);
    EXPECT_DOUBLE_EQ(scene.image(img(POS_RIGHT, 17)).top, 560 - 315);
    EXPECT_DOUBLE_EQ(scene.image(img(POS_RIGHT, 17)).left, 942 - 90);

    startHand();
    seat(POS_RIGHT).HandCount = 13;
    // A zero flag makes this draw a kong replacement. It is laid one step lower, at 17 x 17.5 =
    // 297.5 and 17 x 5 = 85, goes to the bottom of the stacking and sets the flag back to -1.
    state.g_bNormalDraw = 0;
    dealTo(POS_RIGHT, 1);
    const int replacement = img(POS_RIGHT, 17);
    EXPECT_DOUBLE_EQ(scene.image(replacement).top, 560 - 297.5);
    EXPECT_DOUBLE_EQ(scene.image(replacement).left, 942 - 85);
    EXPECT_EQ(scene.stackRank(replacement), 0);
    EXPECT_EQ(state.g_bNormalDraw, -1);
}

TEST_F(WatchDeal, TopReplacementIsLaidLikeADraw)
{
    // Unlike the right seat, the top seat lays slot 14 at 842 - 36 x 14 whether or not the draw
    // replaces a kong.
    for (std::int16_t normal : {-1, 0}) {
        startHand();
        seat(POS_TOP).HandCount = 10;
        state.g_bNormalDraw = normal;
        dealTo(POS_TOP, 1);
        EXPECT_DOUBLE_EQ(scene.image(img(POS_TOP, 14)).left, 842 - 36 * 14) << normal;
        EXPECT_DOUBLE_EQ(scene.image(img(POS_TOP, 14)).top, 122) << normal;
    }
}

TEST_F(WatchDeal, WatchedDrawJoinsTheRowOrStandsApart)
{
    struct Case {
        std::int16_t wild;
        std::int16_t normalDraw;
        double left;
    };
    // The watched draw in slot 17 joins the row at 19 + 48 x 17 only for a normal draw in a hand
    // with no wild tile. A replacement draw or a named wild tile sets it half a step apart, 24
    // pixels further right.
    const Case cases[] = {
        {-1, -1, 19 + 48 * 17},
        {-1, 0, 19 + 48 * 17 + 24},
        {0x29, -1, 19 + 48 * 17 + 24},
    };
    for (const Case& c : cases) {
        startHand();
        state.g_iWildTile = c.wild;
        dealTo(POS_OWN, 13);
        // A tile lifted out of the row.
        scene.moveTo(img(POS_OWN, 6), 0, 0);
        state.g_bNormalDraw = c.normalDraw;
        watcher.SideFaPai(seatOf(POS_OWN), 1, TileValues {0, 0, 0, 0x127});
        EXPECT_DOUBLE_EQ(scene.image(img(POS_OWN, 17)).left, c.left) << c.wild << " " << c.normalDraw;
        // The code 0x127 is kept as its low byte, 0x27.
        EXPECT_EQ(seat(POS_OWN).Pai[17].Code, 0x27);
        // The row is put back in line only in a hand with a wild tile.
        EXPECT_EQ(scene.image(img(POS_OWN, 6)).left == 19 + 48 * 6, c.wild > 0);
    }
}

TEST_F(WatchDeal, WallCursorWrapsAfterTheLastImage)
{
    startHand();
    // The wall has images 0 to 71, so from cursor 71 a batch takes 71, 0, 1 and 2 and leaves the
    // cursor at 3.
    state.g_iWallPos = 71;
    dealTo(POS_LEFT, 4);
    EXPECT_EQ(img(POS_LEFT, 4), 71);
    EXPECT_EQ(img(POS_LEFT, 5), 0);
    EXPECT_EQ(state.g_iWallPos, 3);
}

TEST_F(WatchDeal, LeftTilesStayBehindTheWatchedSeatsWildTiles)
{
    startHand();
    // Two wild tiles set out by the watched seat sit in its set-out row from index 4. The left
    // seat's new images must stack below them, so the last two entries in the stacking are 60 and
    // 61.
    seat(POS_OWN).WildTileOut = 2;
    state.g_iSetOutImg[POS_OWN][4] = 60;
    state.g_iSetOutImg[POS_OWN][5] = 61;
    dealTo(POS_LEFT, 4);
    const auto& order = scene.stacking();
    EXPECT_EQ(order[order.size() - 2], 60);
    EXPECT_EQ(order.back(), 61);
}

// Fault mended: a deal batch or draw past the seat's last slot was written
// past slot 17. It is dropped whole: no slot, image or cursor changes.
TEST_F(WatchDeal, ExtraTilesPastTheLastSlotAreRefused)
{
    struct Case {
        int p;
        int handCount;
        int count;
    };
    // Each case runs past slot 17, because slots start at 4. 14 + 1 and 11 + 4 tiles would need
    // slot 18, and 12 + 4 would need slot 19.
    const Case cases[] = {
        {POS_OWN, 14, 1},
        {POS_RIGHT, 14, 1},
        {POS_LEFT, 11, 4},
        {POS_TOP, 12, 4},
    };
    for (const Case& c : cases) {
        startHand();
        seat(c.p).HandCount = static_cast<std::int16_t>(c.handCount);
        const CustomInfo before = seat(c.p);
        dealTo(c.p, c.count);
        EXPECT_EQ(seat(c.p), before) << c.p;
        // Cursor 20 and a free image 20 show that the wall was not touched.
        EXPECT_EQ(state.g_iWallPos, 20) << c.p;
        EXPECT_FALSE(scene.isTaken(20)) << c.p;
    }
    // A count other than a batch or a single tile is refused too.
    startHand();
    // A count of 3 matches neither the four-tile batch nor the single draw.
    watcher.SideFaPai(seatOf(POS_TOP), 3, TileValues {});
    EXPECT_EQ(seat(POS_TOP).HandCount, 0);
}

}  // namespace
