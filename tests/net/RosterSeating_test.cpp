/*
 * Checks how seat-name frames seat the table. Each frame stores a name for one seat bit. Once all
 * four bits have names, positions are laid out starting from the bit whose name matches the own
 * account, accounts follow their seats, and the seat-frame count returns to 0. Name frames also
 * clear the ready marks and stop the keep-alive and the shuffle. Only the frame that completes the
 * set shows the continue button.
 */
#include "RosterFixture.h"

using rosterframes::SeatName;

TEST_F(RosterFixture, FourNameFramesSeatTheTable)
{
    struct Case {
        const char* name;
        QString own;
        std::array<QByteArray, 4> names;  // by seat bit 1, 2, 4, 8
        std::array<std::uint8_t, 4> seats;  // custom(0..3).Seat afterwards
    };
    // With own name at bit 4, position 0 takes seat 4 and the rest follow 2, 1, 8: bits step
    // downward and wrap from 1 to 8. Own at bit 1 gives 1, 8, 4, 2.
    const Case cases[] = {
        {"own at seat index 2", QStringLiteral("me"), {"a", "b", "me", "d"}, {4, 2, 1, 8}},
        {"own at seat index 0", QStringLiteral("me"), {"me", "b", "c", "d"}, {1, 8, 4, 2}},
        {"no match changes no seat", QStringLiteral("me"), {"a", "b", "c", "d"}, {9, 9, 9, 9}},
        {"an empty own account matches no empty name", QString(), {"a", "", "c", "d"}, {9, 9, 9, 9}},
    };
    for (const Case& c : cases) {
        // Seats start at 9, a value no frame sets, so an untouched seat shows as 9.
        for (CustomInfo& ci : table.custom)
            ci.Seat = 9;
        // Clears the names stored by the previous case, so each case begins with no seats named.
        table.g_sSeatName = {};
        table.custom[0].Account = c.own;
        Receive({SeatName(1, c.names[0]), SeatName(2, c.names[1]), SeatName(4, c.names[2]), SeatName(8, c.names[3])});
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ(table.custom[k].Seat, c.seats[k]) << c.name << " position " << k;
        EXPECT_EQ(table.g_iSeatFrameCount, 0) << c.name;
    }
    // Accounts follow their seats.
    table.g_sSeatName = {};
    table.custom[0].Account = QStringLiteral("me");
    Receive({SeatName(1, "a"), SeatName(2, "b"), SeatName(4, "me"), SeatName(8, "d")});
    EXPECT_EQ(table.custom[1].Account, QStringLiteral("b"));
    EXPECT_EQ(table.custom[2].Account, QStringLiteral("a"));
    EXPECT_EQ(table.custom[3].Account, QStringLiteral("d"));
}

TEST_F(RosterFixture, NameFramesHideReadyMarksAndHoldTheContinueButton)
{
    table.g_iPropState = 1;
    table.g_bShuffleOn = true;
    ServerSessionProbe(*session).timers().StartKeepAlive();
    rec.window.readyMarks = {true, true, true, true};
    // Only three of the four bits are named here, so the continue button must not appear yet.
    Receive({SeatName(1, "a"), SeatName(2, "b"), SeatName(4, "c")});
    EXPECT_EQ(rec.window.readyMarks, (std::array<bool, 4> {}));
    EXPECT_FALSE(ServerSessionProbe(*session).timers().KeepAliveOn());
    EXPECT_FALSE(table.g_bShuffleOn);
    EXPECT_EQ(log.count(QStringLiteral("ShowContinueButton")), 0);
    Receive({SeatName(8, "d")});
    EXPECT_TRUE(table.g_bAnNiuDown[2]);
    EXPECT_EQ(log.count(QStringLiteral("ShowContinueButton")), 1);
    // Positions 1 to 3 are cleared while position 0, the own account's place, is not.
    EXPECT_EQ(log.calls.filter(QStringLiteral("ClearUser")),
        (QStringList {QStringLiteral("ClearUser 1"), QStringLiteral("ClearUser 2"), QStringLiteral("ClearUser 3")}));
}

TEST_F(RosterFixture, SeatNamesAreReadFromTheFrameAndOnlyForSeatBits)
{
    // Bit 4 stores at index 2, and the 16-character name shows the whole 16-byte field is read.
    // Bit value 3 has two bits and 0 has none, so neither stores a name.
    Receive({SeatName(4, "0123456789abcdef"), SeatName(3, "bad"), SeatName(0, "none")});
    EXPECT_EQ(table.g_sSeatName[2], QStringLiteral("0123456789abcdef"));
    EXPECT_EQ(table.g_sSeatName[0], QString());
    EXPECT_EQ(table.g_sSeatName[1], QString());
}
