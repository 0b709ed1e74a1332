/*
 * Drives hand commands through the fixture's real dispatcher and checks what they leave in the
 * table state, the session state and the ordered call log. The commands covered are the wall break
 * and dice of a new hand, deal batches, draws, discards with their count of seen tiles, claim
 * offers with their buttons and countdown, claims, and ready marks. Screen positions 0..3 stand
 * for seat bits 2, 1, 8 and 4, so a seat bit in a frame becomes a position in the logged calls.
 * Some tests hook log.onRecord to clear g_bInGame in the middle of a handler and check that it
 * stops at once.
 */
#include "HandFixture.h"

#include "common/Gbk.h"
#include "common/Sound.h"

namespace {
// Seat bit of each screen position in the fixture (own seat bit 2).
constexpr std::array<std::uint8_t, 4> kSeatAt {2, 1, 8, 4};

// Puts the dealer's seat bit in the seat field and the two dice in values 0 and 1.
FrameBuilder NewHand(std::uint8_t dealer, int d0, int d1)
{
    FrameBuilder b(CMD_NEW_HAND);
    b.seat(dealer).value(0, static_cast<std::uint16_t>(d0)).value(1, static_cast<std::uint16_t>(d1));
    return b;
}
}

using HandFlow = HandFixture;

// Each case names the dealer by screen position. The wall end is one before the wall start in
// every case, wrapping from 0 to 107. For example, dealer position 2 with dice 6 and 6 starts the
// wall at 40 and ends it at 39.
TEST_F(HandFlow, WallBreaksFromTheDealersSide)
{
    struct Case {
        int dealerPos, d0, d1;
        int wallPos, wallEnd;
        QString roll;
    };
    const std::vector<Case> cases {
        {0, 2, 5, 4, 3, QStringLiteral("RollDice 0 2 5 1 1")},
        {3, 1, 1, 10, 9, QStringLiteral("RollDice 3 1 1 1 1")},
        {2, 6, 6, 40, 39, QStringLiteral("RollDice 2 6 6 1 1")},
        {1, 3, 4, 60, 59, QStringLiteral("RollDice 1 3 4 1 1")},
        // A die of 0 shows as 1; the wall then starts at 0 and ends at 107.
        {0, 0, 1, 0, 107, QStringLiteral("RollDice 0 1 1 1 1")},
    };
    for (const Case& c : cases) {
        log.calls.clear();
        Handle(NewHand(kSeatAt[static_cast<std::size_t>(c.dealerPos)], c.d0, c.d1));
        EXPECT_EQ(table.g_iWallPos, c.wallPos) << c.roll.toStdString();
        EXPECT_EQ(table.g_iWallEnd, c.wallEnd) << c.roll.toStdString();
        ASSERT_EQ(log.with(QStringLiteral("RollDice")).size(), 1);
        EXPECT_EQ(log.with(QStringLiteral("RollDice")).first(), c.roll);
        EXPECT_EQ(table.custom[static_cast<std::size_t>(c.dealerPos)].IsZhuang, -1);
    }
}

// Dealer bytes 0 and 3 are not single seat bits, and dice of 7 or 255 are out of range. Each case
// leaves the wall at 33/32 and logs no roll, yet still shows the dealer marks once.
TEST_F(HandFlow, HandStartWithoutDealerOrWithBadDiceKeepsTheWall)
{
    table.g_iWallPos = 33;
    table.g_iWallEnd = 32;
    for (auto [dealer, d0, d1] : std::vector<std::tuple<int, int, int>> {{0, 2, 3}, {3, 2, 3}, {2, 7, 1}, {2, 1, 255}}) {
        log.calls.clear();
        Handle(NewHand(static_cast<std::uint8_t>(dealer), d0, d1));
        EXPECT_EQ(log.count(QStringLiteral("RollDice")), 0);
        EXPECT_EQ(table.g_iWallPos, 33);
        EXPECT_EQ(table.g_iWallEnd, 32);
        EXPECT_EQ(log.count(QStringLiteral("ShowDealerMarks")), 1);
    }
}

