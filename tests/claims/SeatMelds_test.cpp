/*
 * Checks how a claim played through the fixture's show() rearranges a side seat's slot records and
 * tile images. deal() lays out every seat's hand, discard() puts a tile on the table and returns
 * its image, and show() plays the claim for a seat. The tests then compare slot kinds and codes,
 * image geometry, stacking ranks and the gang notices logged. Each test calls deal() first, so
 * every expected number rests on the dealt layout.
 */
#include "MeldFixture.h"

#include "common/SlotKinds.h"

namespace {

using SeatMelds = MeldFixture;

TEST_F(SeatMelds, FirstPengOfTheLeftSeat)
{
    deal(POS_TOP);
    const CustomInfo& left = state.custom[POS_LEFT];
    // These asserts pin the dealt layout the expected numbers below rest on: 13 tiles from slot 4,
    // with the meld region ending at slot 4.
    ASSERT_EQ(left.HandCount, 13);
    ASSERT_EQ(left.HandStart, 4);
    ASSERT_EQ(left.MeldEnd, 4);
    // The two hand images in slots 4 and 5 are expected to become the first two meld tiles, in
    // slots 2 and 3, with the claimed discard's image in slot 4.
    const int first = img(POS_LEFT, 4);
    const int second = img(POS_LEFT, 5);
    const PaiInfo sixth = left.Pai[6];
    const int claimed = discard(POS_TOP, 0x23);

    show(ACT_PENG, POS_LEFT, {0x23, 0x23, 0x23});

    struct Place {
        int slot;
        int img;
        double left;
        double top;
    };
    // Each later meld slot sits 5 further left and 18 lower: slot 2 at (153, 228), slot 3 at (148,
    // 246), slot 4 at (143, 264).
    const Place places[] = {{2, first, 153, 228}, {3, second, 148, 246}, {4, claimed, 143, 264}};
    for (const Place& p : places) {
        EXPECT_EQ(img(POS_LEFT, p.slot), p.img);
        EXPECT_EQ(scene.image(p.img), (TileImage {p.left, p.top, 45, 35, TilePicture(POS_LEFT, 0x23), true, true}))
            << p.slot;
        EXPECT_EQ(left.Pai[static_cast<std::size_t>(p.slot)].Kind, SLOT_PENG);
        EXPECT_EQ(left.Pai[static_cast<std::size_t>(p.slot)].Code, 0x23);
    }
    // On the left seat a lower meld tile on the screen lies over the one above it.
    EXPECT_LT(scene.stackRank(first), scene.stackRank(second));
    EXPECT_LT(scene.stackRank(second), scene.stackRank(claimed));
    // The hand now runs over slots 7..17 (7 + 11 - 1 = 17), and the record from old slot 6 is
    // expected in its last slot.
    EXPECT_EQ(left.Pai[17], sixth);
    EXPECT_EQ(left.HandStart, 7);
    EXPECT_EQ(left.HandCount, 11);
    EXPECT_EQ(left.MeldEnd, 7);
    const TileImage& b = scene.image(img(POS_LEFT, 17));
    const TileImage& before = scene.image(img(POS_LEFT, 16));
    // The last hand tile sits 5 to the left of slot 16 and 29.25 below it.
    EXPECT_DOUBLE_EQ(b.left, before.left - 5);
    EXPECT_DOUBLE_EQ(b.top, before.top + 29.25);
    EXPECT_FALSE(state.g_bKeepLastDiscard);
}

TEST_F(SeatMelds, ChiOfAnotherSeatKeepsTheSlotMarks)
{
    deal(POS_TOP);
    const PaiInfo hand4 = state.custom[POS_LEFT].Pai[4];
    discard(POS_TOP, 0x23);
    show(ACT_CHI, POS_LEFT, {0x21, 0x22, 0x23});
    // After the chi, slot 2 carries the kind and code that slot 4 held before it, while slot 4's
    // former image is redrawn with the chi's 0x21.
    EXPECT_EQ(state.custom[POS_LEFT].Pai[2].Kind, hand4.Kind);
    EXPECT_EQ(state.custom[POS_LEFT].Pai[2].Code, hand4.Code);
    EXPECT_EQ(scene.image(hand4.Img).picture, TilePicture(POS_LEFT, 0x21));
}

TEST_F(SeatMelds, FirstExposedKongOfTheTopSeat)
{
    deal(POS_LEFT);
    const std::vector<int> hand = images(POS_TOP, 4, 6);
    const int claimed = discard(POS_LEFT, 0x47);
    show(ACT_MINGGANG, POS_TOP, {0x47, 0x47, 0x47});
    // The lefts step 34 to the left, one tile width; the claimed fourth tile is laid at left 740,
    // over the middle tile and 18 higher (122 - 104).
    const double lefts[] = {774, 740, 706};
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(scene.image(img(POS_TOP, 2 + j)), (TileImage {lefts[j], 122, 34, 40, TilePicture(POS_TOP, 0x47), true, true}))
            << j;
    // The dealt images land in reverse order: slot 4 keeps the first one and slot 2 gets the
    // third.
    EXPECT_EQ(img(POS_TOP, 4), hand[0]);
    EXPECT_EQ(img(POS_TOP, 2), hand[2]);
    EXPECT_EQ(scene.image(claimed), (TileImage {740, 104, 34, 40, TilePicture(POS_TOP, 0x47), true, true}));
    EXPECT_EQ(state.custom[POS_TOP].HandCount, 10);
    // 71 is 0x47 in decimal.
    EXPECT_EQ(log.with(QStringLiteral("ShowGangNotice")), QStringList {QStringLiteral("ShowGangNotice 2 16 71 71 71")});
}

TEST_F(SeatMelds, FirstConcealedKongOfTheRightSeat)
{
    deal(POS_RIGHT);
    const CustomInfo& right = state.custom[POS_RIGHT];
    // A hand of 14 tiles holds the drawn tile in its last slot, HandStart + 13.
    ASSERT_EQ(right.HandCount, 14);
    const int drawn = img(POS_RIGHT, right.HandStart + 13);
    show(ACT_ANGANG, POS_RIGHT, {0x29, 0x29, 0x29});
    struct Place {
        int slot;
        double left;
        double top;
    };
    // The three face-down tiles step 5 to the left and 18 higher per slot, all drawn with picture
    // 116 rather than the tile face.
    const Place places[] = {{2, 922, 524}, {3, 917, 506}, {4, 912, 488}};
    for (const Place& p : places)
        EXPECT_EQ(scene.image(img(POS_RIGHT, p.slot)), (TileImage {p.left, p.top, 45, 35, 116, true, true})) << p.slot;
    // On the right seat the stacking runs the other way: slot 2 lies over slot 3, and slot 3 over
    // slot 4.
    EXPECT_GT(scene.stackRank(img(POS_RIGHT, 2)), scene.stackRank(img(POS_RIGHT, 3)));
    EXPECT_GT(scene.stackRank(img(POS_RIGHT, 3)), scene.stackRank(img(POS_RIGHT, 4)));
    // The drawn tile becomes the last discard image and lies face up over slot 3: same left (917),
    // 18 higher.
    EXPECT_EQ(state.g_iLastDiscardImg, drawn);
    EXPECT_EQ(scene.image(drawn), (TileImage {917, 488, 45, 35, TilePicture(POS_RIGHT, 0x29), true, true}));
    EXPECT_GT(scene.stackRank(drawn), scene.stackRank(img(POS_RIGHT, 3)));
    // Four tiles leave the hand: 14 becomes 10.
    EXPECT_EQ(right.HandCount, 10);
    EXPECT_EQ(log.with(QStringLiteral("ShowGangNotice")), QStringList {QStringLiteral("ShowGangNotice 3 32 41 41 41")});
}

TEST_F(SeatMelds, SideHandsAreRestackedInSlotOrderAfterEveryClaim)
{
    deal(POS_TOP);
    discard(POS_TOP, 0x23);
    show(ACT_PENG, POS_RIGHT, {0x23, 0x23, 0x23});
    for (int p : {POS_LEFT, POS_RIGHT}) {
        const CustomInfo& c = state.custom[static_cast<std::size_t>(p)];
        // The condition k + 1 < HandStart + HandCount walks every adjacent pair of the hand, so
        // both neighbours are always in it.
        for (int k = c.HandStart; k + 1 < c.HandStart + c.HandCount; ++k) {
            // The lower tile on the screen lies over the one above it.
            if (p == POS_LEFT)
                EXPECT_LT(scene.stackRank(img(p, k)), scene.stackRank(img(p, k + 1))) << k;
            else
                EXPECT_GT(scene.stackRank(img(p, k)), scene.stackRank(img(p, k + 1))) << k;
        }
    }
}

TEST_F(SeatMelds, RedDragonPilesGrowUpwardAndSlotZeroKeepsTheFirst)
{
    deal(POS_LEFT);
    const CustomInfo& left = state.custom[POS_LEFT];
    std::vector<int> setOut;
    for (int n = 0; n < 3; ++n) {
        // Each set-out takes the image of the seat's current last hand tile, so the pushed image
        // is the one show() moves.
        setOut.push_back(img(POS_LEFT, left.HandStart + left.HandCount - 1));
        show(ACT_KAIGANG, POS_LEFT, {0, 0, TILE_HONGZHONG});
    }
    // Each pile tile stacks 18 higher than the one before it at the same left, 163.
    const double tops[] = {192, 174, 156};
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(scene.image(setOut[static_cast<std::size_t>(n)]),
            (TileImage {163, tops[n], 45, 35, TilePicture(POS_LEFT, TILE_HONGZHONG), true, true}))
            << n;
        EXPECT_EQ(state.g_iSetOutImg[POS_LEFT][static_cast<std::size_t>(n)], setOut[static_cast<std::size_t>(n)]);
    }
    // On the left a later tile lies behind the earlier ones.
    EXPECT_LT(scene.stackRank(setOut[2]), scene.stackRank(setOut[1]));
    EXPECT_EQ(left.HongZhongOut, 3);
    // Slot 0 keeps the first pile tile's image, and g_iSetOutImg keeps each tile in the order it
    // was set out.
    EXPECT_EQ(left.Pai[0].Img, setOut[0]);
    EXPECT_EQ(left.HandCount, 11);
    EXPECT_EQ(state.g_iLastDiscardImg, setOut[2]);
    EXPECT_EQ(state.g_iLastDiscardCode, TILE_HONGZHONG);

