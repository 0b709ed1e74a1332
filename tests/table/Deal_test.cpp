/*
 * Tests how the hand cycle deals tiles to the four seats, using HandFixture to start hands,
 * deliver batches or single tiles and read back the scene images. The cases cover the dealer's own
 * deal, where the wild tile is set, where drawn tiles are placed, kong replacements, dealing past
 * the wall, refused deliveries and a table reset during a wait.
 */
#include "HandFixture.h"

#include <algorithm>

namespace {

using Deal = HandFixture;

// Thirteen own tiles, unsorted, and the dealer's fourteenth.
const std::vector<std::int16_t> kOwnTiles = {0x29, 0x11, 0x85, 0x43, 0x21, 0x81, 0x47, 0x15,
                                             0x23, 0x89, 0x41, 0x12, 0x27, 0x88};

// Codes of the first n hand slots from HandStart, in slot order, so the order the deal left them
// in can be compared.
std::vector<std::int16_t> sortedCodes(const CustomInfo& c, int n)
{
    std::vector<std::int16_t> codes;
    for (int s = c.HandStart; s < c.HandStart + n; ++s)
        codes.push_back(c.Pai[static_cast<std::size_t>(s)].Code);
    return codes;
}

TEST_F(Deal, OwnDealEndsWithBacksForASecondThenSortedFaces)
{
    struct Case {
        int dealer;
        int handCount;
        int sorted;
        bool lastApart;
    };
    // The dealer's own deal has fourteen tiles with the last set apart; when another seat deals,
    // the own hand has thirteen tiles, all sorted and none set apart.
    const Case cases[] = {{POS_OWN, 14, 13, true}, {POS_LEFT, 13, 13, false}};
    for (const Case& c : cases) {
        startHand(c.dealer);
        std::vector<int> backsDuringPause;
        const std::int64_t blockedBefore = t.clock.blockedMs();
        dealAll(c.dealer, kOwnTiles);
        const CustomInfo& own = state.custom[POS_OWN];
        ASSERT_EQ(own.HandCount, c.handCount);
        // The backs-then-faces pause is one blocking clock wait of exactly 1000 ms per deal.
        EXPECT_EQ(t.clock.blockedMs() - blockedBefore, 1000);
        // The expected first four codes follow the sort the hand uses: the high nibble descends,
        // then the low nibble ascends.
        EXPECT_EQ(sortedCodes(own, 4), (std::vector<std::int16_t> {0x81, 0x85, 0x89, 0x41}));
        const int w = state.g_iTileWidth[POS_OWN];
        for (int s = own.HandStart; s < own.HandStart + c.sorted; ++s) {
            const PaiInfo& slot = own.Pai[static_cast<std::size_t>(s)];
            EXPECT_EQ(scene.image(slot.Img).picture, TilePicture(VIEW_OWN_HAND, slot.Code)) << s;
            EXPECT_DOUBLE_EQ(scene.image(slot.Img).left, own.HandX + w * s) << s;
        }
        const PaiInfo& last = own.Pai[static_cast<std::size_t>(own.HandStart + c.handCount - 1)];
        // For example, with w 40, HandStart 4 and 14 tiles, the last slot is 17, so left is HandX
        // + 680 + 20.
        const double expectedLeft = own.HandX + w * (own.HandStart + c.handCount - 1) + (c.lastApart ? w / 2.0 : 0);
        EXPECT_DOUBLE_EQ(scene.image(last.Img).left, expectedLeft);
        if (c.lastApart) {
            EXPECT_EQ(last.Code, 0x88);
        }
        EXPECT_EQ(state.g_iDealStep, 5);
        EXPECT_EQ(state.g_iWildTile, 1);
    }
}

TEST_F(Deal, FifthSingleDeliverySetsTheWildTileWhoeverGetsIt)
{
    startHand(POS_TOP);
    for (int i = 1; i <= 6; ++i) {
        // i of 4 maps to POS_LEFT, so the six deliveries go round positions 1, 2, 3, POS_LEFT, 1,
        // 2; the wild tile stays -1 until the fifth one, whatever the seat.
        single(i % 4 == 0 ? POS_LEFT : i % 4);
        EXPECT_EQ(state.g_iWildTile, i >= 5 ? 1 : -1) << i;
        EXPECT_EQ(state.g_iDealStep, i);
    }
}

TEST_F(Deal, OtherSeatsDrawsAreSetApartAndBatchesAreNot)
{
    startHand(POS_OWN);
    dealAll(POS_OWN, kOwnTiles);
    struct Case {
        int position;
        double dx;
        double dy;
        bool front;
    };
    // dx and dy are the offsets that set a drawn tile apart from its slot position; front tells
    // whether that tile should be the topmost image.
    const Case cases[] = {{POS_LEFT, 0, 10, true}, {POS_TOP, -10, 0, false}, {POS_RIGHT, 0, -10, false}};
    for (const Case& c : cases) {
        const CustomInfo& seat = state.custom[static_cast<std::size_t>(c.position)];
        const int w = state.g_iTileWidth[static_cast<std::size_t>(c.position)];
        // A batch tile lies where its slot says.
        const TileImage& fourth = imageOf(c.position, seat.HandStart + 3);
        const int s3 = seat.HandStart + 3;
        if (c.position == POS_LEFT) {
            EXPECT_DOUBLE_EQ(fourth.top, seat.HandY + w * s3 / 2.0);
        }
        if (c.position == POS_TOP) {
            EXPECT_DOUBLE_EQ(fourth.left, seat.HandX - w * s3);
        }

        single(c.position);
        const int s = seat.HandStart + seat.HandCount - 1;
        const TileImage& drawn = imageOf(c.position, s);
        double left = 0;
        double top = 0;
        switch (c.position) {
        case POS_LEFT:
            left = seat.HandX - 5.0 * s;
            top = seat.HandY + w * s / 2.0;
            break;
        case POS_TOP:
            left = seat.HandX - w * s;
            top = seat.HandY;
            break;
        default:
            left = seat.HandX - 5.0 * (s + 1);
            top = seat.HandY - w * (s + 1) / 2.0;
            break;
        }
        EXPECT_DOUBLE_EQ(drawn.left, left + c.dx) << c.position;
        EXPECT_DOUBLE_EQ(drawn.top, top + c.dy) << c.position;
        // The back picture of a drawn tile depends only on the seat position.
        EXPECT_EQ(drawn.picture, c.position * 36 + 7);
        const int imgDrawn = seat.Pai[static_cast<std::size_t>(s)].Img;
        if (c.front) {
            EXPECT_EQ(scene.stackRank(imgDrawn), static_cast<int>(scene.stacking().size()) - 1);
        }
        if (c.position == POS_RIGHT) {
            // On the right seat, the drawn tile goes to the bottom of the stacking instead.
            EXPECT_EQ(scene.stackRank(imgDrawn), 0);
        }
    }
}

TEST_F(Deal, KongReplacementSortsTheHandFirstAndLandsHalfATileApart)
{
    startHand(POS_OWN);
    dealAll(POS_OWN, kOwnTiles);
    CustomInfo& own = state.custom[POS_OWN];
    // A kong laid out took three tiles; the rest is unsorted after it.
    own.HandStart = 7;
    own.HandCount = 10;
    std::swap(own.Pai[7].Code, own.Pai[9].Code);
    const int lifted = own.Pai[8].Img;
    scene.moveTo(lifted, scene.image(lifted).left, own.HandY - 10);
    state.g_bNormalDraw = 0;
    state.g_bFreshPeng = true;

    single(POS_OWN, 0x49);

    const int w = state.g_iTileWidth[POS_OWN];
    EXPECT_TRUE(std::is_sorted(own.Pai.begin() + 7, own.Pai.begin() + 17, [](const PaiInfo& a, const PaiInfo& b) {
        return (a.Code >> 4) > (b.Code >> 4) || ((a.Code >> 4) == (b.Code >> 4) && (a.Code & 15) < (b.Code & 15));
    }));
    EXPECT_DOUBLE_EQ(scene.image(lifted).top, own.HandY);
    // The replacement lands in slot 17, one past the ten sorted tiles, set half a tile apart.
    EXPECT_EQ(own.Pai[17].Code, 0x49);
    EXPECT_DOUBLE_EQ(imageOf(POS_OWN, 17).left, own.HandX + w * 17 + w / 2.0);
    EXPECT_FALSE(state.g_bFreshPeng);
    EXPECT_EQ(state.g_bNormalDraw, -1);
}

TEST_F(Deal, WallEndKeepsTheCursorForOthersAndGivesEveryTileItsOwnImage)
{
    startHand(POS_OWN, 20, 20);
    single(POS_LEFT);
    single(POS_TOP);
    // At the wall end, draws by other seats leave g_iWallPos and the deal step unchanged, yet each
    // one still takes its own image; only the own draw moves the cursor on.
    EXPECT_EQ(state.g_iWallPos, 20);
    EXPECT_EQ(state.g_iDealStep, 0);
    const int first = state.custom[POS_LEFT].Pai[4].Img;
    const int second = state.custom[POS_TOP].Pai[4].Img;
    EXPECT_EQ(first, 20);
    EXPECT_NE(second, first);
    single(POS_OWN, 0x21);
    EXPECT_EQ(state.g_iWallPos, 21);
}

TEST_F(Deal, LongHandPastTheWallShowsEveryTileOnce)
{
    startHand(POS_OWN, 10, 8);
    dealAll(POS_OWN, kOwnTiles);
    std::vector<int> discards;
    auto ownDiscard = [&] {
        CustomInfo& own = state.custom[POS_OWN];
        const int slot = own.HandStart + own.HandCount - 1;
        state.g_iLastDiscardImg = own.Pai[static_cast<std::size_t>(slot)].Img;
        state.g_yDiscarderPos = POS_OWN;
        own.HandCount = static_cast<std::int16_t>(own.HandCount - 1);
        discards.push_back(state.g_iLastDiscardImg);
    };
    // Draws and discards round the table far past the 72 wall images and the
    // wall end; every discard is filed into its pile by the next delivery.
    ownDiscard();
    constexpr int kDraws = 110;
    for (int turn = 0; turn < kDraws; ++turn) {
        // Seats are visited as 3, 2, 1, 0 and the codes cycle through nine values, so 110 turns
        // reach every seat many times and go past the wall's images.
        const int p = 3 - turn % 4;
        single(p, static_cast<std::int16_t>(0x41 + turn % 9));
        if (p == POS_OWN) {
            ownDiscard();
        } else {
            // Other seats discard right away, so the next delivery files that discard into its
            // pile.
            cycle.ShowDiscard(seatOf(p), static_cast<std::int16_t>(0x21 + turn % 9), 0);
            discards.push_back(state.g_iLastDiscardImg);
        }
    }
    EXPECT_GT(scene.imageCount(), TileScene::kWallImages);
    EXPECT_GT(state.g_iRightDiscardCount, 24);

    std::vector<int> shown = discards;
    for (const CustomInfo& c : state.custom) {
        for (int s = c.HandStart; s < c.HandStart + c.HandCount; ++s)
            shown.push_back(c.Pai[static_cast<std::size_t>(s)].Img);
    }
    // 53 tiles were dealt at the start and each of the 110 draws adds one; each tile is either
    // still in a hand or in discards, so the count must match exactly and no image may repeat.
    EXPECT_EQ(shown.size(), 53u + kDraws);
    EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), shown.size());
    for (int img : shown) {
        EXPECT_TRUE(scene.isTaken(img)) << img;
        EXPECT_TRUE(scene.image(img).visible) << img;
    }
}