// The frame names dealer bit 8 (screen position 2) with dice 3 and 4. It also carries a base stake
// of 0x7FFFFFFF, big-endian at byte 16, and byte 20 set to 1. The held frames, hold flags,
// game-over flag, wealth caption and ready marks are set first, so the new hand's effect on each
// can be seen.
TEST_F(HandFlow, HandStartStateAndOrder)
{
    net->g_yHeldPropFrame1[3] = CMD_PROP;
    net->g_yHeldPropFrame2[3] = CMD_PROP;
    net->g_bHoldPropFrame2 = true;
    net->g_bHoldLeaveFrames = true;
    table.g_bGameOver = true;
    // The last hand was drawn; this one is not, until its results say so.
    hand->g_bDrawnHand = true;
    table.isWealthMutiple = 3;
    rec.window.wealthCaption = QStringLiteral("3");
    rec.window.readyMarks = {true, true, true, true};
    const int hands = table.juNum;
    Handle(NewHand(8, 3, 4).be32(16, 0x7FFFFFFFu).u8(20, 1));

    EXPECT_EQ(log.calls.mid(0, 2), (QStringList {QStringLiteral("OpenLocalVideo"), QStringLiteral("LoginVideoServer")}));
    // The first held frame goes out with the own seat bit; the second is still held.
    EXPECT_EQ(net->g_ySendRing.waiting(), FRAME_SIZE);
    // Sending the first held frame zeroes its command byte and writes the own seat bit 2 into byte
    // 6. The send ring then holds exactly one frame.
    EXPECT_EQ(net->g_yHeldPropFrame1[3], 0);
    EXPECT_EQ(net->g_yHeldPropFrame1[6], 2);
    EXPECT_EQ(net->g_yHeldPropFrame2[3], CMD_PROP);
    EXPECT_TRUE(net->g_bHoldPropFrame2);
    EXPECT_FALSE(net->g_bHoldLeaveFrames);
    EXPECT_TRUE(net->g_bInGame);
    EXPECT_TRUE(net->g_vBlink);
    EXPECT_FALSE(table.g_bGameOver);
    EXPECT_EQ(table.juNum, hands + 1);
    EXPECT_EQ(hand->g_lRoomBaseGold, 0x7FFFFFFFu);
    EXPECT_FALSE(hand->g_bDrawnHand);
    EXPECT_TRUE(table.g_bHandInPlay);
    EXPECT_EQ(rec.window.readyMarks, (std::array<bool, 4> {}));
    // The table is cleared before the wall is built, the wall is built before the roll, and the
    // claim buttons are reset last.
    EXPECT_LT(log.calls.indexOf(QStringLiteral("ClearTable")), log.calls.indexOf(QStringLiteral("BuildWall")));
    EXPECT_LT(log.calls.indexOf(QStringLiteral("BuildWall")), log.calls.indexOf(QStringLiteral("RollDice 2 3 4 1 1")));
    EXPECT_EQ(log.count(QStringLiteral("ShowDiceDouble 3 4")), 1);
    EXPECT_EQ(log.count(QStringLiteral("ShowWealth 3")), 1);
    EXPECT_EQ(log.calls.last(), QStringLiteral("ResetClaimButtons"));
    EXPECT_EQ(log.count(QStringLiteral("ClearForNextHand")), 0);
}

// The hook clears g_bInGame as soon as BuildWall is logged, so the handler must stop there: no
// roll, and the wall start of 5 is untouched.
TEST_F(HandFlow, HandStartStopsWhenTheTableIsLeftDuringTheWall)
{
    table.g_iWallPos = 5;
    log.onRecord = [&](const QString& call) {
        if (call == QStringLiteral("BuildWall"))
            net->g_bInGame = false;
    };
    Handle(NewHand(2, 2, 5));
    EXPECT_EQ(log.count(QStringLiteral("RollDice")), 0);
    EXPECT_EQ(table.g_iWallPos, 5);
    EXPECT_EQ(log.calls.last(), QStringLiteral("BuildWall"));
}

