/*
 * Tests how the own seat's claims are laid out. A peng or a kong moves tiles from the concealed
 * row into meld slots, shifts the rest of the row and places the claimed or fourth tile.
 * MeldFixture deals hands, makes discards and shows claim results; each test then reads slot
 * kinds, image indices and image geometry from the shared TableState and scene. Further cases
 * check that a discard the server makes for the player after a kong leaves the kong's tile where
 * it lies. They also check that a claim the hand can't meet changes nothing at all.
 */
#include "MeldFixture.h"

#include "claims/ClaimRequests.h"
#include "claims/OwnDiscard.h"
#include "common/SlotKinds.h"
#include "table/SceneTileBoard.h"

namespace {

using OwnMelds = MeldFixture;

// Drops every command and reports each frame as queued, so requests and discards go through with
// no server behind them.
struct NullSender final : CommandSender {
    void SendCommand(const CmdRec&) override {}
    bool QueueFrame(Frame&) override { return true; }
};

TEST_F(OwnMelds, FirstPengLaysTheMeldAndShiftsTheRowWithOrWithoutARequest)
{
    // Without a request the meld slots are stale: the server claimed for the
    // player, or the request dates from before a reconnection.
    for (const bool request : {true, false}) {
        // Each pass deals afresh; the asserts below check that the row is back to 13 tiles from
        // slot 4.
        deal();
        const CustomInfo& own = state.custom[POS_OWN];
        ASSERT_EQ(own.HandStart, 4);
        ASSERT_EQ(own.HandCount, 13);
        ASSERT_EQ(own.Pai[8].Code, 0x85);
        // The images of slots 4..16, kept with their left edges to measure how far each one moves.
        const std::vector<int> before = images(POS_OWN, 4, 16);
        const std::vector<double> lefts = [&] {
            std::vector<double> l;
            for (int i : before)
                l.push_back(scene.image(i).left);
            return l;
        }();
        const int claimed = discard(POS_LEFT, 0x85);
        NullSender sender;
        if (request)
            ASSERT_TRUE(ClaimRequests(state, state, state, sender).SendPeng(0x85));
        else
            state.custom[POS_OWN].Pai[1] = state.custom[POS_OWN].Pai[2] = state.custom[POS_OWN].Pai[3] = PaiInfo {};
        // Only sounds played by the peng itself should remain for the check at the end.
        sound.played.clear();

        show(ACT_PENG, POS_OWN, {0x85, 0x85, 0x85});

        // 13 - 2 held tiles = 11, and HandStart moves from 4 to 7 for the three meld slots.
        EXPECT_EQ(own.HandCount, 11);
        EXPECT_EQ(own.HandStart, 7);
        EXPECT_EQ(own.MeldEnd, 6);
        // The two held 0x85 were slots 8 and 9, that is before[4] and before[5]; the claimed tile
        // comes last.
        const std::vector<int> meld {before[4], before[5], claimed};
        // Meld tiles are 45 wide and step 43 apart, so each overlaps the next by 2 px.
        const double meldLefts[] = {105, 148, 191};
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(own.Pai[static_cast<std::size_t>(1 + j)].Img, meld[j]) << request << j;
            EXPECT_EQ(own.Pai[static_cast<std::size_t>(1 + j)].Kind, SLOT_PENG);
            const TileImage& m = scene.image(meld[j]);
            EXPECT_EQ(m, (TileImage {meldLefts[j], 564, 45, 60, TilePicture(POS_OWN, 0x85), true, true})) << j;
        }
        // Slots 4..7 move three places (144 px), 10..16 one place (48 px).
        struct Move {
            int from;
            int to;
            double by;
        };
        // Slots 4..7 move three places for the three meld slots. Slots 8 and 9 left the row, so
        // 10..16 move only one place and fill up to 17.
        const Move moves[] = {{4, 7, 144}, {5, 8, 144}, {6, 9, 144}, {7, 10, 144}, {10, 11, 48}, {16, 17, 48}};
        for (const Move& m : moves) {
            EXPECT_EQ(own.Pai[static_cast<std::size_t>(m.to)].Img, before[static_cast<std::size_t>(m.from - 4)]);
            EXPECT_DOUBLE_EQ(scene.image(before[static_cast<std::size_t>(m.from - 4)]).left,
                lefts[static_cast<std::size_t>(m.from - 4)] + m.by)
                << request << " slot " << m.from;
        }
        // A peng keeps no last discard and announces no kong; the exposed kong test expects the
        // opposite.
        EXPECT_FALSE(state.g_bKeepLastDiscard);
        EXPECT_TRUE(sound.played.isEmpty());
        EXPECT_EQ(log.count(QStringLiteral("ShowGangNotice")), 0);
    }
}