    const int top = img(POS_TOP, state.custom[POS_TOP].HandStart + state.custom[POS_TOP].HandCount - 1);
    show(ACT_KAIGANG, POS_TOP, {0, 0, TILE_HONGZHONG});
    // The top seat's first set-out tile goes to (842, 122).
    EXPECT_DOUBLE_EQ(scene.image(top).left, 842);
    EXPECT_DOUBLE_EQ(scene.image(top).top, 122);
    // Three notices come from the left seat and one from the top seat.
    EXPECT_EQ(log.count(QStringLiteral("ShowGangNotice")), 4);
}

TEST_F(SeatMelds, WhenTheWildTileIsTheRedDragonItGoesOnTheDragonPile)
{
    deal(POS_LEFT);
    // With the wild tile equal to the red dragon, the set-out is counted under HongZhongOut, not
    // WildTileOut.
    state.g_iWildTile = TILE_HONGZHONG;
    show(ACT_KAIGANG, POS_RIGHT, {0, 0, TILE_HONGZHONG});
    EXPECT_EQ(state.custom[POS_RIGHT].HongZhongOut, 1);
    EXPECT_EQ(state.custom[POS_RIGHT].WildTileOut, 0);
}

TEST_F(SeatMelds, AFifthSetOutTileOfAPileIsRefused)
{
    deal(POS_LEFT);
    // Setting the wild tile to 0x29 makes the second loop fill the wild-tile pile.
    state.g_iWildTile = 0x29;
    for (const std::int16_t tile : {std::int16_t(TILE_HONGZHONG), std::int16_t(0x29)}) {
        for (int n = 0; n < 4; ++n)
            show(ACT_KAIGANG, POS_LEFT, {0, 0, tile});
        // Taken after four set-outs, this snapshot must survive the fifth set-out unchanged in the
        // seat record, the set-out images and the notice count.
        const CustomInfo before = state.custom[POS_LEFT];
        const auto setOut = state.g_iSetOutImg;
        const int notices = log.count(QStringLiteral("ShowGangNotice"));
        show(ACT_KAIGANG, POS_LEFT, {0, 0, tile});
        EXPECT_EQ(state.custom[POS_LEFT], before) << tile;
        EXPECT_EQ(state.g_iSetOutImg, setOut);
        EXPECT_EQ(log.count(QStringLiteral("ShowGangNotice")), notices);
    }
    EXPECT_EQ(state.custom[POS_LEFT].HongZhongOut, 4);
    EXPECT_EQ(state.custom[POS_LEFT].WildTileOut, 4);
}

