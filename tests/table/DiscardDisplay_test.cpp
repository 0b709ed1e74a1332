/*
 * Tests ShowDiscard as the fixture's TableHandCycle runs it, after SetUp has dealt a full hand
 * with the own seat as dealer. Each test drives ShowDiscard and reads what it left in the shared
 * TableState, TileScene and recorded sound list: the voice file played, where the discarded image
 * lands in the middle, how it is stacked, the seat's hand count and the kong tally. The last test
 * checks that codes and seat bits outside the table's range change nothing.
 */
#include "HandFixture.h"

namespace {

class DiscardDisplay : public HandFixture {
protected:
    void SetUp() override
    {
        // Every seat gets the same voice settings, so the expected file names below can differ
        // only in the part that follows the tile.
        for (UserInfo& u : state.g_UserInfo) {
            u.VoiceLang = QStringLiteral("00");
            u.VoiceKind = QStringLiteral("10");
            u.Sex = 1;
            u.VoiceSet = 3;
        }
        startHand(POS_OWN);
        dealAll(POS_OWN, {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27});
    }
};

TEST_F(DiscardDisplay, VoiceFileNamesJoinThePlayersVoiceAndTheTile)
{
    struct Case {
        std::int16_t tile;
        const char* file;
    };
    // All four names share everything up to their last two digits, which follow the voice settings
    // from SetUp. Only those last two digits follow the tile: they match the hex digits of 0x27
    // and 0x15 but not those of 0x45 and 0x83.
    const Case cases[] = {
        {0x45, "/voice/v00101385.wav"}, {0x83, "/voice/v00101343.wav"},
        {0x27, "/voice/v00101327.wav"}, {0x15, "/voice/v00101315.wav"},
    };
    for (const Case& c : cases) {
        // The list is cleared before each discard, so a second sound from one discard would fail
        // the size check.
        sound.played.clear();
        cycle.ShowDiscard(seatOf(POS_TOP), c.tile, 0);
        ASSERT_EQ(sound.played.size(), 1);
        EXPECT_EQ(sound.played[0], QLatin1String(c.file));
    }
    // With sound off the discard is still handled, but nothing is played.
    state.g_bSoundOn = false;
    sound.played.clear();
    cycle.ShowDiscard(seatOf(POS_TOP), 0x45, 0);
    EXPECT_TRUE(sound.played.isEmpty());
}

TEST_F(DiscardDisplay, AnotherSeatsDiscardTurnsFaceUpInTheMiddle)
{
    struct Case {
        int position;
        bool front;
    };
    // Left and top discards end at the front of the stacking (rank size - 1), the right one at the
    // back (rank 0).
    for (const Case& c : {Case {POS_LEFT, true}, Case {POS_TOP, true}, Case {POS_RIGHT, false}}) {
        CustomInfo& seat = state.custom[static_cast<std::size_t>(c.position)];
        const int count = seat.HandCount;
        // The discard reuses the image of the last concealed slot, HandStart + HandCount - 1,
        // rather than taking a new image, and the seat's count drops by one.
        const int img = seat.Pai[static_cast<std::size_t>(seat.HandStart + count - 1)].Img;
        const std::int64_t start = t.clock.steadyMs();
        cycle.ShowDiscard(seatOf(c.position), 0x29, 0);
        // ShowDiscard itself takes 250 ms of the test clock before it returns.
        EXPECT_EQ(t.clock.steadyMs() - start, 250);
        EXPECT_EQ(state.g_iLastDiscardImg, img);
        EXPECT_EQ(state.g_yDiscarderPos, c.position);
        EXPECT_EQ(seat.HandCount, count - 1);
        const TileImage& tile = scene.image(img);
        EXPECT_EQ(tile.picture, TilePicture(c.position, 0x29));
        EXPECT_EQ(tile.width, state.g_iTileWidth[static_cast<std::size_t>(c.position)]);
        const int rank = scene.stackRank(img);
        EXPECT_EQ(rank, c.front ? static_cast<int>(scene.stacking().size()) - 1 : 0);
        if (c.position == POS_TOP) {
            // A top tile is 30 x 36 here, so it is centred at (1024 - 30) / 2 = 497 and (768 - 36)
            // / 2 = 366.
            EXPECT_DOUBLE_EQ(tile.left, (1024 - 30) / 2.0);
            EXPECT_DOUBLE_EQ(tile.top, (768 - 36) / 2.0);
        }
        if (c.position == POS_LEFT) {
            // Centred with the larger size of its first step.
            EXPECT_DOUBLE_EQ(tile.left, (1024 - 52) / 2.0);
        }
    }
}

// The middle of Pic1 with the pile size: 1024 x 768 on the normal table,
// 800 x 600 on a small screen, where the pile sizes are 38 x 27 (sides) and
// 23 x 28 (top). The left tile is centred with its first step's 1.1 x size
// (52 x 38, small 41 x 29) and only then takes the pile size.
TEST_F(DiscardDisplay, TheMiddleIsTheMiddleOfTheTableAtBothScales)
{
    struct Case {
        float scale;
        int tableWidth, tableHeight;
        int position;
        double left, top;
        int width, height;
    };
    // Worked left case: (1024 - 52) / 2 = 486 and (768 - 38) / 2 = 365, after which the size
    // becomes 48 x 35. Small right case: (800 - 38) / 2 = 381 and (600 - 27) / 2 = 286.5.
    const Case cases[] = {
        {1.0f, 1024, 768, POS_LEFT, 486, 365, 48, 35},
        {1.0f, 1024, 768, POS_TOP, 497, 366, 30, 36},
        {1.0f, 1024, 768, POS_RIGHT, 488, 366.5, 48, 35},
        {0.78125f, 800, 600, POS_LEFT, 379.5, 285.5, 38, 27},
        {0.78125f, 800, 600, POS_TOP, 388.5, 286, 23, 28},
        {0.78125f, 800, 600, POS_RIGHT, 381, 286.5, 38, 27},
    };
    for (const Case& c : cases) {
        // The scale and the table size change together, and the hand is rebuilt at that scale
        // before the discard.
        state.g_fScaleX = state.g_fScaleY = c.scale;
        scene.setTableSize(c.tableWidth, c.tableHeight);
        startHand(POS_OWN);
        dealAll(POS_OWN, {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27});
        cycle.ShowDiscard(seatOf(c.position), 0x29, 0);
        const TileImage& tile = scene.image(state.g_iLastDiscardImg);
        const std::string label = std::to_string(c.scale) + " position " + std::to_string(c.position);
        EXPECT_DOUBLE_EQ(tile.left, c.left) << label;
        EXPECT_DOUBLE_EQ(tile.top, c.top) << label;
        EXPECT_EQ(tile.width, c.width) << label;
        EXPECT_EQ(tile.height, c.height) << label;
    }
}

TEST_F(DiscardDisplay, OwnDiscardMovesNothingAndKongTallyCountsTheMaker)
{
    // With one kong made and the own tally at 1, each own discard adds one to that tally. Another
    // seat's discard changes neither its own tally nor the own seat's.
    state.g_iGangCount = 1;
    state.g_iGangState[0][POS_OWN] = 1;
    const TableState before = state;
    const std::vector<int> stackBefore = scene.stacking();
    // The own discard only records its code. The seat data and the stacking stay exactly as they
    // were.
    cycle.ShowDiscard(seatOf(POS_OWN), 0x21, 0);
    EXPECT_EQ(state.g_iLastDiscardCode, 0x21);
    EXPECT_EQ(state.custom, before.custom);
    EXPECT_EQ(scene.stacking(), stackBefore);
    EXPECT_EQ(state.g_iGangState[0][POS_OWN], 2);
    cycle.ShowDiscard(seatOf(POS_LEFT), 0x21, 0);
    EXPECT_EQ(state.g_iGangState[0][POS_OWN], 2);
    EXPECT_EQ(state.g_iGangState[0][POS_LEFT], 0);
    cycle.ShowDiscard(seatOf(POS_OWN), 0x22, 0);
    EXPECT_EQ(state.g_iGangState[0][POS_OWN], 3);
}

// Codes 0, 0x18, 0x1F, 0x20, 0x2A, 0x35 and 0x100 are refused, and so are seat bits 0 and 6, which
// are none of 1, 2, 4 or 8. None of them touches the seats, the last discard image or the sound
// list.
TEST_F(DiscardDisplay, CodesThatAreNoTileAreRefused)
{
    const TableState before = state;
    sound.played.clear();
    for (std::int16_t code : {0, 0x18, 0x1F, 0x20, 0x2A, 0x35, 0x100})
        cycle.ShowDiscard(seatOf(POS_TOP), code, 0);
    cycle.ShowDiscard(0, 0x21, 0);
    cycle.ShowDiscard(6, 0x21, 0);
    EXPECT_EQ(state.custom, before.custom);
    EXPECT_EQ(state.g_iLastDiscardImg, before.g_iLastDiscardImg);
    EXPECT_TRUE(sound.played.isEmpty());
}

}  // namespace