TEST_F(OwnMelds, TheClaimedTileStaysInTheMeldWhenTheOwnDiscardCameWithoutItsImage)
{
    deal();
    const int claimed = discard(POS_LEFT, 0x85);
    show(ACT_PENG, POS_OWN, {0x85, 0x85, 0x85});
    // The server discards for the player: no tile of the row moves to the middle.
    cycle.ShowDiscard(seatOf(POS_OWN), 0x47, 0);
    single(POS_TOP);
    // 191 is the third meld slot: the server's discard didn't pull the claimed tile out.
    EXPECT_DOUBLE_EQ(scene.image(claimed).left, 191);
    EXPECT_DOUBLE_EQ(scene.image(claimed).top, 564);
}

TEST_F(OwnMelds, PengOfATileHeldThreeTimesIsAFreshPeng)
{
    // The list holds 0x85 three times, at indices 2, 6 and 7.
    deal(POS_LEFT, {0x43, 0x81, 0x85, 0x41, 0x44, 0x82, 0x85, 0x85, 0x46, 0x83, 0x41, 0x47, 0x84, 0x11});
    discard(POS_LEFT, 0x85);
    show(ACT_PENG, POS_OWN, {0x85, 0x85, 0x85});
    EXPECT_TRUE(state.g_bFreshPeng);
    EXPECT_EQ(state.g_iFreshPengTile, 0x85);
}

TEST_F(OwnMelds, SecondMeldFollowsTheFirstInTheRow)
{
    deal();
    discard(POS_LEFT, 0x85);
    show(ACT_PENG, POS_OWN, {0x85, 0x85, 0x85});
    // The own discard after the peng takes the last tile out of the row.
    state.custom[POS_OWN].HandCount = 10;
    const int claimed = discard(POS_TOP, 0x41);
    show(ACT_PENG, POS_OWN, {0x41, 0x41, 0x41});
    const CustomInfo& own = state.custom[POS_OWN];
    // MeldEnd 6 + 3 = 9, HandStart 10, and 10 - 2 = 8 tiles left in the row.
    EXPECT_EQ(own.MeldEnd, 9);
    EXPECT_EQ(own.HandStart, 10);
    EXPECT_EQ(own.HandCount, 8);
    // The second meld continues the 43 px step after the first one's 191.
    const double lefts[] = {234, 277, 320};
    for (int j = 0; j < 3; ++j)
        EXPECT_DOUBLE_EQ(scene.image(img(POS_OWN, 4 + j)).left, lefts[j]) << j;
    EXPECT_EQ(img(POS_OWN, 6), claimed);
}