TEST_F(HandFlow, DealBatchesStartWithTheOwnSeat)
{
    struct Case {
        int count;
        int calls;
    };
    // Twelve rank-suit byte pairs from byte 16, with the tile count put in byte 11 below.
    Frame base = FrameBuilder(CMD_DEAL).bytes(16, {1, 2, 2, 2, 3, 2, 4, 2, 5, 4, 6, 4, 7, 4, 8, 4, 9, 8, 1, 8, 2, 8, 3, 8});
    // Batches are round-half-even(n/4 - 1) + 1, four calls each; more than the
    // twelve tiles of the frame is refused.
    for (Case c : {Case {12, 12}, {4, 4}, {13, 12}, {14, 12}, {10, 12}, {6, 4}, {2, 4}, {1, 0}, {0, 0}, {15, 0}, {16, 0}, {255, 0}}) {
        log.calls.clear();
        Frame f = base;
        // Worked through the batch rule: 14 gives 14/4 - 1 = 2.5, which rounds to even 2, so three
        // batches and twelve calls. 2 gives -0.5, which rounds to 0, so one batch. 1 gives -0.75,
        // which rounds to -1, so none. 15 gives four batches, sixteen tiles, and is refused.
        f[11] = static_cast<std::uint8_t>(c.count);
        Handle(f);
        EXPECT_EQ(log.count(QStringLiteral("DealToSeat")), c.calls) << c.count;
        EXPECT_EQ(log.count(QStringLiteral("PlayWav sound3.wav once")), c.calls) << c.count;
    }
    log.calls.clear();
    base[11] = 12;
    Handle(base);
    const QStringList deals = log.with(QStringLiteral("DealToSeat"));
    // Each batch deals four tiles to seat bits 2, 4, 8 and 1 in that order, own seat first. Tile
    // codes are suit * 16 + rank, so pairs 1,2 through 4,2 give 33..36, and every seat in the
    // first round shows those same four codes.
    EXPECT_EQ(deals.mid(0, 5), (QStringList {QStringLiteral("DealToSeat 2 4 33 34 35 36"), QStringLiteral("DealToSeat 4 4 33 34 35 36"),
                                             QStringLiteral("DealToSeat 8 4 33 34 35 36"), QStringLiteral("DealToSeat 1 4 33 34 35 36"),
                                             QStringLiteral("DealToSeat 2 4 69 70 71 72")}));
    // The third batch ends on the last four pairs: 9,8 is 137, and 1,8 through 3,8 are 129..131.
    EXPECT_EQ(deals.last(), QStringLiteral("DealToSeat 1 4 137 129 130 131"));
}

// A count of 4 is one batch. In watch mode it goes to SideFaPai once for each of the four seats
// instead of DealToSeat, and with sound off no wav plays.
TEST_F(HandFlow, DealInWatchModeAndWithoutSound)
{
    table.g_bWatchMode = true;
    table.g_bSoundOn = false;
    Handle(FrameBuilder(CMD_DEAL).value(1, 4));
    EXPECT_EQ(log.count(QStringLiteral("SideFaPai 2 4")), 1);
    EXPECT_EQ(log.count(QStringLiteral("SideFaPai")), 4);
    EXPECT_EQ(log.count(QStringLiteral("DealToSeat")), 0);
    EXPECT_EQ(log.count(QStringLiteral("PlayWav")), 0);
}

// The hook clears g_bInGame at the first DealToSeat, so a twelve-tile deal stops after one call.
TEST_F(HandFlow, DealStopsWhenTheTableIsLeft)
{
    net->g_bInGame = true;
    log.onRecord = [&](const QString& call) {
        if (call.startsWith(QStringLiteral("DealToSeat")))
            net->g_bInGame = false;
    };
    Handle(FrameBuilder(CMD_DEAL).value(1, 12));
    EXPECT_EQ(log.count(QStringLiteral("DealToSeat")), 1);
}

