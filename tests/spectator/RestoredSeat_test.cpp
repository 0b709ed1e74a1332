#include "WatchFixture.h"

#include <vector>

namespace {

using Place = RestoredTile::Place;

// A table as a restore header leaves it: cleared, the wall cursor at 10, no
// image taken yet, every hand anchored at (200 (p + 1), 500).
class RestoredSeat : public WatchFixture {
protected:
    RestoredSeat()
    {
        cycle.ClearForNextHand();
        state.g_iWallPos = 10;
        state.g_iRebuildCount = 0;
        for (int p = 0; p < 4; ++p) {
            seat(p).HandX = static_cast<std::int16_t>(200 * (p + 1));
            seat(p).HandY = 500;
        }
    }
    void lay(int p, const std::vector<RestoredTile>& tiles) { watcher.LayRestoredSeat(p, tiles); }
    // The wall images shown, in index order.
    std::vector<int> visibleImages() const
    {
        std::vector<int> shown;
        for (int i = 0; i < TileScene::kWallImages; ++i)
            if (scene.image(i).visible)
                shown.push_back(i);
        return shown;
    }
};

TEST_F(RestoredSeat, OwnMeldsFaceUpAndConcealedTilesStandingBacks)
{
    lay(POS_OWN, {{Place::Open, 3, 0x23}, {Place::Open, 4, 0x23}, {Place::Open, 5, 0x23},
                  {Place::Concealed, 7, 0x15}, {Place::Concealed, 8, 0x31}});
    // Images in turn from the cursor, each named by its slot.
    for (int s : {3, 4, 5, 7, 8})
        EXPECT_EQ(img(POS_OWN, s), 10 + s - (s < 7 ? 3 : 4)) << s;
    EXPECT_EQ(state.g_iRebuildCount, 5);
    // Open tiles 45 x 56 from HandX + (s - 2)(w - 2), face up, in front.
    const TileImage& open = scene.image(10);
    EXPECT_DOUBLE_EQ(open.left, 200 + 43);
    EXPECT_DOUBLE_EQ(open.top, 500);
    EXPECT_EQ(open.width, 45);
    EXPECT_EQ(open.height, 56);
    EXPECT_EQ(open.picture, TilePicture(POS_OWN, 0x23));
    EXPECT_TRUE(open.visible);
    EXPECT_GT(scene.stackRank(10), scene.stackRank(30));
    // Concealed tiles 48 x 78, standing backs.
    const TileImage& back = scene.image(13);
    EXPECT_DOUBLE_EQ(back.left, 200 + 7 * 48);
    EXPECT_DOUBLE_EQ(back.top, 500);
    EXPECT_EQ(back.width, 48);
    EXPECT_EQ(back.height, 78);
    EXPECT_EQ(back.picture, PIC_BACK_STANDING);
    // The hand's sizes stay for what the hand does next.
    EXPECT_EQ(state.g_iTileWidth[POS_TOP], 36);
    EXPECT_EQ(state.g_iTileHeight[POS_TOP], 50);
}

TEST_F(RestoredSeat, KongFourthTileStandsOnTheMiddleOne)
{
    lay(POS_OWN, {{Place::Open, 3, 0x23}, {Place::Open, 4, 0x23}, {Place::Open, 5, 0x23},
                  {Place::KongFourth, 6, 0x23}, {Place::Open, 6, 0x25}});
    const TileImage& middle = scene.image(11);
    const TileImage& fourth = scene.image(13);
    EXPECT_DOUBLE_EQ(fourth.left, middle.left);
    EXPECT_DOUBLE_EQ(fourth.top, middle.top - 17);
    EXPECT_GT(scene.stackRank(13), scene.stackRank(11));
    // The tile after the kong takes the slot and the place the fourth had.
    EXPECT_EQ(img(POS_OWN, 6), 14);
    EXPECT_DOUBLE_EQ(scene.image(14).left, 200 + 4 * 43);
    EXPECT_EQ(scene.image(14).picture, TilePicture(POS_OWN, 0x25));
}

TEST_F(RestoredSeat, TilesSetOutBesideTheHandOneAboveTheOther)
{
    lay(POS_OWN, {{Place::Dragon, 0, 0x15}, {Place::Dragon, 1, 0x15}, {Place::Wild, 0, 0x29},
                  {Place::Concealed, 4, 0x15}});
    const auto& setOut = state.g_iSetOutImg[POS_OWN];
    EXPECT_EQ(setOut[0], 10);
    EXPECT_EQ(setOut[1], 11);
    EXPECT_EQ(setOut[4], 12);
    EXPECT_EQ(img(POS_OWN, 4), 13);
    struct Case {
        int img;
        double left, top;
        int picture;
    };
    const Case cases[] = {
        {10, 200, 500, 4},
        {11, 200, 482, 4},
        {12, 200 + 43, 500, TilePicture(POS_OWN, 0x29)},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(scene.image(c.img).left, c.left) << c.img;
        EXPECT_DOUBLE_EQ(scene.image(c.img).top, c.top) << c.img;
        EXPECT_EQ(scene.image(c.img).picture, c.picture) << c.img;
        EXPECT_EQ(scene.image(c.img).width, 45) << c.img;
    }
}

// The side hands overlap what is set out beside them: the left hand lies over
// its first dragon and wild tile, under its later wild tiles; the right hand
// lies under everything set out, and under the wall (image 40).
TEST_F(RestoredSeat, SideHandsStackWithTheirTilesSetOut)
{
    seat(POS_LEFT).HongZhongOut = 1;
    seat(POS_LEFT).WildTileOut = 2;
    seat(POS_LEFT).HandStart = 4;
    seat(POS_LEFT).HandCount = 2;
    lay(POS_LEFT, {{Place::Dragon, 0, 0x15}, {Place::Wild, 0, 0x29}, {Place::Wild, 1, 0x29},
                   {Place::Concealed, 4, 0x11}, {Place::Concealed, 5, 0x11}});
    for (int hand : {13, 14}) {
        EXPECT_GT(scene.stackRank(hand), scene.stackRank(10)) << hand;
        EXPECT_GT(scene.stackRank(hand), scene.stackRank(11)) << hand;
        EXPECT_LT(scene.stackRank(hand), scene.stackRank(12)) << hand;
        EXPECT_GT(scene.stackRank(hand), scene.stackRank(40)) << hand;
    }

    seat(POS_RIGHT).HongZhongOut = 1;
    seat(POS_RIGHT).WildTileOut = 1;
    seat(POS_RIGHT).HandStart = 4;
    seat(POS_RIGHT).HandCount = 2;
    lay(POS_RIGHT, {{Place::Dragon, 0, 0x15}, {Place::Wild, 0, 0x29}, {Place::Concealed, 4, 0x11},
                    {Place::Concealed, 5, 0x11}});
    EXPECT_EQ(state.g_iSetOutImg[POS_RIGHT][0], 15);
    for (int hand : {17, 18})
        for (int above : {15, 16, 40})
            EXPECT_LT(scene.stackRank(hand), scene.stackRank(above)) << hand << " " << above;
}

TEST_F(RestoredSeat, ImagesFollowTheCountOfTheRestoreRoundTheWallsEnd)
{
    state.g_iWallPos = 70;
    state.g_iRebuildCount = 1;
    lay(POS_TOP, {{Place::Concealed, 4, 0x11}, {Place::Concealed, 5, 0x11}});
    EXPECT_EQ(img(POS_TOP, 4), 71);
    EXPECT_EQ(img(POS_TOP, 5), 0);
    EXPECT_EQ(state.g_iRebuildCount, 3);
}

TEST_F(RestoredSeat, PlacesOutsideTheSeatAreDropped)
{
    struct Case {
        int position;
        RestoredTile tile;
    };
    const Case cases[] = {
        {POS_OWN, {Place::Open, SEAT_SLOTS, 0x23}},
        {POS_OWN, {Place::KongFourth, -1, 0x23}},
        {POS_OWN, {Place::Concealed, SEAT_SLOTS, 0x11}},
        {POS_OWN, {Place::Dragon, 4, 0x15}},
        {POS_OWN, {Place::Wild, -1, 0x29}},
        {4, {Place::Open, 3, 0x23}},
        {-1, {Place::Open, 3, 0x23}},
    };
    for (const Case& c : cases) {
        lay(c.position, {c.tile});
        EXPECT_EQ(state.g_iRebuildCount, 0) << c.position << " " << c.tile.at;
        EXPECT_TRUE(visibleImages().empty()) << c.position << " " << c.tile.at;
    }
}

TEST_F(RestoredSeat, WallShownFromTheBudgetToTheWallEndAroundTheSeats)
{
    struct Case {
        int wallPos, limit, wallEnd;
        int seatsFrom, seatImages;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {1, 69, 3, 0, 0, {0, 1, 2, 3, 70, 71}},
        {1, 2, 3, 0, 0, {3}},
        {1, 3, 3, 0, 0, {}},
        // The images the seats lie on keep their tiles.
        {0, 2, 9, 0, 6, {6, 7, 8, 9}},
        {60, 10, 5, 68, 6, {2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        cycle.ClearForNextHand();
        state.g_iWallPos = static_cast<std::int16_t>(c.wallPos);
        state.g_iRebuildLimit = static_cast<std::int16_t>(c.limit);
        state.g_iWallEnd = static_cast<std::int16_t>(c.wallEnd);
        state.g_iRebuildCount = c.seatImages;
        watcher.ShowRestoredWall(c.seatsFrom);
        EXPECT_EQ(visibleImages(), c.shown) << c.wallPos << " " << c.limit;
    }

    // A wall that started at 0 ends at 107: past the pool, at the last image.
    // Each side's images lie face down in that side's view.
    cycle.ClearForNextHand();
    state.g_iWallPos = 0;
    state.g_iRebuildLimit = 0;
    state.g_iWallEnd = 107;
    state.g_iRebuildCount = 0;
    watcher.ShowRestoredWall(0);
    EXPECT_EQ(visibleImages().size(), 72u);
    for (int i : {0, 17, 18, 38, 71})
        EXPECT_EQ(scene.image(i).picture, 36 * (i / 18) + PIC_BACK_LYING) << i;
}

}  // namespace
