/*
 * Tests RevealHand, which reads a seat's revealed tiles in frames of four values with the codes
 * last first. Revealed codes are counted and stored per position minus one: left at 0, right at 2.
 * Tiles are redrawn only once the three other seats have all revealed. Frames from the own seat
 * change nothing, and a winner's fourteenth tile keeps the last slot.
 */
#include "HandFixture.h"

namespace {

class Reveal : public HandFixture {
protected:
    void SetUp() override
    {
        startHand(POS_OWN);
        dealAll(POS_OWN, {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27});
    }

    // Reveals thirteen tiles of position p in frames of 4, 4, 4 and 1.
    void revealThirteen(int p, const std::array<std::int16_t, 13>& codes)
    {
        // Each frame holds codes[4f] in its last value, so the values are given in reverse.
        for (int f = 0; f < 3; ++f)
            cycle.RevealHand(seatOf(p), TileValues {codes[4 * f + 3], codes[4 * f + 2], codes[4 * f + 1], codes[4 * f]});
        // The last frame carries one real code in its last value. The count of 13 shows that the
        // 0x11 fillers before it are not taken.
        cycle.RevealHand(seatOf(p), TileValues {0x11, 0x11, 0x11, codes[12]});
    }
};

constexpr std::array<std::int16_t, 13> kCodes = {0x29, 0x21, 0x85, 0x43, 0x12, 0x81, 0x47, 0x15,
                                                 0x23, 0x89, 0x41, 0x16, 0x27};

TEST_F(Reveal, FramesOfFourFourFourOneFillTheHandAndTheLastRedrawsEveryHand)
{
    revealThirteen(POS_LEFT, kCodes);
    const CustomInfo& left = state.custom[POS_LEFT];
    EXPECT_EQ(left.HandCount, 0);
    EXPECT_EQ(state.g_iRevealCount[0], 13);
    EXPECT_EQ(state.g_iRevealTable[0][12], 0x27);
    EXPECT_EQ(state.g_iRevealTable[0][13], 0);
    // Nothing redrawn while the other hands are still concealed.
    EXPECT_EQ(left.Pai[4].Code, 0x29);
    // The code is stored but the image keeps its old picture until the redraw.
    EXPECT_EQ(imageOf(POS_LEFT, 4).picture, 43);

    revealThirteen(POS_TOP, kCodes);
    revealThirteen(POS_RIGHT, kCodes);
    // Once all three hands are revealed, the redraw rewrites the slot codes, so slot 4 no longer
    // holds 0x29.
    EXPECT_EQ(left.Pai[4].Code, 0x81);
    EXPECT_EQ(left.Pai[16].Code, 0x16);
    EXPECT_EQ(imageOf(POS_LEFT, 4).picture, TilePicture(POS_LEFT, 0x81));
    EXPECT_EQ(imageOf(POS_TOP, 4).width, hand::scaled(36, 1.0f));
    // A redrawn top tile is the scaled width 36 wide but only 39 high.
    EXPECT_EQ(imageOf(POS_TOP, 4).height, 39);
    // The own hand turns into lying faces where it stands.
    const CustomInfo& own = state.custom[POS_OWN];
    const double ownLeft = imageOf(POS_OWN, own.HandStart).left;
    EXPECT_EQ(imageOf(POS_OWN, own.HandStart).picture, TilePicture(VIEW_BOTTOM, own.Pai[own.HandStart].Code));
    EXPECT_DOUBLE_EQ(imageOf(POS_OWN, own.HandStart).left, ownLeft);
}

TEST_F(Reveal, AWinnersLastOfFourteenStaysLast)
{
    state.g_iIsHu[POS_TOP] = 1;
    state.custom[POS_TOP].HandCount = 14;
    // The top seat holds fourteen tiles, with an image in slot 17 for the last one.
    state.custom[POS_TOP].Pai[17].Img = static_cast<std::int16_t>(scene.TakeImage(-1));
    revealThirteen(POS_LEFT, kCodes);
    revealThirteen(POS_RIGHT, kCodes);
    for (int f = 0; f < 3; ++f)
        cycle.RevealHand(seatOf(POS_TOP), TileValues {kCodes[4 * f + 3], kCodes[4 * f + 2], kCodes[4 * f + 1], kCodes[4 * f]});
    // In the winner's last frame, 0x11 fills slot 17, the fourteenth tile, and the thirteenth code
    // is placed as for the others.
    cycle.RevealHand(seatOf(POS_TOP), TileValues {0, 0, 0x11, kCodes[12]});
    const CustomInfo& top = state.custom[POS_TOP];
    EXPECT_EQ(top.HandCount, 0);
    EXPECT_EQ(top.Pai[17].Code, 0x11);
    EXPECT_EQ(top.Pai[4].Code, 0x81);
    EXPECT_EQ(top.Pai[16].Code, 0x16);
}

TEST_F(Reveal, OwnSeatFramesAndNonTilesCannotBreakTheCount)
{
    const auto before = state.custom;
    // An own-seat frame leaves the seats and the own tile width as they were.
    cycle.RevealHand(seatOf(POS_OWN), TileValues {0x11, 0x12, 0x13, 0x14});
    EXPECT_EQ(state.custom, before);
    EXPECT_EQ(state.g_iTileWidth[POS_OWN], 48);

    // A revealed 0 is counted, not taken for the end of the revealed tiles.
    cycle.RevealHand(seatOf(POS_RIGHT), TileValues {0x21, 0x22, 0x18, 0});
    cycle.RevealHand(seatOf(POS_RIGHT), TileValues {0x23, 0x24, 0x25, 0x26});
    // The 0 in the first frame is counted as a fourth tile, so two frames give 8. The second
    // frame's last value, 0x26, is stored at index 4, right after the first frame. The right
    // seat's 13 tiles drop to 5.
    EXPECT_EQ(state.g_iRevealCount[2], 8);
    EXPECT_EQ(state.g_iRevealTable[2][4], 0x26);
    EXPECT_EQ(state.custom[POS_RIGHT].HandCount, 5);
}

}  // namespace
