#include "RosterFixture.h"

#include "net/commands/PlayerBlock.h"

using rosterframes::Player;
using rosterframes::PlayerInfo;
using rosterframes::PlayerLeft;

// Position 0 holds the own record: only a frame meant for it may change it.
// Frames that cannot be placed are dropped with a debug line, and the player
// they name leaving later does not end the program as if it were the own one.
TEST_F(RosterFixture, OnlyTheOwnFrameChangesTheOwnRecord)
{
    struct Case {
        const char* name;
        std::uint8_t ownSeat;
        std::uint8_t seatByte;
        QByteArray account;
        bool takesOwn;
    };
    const Case cases[] {
        {"seat byte 0xFF of another account", 2, 0xFF, "carol", false},
        {"seat 15 of another account", 2, 15, "carol", false},
        {"seat bit 1 while every seat bit is 0", 0, 1, "bob", false},
        {"seat bit 8 while every seat bit is 0", 0, 8, "dave", false},
        {"the own frame, high nibble set", 2, 0x1F, "me", true},
        {"the own frame", 0, 15, "me", true},
        {"the own frame, the account in capitals", 0, 15, "ME", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table.custom[0].Account = QStringLiteral("me");
        table.custom[0].Seat = c.ownSeat;
        table.g_UserInfo[0].NickName = QStringLiteral("自己");
        Player comer;
        comer.seat = c.seatByte;
        comer.nick = QStringLiteral("来者");
        comer.gold = 10;
        comer.account = c.account;
        Receive({PlayerInfo(comer)});
        EXPECT_EQ(table.custom[0].Account.toLower(), QStringLiteral("me"));
        EXPECT_EQ(table.g_UserInfo[0].NickName, c.takesOwn ? QStringLiteral("来者") : QStringLiteral("自己"));
        if (!c.takesOwn) {
            for (int p = 1; p <= 3; ++p)
                EXPECT_NE(table.custom[static_cast<size_t>(p)].Account, QString::fromLatin1(c.account)) << p;
            Receive({PlayerLeft(c.account)});
            EXPECT_FALSE(ts.exit.ended);
        }
    }
}
