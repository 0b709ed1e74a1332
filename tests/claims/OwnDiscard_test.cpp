/*
 * Tests the own seat's discard: which command reaches the server, how the tile leaves the
 * concealed row and lies in the middle, and when a discard is refused. Each test starts from the
 * fixture's fourteen-tile hand, with the discard turn open and any offer already answered. The
 * tests drive an OwnDiscard that shares one TableState, sends through a recording sender and moves
 * images through a board over the shared scene.
 */
#include "claims/OwnDiscard.h"
#include "common/SlotKinds.h"
#include "common/TileHelpers.h"
#include "table/SceneTileBoard.h"
#include "table/TileScene.h"
#include "support/RecordingSender.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Own seat bit 2 at scale 1 on a 1024 x 768 table: fourteen concealed tiles
// in slots 4..17 (slot 17 the drawn tile 0x23), slot k's image 40 + k
// standing at (19 + 48 k, 564), 48 x 78.
class OwnDiscardTest : public ::testing::Test {
protected:
    // The table's slots and the scene's images are set up together, so slot k's Img is the image
    // standing at slot k's place. The tests rely on that match to see where each tile went.
    OwnDiscardTest()
    {
        CustomInfo& own = state.custom[POS_OWN];
        own.Seat = 2;
        own.MeldEnd = 3;
        own.HandStart = 4;
        own.HandCount = 14;
        own.HandX = 19;
        own.HandY = 564;
        const std::array<std::int16_t, 14> codes {
            0x81, 0x82, 0x83, 0x45, 0x45, 0x46, 0x47, 0x21, 0x22, 0x24, 0x26, 0x27, 0x29, 0x23};
        for (int i = 0; i < 14; ++i) {
            const int slot = 4 + i;
            own.Pai[slot] = PaiInfo {SLOT_HAND, codes[i], static_cast<std::int16_t>(40 + slot)};
            scene.place(40 + slot, 19 + 48 * slot, 564, 48, 78);
            scene.setPicture(40 + slot, TilePicture(VIEW_OWN_HAND, codes[i]));
            scene.setVisible(40 + slot, true);
        }
        state.g_iWildTile = 1;
        // Marks the claim offer as answered, so a discard sends only its own command.
        // AnUnansweredOfferIsPassedFirstAndOnlyOnce clears this flag to see a pass go out first.
        state.g_bActionSent = true;
        // Opens the own discard turn; each successful case below expects it closed.
        state.g_bMyDiscard = true;
    }

    // Builds the expected command. The second value is 0 when the drawn tile left and 1 otherwise,
    // and the fourth is the tile code plus 0x4000: 0x46 from slot 9 is sent as 0x4046.
    CmdRec discard(std::int16_t notDrawn, std::int16_t tile) const
    {
        CmdRec rec;
        rec.Cmd = CMD_DISCARD;
        rec.Seat = 2;
        rec.value = {0, notDrawn, 0, tile};
        return rec;
    }

    TableState state;
    RecordingSender sender;
    TileScene scene;
    SceneTileBoard board {scene};
    OwnDiscard own {state, {state, state, state, state}, sender, board};
};

