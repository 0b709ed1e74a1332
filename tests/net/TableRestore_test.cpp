/*
 * Drives the table-restore path through the hand fixture: a header frame resets the table and
 * stores the dealer, dice, wild tile and indicator tile. One seat frame per position then fills
 * that seat's slot records and the spectator's restored-tile list. Header and SeatFrame build
 * these frames, packing up to 24 type/tile byte pairs from offset 16. The tests pin where each
 * kind of tile lands, that slots stay in range, what the fourth seat frame lays out, and that seat
 * frames without a header or after the fourth are dropped.
 */
#include "HandFixture.h"

#include "common/SlotKinds.h"

namespace {
using Place = RestoredTile::Place;
// Seat bits of positions 0..3 in the fixture (own seat bit 2).
constexpr std::array<std::uint8_t, 4> kSeatAt {2, 1, 8, 4};
// Type bytes the tests use to mark a pair as concealed or exposed.
constexpr std::uint8_t kConcealed = 0x10;
constexpr std::uint8_t kExposed = 0x20;

struct Pair {
    std::uint8_t type;
    std::uint8_t tile;
};

// Dice 3 and 5 go in values 0 and 1, and the wild and indicator tiles in values 2 and 3. The
// header test reads them back as g_iRestoreDice, g_iWildTile and g_vIndicatorTile.
FrameBuilder Header(std::uint8_t dealer, int wild, int indicator)
{
    FrameBuilder b(CMD_RESTORE_TABLE);
    b.seat(dealer).value(0, 3).value(1, 5).value(2, static_cast<std::uint16_t>(wild)).value(3, static_cast<std::uint16_t>(indicator));
    return b;
}

// Discards go in paramB, budget in value 1 and shift in value 3. Pairs beyond 24 are cut, so the
// last pair ends at byte 63.
FrameBuilder SeatFrame(int position, const std::vector<Pair>& pairs, int discards = 0, int budget = 0, int shift = 0)
{
    FrameBuilder b(CMD_RESTORE_SEAT);
    b.seat(kSeatAt[static_cast<std::size_t>(position)]).paramB(static_cast<std::uint8_t>(discards))
        .value(1, static_cast<std::uint16_t>(budget)).value(3, static_cast<std::uint16_t>(shift));
    for (std::size_t k = 0; k < pairs.size() && k < 24; ++k)
        b.bytes(16 + 2 * static_cast<int>(k), {pairs[k].type, pairs[k].tile});
    return b;
}

std::vector<Pair> Repeat(std::uint8_t type, std::uint8_t tile, int n)
{
    return std::vector<Pair>(static_cast<std::size_t>(n), Pair {type, tile});
}

std::vector<Pair> operator+(std::vector<Pair> a, const std::vector<Pair>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
}

class TableRestoreTest : public HandFixture {
protected:
    // The wall cursor starts at 10, the value the fourth seat frame passes to ShowRestoredWall,
    // and each seat gets its own hand position.
    TableRestoreTest()
    {
        table.g_iWallPos = 10;
        table.g_iWallEnd = 9;
        for (std::size_t p = 0; p < 4; ++p) {
            table.custom[p].HandX = static_cast<std::int16_t>(200 * (p + 1));
            table.custom[p].HandY = 500;
        }
    }
    // Every seat frame carries its position as the discard count, and all of them carry the same
    // budget.
    void Restore(const std::vector<std::vector<Pair>>& seats, int budget = 0)
    {
        Handle(Header(4, 0x29, 0x13));
        for (int p = 0; p < 4; ++p)
            Handle(SeatFrame(p, seats[static_cast<std::size_t>(p)], p, budget));
    }
};

TEST_F(TableRestoreTest, HeaderResetsTheTableAndKeepsItsValues)
{
    // A stale count checks that the header zeroes it instead of keeping an earlier restore's
    // value.
    table.g_iRebuildCount = 40;
    Handle(Header(4, 0x29, 0x13));
    EXPECT_EQ(log.calls, (QStringList {QStringLiteral("ClearForNextHand"),
                                           QStringLiteral("DisableStartButtons"), QStringLiteral("SetZhuangCaption 北"),
                                           QStringLiteral("ShowHostAndZhuang")}));
    EXPECT_EQ(table.g_bAnNiuDown[0] && table.g_bAnNiuDown[1] && table.g_bAnNiuDown[2], true);
    EXPECT_TRUE(net->g_bTableCleared);
    EXPECT_EQ(table.g_yRestoreDealer, 4);
    EXPECT_EQ(table.g_iWildTile, 0x29);
    EXPECT_EQ(table.g_vIndicatorTile, 0x13);
    EXPECT_EQ(table.g_iRestoreDice, (std::array<std::int16_t, 2> {3, 5}));
    EXPECT_EQ(table.g_iRebuildCount, 0);
}

TEST_F(TableRestoreTest, OwnSeatMeldsAndConcealedTilesInTheRecordsAndToTheView)
{
    Handle(Header(2, 0x29, 0x13));
    table.g_UserInfo[0].ShowHand = 1;
    // Three exposed 0x23 tiles become a pung in slots 3 to 5 with MeldEnd 6. The concealed hand
    // starts at 7 and holds two tiles, one carried by type 0x1F. ShowHand, set to 1 just before,
    // must come back 0.
    Handle(SeatFrame(0, Repeat(kExposed, 0x23, 3) + Repeat(kConcealed, 0x15, 1) + Repeat(0x1F, 0x31, 1), 6, 30, 2));
    const CustomInfo& c = table.custom[0];
    EXPECT_EQ(table.g_UserInfo[0].ShowHand, 0);
    EXPECT_EQ(table.g_iRebuildDiscards[0], 6);
    for (int s : {3, 4, 5}) {
        EXPECT_EQ(c.Pai[static_cast<std::size_t>(s)].Kind, SLOT_PENG) << s;
        EXPECT_EQ(c.Pai[static_cast<std::size_t>(s)].Code, 0x23) << s;
    }
    EXPECT_EQ(c.MeldEnd, 6);
    EXPECT_EQ(c.HandStart, 7);
    EXPECT_EQ(c.HandCount, 2);
    EXPECT_EQ(c.Pai[7].Code, 0x15);
    EXPECT_EQ(c.Pai[8].Code, 0x31);
    EXPECT_EQ(c.HongZhongOut, 0);
    EXPECT_EQ(log.with(QStringLiteral("LayRestoredSeat")), QStringList {QStringLiteral("LayRestoredSeat 0 5")});
    EXPECT_EQ(rec.spectator.restoredSeats[0], (std::vector<RestoredTile> {{Place::Open, 3, 0x23},
        {Place::Open, 4, 0x23}, {Place::Open, 5, 0x23}, {Place::Concealed, 7, 0x15}, {Place::Concealed, 8, 0x31}}));
}

TEST_F(TableRestoreTest, OpenTilesAreSortedAndAKongsFourthTakesNoSlot)
{
    Handle(Header(2, 0x29, 0x13));
    // The kong is sent after 0x25, yet the records come out sorted by tile, and the kong's fourth
    // tile is recorded as KongFourth at slot 6.
    Handle(SeatFrame(0, Repeat(kExposed, 0x25, 1) + Repeat(kExposed, 0x23, 4)));
    const CustomInfo& c = table.custom[0];
    EXPECT_EQ(rec.spectator.restoredSeats[0], (std::vector<RestoredTile> {{Place::Open, 3, 0x23},
        {Place::Open, 4, 0x23}, {Place::Open, 5, 0x23}, {Place::KongFourth, 6, 0x23}, {Place::Open, 6, 0x25}}));
    // The tile after the kong takes the slot the fourth tile had.
    EXPECT_EQ(c.Pai[6].Kind, SLOT_PENG);
    EXPECT_EQ(c.Pai[6].Code, 0x25);
    EXPECT_EQ(c.MeldEnd, 7);
    EXPECT_EQ(c.HandStart, 9);
}

TEST_F(TableRestoreTest, TilesSetOutBesideTheHand)
{
    Handle(Header(2, 0x29, 0x13));
    // Exposed 0x15 tiles and the exposed wild 0x29 go beside the hand, counted in HongZhongOut and
    // WildTileOut, not in meld slots. The concealed 0x15 still goes to hand slot 4.
    Handle(SeatFrame(0, Repeat(kExposed, 0x15, 2) + Repeat(kConcealed, 0x15, 1) + Repeat(kExposed, 0x29, 1)));
    const CustomInfo& c = table.custom[0];
    EXPECT_EQ(c.HongZhongOut, 2);
    EXPECT_EQ(c.WildTileOut, 1);
    EXPECT_EQ(rec.spectator.restoredSeats[0], (std::vector<RestoredTile> {{Place::Dragon, 0, 0x15},
        {Place::Dragon, 1, 0x15}, {Place::Wild, 0, 0x29}, {Place::Concealed, 4, 0x15}}));
    EXPECT_EQ(c.MeldEnd, 3);
    EXPECT_EQ(c.HandStart, 4);
    EXPECT_EQ(c.HandCount, 1);
    EXPECT_EQ(c.Pai[4].Code, 0x15);

    // A fifth red dragon has no place beside the hand: it joins the melds.
    Handle(Header(2, 0x29, 0x13));
    // Position 3 keeps four dragons beside the hand and puts the fifth at meld slot 4.
    Handle(SeatFrame(3, Repeat(kExposed, 0x15, 5)));
    const CustomInfo& right = table.custom[3];
    EXPECT_EQ(right.HongZhongOut, 4);
    EXPECT_EQ(right.MeldEnd, 5);
    EXPECT_EQ(right.Pai[4].Code, 0x15);
    EXPECT_EQ(rec.spectator.restoredSeats[3].back(), (RestoredTile {Place::Open, 4, 0x15}));
}

TEST_F(TableRestoreTest, SideHandsStayInsideTheSlots)
{
    Handle(Header(2, 0x29, 0x13));
    // Two kongs and a full concealed list need more than 18 slots.
    Handle(SeatFrame(1, Repeat(kExposed, 0x23, 4) + Repeat(kExposed, 0x24, 4) + Repeat(kConcealed, 0x41, 16)));
    const CustomInfo& c = table.custom[1];
    EXPECT_LE(c.MeldEnd, SEAT_SLOTS);
    EXPECT_LE(c.HandStart + c.HandCount, SEAT_SLOTS);
    EXPECT_EQ(c.HandStart, 12);
    EXPECT_EQ(c.HandCount, 6);
    const std::vector<RestoredTile>& laid = rec.spectator.restoredSeats[1];
    EXPECT_EQ(laid.size(), 8u + 6u);
    for (const RestoredTile& t : laid)
        EXPECT_TRUE(t.at >= 0 && t.at < SEAT_SLOTS) << t.at;
}

TEST_F(TableRestoreTest, FourthSeatFrameFinishesTheRestore)
{
    // The wall cursor when the view is asked for the wall.
    int wallPosAtWall = -1;
    // Records the cursor at the moment ShowRestoredWall is logged, which differs from its final
    // value.
    log.onRecord = [&](const QString& line) {
        if (line.startsWith(QStringLiteral("ShowRestoredWall")))
            wallPosAtWall = table.g_iWallPos;
    };
    Handle(Header(4, 0x29, 0x13));
    Handle(SeatFrame(0, {}, 3, 20, 5));
    EXPECT_EQ(table.g_iRebuildDiscards[0], 3);
    Handle(SeatFrame(1, Repeat(kConcealed, 0x41, 2), 1, 25, 2));
    Handle(SeatFrame(2, Repeat(kConcealed, 0x42, 2), 0, 10, 7));
    EXPECT_EQ(log.count(QStringLiteral("ShowRestoredWall")), 0);
    EXPECT_EQ(log.count(QStringLiteral("SideShowIndicator")), 0);
    EXPECT_FALSE(table.g_bWatchReady);
    // The kept limit 25 and shift 2 both come from position 1's frame, which has the largest
    // budget among 20, 25, 10 and 12.
    Handle(SeatFrame(3, Repeat(kConcealed, 0x43, 2), 0, 12, 4));
    EXPECT_EQ(table.g_iRebuildLimit, 25);
    EXPECT_EQ(table.g_iRebuildShift, 2);
    // The seats were laid from cursor 10; the wall is shown from the moved
    // cursor 10 + shift 2 + 1 = 13.
    EXPECT_EQ(log.with(QStringLiteral("ShowRestoredWall")), QStringList {QStringLiteral("ShowRestoredWall 10")});
    EXPECT_EQ(wallPosAtWall, 13);
    // The indicator takes the image after those the view took (none here).
    EXPECT_EQ(log.with(QStringLiteral("SideShowIndicator")), QStringList {QStringLiteral("SideShowIndicator 13")});
    EXPECT_EQ(table.g_iIndicatorImg, 13);
    EXPECT_EQ(log.calls.last(), QStringLiteral("SideShowDiscards"));
    EXPECT_TRUE(table.g_bWatchReady);
    EXPECT_EQ(table.g_iWallPos, 38);
}

TEST_F(TableRestoreTest, SecondRestoreInOneRunWorksLikeTheFirst)
{
    const std::vector<std::vector<Pair>> seats {
        Repeat(kExposed, 0x23, 3) + Repeat(kConcealed, 0x11, 4),
        Repeat(kConcealed, 0x41, 7),
        Repeat(kExposed, 0x15, 1) + Repeat(kConcealed, 0x42, 7),
        Repeat(kConcealed, 0x43, 7),
    };
    Restore(seats, 40);
    const auto first = rec.spectator.restoredSeats;
    const QStringList firstCalls = log.calls;
    const std::int16_t firstWallPos = table.g_iWallPos;

    // Only the cursor, records and log are reset between passes. Any other state the first restore
    // left behind must therefore not change the second pass's results.
    table.g_iWallPos = 10;
    rec.spectator.restoredSeats = {};
    log.calls.clear();
    Restore(seats, 40);
    EXPECT_EQ(rec.spectator.restoredSeats, first);
    EXPECT_EQ(log.calls, firstCalls);
    EXPECT_EQ(table.g_iWallPos, firstWallPos);
}

TEST_F(TableRestoreTest, SeatFramesNeedAHeader)
{
    // Without a header, even the seat's hand count stays 0.
    Handle(SeatFrame(0, Repeat(kConcealed, 0x11, 3)));
    EXPECT_TRUE(log.calls.isEmpty());
    EXPECT_EQ(table.custom[0].HandCount, 0);

    // Seat-name frames between the header and the seat frames do not count.
    Handle(Header(4, 0, 0));
    // The count stands for seat-name frames already received; the restore must still wait for four
    // seat frames.
    table.g_iSeatFrameCount = 3;
    for (int p = 0; p < 3; ++p)
        Handle(SeatFrame(p, {}));
    EXPECT_FALSE(table.g_bWatchReady);
    Handle(SeatFrame(3, {}));
    EXPECT_TRUE(table.g_bWatchReady);
    // The restore is finished: a fifth seat frame is dropped.
    log.calls.clear();
    Handle(SeatFrame(0, Repeat(kConcealed, 0x11, 1)));
    EXPECT_TRUE(log.calls.isEmpty());
}
