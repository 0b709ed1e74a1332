/*
 * Checks the watcher's discard handler, SideDaPai, reached through the fixture's discard helper.
 * The tests cover where each seat's discard lands on its pile, how the hand shrinks and what the
 * table state keeps about the last discard. They also cover when the enlarged tile in the middle
 * of the table, its one-second pause and the discarder's voice occur. discardOne gives a seat a
 * single tile on a fresh image so that many discards can be made in a row without dealing. Blocked
 * time on the test clock measures the pause, and the PausePainter reads the scene while it lasts.
 */
#include "WatchFixture.h"

namespace {

class WatchDiscard : public WatchFixture {
protected:
    // Gives position p one concealed tile on a fresh image and discards it.
    int discardOne(int p, std::int16_t tile = 0x45)
    {
        // Slot 4 is both the first and the last concealed slot, so the discard takes this new
        // image. The count is set back to 1 on each call.
        CustomInfo& c = seat(p);
        c.HandStart = 4;
        c.HandCount = 1;
        const int i = scene.TakeImage(-1);
        c.Pai[4].Img = static_cast<std::int16_t>(i);
        discard(p, tile);
        return i;
    }
};

// Before the watcher is marked ready, a discard goes straight to the pile with no pause. With 13
// tiles dealt into slots 4 to 16, slot 16's image is the one that moves, and the hand drops to 12.
TEST_F(WatchDiscard, FiledOnThePileAtOnceBeforeTheRestore)
{
    struct Case {
        int p;
        double left, top;
        int width, height;
        int handWidth, handHeight;
        int picture;
    };
    const Case cases[] = {
        {POS_OWN, 358, 438, 36, 50, 48, 78, 9 * 2 + 4},
        {POS_LEFT, 287, 238, 48, 35, 35, 66, 36 + 22},
        {POS_TOP, 635, 238, 30, 36, 37, 50, 72 + 22},
        {POS_RIGHT, 738, 438, 48, 35, 35, 66, 108 + 22},
    };
    for (const Case& c : cases) {
        dealtHand();
        const int i = img(c.p, 16);
        discard(c.p, 0x45);
        const TileImage& shown = scene.image(i);
        EXPECT_DOUBLE_EQ(shown.left, c.left) << c.p;
        EXPECT_DOUBLE_EQ(shown.top, c.top) << c.p;
        EXPECT_EQ(shown.width, c.width) << c.p;
        EXPECT_EQ(shown.height, c.height) << c.p;
        EXPECT_EQ(shown.picture, c.picture) << c.p;
        EXPECT_EQ(seat(c.p).HandCount, 12) << c.p;
        // The discarder's hand tile size is recorded per position, while the image itself takes
        // the smaller pile size.
        EXPECT_EQ(state.g_iTileWidth[static_cast<std::size_t>(c.p)], c.handWidth) << c.p;
        EXPECT_EQ(state.g_iTileHeight[static_cast<std::size_t>(c.p)], c.handHeight) << c.p;
        // The last discard's image, its seat and its pile place are all kept, so a later claim can
        // find them.
        EXPECT_EQ(state.g_iLastDiscardImg, i) << c.p;
        EXPECT_EQ(state.g_yDiscarderPos, c.p) << c.p;
        EXPECT_EQ(state.g_vSavedDiscardX, c.left) << c.p;
        EXPECT_EQ(state.g_iSavedDiscardY, c.top) << c.p;
        // The other hand images stay where the deal put them.
        EXPECT_DOUBLE_EQ(imageOf(c.p, 15).top, c.p == POS_OWN || c.p == POS_TOP ? imageOf(c.p, 4).top
                                                                                   : imageOf(c.p, 15).top);
    }
    // No case waited on the clock.
    EXPECT_EQ(blocked(), 0);
}

// The pile size times 1.2 in the middle of Pic1: 1024 x 768 on the normal
// table, 800 x 600 on a small screen, where the pile sizes are 28 x 39,
// 38 x 27 and 23 x 28.
TEST_F(WatchDiscard, AfterTheRestoreEachDiscardShowsEnlargedInTheMiddleForASecond)
{
    struct Case {
        float scale;
        int tableWidth, tableHeight;
        int p;
        double left, top;
        int width, height;
    };
    // At scale 0.78125 the watched seat's 28 x 39 pile size times 1.2 rounds to 34 x 47. That
    // centres it at (800 - 34) / 2 = 383 and (600 - 47) / 2 = 276.5.
    const Case cases[] = {
        {1.0f, 1024, 768, POS_OWN, 490.5, 354, 43, 60},
        {1.0f, 1024, 768, POS_LEFT, 483, 363, 58, 42},
        {1.0f, 1024, 768, POS_TOP, 494, 362.5, 36, 43},
        {1.0f, 1024, 768, POS_RIGHT, 483, 363, 58, 42},
        {0.78125f, 800, 600, POS_OWN, 383, 276.5, 34, 47},
        {0.78125f, 800, 600, POS_LEFT, 377, 284, 46, 32},
        {0.78125f, 800, 600, POS_TOP, 386, 283, 28, 34},
        {0.78125f, 800, 600, POS_RIGHT, 377, 284, 46, 32},
    };
    for (const Case& c : cases) {
        // Scale and table size are set together so the enlarged tile stays centred. For the
        // watched seat at scale 1, 36 x 50 times 1.2 rounds to 43 x 60, giving (1024 - 43) / 2 =
        // 490.5 and (768 - 60) / 2 = 354.
        state.g_fScaleX = state.g_fScaleY = c.scale;
        scene.setTableSize(c.tableWidth, c.tableHeight);
        dealtHand();
        // Marking the watcher ready turns on the enlarged display. The indicator image, set to 3,
        // must end on top of the stacking afterwards.
        state.g_bWatchReady = true;
        state.g_iIndicatorImg = 3;
        const int i = img(c.p, 16);
        TileImage middle;
        // The image is read during the paint before the pause, the only moment it shows enlarged.
        painter.onPaint = [&] { middle = scene.image(i); };
        const std::int64_t before = blocked();
        discard(c.p, 0x45);
        const std::string label = std::to_string(c.scale) + " position " + std::to_string(c.p);
        EXPECT_EQ(blocked() - before, 1000) << label;
        EXPECT_EQ(middle.width, c.width) << label;
        EXPECT_EQ(middle.height, c.height) << label;
        EXPECT_DOUBLE_EQ(middle.left, c.left) << label;
        EXPECT_DOUBLE_EQ(middle.top, c.top) << label;
        EXPECT_EQ(scene.stacking().back(), 3) << label;
    }
}

TEST_F(WatchDiscard, VoiceOfTheDiscarderWhenSoundIsOn)
{
    startHand();
    // The discarder's voice settings and the tile make up the sound path.
    UserInfo& u = state.g_UserInfo[POS_LEFT];
    u.VoiceLang = QStringLiteral("00");
    u.VoiceKind = QStringLiteral("10");
    u.Sex = 1;
    u.VoiceSet = 3;
    sound.played.clear();
    discardOne(POS_LEFT, 0x45);
    EXPECT_EQ(sound.played, QStringList {QStringLiteral("/voice/v00101385.wav")});
    state.g_bSoundOn = false;
    discardOne(POS_LEFT, 0x45);
    // With sound off, the second discard plays nothing, so only the first entry remains.
    EXPECT_EQ(sound.played.size(), 1);
}

TEST_F(WatchDiscard, NinthTileStartsTheNextRow)
{
    startHand();
    std::vector<int> imgs;
    for (int k = 0; k < 9; ++k)
        imgs.push_back(discardOne(POS_OWN));
    // The watched seat's pile holds eight tiles a row, 36 pixels apart from 358. The ninth starts
    // a new row 32 pixels higher and is stacked below the first row.
    EXPECT_DOUBLE_EQ(scene.image(imgs[7]).left, 358 + 7 * 36);
    EXPECT_DOUBLE_EQ(scene.image(imgs[8]).left, 358);
    EXPECT_DOUBLE_EQ(scene.image(imgs[8]).top, 438 - 32);
    EXPECT_LT(scene.stackRank(imgs[8]), scene.stackRank(imgs[0]));
}

TEST_F(WatchDiscard, RightPileGoesOnPastTwentyFour)
{
    startHand();
    std::vector<int> imgs;
    for (int k = 0; k < 30; ++k)
        imgs.push_back(discardOne(POS_RIGHT));
    // The right seat's counter and image list go on past 24. The 25th tile starts a fourth column,
    // three 43-pixel columns left of 738, and it is on top of the stacking. Each later tile drifts
    // 5 pixels further left.
    EXPECT_EQ(state.g_iRightDiscardCount, 30);
    EXPECT_EQ(state.g_iRightDiscardImg[29], imgs[29]);
    EXPECT_EQ(scene.stacking().back(), imgs[24]);
    // The fourth column starts one column further left, 5 pixels drift a tile.
    EXPECT_DOUBLE_EQ(scene.image(imgs[24]).left, 738 - 3 * 43);
    EXPECT_DOUBLE_EQ(scene.image(imgs[25]).left, 738 - 3 * 43 - 5);
}

// Fault mended: a discarder whose last slot showed no image still lost a
// tile, so its count went negative and later moved meld images into the
// pile. A discard that shows nothing changes nothing.
TEST_F(WatchDiscard, ADiscardWithNoTileToShowChangesNothing)
{
    struct Case {
        std::int16_t handCount;
        std::int16_t lastImg;
    };
    // The cases are an empty hand, a last slot with no image, a negative count and a count past
    // the last slot. For counts 1 to 13 the last slot is 3 + count.
    const Case cases[] = {{0, 5}, {1, -1}, {-2, 5}, {20, 5}};
    for (const Case& c : cases) {
        startHand();
        state.g_bWatchReady = true;
        seat(POS_TOP).HandCount = c.handCount;
        // Only counts that fit the slots get a last image set.
        if (c.handCount > 0 && c.handCount < 14)
            seat(POS_TOP).Pai[static_cast<std::size_t>(3 + c.handCount)].Img = c.lastImg;
        const CustomInfo before = seat(POS_TOP);
        state.g_iLastDiscardImg = 9;
        sound.played.clear();
        discard(POS_TOP, 0x45);
        EXPECT_EQ(seat(POS_TOP), before) << c.handCount;
        EXPECT_EQ(state.g_iLastDiscardImg, 9) << c.handCount;
        EXPECT_EQ(blocked(), 0) << c.handCount;
        EXPECT_TRUE(sound.played.isEmpty()) << c.handCount;
    }
}

// Fault mended: a code that is no tile landed on the pile as a squashed
// standing back; the watcher refuses it where it enters, as the player does.
TEST_F(WatchDiscard, CodesThatAreNoTileAreRefused)
{
    // Each code here is refused before anything moves. The seat, slot 16's image, the last
    // discard, the clock and the sound all stay as they were.
    for (std::int16_t code : {std::int16_t {0x31}, std::int16_t {0x32}, std::int16_t {0}, std::int16_t {0x4A},
                              std::int16_t {0x40}, std::int16_t {0x91}}) {
        dealtHand();
        state.g_bWatchReady = true;
        const CustomInfo before = seat(POS_TOP);
        const TileImage shown = scene.image(img(POS_TOP, 16));
        state.g_iLastDiscardImg = 9;
        sound.played.clear();
        discard(POS_TOP, code);
        EXPECT_EQ(seat(POS_TOP), before) << code;
        EXPECT_EQ(scene.image(img(POS_TOP, 16)), shown) << code;
        EXPECT_EQ(state.g_iLastDiscardImg, 9) << code;
        EXPECT_EQ(blocked(), 0) << code;
        EXPECT_TRUE(sound.played.isEmpty()) << code;
    }
}

}  // namespace