// Only the low four bits of the seat byte count, so 0x18 is seat 8. The drawn tile 0x23 (35) shows
// as the third and last argument, and in watch mode the same call goes to SideFaPai.
TEST_F(HandFlow, DrawPassesItsTileInElementThree)
{
    Handle(FrameBuilder(CMD_DRAW).seat(0x18).value(0, 0x23));
    EXPECT_EQ(log.calls.last(), QStringLiteral("DealToSeat 8 1 35 0 0 35"));
    table.g_bWatchMode = true;
    Handle(FrameBuilder(CMD_DRAW).seat(4).value(0, 0x41));
    EXPECT_EQ(log.calls.last(), QStringLiteral("SideFaPai 4 1 65 0 0 65"));
}

// Only the discard from the own seat bit 2 reaches OwnDiscardPlayed, and it arrives right before
// that discard's ShowDiscard.
TEST_F(HandFlow, AnOwnDiscardGoesToTheClaimsBeforeItIsShown)
{
    table.custom[POS_OWN].Seat = 2;
    Handle(FrameBuilder(CMD_DISCARD).seat(2).value(3, 0x29));
    Handle(FrameBuilder(CMD_DISCARD).seat(4).value(3, 0x23));
    const QStringList own = log.with(QStringLiteral("OwnDiscardPlayed"));
    EXPECT_EQ(own, QStringList {QStringLiteral("OwnDiscardPlayed 41")});
    const int at = static_cast<int>(log.calls.indexOf(QStringLiteral("OwnDiscardPlayed 41")));
    ASSERT_GE(at, 0);
    EXPECT_TRUE(log.calls[at + 1].startsWith(QStringLiteral("ShowDiscard 2 41")));
}

// All seven discards are shown but only four are counted. 0x23 twice goes to row 1 column 3, 0x89
// to row 3 column 9 and 0x15 to row 0 column 5. 0x1A, 0x20 and 0xFF add nothing. The first
// ShowDiscard carries the last discard image, 17.
TEST_F(HandFlow, DiscardCountsSeenTilesInRange)
{
    table.g_iLastDiscardImg = 17;
    for (int tile : {0x23, 0x23, 0x89, 0x15, 0x1A, 0x20, 0xFF})
        Handle(FrameBuilder(CMD_DISCARD).seat(4).value(3, static_cast<std::uint16_t>(tile)));
    EXPECT_EQ(log.with(QStringLiteral("ShowDiscard")).first(), QStringLiteral("ShowDiscard 4 35 17"));
    EXPECT_EQ(log.count(QStringLiteral("ShowDiscard")), 7);
    EXPECT_EQ(table.g_iSeen[1][3], 2);  // 3条
    EXPECT_EQ(table.g_iSeen[3][9], 1);  // 9筒
    EXPECT_EQ(table.g_iSeen[0][5], 1);  // red dragon
    int total = 0;
    for (const auto& suit : table.g_iSeen)
        for (std::int16_t n : suit)
            total += n;
    EXPECT_EQ(total, 4);

    // A watch-mode discard is shown by SideDaPai and leaves the seen counts unchanged.
    table.g_bWatchMode = true;
    Handle(FrameBuilder(CMD_DISCARD).seat(4).value(3, 0x23));
    EXPECT_EQ(log.calls.last(), QStringLiteral("SideDaPai 4 35 17"));
    EXPECT_EQ(table.g_iSeen[1][3], 2);
}