TEST_F(OwnMelds, ExposedKongPutsTheDiscardOnTheMiddleTile)
{
    deal(POS_LEFT, {0x43, 0x81, 0x85, 0x41, 0x44, 0x82, 0x85, 0x85, 0x46, 0x83, 0x41, 0x47, 0x84, 0x11});
    const int claimed = discard(POS_RIGHT, 0x85);
    show(ACT_MINGGANG, POS_OWN, {0x85, 0x85, 0x85});
    const CustomInfo& own = state.custom[POS_OWN];
    // The three held 0x85 join the meld, leaving 10 in the row.
    EXPECT_EQ(own.HandCount, 10);
    const double lefts[] = {105, 148, 191};
    for (int j = 0; j < 3; ++j) {
        EXPECT_DOUBLE_EQ(scene.image(img(POS_OWN, 1 + j)).left, lefts[j]);
        EXPECT_EQ(scene.image(img(POS_OWN, 1 + j)).picture, TilePicture(POS_OWN, 0x85));
    }
    // Top 546 is 18 px above the row's 564, at the middle tile's left of 148. The claimed tile
    // lies on the middle tile and is drawn above all three.
    EXPECT_EQ(scene.image(claimed), (TileImage {148, 546, 45, 60, TilePicture(POS_OWN, 0x85), true, true}));
    for (int k = 1; k <= 3; ++k)
        EXPECT_GT(scene.stackRank(claimed), scene.stackRank(img(POS_OWN, k))) << k;
    EXPECT_TRUE(state.g_bKeepLastDiscard);
    EXPECT_EQ(state.g_bNormalDraw, 0);
    // 133 is 0x85 in decimal.
    EXPECT_EQ(log.with(QStringLiteral("ShowGangNotice")), QStringList {QStringLiteral("ShowGangNotice 0 16 133 133 133")});
}

TEST_F(OwnMelds, ConcealedKongLaysThreeBacksAndTheFourthFaceUp)
{
    // The own seat deals: fourteen tiles, four 0x85 among the first thirteen.
    deal(POS_OWN, {0x43, 0x81, 0x85, 0x41, 0x85, 0x82, 0x85, 0x85, 0x46, 0x83, 0x41, 0x47, 0x84, 0x11});
    const CustomInfo& own = state.custom[POS_OWN];
    ASSERT_EQ(own.HandCount, 14);
    // Slot 11 holds the fourth 0x85, the one that ends face up.
    const int fourth = img(POS_OWN, 10 + 1);
    show(ACT_ANGANG, POS_OWN, {0x85, 0x85, 0x85});
    // 14 - 4 = 10: all four leave the row, three lying face down in slots 1..3.
    EXPECT_EQ(own.HandCount, 10);
    EXPECT_EQ(own.HandStart, 7);
    const double lefts[] = {105, 148, 191};
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(scene.image(img(POS_OWN, 1 + j)), (TileImage {lefts[j], 564, 45, 60, PIC_BACK_LYING, true, true}));
    EXPECT_EQ(state.g_iLastDiscardImg, fourth);
    EXPECT_EQ(scene.image(fourth), (TileImage {148, 546, 45, 60, TilePicture(POS_OWN, 0x85), true, true}));
    // The row closes up to 19 + 48 k from HandStart 7, and no 0x85 remains in it.
    for (int k = own.HandStart; k < own.HandStart + own.HandCount; ++k) {
        EXPECT_DOUBLE_EQ(scene.image(img(POS_OWN, k)).left, 19 + 48 * k) << k;
        EXPECT_NE(own.Pai[static_cast<std::size_t>(k)].Code, 0x85) << k;
    }
    EXPECT_EQ(log.count(QStringLiteral("ShowGangNotice 0 32")), 1);
}

