/*
 * Checks that one account whose bytes include one of 0x80 or more is read as the same name by the
 * player info, ready, seat name and player-left frames, so each later command finds the player
 * that the first one placed.
 */
#include "RosterFixture.h"

#include "net/FrameCodec.h"
#include "net/commands/HandFrames.h"
#include "net/commands/PlayerBlock.h"

using rosterframes::PlayerInfo;
using rosterframes::PlayerLeft;
using rosterframes::SeatName;

namespace {
// Another player's account may hold bytes of 0x80 or more.
const QByteArray kAccountBytes("\xE9x");
// The same two bytes read one character each: byte 0xE9 becomes U+00E9 and 'x' stays 'x'.
const QString kAccount = QString(QChar(0xE9)) + QLatin1Char('x');

// Index of the custom entry, among the four, whose Seat matches; -1 when none does.
int PositionOfSeat(const TableState& t, std::uint8_t seat)
{
    for (int k = 0; k < 4; ++k)
        if (t.custom[static_cast<std::size_t>(k)].Seat == seat)
            return k;
    return -1;
}
}

// Commands 20 (player info), 23 (ready), 3 (seat name) and 21 (player left)
// carry the same account bytes; read differently, a ready mark or a leave
// would never find its player.
TEST_F(RosterFixture, AccountBytesReadAsOneNameInEveryCommand)
{
    table.custom[0].Seat = 2;
    const Frame info = PlayerInfo({.seat = 4, .account = kAccountBytes});
    EXPECT_EQ(PlayerBlockAccount(info), kAccount);
    Receive({info});
    ASSERT_EQ(table.custom[3].Account, kAccount);

    const Frame ready = FrameBuilder(CMD_PLAYER_READY).value(3, 1).text(16, kAccountBytes);
    EXPECT_EQ(handframes::ReadPlayerReady(framecodec::ReadHeader(ready), ready).name, kAccount);
    rec.window.nid[3] = QStringLiteral("x");
    Receive({ready});
    EXPECT_TRUE(rec.window.readyMarks[3]) << "the ready mark did not find the player";

    for (bool shifted : {false, true}) {
        SCOPED_TRACE(shifted ? "first byte sent one higher" : "plain");
        table.g_sSeatName = {};
        Receive({SeatName(1, "a"), SeatName(2, "me"), SeatName(4, kAccountBytes), SeatName(8, "d")});
        EXPECT_EQ(table.g_sSeatName[2], kAccount);
        const int k = PositionOfSeat(table, 4);
        // Entry 0 holds seat 2, so seat 4 must sit in another entry; k is then reused to check
        // that the leave cleared that same entry.
        ASSERT_GT(k, 0);
        ASSERT_EQ(table.custom[static_cast<std::size_t>(k)].Account, kAccount);

        // Three others are seated before the leave, and a leave that finds the player brings the
        // count to 2, both for the plain frame and for the one with its first byte shifted.
        table.g_iOthersSeated = 3;
        Receive({PlayerLeft(kAccountBytes, shifted)});
        EXPECT_TRUE(table.custom[static_cast<std::size_t>(k)].Account.isEmpty()) << "the leave did not find the player";
        EXPECT_EQ(table.g_iOthersSeated, 2);
        EXPECT_FALSE(ts.exit.ended);
    }
}