TEST_F(SeatMelds, FourthTileOnTheLeftSeatsPeng)
{
    deal(POS_TOP);
    discard(POS_TOP, 0x23);
    show(ACT_PENG, POS_LEFT, {0x23, 0x23, 0x23});
    const CustomInfo& left = state.custom[POS_LEFT];
    const int fourth = img(POS_LEFT, left.HandStart + left.HandCount - 1);
    // The fourth tile joins the peng and leaves the meld region's end at slot 7.
    show(ACT_KAIGANG, POS_LEFT, {0, 0, 0x23});
    // The peng's first slot is 2: left 163 - 15, top 192 + 3 * 18 - 17.
    EXPECT_EQ(scene.image(fourth), (TileImage {148, 229, 45, 35, TilePicture(POS_LEFT, 0x23), true, true}));
    EXPECT_EQ(left.MeldEnd, 7);
}

TEST_F(SeatMelds, ABrokenSeatRecordDropsTheClaimWithoutTouchingTheTable)
{
    deal(POS_TOP);
    discard(POS_TOP, 0x23);
    // HandStart is forced to 16 while the dealt count stays as it was, and each claim kind must
    // then leave the seat record untouched.
    state.custom[POS_LEFT].HandStart = 16;
    const CustomInfo before = state.custom[POS_LEFT];
    for (const int action : {ACT_CHI, ACT_PENG, ACT_MINGGANG, ACT_ANGANG}) {
        show(action, POS_LEFT, {0x23, 0x23, 0x23});
        EXPECT_EQ(state.custom[POS_LEFT], before) << action;
    }
    EXPECT_EQ(log.count(QStringLiteral("ShowGangNotice")), 0);
}

}  // namespace