// After a concealed kong the last discard names the kong's fourth tile. A
// discard the server makes for the player must take that place, or the next
// delivery files the kong's tile into the own pile.
TEST_F(OwnMelds, AKongsTileStaysInTheMeldWhenTheServerDiscardsForThePlayer)
{
    struct Case {
        const char* name;
        std::int16_t tile;
        bool inHand;
    };
    const Case cases[] = {
        {"the drawn replacement", 0x29, true},
        {"a tile of the row", 0x43, true},
        {"a tile the hand does not hold", 0x15, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deal(POS_OWN, {0x43, 0x81, 0x85, 0x41, 0x85, 0x82, 0x85, 0x85, 0x46, 0x83, 0x41, 0x47, 0x84, 0x11});
        const int fourth = img(POS_OWN, 11);
        show(ACT_ANGANG, POS_OWN, {0x85, 0x85, 0x85});
        ASSERT_EQ(state.g_iLastDiscardImg, fourth);
        // Drawing the replacement 0x29 brings the row back to 11.
        single(POS_OWN, 0x29);
        const CustomInfo& own = state.custom[POS_OWN];
        ASSERT_EQ(own.HandCount, 11);
        const TileImage kongTile = scene.image(fourth);

        NullSender sender;
        SceneTileBoard board(scene);
        OwnDiscard discard(state, {state, state, state, state}, sender, board);
        // The result says whether the tile was in the row; the server's own discard message
        // follows it.
        EXPECT_EQ(discard.ShowPlayedDiscard(c.tile), c.inHand);
        cycle.ShowDiscard(seatOf(POS_OWN), c.tile, 0);
        const int played = state.g_iLastDiscardImg;
        single(POS_RIGHT);

        EXPECT_EQ(scene.image(fourth), kongTile);
        // A tile the row doesn't hold moves nothing and leaves no last discard.
        if (!c.inHand) {
            EXPECT_EQ(played, -1);
            EXPECT_EQ(own.HandCount, 11);
            continue;
        }
        EXPECT_EQ(own.HandCount, 10);
        ASSERT_NE(played, fourth);
        // Filed into the own pile: lying face up below the hand's top.
        EXPECT_EQ(scene.image(played).picture, TilePicture(VIEW_BOTTOM, c.tile));
        EXPECT_EQ(scene.image(played).width, 36);
        for (int k = own.HandStart; k < own.HandStart + own.HandCount; ++k)
            EXPECT_NE(own.Pai[static_cast<std::size_t>(k)].Img, played) << k;
        // A discard the player made already is not made twice.
        EXPECT_FALSE(discard.ShowPlayedDiscard(c.tile));
        EXPECT_EQ(own.HandCount, 10);
    }
}

TEST_F(OwnMelds, AKaiGangsTileStaysOnThePengWhenTheServerDiscardsForThePlayer)
{
    deal(POS_LEFT, {0x43, 0x81, 0x85, 0x41, 0x44, 0x82, 0x85, 0x85, 0x46, 0x83, 0x41, 0x47, 0x84, 0x11});
    discard(POS_LEFT, 0x85);
    show(ACT_PENG, POS_OWN, {0x85, 0x85, 0x85});
    const int fourth = img(POS_OWN, 11);
    // {0, 0, 0x85} adds the held fourth 0x85 to the peng.
    show(ACT_KAIGANG, POS_OWN, {0, 0, 0x85});
    ASSERT_EQ(state.g_iLastDiscardImg, fourth);
    single(POS_OWN, 0x29);
    const TileImage onThePeng = scene.image(fourth);

    NullSender sender;
    SceneTileBoard board(scene);
    ASSERT_TRUE(OwnDiscard(state, {state, state, state, state}, sender, board).ShowPlayedDiscard(0x29));
    cycle.ShowDiscard(seatOf(POS_OWN), 0x29, 0);
    single(POS_RIGHT);
    EXPECT_EQ(scene.image(fourth), onThePeng);
    EXPECT_NE(state.g_iLastDiscardImg, fourth);
}

TEST_F(OwnMelds, KaiGangFromSlot12ClosesTheGap)
{
    deal();
    discard(POS_LEFT, 0x85);
    show(ACT_PENG, POS_OWN, {0x85, 0x85, 0x85});
    const CustomInfo& own = state.custom[POS_OWN];
    ASSERT_EQ(own.HandStart, 7);
    ASSERT_EQ(own.HandCount, 11);
    // Making slot 12's code the wild tile lets the kai gang set that tile out.
    state.g_iWildTile = own.Pai[12].Code;
    const int setOut = img(POS_OWN, 12);
    const std::vector<int> after = images(POS_OWN, 13, 17);
    std::vector<double> lefts;
    for (int i : after)
        lefts.push_back(scene.image(i).left);

    show(ACT_KAIGANG, POS_OWN, {0, 0, state.g_iWildTile});

    EXPECT_EQ(own.HandCount, 10);
    EXPECT_EQ(own.MeldEnd, 6);
    // The tiles of slots 13..17 each move one slot and 48 px left into the gap.
    for (int k = 12; k <= 16; ++k) {
        EXPECT_EQ(img(POS_OWN, k), after[static_cast<std::size_t>(k - 12)]);
        EXPECT_DOUBLE_EQ(scene.image(img(POS_OWN, k)).left, lefts[static_cast<std::size_t>(k - 12)] - 48) << k;
    }
    EXPECT_EQ(state.g_iLastDiscardImg, setOut);
    // The set-out tile takes slot MeldEnd - 2, which is 4 here.
    EXPECT_EQ(img(POS_OWN, own.MeldEnd - 2), setOut);
    // The own wild-tile pile: right of the hand origin by the tile's width less 2.
    EXPECT_EQ(scene.image(setOut), (TileImage {19 + 45 - 2, 564, 45, 60, TilePicture(POS_OWN, 0x41), true, true}));
    EXPECT_EQ(own.WildTileOut, 1);
    EXPECT_EQ(log.count(QStringLiteral("ShowGangNotice 0 64")), 1);
}

TEST_F(OwnMelds, KaiGangOfTheFourthTileLiesOnTheOwnPeng)
{
    deal(POS_LEFT, {0x43, 0x81, 0x85, 0x41, 0x44, 0x82, 0x85, 0x85, 0x46, 0x83, 0x41, 0x47, 0x84, 0x11});
    discard(POS_LEFT, 0x85);
    show(ACT_PENG, POS_OWN, {0x85, 0x85, 0x85});
    const int fourth = img(POS_OWN, 11);
    ASSERT_EQ(state.custom[POS_OWN].Pai[11].Code, 0x85);
    show(ACT_KAIGANG, POS_OWN, {0, 0, 0x85});
    // The tile takes the same spot as an exposed kong's claimed tile, lying on the peng's middle
    // tile.
    EXPECT_EQ(scene.image(fourth), (TileImage {148, 546, 45, 60, TilePicture(POS_OWN, 0x85), true, true}));
}

TEST_F(OwnMelds, ClaimOfTilesTheHandDoesNotHoldIsDroppedWholeWithoutImageMinusOne)
{
    deal();
    discard(POS_LEFT, 0x29);
    const CustomInfo before = state.custom[POS_OWN];
    const std::vector<TileImage> imagesBefore = [&] {
        std::vector<TileImage> v;
        for (int i = 0; i < scene.imageCount(); ++i)
            v.push_back(scene.image(i));
        return v;
    }();
    // After each action the hand must equal its copy, and afterwards every scene image must equal
    // its copy. A claim that can't be met leaves no partial meld behind.
    for (const int action : {ACT_CHI, ACT_PENG, ACT_MINGGANG, ACT_ANGANG, ACT_KAIGANG}) {
        show(action, POS_OWN, {0x29, 0x29, 0x29});
        EXPECT_EQ(state.custom[POS_OWN], before) << action;
    }
    for (int i = 0; i < scene.imageCount(); ++i)
        EXPECT_EQ(scene.image(i), imagesBefore[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(log.count(QStringLiteral("ShowGangNotice")), 0);
}

TEST_F(OwnMelds, PengWithoutADiscardOnTheTableIsDropped)
{
    deal();
    // With no discard image on the table, the peng has nothing to take.
    state.g_iLastDiscardImg = -1;
    const CustomInfo before = state.custom[POS_OWN];
    show(ACT_PENG, POS_OWN, {0x85, 0x85, 0x85});
    EXPECT_EQ(state.custom[POS_OWN], before);
}

}  // namespace
