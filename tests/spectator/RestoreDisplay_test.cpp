#include "WatchFixture.h"

#include "spectator/RestoreDisplay.h"
#include "table/PileGeometry.h"

#include <vector>

namespace {

class RestoreDisplay : public WatchFixture {
protected:
    // A restored table's state before the piles: the wall cursor, the images
    // already taken and the budget.
    void restore(std::array<std::int16_t, 4> discards, int taken = 10, int limit = 60)
    {
        startHand();
        state.g_iWallPos = 0;
        state.g_iRebuildCount = taken;
        state.g_iRebuildLimit = static_cast<std::int16_t>(limit);
        state.g_iRebuildDiscards = discards;
        state.g_yDiscarderPos = 1;
    }
};

TEST(SortPai, SuitsHighToLowRanksLowToHighWithinTheCount)
{
    struct Case {
        std::size_t count;
        std::vector<std::int16_t> sorted;
    };
    const Case cases[] = {
        {6, {0x82, 0x82, 0x89, 0x41, 0x45, 0x13}},
        {3, {0x82, 0x45, 0x13, 0x41, 0x89, 0x82}},
        {1, {0x45, 0x82, 0x13, 0x41, 0x89, 0x82}},
        {0, {0x45, 0x82, 0x13, 0x41, 0x89, 0x82}},
    };
    for (const Case& c : cases) {
        std::vector<std::int16_t> codes {0x45, 0x82, 0x13, 0x41, 0x89, 0x82};
        SortPai(std::span(codes).first(c.count));
        EXPECT_EQ(codes, c.sorted) << c.count;
    }
}

TEST_F(RestoreDisplay, IndicatorLiesOnTheWallEndInItsSidesView)
{
    struct Case {
        int wallEnd;
        std::int16_t tile;
        int width, height, above;
        int picture;
    };
    const Case cases[] = {
        {20, 0x13, 36, 50, 22, 2},
        {40, 0x25, 48, 35, 20, 49},
        {70, 0x81, 30, 36, 16, 72 + 27},
        // A wall end past the pool ends the wall at its last image.
        {107, 0x81, 30, 36, 16, 72 + 27},
    };
    for (const Case& c : cases) {
        startHand();
        state.g_iWallEnd = static_cast<std::int16_t>(c.wallEnd);
        state.g_vIndicatorTile = c.tile;
        const TileImage end = scene.image(std::min(c.wallEnd, 71));
        std::int16_t i = 30;
        watcher.SideShowIndicator(i);
        EXPECT_EQ(i, 30);
        const TileImage& shown = scene.image(30);
        EXPECT_EQ(shown.picture, c.picture) << c.wallEnd;
        EXPECT_EQ(shown.width, c.width) << c.wallEnd;
        EXPECT_EQ(shown.height, c.height) << c.wallEnd;
        EXPECT_DOUBLE_EQ(shown.left, end.left) << c.wallEnd;
        EXPECT_DOUBLE_EQ(shown.top, end.top - c.above) << c.wallEnd;
        EXPECT_TRUE(shown.visible);
        EXPECT_EQ(scene.stacking().back(), 30);
    }
    // A code that names no tile shows the tile face down.
    state.g_iWallEnd = 20;
    state.g_vIndicatorTile = 0;
    std::int16_t i = 31;
    watcher.SideShowIndicator(i);
    EXPECT_EQ(scene.image(31).picture, PIC_BACK_LYING);
}

TEST_F(RestoreDisplay, PilesOnEverySideFaceDownInRowsOfEight)
{
    restore({9, 9, 9, 9}, 0, 60);
    watcher.SideShowDiscards();
    EXPECT_EQ(state.g_iRebuildCount, 36);
    // Side by side: images taken in turn from the wall cursor, the ninth back
    // at the row start one row on.
    struct Case {
        int p;
        double firstLeft, firstTop, ninthLeft, ninthTop;
    };
    const Case cases[] = {
        {POS_OWN, 358, 438, 358, 406},
        {POS_LEFT, 287, 238, 330, 238},
        {POS_TOP, 635, 238, 635, 260},
        {POS_RIGHT, 738, 438, 695, 438},
    };
    for (const Case& c : cases) {
        const int first = 9 * c.p;
        EXPECT_DOUBLE_EQ(scene.image(first).left, c.firstLeft) << c.p;
        EXPECT_DOUBLE_EQ(scene.image(first).top, c.firstTop) << c.p;
        EXPECT_DOUBLE_EQ(scene.image(first + 8).left, c.ninthLeft) << c.p;
        EXPECT_DOUBLE_EQ(scene.image(first + 8).top, c.ninthTop) << c.p;
        EXPECT_EQ(scene.image(first).picture, 36 * c.p + PIC_BACK_LYING) << c.p;
        EXPECT_EQ(scene.image(first).width, pile::kTileSizes[c.p][0]) << c.p;
        EXPECT_TRUE(scene.image(first + 8).visible) << c.p;
    }
    // Own pile: the second row lies behind the first.
    EXPECT_LT(scene.stackRank(8), scene.stackRank(0));
    // The last-discard record names the last right-hand tile.
    EXPECT_EQ(state.g_iLastDiscardImg, 35);
    EXPECT_EQ(state.g_yDiscarderPos, POS_RIGHT);
    EXPECT_EQ(state.g_vSavedDiscardX, 695);
    EXPECT_EQ(state.g_iSavedDiscardY, 438);
    EXPECT_EQ(state.g_iRightDiscardCount, 9);
    // The right pile's ninth tile is raised alone: the first row stays behind.
    EXPECT_GT(scene.stackRank(35), scene.stackRank(27));
    EXPECT_LT(scene.stackRank(34), scene.stackRank(27));
}

TEST_F(RestoreDisplay, RightPileRestacksByRowsPastSixteen)
{
    restore({0, 0, 0, 17}, 0, 60);
    watcher.SideShowDiscards();
    // Entries 15 down to 8 raised, then 16: the third row in front, each row's
    // first tile in front of its second.
    EXPECT_GT(scene.stackRank(16), scene.stackRank(8));
    EXPECT_GT(scene.stackRank(8), scene.stackRank(15));
    EXPECT_GT(scene.stackRank(8), scene.stackRank(0));
}

// Fault mended: the restore appended to a right pile list of 24 without a
// bound. The list holds a long hand's pile; every tile is listed and restacked.
TEST_F(RestoreDisplay, RightPilePastTwentyFourIsListedWithinItsBound)
{
    restore({0, 0, 0, 30}, 0, 70);
    watcher.SideShowDiscards();
    EXPECT_EQ(state.g_iRightDiscardCount, 30);
    EXPECT_EQ(state.g_iRightDiscardImg[29], 29);
    EXPECT_EQ(scene.stacking().back(), 24);  // the fourth row's first tile in front
    // A list already full takes no more, and nothing is written past it.
    restore({0, 0, 0, 2}, 0, 70);
    state.g_iRightDiscardCount = static_cast<std::int16_t>(state.g_iRightDiscardImg.size());
    watcher.SideShowDiscards();
    EXPECT_EQ(state.g_iRightDiscardCount, static_cast<std::int16_t>(state.g_iRightDiscardImg.size()));
    EXPECT_TRUE(scene.image(1).visible);
}

TEST_F(RestoreDisplay, NoDiscardsTakeNoImage)
{
    restore({0, 0, 0, 0}, 10, 60);
    watcher.SideShowDiscards();
    EXPECT_EQ(state.g_iRebuildCount, 10);
    EXPECT_EQ(state.g_yDiscarderPos, 1);
    EXPECT_EQ(state.g_iLastDiscardImg, -1);
}

TEST_F(RestoreDisplay, DiscardsOnTheOwnAndTopSidesLeaveTheTopRecord)
{
    restore({2, 0, 3, 0}, 0, 60);
    watcher.SideShowDiscards();
    EXPECT_EQ(state.g_yDiscarderPos, POS_TOP);
    EXPECT_EQ(state.g_iLastDiscardImg, 4);
    EXPECT_EQ(state.g_vSavedDiscardX, 635 - 2 * 30);
    EXPECT_EQ(state.g_iSavedDiscardY, 238);
    EXPECT_EQ(seat(POS_TOP).DiscardX, 635 - 3 * 30);
}

// Fault mended: the budget test let the piles take the image at the budget,
// the one the next tile dealt or drawn takes. The piles stop before it.
TEST_F(RestoreDisplay, PilesStopBeforeTheImageOfTheNextDraw)
{
    struct Case {
        int taken, limit;
        int laid;
    };
    const Case cases[] = {
        {10, 12, 2},  // images 10 and 11; 12 is the next draw's
        {10, 11, 1},
        {10, 10, 0},
        {11, 10, 0},
    };
    for (const Case& c : cases) {
        restore({0, 4, 0, 0}, c.taken, c.limit);
        watcher.SideShowDiscards();
        EXPECT_EQ(state.g_iRebuildCount, c.taken + c.laid) << c.limit;
        EXPECT_NE(scene.image(c.limit).picture, 36 * POS_LEFT + PIC_BACK_LYING) << c.limit;
        // The record always names a pile tile that was laid, or none.
        EXPECT_EQ(state.g_iLastDiscardImg, c.laid > 0 ? c.taken + c.laid - 1 : -1) << c.limit;
        EXPECT_EQ(state.g_yDiscarderPos, 1);
    }
    // The next draw then takes the image at the budget.
    restore({0, 4, 0, 0}, 10, 12);
    watcher.SideShowDiscards();
    state.g_iWallPos = 12;
    dealTo(POS_TOP, 1);
    EXPECT_EQ(img(POS_TOP, 4), 12);
}

// Fault mended: a reconnected player's next draw filed the last restored
// pile tile once more, one place on, leaving its own place empty.
TEST_F(RestoreDisplay, APlayersNextDrawLeavesTheRestoredPileAsItLies)
{
    state.g_bWatchMode = false;
    restore({0, 0, 0, 1}, 0, 60);
    watcher.SideShowDiscards();
    const int restored = state.g_iLastDiscardImg;
    ASSERT_TRUE(scene.isImage(restored));
    const TileImage before = scene.image(restored);
    EXPECT_DOUBLE_EQ(before.left, 738);
    EXPECT_DOUBLE_EQ(before.top, 438);

    single(POS_RIGHT, 0x11);
    EXPECT_EQ(scene.image(restored), before);
    EXPECT_EQ(state.g_iDiscardBlinks, 0);
    EXPECT_EQ(state.g_iRightDiscardCount, 1);

    // The right seat's own discard goes to the pile's second place, 18 up
    // and 5 left.
    cycle.ShowDiscard(seatOf(POS_RIGHT), 0x23, 0);
    const int next = state.g_iLastDiscardImg;
    single(POS_TOP, 0x11);
    EXPECT_EQ(scene.image(restored), before);
    EXPECT_DOUBLE_EQ(scene.image(next).left, 738 - 5);
    EXPECT_DOUBLE_EQ(scene.image(next).top, 438 - 18);
    EXPECT_EQ(state.g_iRightDiscardCount, 2);
}

// Fault mended: after a restore, a discard that came before any draw was
// never filed; it stayed in the middle of the table for the rest of the hand.
// Every order of the turns after a player's or a watcher's restore: each
// discard lies in its side's next pile place once the next tile is drawn,
// and the restored piles stay as the restore laid them.
TEST_F(RestoreDisplay, EveryDiscardAfterARestoreReachesItsPileWhicheverTurnComesFirst)
{
    struct Turn {
        bool draw;
        int p;
        std::int16_t code = 0x11;
    };
    struct Case {
        const char* name;
        bool watch;
        std::vector<Turn> turns;
    };
    const std::vector<Turn> discardFirst {{false, POS_TOP, 0x27}, {true, POS_LEFT}, {false, POS_LEFT, 0x28},
                                          {true, POS_RIGHT}};
    const std::vector<Turn> drawFirst {{true, POS_LEFT}, {false, POS_LEFT, 0x28}, {true, POS_RIGHT},
                                       {false, POS_RIGHT, 0x27}, {true, POS_TOP}};
    const Case cases[] = {
        {"player, discard first", false, discardFirst},
        {"player, draw first", false, drawFirst},
        {"watcher, discard first", true, discardFirst},
        {"watcher, draw first", true, drawFirst},
    };
    for (const Case& c : cases) {
        state.g_bWatchMode = c.watch;
        restore({1, 1, 1, 1}, 0, 60);
        // Three standing backs in every other hand, laid as the restore's
        // seat frames lay them.
        for (int p = POS_LEFT; p <= POS_RIGHT; ++p) {
            std::vector<RestoredTile> concealed;
            for (int k = 0; k < 3; ++k) {
                const int slot = seat(p).HandStart + seat(p).HandCount;
                ++seat(p).HandCount;
                concealed.push_back({RestoredTile::Place::Concealed, slot, 0});
            }
            watcher.LayRestoredSeat(p, concealed);
        }
        watcher.SideShowDiscards();
        std::array<std::pair<double, double>, 4> nextPlace {};
        for (int p = 0; p < 4; ++p)
            nextPlace[static_cast<std::size_t>(p)] = {seat(p).DiscardX, seat(p).DiscardY};
        // The restore took images from 0 on, the piles' the last four.
        std::vector<TileImage> restoredPiles;
        for (int i = state.g_iRebuildCount - 4; i < state.g_iRebuildCount; ++i)
            restoredPiles.push_back(scene.image(i));
        // As the restore ends: the next tile drawn comes after the images
        // the restore may take.
        state.g_bWatchReady = true;
        state.g_iWallPos = state.g_iRebuildLimit;

        for (const Turn& turn : c.turns) {
            if (turn.draw && c.watch)
                watcher.SideFaPai(seatOf(turn.p), 1, TileValues {0, 0, 0, turn.code});
            else if (turn.draw)
                single(turn.p, turn.code);
            else if (c.watch)
                discard(turn.p, turn.code);
            else
                cycle.ShowDiscard(seatOf(turn.p), turn.code, state.g_iLastDiscardImg);
        }

        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(scene.image(state.g_iRebuildCount - 4 + k), restoredPiles[static_cast<std::size_t>(k)])
                << c.name << ", restored pile tile of side " << k;
        for (const Turn& turn : c.turns) {
            if (turn.draw)
                continue;
            const auto [x, y] = nextPlace[static_cast<std::size_t>(turn.p)];
            int found = 0;
            for (int i = 0; i < scene.imageCount(); ++i) {
                const TileImage& at = scene.image(i);
                if (at.visible && at.picture == TilePicture(turn.p, turn.code) && at.left == x && at.top == y
                    && at.width == pile::kTileSizes[turn.p][0] && at.height == pile::kTileSizes[turn.p][1])
                    ++found;
            }
            EXPECT_EQ(found, 1) << c.name << ", discard of side " << turn.p;
        }
        // Nothing is left lying in the middle of the table.
        const double cx = scene.tableWidth() / 2.0;
        const double cy = scene.tableHeight() / 2.0;
        for (int i = 0; i < scene.imageCount(); ++i) {
            const TileImage& at = scene.image(i);
            EXPECT_FALSE(at.visible && at.left <= cx && cx <= at.left + at.width && at.top <= cy
                         && cy <= at.top + at.height)
                << c.name << ", image " << i << " lies in the middle";
        }
    }
}

TEST_F(RestoreDisplay, TheRestoredTableKeepsItsImagesFromLaterDraws)
{
    restore({1, 0, 0, 0}, 5, 60);
    seat(POS_LEFT).Pai[4] = PaiInfo {SLOT_HAND, 0x11, 7};
    seat(POS_LEFT).Pai[2] = PaiInfo {SLOT_PENG, 0x26, 8};
    watcher.SideShowDiscards();
    // A draw that wraps round onto those images takes others.
    for (int wall : {5, 7, 8}) {
        state.g_iWallPos = static_cast<std::int16_t>(wall);
        const int before = seat(POS_TOP).HandCount;
        dealTo(POS_TOP, 1);
        const int taken = img(POS_TOP, 4 + before);
        EXPECT_NE(taken, 5);
        EXPECT_NE(taken, 7);
        EXPECT_NE(taken, 8);
    }
}

}  // namespace