TEST_F(OwnDiscardTest, TheFlagSaysWhetherTheDrawnTileLeft)
{
    struct Case {
        const char* name;
        int slot;
        bool drawnByTimeout;  // the normal time-out's DiscardDrawn, not Discard(slot)
        CmdRec expected;
    };
    const std::vector<Case> cases {
        {"drawn tile", 17, false, discard(0, 0x4023)},
        {"a tile from the row", 9, false, discard(1, 0x4046)},
        {"the first concealed slot", 4, false, discard(1, 0x4081)},
        {"the normal time-out's drawn tile", 17, true, discard(0, 0x4023)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own table copy and sender, so one discard doesn't shrink the hand the
        // next case starts from.
        TableState table = state;
        RecordingSender out;
        OwnDiscard d(table, {table, table, table, table}, out, board);
        // DiscardDrawn must send the same command as Discard(17), since slot 17 holds the drawn
        // tile.
        ASSERT_TRUE(c.drawnByTimeout ? d.DiscardDrawn() : d.Discard(c.slot));
        ASSERT_EQ(out.sent.size(), 1u);
        EXPECT_EQ(out.sent[0], c.expected);
        EXPECT_FALSE(table.g_bMyDiscard);
        // The discarded slot's image, 40 + slot, becomes the last discard.
        EXPECT_EQ(table.g_iLastDiscardImg, 40 + c.slot);
        EXPECT_EQ(table.custom[POS_OWN].HandCount, 13);
    }
}

TEST_F(OwnDiscardTest, TheTileLiesInTheMiddleBehindAndTheRowClosesUpSorted)
{
    state.g_yDiscarderPos = 3;
    ASSERT_TRUE(own.Discard(9));

    // Centred by its hand size, then laid at the discard size, at the back.
    const TileImage& laid = scene.image(49);
    // 488 = 1024/2 - 48/2 and 345 = 768/2 - 78/2. The tile is centred by the own hand's 48 x 78
    // size and then shrunk to 36 x 50 at that same top-left.
    EXPECT_EQ(laid.left, 488);
    EXPECT_EQ(laid.top, 345);
    EXPECT_EQ(laid.width, 36);
    EXPECT_EQ(laid.height, 50);
    EXPECT_EQ(laid.picture, TilePicture(VIEW_BOTTOM, 0x46));
    // Rank 0 puts the laid tile behind every other image.
    EXPECT_EQ(scene.stackRank(49), 0);
    EXPECT_EQ(state.g_yDiscarderPos, POS_OWN);
    // The hand size used for centring is kept per seat.
    EXPECT_EQ(state.g_iTileWidth[POS_OWN], 48);
    EXPECT_EQ(state.g_iTileHeight[POS_OWN], 78);

    // Slots 10..17 moved one place left and the drawn 0x23 was sorted in.
    const CustomInfo& o = state.custom[POS_OWN];
    ASSERT_EQ(o.HandCount, 13);
    // Slot 9's 0x46 is gone, and the drawn 0x23 lands between 0x22 and 0x24 instead of staying at
    // the end.
    const std::array<std::int16_t, 13> sorted {
        0x81, 0x82, 0x83, 0x45, 0x45, 0x47, 0x21, 0x22, 0x23, 0x24, 0x26, 0x27, 0x29};
    for (int i = 0; i < 13; ++i) {
        const PaiInfo& p = o.Pai[4 + i];
        SCOPED_TRACE(4 + i);
        EXPECT_EQ(p.Code, sorted[i]);
        const TileImage& img = scene.image(p.Img);
        // Images follow their codes into the new slots, so slot 4 + i stands at 19 + 48 (4 + i)
        // again.
        EXPECT_EQ(img.left, 19 + 48 * (4 + i));
        EXPECT_EQ(img.top, 564);
        EXPECT_EQ(img.width, 48);
        EXPECT_EQ(img.picture, TilePicture(VIEW_OWN_HAND, p.Code));
    }
}

TEST_F(OwnDiscardTest, AnUnansweredOfferIsPassedFirstAndOnlyOnce)
{
    state.g_bActionSent = false;
    ASSERT_TRUE(own.Discard(17));
    ASSERT_EQ(sender.sent.size(), 2u);
    // The pass comes before the discard, and the flag ends set, so a second discard sends no
    // second pass.
    EXPECT_EQ(sender.sent[0].Cmd, CMD_CLAIM);
    EXPECT_EQ(sender.sent[0].value[0], ACT_PASS);
    EXPECT_EQ(sender.sent[1], discard(0, 0x4023));
    EXPECT_TRUE(state.g_bActionSent);
}

// Without the drawn tile the server expects no discard: neither the command
// nor the tile may move, or client and server would count different hands.
TEST_F(OwnDiscardTest, WithoutADrawnTileNothingLeavesAndNothingMoves)
{
    // Thirteen concealed tiles means the drawn tile isn't held.
    state.custom[POS_OWN].HandCount = 13;
    state.g_bActionSent = false;
    const TableState before = state;
    const TileImage tile = scene.image(44);

    EXPECT_FALSE(own.Discard(4));
    EXPECT_FALSE(own.DiscardDrawn());
    EXPECT_TRUE(sender.sent.empty());
    EXPECT_EQ(scene.image(44), tile);
    EXPECT_EQ(state.custom[POS_OWN], before.custom[POS_OWN]);
    // The turn stays open, so a later discard can still be made.
    EXPECT_TRUE(state.g_bMyDiscard);
}

TEST_F(OwnDiscardTest, ASlotOutsideTheConcealedHandIsRefused)
{
    // -1 and 3 lie before HandStart 4. 18 is HandStart + HandCount, one past the last slot, and 40
    // is far past it.
    for (int slot : {-1, 3, 18, 40}) {
        SCOPED_TRACE(slot);
        EXPECT_FALSE(own.Discard(slot));
    }
    EXPECT_TRUE(sender.sent.empty());
    EXPECT_EQ(state.custom[POS_OWN].HandCount, 14);
}

}  // namespace