// Each case sends an offer to the own seat (0x12 is seat 2) with its action bits, a flag byte at
// 16 and seconds at byte 100. Worked from the cases: 2 and 0 seconds both count down from 8, while
// 15 stays 15. The boss key turns 20 into 1. An own bao jiao gives 0 and hides the buttons, except
// in case 129, where bit 0x80 is among the offers.
TEST_F(HandFlow, ClaimOfferButtonsAndCountdown)
{
    struct Case {
        int bits;
        int baoJiaoByte;
        int seconds;
        bool ownBaoJiao;
        bool bossKey;
        QStringList offered;
        int countdown;
        bool shown;
    };
    const std::vector<Case> cases {
        {137, 0, 2, false, false, {"OfferClaimButton 4", "OfferClaimButton 1", "OfferClaimButton 3"}, 8, true},
        {0x70, 1, 15, false, false, {"OfferClaimButton 2", "OfferClaimButton 0"}, 15, true},
        {0x06, 0, 0, false, false, {}, 8, true},
        {1, 0, 20, false, true, {"OfferClaimButton 4"}, 1, true},
        {1, 0, 20, true, false, {"OfferClaimButton 4"}, 0, false},
        {129, 0, 20, true, false, {"OfferClaimButton 4", "OfferClaimButton 3"}, 0, true},
    };
    for (const Case& c : cases) {
        log.calls.clear();
        table.g_bBaoJiao = c.ownBaoJiao;
        table.g_bBossKey = c.bossKey;
        net->g_vTurnTimer = false;
        Handle(FrameBuilder(CMD_CLAIM_OFFER).seat(0x12).value(0, static_cast<std::uint16_t>(c.bits))
                   .u8(16, static_cast<std::uint8_t>(c.baoJiaoByte)).u8(100, static_cast<std::uint8_t>(c.seconds)));
        EXPECT_EQ(log.with(QStringLiteral("OfferClaimButton")), c.offered) << c.bits;
        EXPECT_EQ(table.g_iCountdown, c.countdown) << c.bits;
        EXPECT_EQ(log.count(QStringLiteral("ShowClaimButtons")), c.shown ? 1 : 0) << c.bits;
        EXPECT_EQ(log.calls.last(), QStringLiteral("ShowTurnCountdown %1").arg(c.countdown));
        EXPECT_EQ(table.g_yHuOffered, (c.bits & ACT_HU) != 0 ? 1 : 0);
        EXPECT_TRUE(net->g_vTurnTimer);
        EXPECT_TRUE(table.g_bOfferArrived);
    }
    // The mask left after the loop is 0x70, from the second case, the only one whose byte 16 is 1,
    // although later cases send other bits.
    EXPECT_EQ(table.g_iOfferMask, 0x70);
    EXPECT_EQ(table.g_iOperationOffer[OP_GANG], 0);

    // An offer to another seat only resets the mouse pointer and starts no turn timer.
    log.calls.clear();
    net->g_vTurnTimer = false;
    Handle(FrameBuilder(CMD_CLAIM_OFFER).seat(4).value(0, 137));
    EXPECT_EQ(log.calls, QStringList {QStringLiteral("ResetMousePointer")});
    EXPECT_FALSE(net->g_vTurnTimer);
}

// Own hand counts of 14 and 11 mark the own discard as due; 13 and 0 do not.
TEST_F(HandFlow, ClaimOfferMarksTheOwnDiscardByHandSize)
{
    for (auto [count, due] : std::vector<std::pair<int, bool>> {{14, true}, {11, true}, {13, false}, {0, false}}) {
        table.g_bMyDiscard = false;
        table.custom[0].HandCount = static_cast<std::int16_t>(count);
        Handle(FrameBuilder(CMD_CLAIM_OFFER).seat(2).value(0, 1));
        EXPECT_EQ(table.g_bMyDiscard, due) << count;
    }
}

