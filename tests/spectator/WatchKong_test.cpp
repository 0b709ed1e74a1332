/*
 * Checks how the watcher shows claims passed to SideShowAction: exposed and concealed kongs, a
 * tile added to a peng, and tiles of code 0x15 or of the named wild tile set out beside the hand.
 * Each case deals a hand, sometimes discards and claims first, then reads the claimer's slot
 * counters and the images moved into meld slots. It also reads those images' pictures, the set-out
 * rows in g_iSetOutImg and the draw flag that makes the next draw a replacement. Face-up pictures
 * come from TilePicture, and backs are 36 per position plus PIC_BACK_LYING.
 */
#include "WatchFixture.h"

namespace {

using WatchKong = WatchFixture;

TEST_F(WatchKong, ExposedKongOfARightDiscard)
{
    dealtHand();
    // The discard lands at the right pile's first place, 738 x 438, so claiming it leaves the pile
    // empty and frees that place.
    discard(POS_RIGHT, 0x26);
    const int claimed = state.g_iLastDiscardImg;
    claim(ACT_MINGGANG, POS_TOP, {0x26, 0x26, 0x26});
    EXPECT_EQ(state.g_iRightDiscardCount, 0);
    EXPECT_EQ(seat(POS_RIGHT).DiscardX, 738);
    EXPECT_EQ(seat(POS_RIGHT).DiscardY, 438);
    // Three tiles leave the top seat's 13, so the hand drops to 10 and starts at slot 7, behind
    // meld slots 2 to 4.
    EXPECT_EQ(seat(POS_TOP).HandCount, 10);
    EXPECT_EQ(seat(POS_TOP).HandStart, 7);
    EXPECT_EQ(seat(POS_TOP).MeldEnd, 7);
    for (int s = 2; s <= 4; ++s)
        EXPECT_EQ(scene.image(img(POS_TOP, s)).picture, TilePicture(POS_TOP, 0x26)) << s;
    // The claimed discard stands face up on the middle tile.
    EXPECT_DOUBLE_EQ(scene.image(claimed).left, 842 - 3 * 34);
    EXPECT_DOUBLE_EQ(scene.image(claimed).top, 122 - 18);
    EXPECT_EQ(scene.image(claimed).picture, TilePicture(POS_TOP, 0x26));
    // A zero draw flag makes the top seat's next draw its kong replacement.
    EXPECT_EQ(state.g_bNormalDraw, 0);
    // Its seat's next discard takes the freed place.
    discard(POS_RIGHT, 0x13);
    EXPECT_DOUBLE_EQ(scene.image(state.g_iLastDiscardImg).left, 738);
    EXPECT_EQ(state.g_iRightDiscardCount, 1);
}

TEST_F(WatchKong, ConcealedKongShowsThreeBacksAndTheTileOnTop)
{
    struct Case {
        int p;
        double middleLeft, middleTop;
    };
    // The middle back is meld slot m + 1. Meld slots step 43 for the watched seat and 34 for the
    // top seat. The left seat steps 5 across and 18 along, so its slot 3 is at 163 - 3 x 5, 192 +
    // 3 x 18.
    const Case cases[] = {
        {POS_OWN, 19 + 2 * 43, 564},
        {POS_LEFT, 163 - 15, 192 + 54},
        {POS_TOP, 842 - 3 * 34, 122},
        {POS_RIGHT, 942 - 25, 560 - 54},
    };
    for (const Case& c : cases) {
        dealtHand(14);
        const int front = img(c.p, 4);
        const int lastTile = img(c.p, 17);
        claim(ACT_ANGANG, c.p, {0x27, 0x27, 0x27});
        const CustomInfo& s = seat(c.p);
        // Meld slots start at 1 for the watched seat and at 2 for the others, and the hand drops
        // from 14 to 10.
        const int m = c.p == POS_OWN ? 1 : 2;
        EXPECT_EQ(s.HandCount, 10) << c.p;
        EXPECT_EQ(s.HandStart, 7) << c.p;
        EXPECT_EQ(s.MeldEnd, m + 5) << c.p;
        // The front concealed slots, whatever codes they held.
        EXPECT_EQ(img(c.p, m + 2), front) << c.p;
        for (int k = m; k < m + 3; ++k)
            EXPECT_EQ(scene.image(img(c.p, k)).picture, 36 * c.p + PIC_BACK_LYING) << c.p;
        const TileImage& middle = scene.image(img(c.p, m + 1));
        EXPECT_DOUBLE_EQ(middle.left, c.middleLeft) << c.p;
        EXPECT_DOUBLE_EQ(middle.top, c.middleTop) << c.p;
        // Slot 17, the last of 14 dealt, becomes the face-up fourth tile. It sits 18 pixels above
        // the middle back, takes the front tile's size and is recorded as the last discard image.
        EXPECT_EQ(state.g_iLastDiscardImg, lastTile) << c.p;
        EXPECT_EQ(scene.image(lastTile).picture, TilePicture(c.p, 0x27)) << c.p;
        EXPECT_DOUBLE_EQ(scene.image(lastTile).top, middle.top - 18) << c.p;
        EXPECT_EQ(scene.image(lastTile).width, scene.image(front).width) << c.p;
        // No payment side in watch mode.
        EXPECT_EQ(state.g_iGangCount, 0) << c.p;
    }
}

TEST_F(WatchKong, WatchedSeatsExposedKongShowsTheKongTile)
{
    dealtHand();
    discard(POS_LEFT, 0x26);
    // The watched seat's claim codes differ, yet all three meld slots show the kong tile, 0x26.
    claim(ACT_MINGGANG, POS_OWN, {0x24, 0x25, 0x26});
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(scene.image(img(POS_OWN, s)).picture, TilePicture(POS_OWN, 0x26)) << s;
    EXPECT_EQ(seat(POS_OWN).HandCount, 10);
}

TEST_F(WatchKong, RedDragonsStandBesideTheHandOneAboveTheOther)
{
    dealtHand(14);
    // Slot 17 holds the image that is moved out as the set-out tile. The hand drops to 13 and its
    // start stays at 4.
    const int first = img(POS_RIGHT, 17);
    claim(ACT_KAIGANG, POS_RIGHT, {0x15, 0x15, 0x15});
    EXPECT_EQ(seat(POS_RIGHT).HongZhongOut, 1);
    EXPECT_EQ(seat(POS_RIGHT).Pai[0].Img, first);
    EXPECT_EQ(state.g_iSetOutImg[POS_RIGHT][0], first);
    // The first set-out tile stands 10 pixels left of 942 at top 560; the second stands 18 pixels
    // higher.
    EXPECT_DOUBLE_EQ(scene.image(first).left, 942 - 10);
    EXPECT_DOUBLE_EQ(scene.image(first).top, 560);
    EXPECT_EQ(scene.image(first).picture, 36 * POS_RIGHT + 4);
    EXPECT_EQ(seat(POS_RIGHT).HandCount, 13);
    EXPECT_EQ(seat(POS_RIGHT).HandStart, 4);

    const int second = img(POS_RIGHT, 16);
    claim(ACT_KAIGANG, POS_RIGHT, {0x15, 0x15, 0x15});
    EXPECT_DOUBLE_EQ(scene.image(second).top, 560 - 18);
    EXPECT_EQ(seat(POS_RIGHT).Pai[0].Img, first);
    EXPECT_EQ(state.g_iSetOutImg[POS_RIGHT][1], second);
    // The set-out tiles of the right seat lie above its hand.
    EXPECT_GT(scene.stackRank(second), scene.stackRank(img(POS_RIGHT, 4)));
}

TEST_F(WatchKong, WildTilesBesideTheHandOnceTheRestoreNamedOne)
{
    dealtHand(14);
    // Naming 0x29 as the wild tile turns its claim into a set-out, kept from index 4 of the seat's
    // set-out row.
    state.g_iWildTile = 0x29;
    const int tile = img(POS_TOP, 17);
    claim(ACT_KAIGANG, POS_TOP, {0x29, 0x29, 0x29});
    EXPECT_EQ(seat(POS_TOP).WildTileOut, 1);
    EXPECT_EQ(state.g_iSetOutImg[POS_TOP][4], tile);
    EXPECT_DOUBLE_EQ(scene.image(tile).left, 842 - 34);
    EXPECT_DOUBLE_EQ(scene.image(tile).top, 122);
}

TEST_F(WatchKong, TileAddedToTheSeatsPeng)
{
    struct Case {
        std::int16_t wild;
        std::int16_t tile;
    };
    // With no wild tile named, the wild tile's code is an added tile too.
    const Case cases[] = {{-1, 0x29}, {0x15, 0x26}};
    for (const Case& c : cases) {
        dealtHand();
        state.g_iWildTile = c.wild;
        // Two pengs are built from the left seat's discards, each followed by a discard from the
        // watched seat. One draw then gives the added tile at the end of the hand.
        discard(POS_LEFT, 0x24);
        claim(ACT_PENG, POS_OWN, {0x24, 0x24, 0x24});
        discard(POS_OWN, 0x13);
        discard(POS_LEFT, c.tile);
        claim(ACT_PENG, POS_OWN, {c.tile, c.tile, c.tile});
        discard(POS_OWN, 0x13);
        dealTo(POS_OWN, 1);
        // The added tile is in the last concealed slot, HandStart + HandCount - 1.
        const int added = img(POS_OWN, seat(POS_OWN).HandStart + seat(POS_OWN).HandCount - 1);
        claim(ACT_KAIGANG, POS_OWN, {c.tile, c.tile, c.tile});
        // The newer peng (slots 4 to 6) takes it, over its middle tile.
        EXPECT_DOUBLE_EQ(scene.image(added).left, 19 + 5 * 43) << c.wild;
        EXPECT_DOUBLE_EQ(scene.image(added).top, 564 - 18) << c.wild;
        EXPECT_EQ(scene.image(added).picture, TilePicture(POS_OWN, c.tile)) << c.wild;
        // Adding to a peng sets out no wild tile, even for 0x29.
        EXPECT_EQ(seat(POS_OWN).WildTileOut, 0) << c.wild;
    }
}

TEST_F(WatchKong, AddedTileWithNoPengStaysInTheHandAsItWas)
{
    // With no peng of 0x26, the claim leaves slot 17 a 45 x 56 standing back and the hand at 13.
    dealtHand(14);
    const int tile = img(POS_OWN, 17);
    const TileImage before = scene.image(tile);
    claim(ACT_KAIGANG, POS_OWN, {0x26, 0x26, 0x26});
    EXPECT_DOUBLE_EQ(scene.image(tile).left, before.left);
    EXPECT_DOUBLE_EQ(scene.image(tile).top, before.top);
    EXPECT_EQ(scene.image(tile).picture, PIC_BACK_STANDING);
    EXPECT_EQ(scene.image(tile).width, 45);
    EXPECT_EQ(scene.image(tile).height, 56);
    EXPECT_EQ(seat(POS_OWN).HandCount, 13);
}

TEST_F(WatchKong, NextDrawIsTheReplacement)
{
    dealtHand(14);
    claim(ACT_ANGANG, POS_RIGHT, {0x27, 0x27, 0x27});
    // This is the slot one past the hand, where the replacement draw goes.
    const int slot = seat(POS_RIGHT).HandStart + seat(POS_RIGHT).HandCount;
    dealTo(POS_RIGHT, 1);
    // A replacement is laid one step back, at 942 - 5 x slot rather than a normal draw's 942 - 5 x
    // (slot + 1). The flag then returns to -1.
    EXPECT_DOUBLE_EQ(scene.image(img(POS_RIGHT, slot)).left, 942 - 5 * slot);
    EXPECT_EQ(state.g_bNormalDraw, -1);
}

// Fault mended: a fifth red dragon or wild tile set out by one seat was
// written past its row. The frame is refused and the table stays as it was.
TEST_F(WatchKong, AFifthSetOutTileIsRefused)
{
    for (std::int16_t tile : {std::int16_t {0x15}, std::int16_t {0x29}}) {
        dealtHand(14);
        state.g_iWildTile = 0x29;
        // Four set-outs of one code fit in the row. The fifth leaves the seat and all set-out rows
        // unchanged.
        for (int k = 0; k < 4; ++k)
            claim(ACT_KAIGANG, POS_LEFT, {tile, tile, tile});
        const CustomInfo before = seat(POS_LEFT);
        const auto setOut = state.g_iSetOutImg;
        claim(ACT_KAIGANG, POS_LEFT, {tile, tile, tile});
        EXPECT_EQ(seat(POS_LEFT), before) << tile;
        EXPECT_EQ(state.g_iSetOutImg, setOut) << tile;
    }
}

}  // namespace