TEST_F(Deal, RefusesWhatIsNoTileOrNoSeat)
{
    startHand(POS_OWN);
    const TableState before = state;
    // Each of these deliveries is expected to be refused, leaving the seat records, the wall
    // cursor and the deal step exactly as they were.
    cycle.DealToSeat(seatOf(POS_OWN), 4, TileValues {0x11, 0x18, 0x12, 0x13});
    cycle.DealToSeat(seatOf(POS_OWN), 1, TileValues {0x11, 0x11, 0x11, 0});
    cycle.DealToSeat(3, 1, TileValues {});
    cycle.DealToSeat(0, 1, TileValues {});
    cycle.DealToSeat(seatOf(POS_LEFT), 2, TileValues {});
    EXPECT_EQ(state.custom, before.custom);
    EXPECT_EQ(state.g_iWallPos, before.g_iWallPos);
    EXPECT_EQ(state.g_iDealStep, 0);
}

TEST_F(Deal, FullSlotsDropTheDeliveryInsteadOfEndingTheClient)
{
    startHand(POS_OWN);
    // Fourteen tiles fill the top seat's hand slots, so one more delivery must be dropped and the
    // deal step must not advance.
    state.custom[POS_TOP].HandCount = 14;
    single(POS_TOP);
    EXPECT_EQ(state.custom[POS_TOP].HandCount, 14);
    EXPECT_EQ(state.g_iDealStep, 0);
}

TEST_F(Deal, ATableResetDuringThePileWaitDropsTheDelivery)
{
    startHand(POS_OWN);
    const int img = scene.TakeImage(-1);
    scene.place(img, 500, 300, 48, 35);
    state.g_iLastDiscardImg = static_cast<std::int16_t>(img);
    state.g_yDiscarderPos = POS_TOP;
    // The hook bumps tableGeneration during the clock wait before the pending discard is filed;
    // the delivery must then leave that discard image at left 500 and give the left seat no tile.
    t.clock.onAdvance([this](std::int64_t) { ++tableGeneration; });
    single(POS_LEFT);
    EXPECT_DOUBLE_EQ(scene.image(img).left, 500);
    EXPECT_EQ(state.custom[POS_LEFT].HandCount, 0);
    EXPECT_EQ(state.g_iDealStep, 0);
}

}  // namespace