// Worked from the cases: peng with 0x23, 0x23, 0x25 adds 2 to 3条. Chi with 0x23..0x25 adds 1 each
// to 3条 and 4条. Minggang adds 3 to 5条 and kaigang adds 1. Angang and hu add nothing. Byte 22 shows
// as the last ShowAction argument.
TEST_F(HandFlow, ClaimCountsSeenTilesAndShowsTheReadyMark)
{
    struct Case {
        int action;
        std::array<int, 3> tiles;
        std::array<int, 3> seen;  // of 3条, 4条 and 5条 after the claim
    };
    const std::vector<Case> cases {
        {ACT_PENG, {0x23, 0x23, 0x25}, {2, 0, 0}},
        {ACT_CHI, {0x23, 0x24, 0x25}, {1, 1, 0}},
        {ACT_MINGGANG, {0x23, 0x24, 0x25}, {0, 0, 3}},
        {ACT_KAIGANG, {0x23, 0x24, 0x25}, {0, 0, 1}},
        {ACT_ANGANG, {0x23, 0x24, 0x25}, {0, 0, 0}},
        {ACT_HU, {0x20, 0x2F, 0xFF}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        for (auto& suit : table.g_iSeen)
            suit.fill(0);
        Handle(FrameBuilder(CMD_CLAIM).seat(4).value(0, static_cast<std::uint16_t>(c.action))
                   .value(1, static_cast<std::uint16_t>(c.tiles[0])).value(2, static_cast<std::uint16_t>(c.tiles[1]))
                   .value(3, static_cast<std::uint16_t>(c.tiles[2])).u8(22, 9));
        EXPECT_EQ((std::array<int, 3> {table.g_iSeen[1][3], table.g_iSeen[1][4], table.g_iSeen[1][5]}), c.seen) << c.action;
    }
    EXPECT_EQ(log.with(QStringLiteral("ShowAction")).first(), QStringLiteral("ShowAction 8 4 35 35 37 9"));

    // On a claim by the own seat, bytes 16 and 17 set to 1 put 1 into g_iActionExtra and bytes
    // 18..20 into g_iHuSeat, and no ready mark is shown. A claim by seat 4 shows the ready mark at
    // screen position 3.
    log.calls.clear();
    Handle(FrameBuilder(CMD_CLAIM).seat(2).value(0, ACT_PENG).u8(16, 1).bytes(17, {1, 4, 8, 2}));
    EXPECT_EQ(log.count(QStringLiteral("ShowReadyHandMark")), 0);
    EXPECT_EQ(table.g_iActionExtra, 1);
    EXPECT_EQ(table.g_iHuSeat, (std::array<std::uint8_t, 3> {4, 8, 2}));
    Handle(FrameBuilder(CMD_CLAIM).seat(4).value(0, ACT_PENG).u8(16, 1));
    EXPECT_EQ(log.calls.last(), QStringLiteral("ShowReadyHandMark 3"));

    table.g_bWatchMode = true;
    // In watch mode seat 1 maps to position 1, and the action goes to SideShowAction with values 2
    // and 3, left at zero, shown as 0.
    Handle(FrameBuilder(CMD_CLAIM).seat(1).value(0, ACT_PENG).value(1, 0x23).u8(16, 1));
    EXPECT_EQ(log.with(QStringLiteral("SideShowAction")), QStringList {QStringLiteral("SideShowAction 8 1 35 0 0")});
    EXPECT_EQ(log.calls.last(), QStringLiteral("ShowReadyHandMark 1"));
}

// Ready frames carry a Latin-1 name at byte 16 and a flag in value 3. Position 3's window name is
// cleared, so the name c matches no window.
TEST_F(HandFlow, PlayerReadyMarksAndClearsTheTable)
{
    const QStringList names {QStringLiteral("me"), QStringLiteral("li4"), QStringLiteral("b"), QStringLiteral("c")};
    for (int i = 0; i < 4; ++i) {
        table.custom[static_cast<std::size_t>(i)].Account = names[i];
        rec.window.nid[static_cast<std::size_t>(i)] = names[i];
    }
    rec.window.nid[3].clear();
    table.g_iHandStarted = 1;
    auto ready = [&](const QString& name, int v3) {
        Handle(FrameBuilder(CMD_PLAYER_READY).value(3, static_cast<std::uint16_t>(v3)).text(16, name.toLatin1()));
    };
    ready(QStringLiteral("li4"), 1);
    ready(QStringLiteral("b"), 0);
    ready(QStringLiteral("c"), 1);
    // li4 with flag 1 raises position 1, b with flag 0 raises nothing, and c raises nothing
    // despite its flag.
    EXPECT_EQ(rec.window.readyMarks, (std::array<bool, 4> {false, true, false, false}));
    ready(QStringLiteral("b"), 1);
    EXPECT_EQ(log.count(QStringLiteral("ClearForNextHand")), 0);

    // With the three other marks up even an unknown name clears the table.
    rec.window.readyMarks[3] = true;
    ready(QStringLiteral("nobody"), 0);
    EXPECT_EQ(log.calls.mid(log.calls.size() - 2),
              (QStringList {QStringLiteral("ShowContinueButton"), QStringLiteral("ClearForNextHand")}));
    EXPECT_TRUE(table.g_bAnNiuDown[2]);
    EXPECT_TRUE(net->g_bTableCleared);
}
