/*
 * Checks how ShowAction lays out a hu on the MeldFixture's dealt table: the winner's hand images,
 * the winning tile placed beside them, the g_iIsHu and winner fields in TableState, and the green
 * score names in the call log. Each test deals, may discard a tile from another seat through the
 * real hand cycle, then shows ACT_HU for one or more positions. It reads the images back through
 * the fixture's img helper.
 */
#include "MeldFixture.h"

namespace {

using HuDisplayTest = MeldFixture;

// Every column's name turns green (0x00BBGGRR).
const QStringList kGreen {QStringLiteral("SetScoreNameColour 0 65280"), QStringLiteral("SetScoreNameColour 1 65280"),
    QStringLiteral("SetScoreNameColour 2 65280"), QStringLiteral("SetScoreNameColour 3 65280")};

// On a self-drawn hu, g_iActionExtra supplies the winning tile's code.
TEST_F(HuDisplayTest, SelfDrawnHuOfTheLeftSeat)
{
    deal(POS_LEFT);
    const CustomInfo& left = state.custom[POS_LEFT];
    ASSERT_EQ(left.HandCount, 14);
    state.g_iActionExtra = 0x23;
    show(ACT_HU, POS_LEFT, {0, 0, 0});
    const int last = left.HandStart + left.HandCount - 1;
    // Every concealed tile but the last is redrawn as picture 44 at 45 x 35.
    for (int k = left.HandStart; k < last; ++k) {
        EXPECT_EQ(scene.image(img(POS_LEFT, k)).picture, 44) << k;
        EXPECT_EQ(scene.image(img(POS_LEFT, k)).width, 45) << k;
        EXPECT_EQ(scene.image(img(POS_LEFT, k)).height, 35) << k;
    }
    EXPECT_EQ(scene.image(img(POS_LEFT, last)), (TileImage {30, 526, 50, 36, TilePicture(POS_LEFT, 0x23), true, true}));
    EXPECT_EQ(state.g_iIsHu[POS_LEFT], 1);
    // The winner position stays -1 after this self-drawn hu.
    EXPECT_EQ(state.g_iWinnerPos, -1);
    EXPECT_TRUE(state.g_bKeepLastDiscard);
    EXPECT_EQ(log.with(QStringLiteral("SetScoreNameColour")), kGreen);
}

TEST_F(HuDisplayTest, OwnHuLaysTheHandFaceUpWithTheClaimedTileUnlessByte22Is20)
{
    struct Case {
        int dealer;
        std::int16_t byte22;
        bool tileBeside;
    };
    // Case one: the left seat deals and discards 0x29, and the claimed tile moves beside the own
    // hand. Case two: byte22 of 20 leaves the claimed tile where it was. Case three: the own seat
    // deals, so there is no discard to claim and claimed is -1.
    const Case cases[] = {{POS_LEFT, 0, true}, {POS_LEFT, 20, false}, {POS_OWN, 0, false}};
    for (const Case& c : cases) {
        deal(c.dealer);
        const int claimed = c.dealer == POS_OWN ? -1 : discard(POS_LEFT, 0x29);
        const TileImage claimedBefore = scene.image(claimed);
        show(ACT_HU, POS_OWN, {0, 0, 0}, c.byte22);
        const CustomInfo& own = state.custom[POS_OWN];
        const int last = own.HandStart + own.HandCount - 1;
        // The own hand is laid face up: each slot shows its own code's picture at the 48 x 78
        // size.
        for (int k = own.HandStart; k <= last; ++k) {
            const TileImage& at = scene.image(img(POS_OWN, k));
            EXPECT_EQ(at.picture, TilePicture(POS_OWN, own.Pai[static_cast<std::size_t>(k)].Code)) << k;
            EXPECT_EQ(at.width, 48);
            EXPECT_EQ(at.height, 78);
        }
        if (c.tileBeside) {
            // The claimed tile goes 72 pixels right of the last hand tile's left edge, that is one
            // 48-pixel tile plus a 24-pixel gap.
            const double left = scene.image(img(POS_OWN, last)).left + 72;
            EXPECT_EQ(scene.image(claimed), (TileImage {left, 564, 48, 78, TilePicture(POS_OWN, 0x29), true, true}));
        } else if (claimed >= 0) {
            EXPECT_EQ(scene.image(claimed), claimedBefore) << c.byte22;
        }
        EXPECT_EQ(state.g_iIsHu[POS_OWN], 1);
    }
}

TEST_F(HuDisplayTest, TwoWinnersOfOneDiscardEachShowTheWinningTile)
{
    deal(POS_RIGHT);
    discard(POS_RIGHT, 0x29);
    show(ACT_HU, POS_LEFT, {0, 0, 0});
    show(ACT_HU, POS_TOP, {0, 0, 0});

    // Collects every visible image that shows 0x29 as seen from the given seat. Exactly one per
    // winner proves that each winner got its own copy of the discard.
    const auto winningTiles = [&](int view) {
        std::vector<int> found;
        for (int i = 0; i < scene.imageCount(); ++i) {
            const TileImage& at = scene.image(i);
            if (at.visible && at.picture == TilePicture(view, 0x29))
                found.push_back(i);
        }
        return found;
    };
    const std::vector<int> left = winningTiles(POS_LEFT);
    const std::vector<int> top = winningTiles(POS_TOP);
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_NE(left[0], top[0]);
    EXPECT_EQ(scene.image(left[0]), (TileImage {30, 526, 50, 36, TilePicture(POS_LEFT, 0x29), true, true}));
    // Top: 842 - (13 + 4 + 1) * 34 - 10.
    EXPECT_EQ(scene.image(top[0]), (TileImage {220, 122, 34, 40, TilePicture(POS_TOP, 0x29), true, true}));
    EXPECT_EQ(state.g_iIsHu[POS_LEFT], 1);
    EXPECT_EQ(state.g_iIsHu[POS_TOP], 1);
    // The four names turn green once per hu, so the list appears twice.
    EXPECT_EQ(log.with(QStringLiteral("SetScoreNameColour")), kGreen + kGreen);
}

TEST_F(HuDisplayTest, AHuOnADiscardWhenThereIsNoneLaysOnlyTheHand)
{
    for (const int position : {POS_OWN, POS_LEFT, POS_TOP, POS_RIGHT}) {
        // The dealer is chosen so that the winning position is never the dealer: the top seat
        // deals, unless the top seat wins, in which case the left seat deals.
        deal(POS_TOP == position ? POS_LEFT : POS_TOP);
        state.g_iLastDiscardImg = -1;
        std::vector<TileImage> others;
        const CustomInfo& c = state.custom[static_cast<std::size_t>(position)];
        // The winner holds a hand of discard-waiting size (not 3n + 2), and g_iLastDiscardImg is
        // -1, so there is no tile to take.
        ASSERT_NE((c.HandCount - 2) % 3, 0);
        show(ACT_HU, position, {0, 0, 0});
        EXPECT_EQ(state.g_iIsHu[static_cast<std::size_t>(position)], 1) << position;
        EXPECT_EQ(state.g_iWinnerPos, -1);
        const int last = c.HandStart + c.HandCount - 1;
        // Only the own seat shows its last tile's face; other seats show the lying back picture of
        // their position.
        const int picture = position == POS_OWN ? TilePicture(POS_OWN, c.Pai[static_cast<std::size_t>(last)].Code)
                                                : 36 * position + PIC_BACK_LYING;
        EXPECT_EQ(scene.image(img(position, last)).picture, picture) << position;
    }
}

TEST_F(HuDisplayTest, HuThatRobsAKaiGangTakesTheSetOutTile)
{
    deal(POS_RIGHT);
    discard(POS_RIGHT, 0x29);
    // The left seat pengs the right seat's 0x29.
    show(ACT_PENG, POS_LEFT, {0x29, 0x29, 0x29});
    // The left seat discards, draws and adds the fourth tile; the top seat robs it.
    state.custom[POS_LEFT].HandCount = 11;
    // The fourth 0x29 is added as a kai gang. Its image becomes g_iLastDiscardImg, which the
    // robbing hu then takes.
    show(ACT_KAIGANG, POS_LEFT, {0, 0, 0x29});
    const int setOut = state.g_iLastDiscardImg;
    show(ACT_HU, POS_TOP, {0, 0, 0});
    EXPECT_EQ(scene.image(setOut).left, 220);
    EXPECT_EQ(scene.image(setOut).picture, TilePicture(POS_TOP, 0x29));
    // Exactly one gang notice is logged for the kai gang that was robbed.
    EXPECT_EQ(log.count(QStringLiteral("ShowGangNotice 1 64")), 1);
}

}  // namespace
