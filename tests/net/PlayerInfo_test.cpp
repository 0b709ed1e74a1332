/*
 * Checks how player-info frames are placed on the table: the own record at position 0, seat-bit
 * frames at positions counted from the own seat, seatless frames in free positions, and frames
 * with no place dropped without a call. Each test feeds frames through Receive and reads table
 * state, the recorded window and the call log. Further cases cover the ready mark, the table clear
 * once all others are ready, the wealth-multiple label, the props plug-in gate, seating after name
 * frames, and watch-mode seating around the watched player.
 */
#include "RosterFixture.h"

#include "net/commands/PlayerBlock.h"

using rosterframes::Player;
using rosterframes::PlayerInfo;

namespace {
// Expected as a system message once the three other positions are taken.
const QString kStartsSoon = QStringLiteral("游戏将在15秒内开始");
}

TEST_F(RosterFixture, OwnPlayerFrameThenOwnSeatBit)
{
    // With plug-in state 1 and props allowed, the own frame registers the player with the plug-in
    // (SetUserinfo); the pressed button at index 2 should be released by the frame.
    table.g_iPropState = 1;
    table.g_iPropAllowed = 1;
    table.g_bAnNiuDown[2] = true;
    // Seat 15 with the account "me" is taken as the own frame and fills position 0.
    Receive({PlayerInfo({.seat = 15, .nick = QStringLiteral("小鱼"), .face = "w3", .sex = 0, .gold = 500,
        .account = "me", .nameTag = QStringLiteral("VIP"), .ready = true})});
    EXPECT_FALSE(table.g_bAnNiuDown[2]);
    EXPECT_EQ(table.g_UserInfo[0].NickName, QStringLiteral("小鱼"));
    EXPECT_EQ(table.custom[0].Account, QStringLiteral("me"));
    EXPECT_TRUE(rec.window.readyMarks[0]);
    // Face "w3" shows as portrait 12, the same number the score head carries below.
    EXPECT_EQ(log.count(QStringLiteral("ShowPortrait 0 12")), 1);
    // The name tag goes in brackets before the nickname, and the seat labels reuse that text
    // followed by the gold.
    EXPECT_EQ(rec.window.nid[0], QStringLiteral("[VIP] 小鱼"));
    EXPECT_EQ(log.calls.filter(QStringLiteral("SetSeatLabels 0")).first(), QStringLiteral("SetSeatLabels 0 [VIP] 小鱼|500金币|"));
    EXPECT_EQ(table.g_ScoreHead[0], (ScoreHead {QStringLiteral("小鱼"), QStringLiteral("12")}));
    EXPECT_EQ(log.count(QStringLiteral("SetUserinfo 小鱼 me 2 0 0 0 VIP w3")), 1);
    EXPECT_EQ(log.count(QStringLiteral("OpenLocalVideo")), 1);
    EXPECT_EQ(log.count(QStringLiteral("SwitchLocalVideo")), 1);

    // The own seat bit again: the own record stays; the plug-in learns the
    // seat; the wealth label follows the frame.
    log.calls.clear();
    // With the own seat at 2, this frame's seat bit names the own position, so its nick, gold and
    // account are ignored; only its wealth 30 is shown, with no label placement and no second
    // video opening.
    table.custom[0].Seat = 2;
    const UserInfo before = table.g_UserInfo[0];
    Receive({PlayerInfo({.seat = 2, .nick = QStringLiteral("别人"), .gold = 1, .account = "other", .wealth = 30})});
    EXPECT_EQ(table.g_UserInfo[0], before);
    EXPECT_EQ(table.custom[0].Account, QStringLiteral("me"));
    EXPECT_EQ(log.count(QStringLiteral("SetUserinfo 小鱼 me 2 0")), 1);
    EXPECT_EQ(log.last(QStringLiteral("ShowWealth ")), QStringLiteral("ShowWealth 30"));
    EXPECT_EQ(log.count(QStringLiteral("PlaceWealthLabel")), 0);
    EXPECT_EQ(log.count(QStringLiteral("OpenLocalVideo")), 0);
}

TEST_F(RosterFixture, SeatlessPlayersFillTheFreePositions)
{
    // Frames given no seat fill positions 1 to 3 in arrival order.
    std::vector<Frame> frames;
    for (int i = 1; i <= 3; ++i)
        frames.push_back(PlayerInfo({.nick = QStringLiteral("p%1").arg(i), .account = QByteArray("a") + QByteArray::number(i)}));
    Receive(frames);
    for (int p = 1; p <= 3; ++p)
        EXPECT_EQ(table.custom[static_cast<size_t>(p)].Account, QStringLiteral("a%1").arg(p));
    // Three others seated restores and focuses the main window, minimises the hall through one
    // post, clears the table and posts the starting message, each once.
    EXPECT_EQ(table.g_iOthersSeated, 3);
    EXPECT_EQ(log.count(QStringLiteral("RestoreMainWindow")), 1);
    EXPECT_EQ(log.count(QStringLiteral("FocusMainWindow")), 1);
    EXPECT_EQ(hall.count(0x0112), 1);  // the hall minimised
    EXPECT_EQ(log.count(QStringLiteral("ClearForNextHand")), 1);
    EXPECT_EQ(log.count(QStringLiteral("AddSysmsg 0 ") + kStartsSoon), 1);
    EXPECT_TRUE(net->g_bTableCleared);

    // Position 2 left: the next seatless player lands there.
    rec.window.nid[2].clear();
    table.g_iOthersSeated = 2;
    Receive({PlayerInfo({.account = "late"})});
    EXPECT_EQ(table.custom[2].Account, QStringLiteral("late"));

    // No free position: the frame is dropped, the own record untouched.
    const UserInfo own = table.g_UserInfo[0];
    log.calls.clear();
    Receive({PlayerInfo({.nick = QStringLiteral("闯入"), .account = "intruder"})});
    EXPECT_EQ(table.g_UserInfo[0], own);
    EXPECT_EQ(table.g_iOthersSeated, 3);
    EXPECT_TRUE(log.calls.isEmpty());
}

TEST_F(RosterFixture, SeatBitsGoToTheirPositions)
{
    table.custom[0].Seat = 2;
    struct Case {
        std::uint8_t seat;
        int position;
    };
    // Counting seat bits upward from the own bit and wrapping round, the next bit sits at position
    // 3, then 2, then 1: with own bit 2, bit 4 goes to 3, bit 8 to 2 and bit 1 to 1.
    for (const Case& c : {Case {4, 3}, Case {8, 2}, Case {1, 1}}) {
        Receive({PlayerInfo({.seat = c.seat, .account = QByteArray("s") + QByteArray::number(c.seat)})});
        EXPECT_EQ(table.custom[static_cast<size_t>(c.position)].Account, QStringLiteral("s%1").arg(c.seat)) << int(c.seat);
    }
    // Three remote-video resets per seat-bit frame over three frames; seat-bit frames do not raise
    // g_iOthersSeated.
    EXPECT_EQ(log.count(QStringLiteral("ResetRemoteVideo")), 9);
    EXPECT_EQ(table.g_iOthersSeated, 0);

    // A seat value that is neither a seat bit, 0 nor 15 is dropped.
    log.calls.clear();
    const auto records = table.g_UserInfo;
    // 3 and 12 each set two bits, so neither names a single seat.
    Receive({PlayerInfo({.seat = 3, .nick = QStringLiteral("坏"), .account = "bad"}), PlayerInfo({.seat = 12})});
    EXPECT_EQ(table.g_UserInfo, records);
    EXPECT_TRUE(log.calls.isEmpty());
}

TEST_F(RosterFixture, ReadyMarkIsOnlyEverShown)
{
    table.custom[0].Seat = 2;
    // The second frame's false neither clears the mark nor logs a SetReadyMark with 0.
    Receive({PlayerInfo({.seat = 1, .ready = true}), PlayerInfo({.seat = 1, .ready = false})});
    EXPECT_TRUE(rec.window.readyMarks[1]);
    EXPECT_EQ(log.count(QStringLiteral("SetReadyMark 1 0")), 0);
}

TEST_F(RosterFixture, AllOthersReadyClearsTheTableOnce)
{
    table.custom[0].Seat = 2;
    table.g_iHandStarted = 1;
    rec.window.readyMarks = {false, true, true, false};
    table.g_lRoomBaseGold = 100;
    // Own seat 2 puts bit 4 at position 3, the one mark still missing, so positions 1 to 3 are all
    // ready; with g_iHandStarted at 1 this sets g_bAnNiuDown[2], shows the continue button and
    // clears the table once.
    Receive({PlayerInfo({.seat = 4, .ready = true})});
    EXPECT_EQ(table.g_lRoomBaseGold, 100u) << "the server's roster keeps the stake";
    EXPECT_TRUE(table.g_bAnNiuDown[2]);
    EXPECT_EQ(log.count(QStringLiteral("ShowContinueButton")), 1);
    EXPECT_EQ(log.count(QStringLiteral("ClearForNextHand")), 1);
    EXPECT_TRUE(net->g_bTableCleared);
}

TEST_F(RosterFixture, WealthMultipleLabel)
{
    struct Case {
        float scale;
        std::int32_t wealth;
        QString place;  // "" when hidden
    };
    // At both scales the smaller multiple takes the narrow label and the larger the wide one; zero
    // hides the wealth and shows no value.
    const Case cases[] = {
        {1.0f, 150, QStringLiteral("PlaceWealthLabel wide")},
        {1.0f, 50, QStringLiteral("PlaceWealthLabel narrow")},
        {0.78125f, 50, QStringLiteral("PlaceWealthLabel narrow")},
        {0.78125f, 300, QStringLiteral("PlaceWealthLabel wide")},
        {1.0f, 0, QString()},
    };
    for (const Case& c : cases) {
        table.g_fScaleX = table.g_fScaleY = c.scale;
        // Stored multiples feed the shown value, so each case starts from none.
        table.g_lSeatWealthMultiple = {};
        log.calls.clear();
        Receive({PlayerInfo({.seat = 15, .account = "me", .wealth = c.wealth, .dice = true})});
        EXPECT_EQ(log.count(QStringLiteral("SetDiceDoublingLabel 1")), 1);
        if (c.place.isEmpty()) {
            EXPECT_EQ(log.with(QStringLiteral("HideWealth")), QStringList {QStringLiteral("HideWealth")});
            EXPECT_EQ(log.count(QStringLiteral("ShowWealth ")), 0);
            continue;
        }
        EXPECT_EQ(log.count(c.place), 1) << c.place.toStdString();
        EXPECT_EQ(log.last(QStringLiteral("ShowWealth ")), QStringLiteral("ShowWealth %1").arg(c.wealth));
        EXPECT_EQ(table.g_lSeatWealthMultiple[0], c.wealth);
    }

    // Two's complement: byte 237 of 128 or more is a negative multiple,
    // stored and kept out of the smallest positive one.
    table.g_lSeatWealthMultiple = {0, 40, 0, 0};
    log.calls.clear();
    // The own -5 is stored, yet the label shows 40, the smallest positive among the stored
    // multiples.
    Receive({PlayerInfo({.seat = 15, .account = "me", .wealth = -5})});
    EXPECT_EQ(table.isWealthMutiple, -5);
    EXPECT_EQ(table.g_lSeatWealthMultiple[0], -5);
    EXPECT_EQ(log.last(QStringLiteral("ShowWealth ")), QStringLiteral("ShowWealth 40"));
}

TEST_F(RosterFixture, PropsGateAndRegistration)
{
    // Props allowed with plug-in state 0 makes the own frame start the plug-in.
    table.g_iPropAllowed = 1;
    table.g_iPropState = 0;
    Receive({PlayerInfo({.seat = 15, .account = "me"})});
    EXPECT_EQ(log.count(QStringLiteral("InitGameDll")), 1);

    // A refusing plug-in is shut down; the portrait stays.
    table.g_iPropState = 1;
    rec.props.setUserinfoResult = false;
    log.calls.clear();
    Receive({PlayerInfo({.seat = 15, .gold = 10, .account = "me"})});
    EXPECT_EQ(log.count(QStringLiteral("ExitGameDll 0")), 1);
    EXPECT_EQ(table.g_iPropState, -1);
    EXPECT_EQ(log.count(QStringLiteral("SetPortraitShown")), 0);

    // The frame's gate closes the plug-in for the table.
    table.g_iPropState = 0;
    Receive({PlayerInfo({.seat = 15, .account = "me", .propsBlocked = true})});
    EXPECT_EQ(table.g_iPropState, -1);

    // A running plug-in is shut down first, so its results do not show twice.
    table.g_iPropState = 2;
    log.calls.clear();
    Receive({PlayerInfo({.seat = 15, .account = "me", .propsBlocked = true})});
    EXPECT_EQ(log.count(QStringLiteral("ExitGameDll 0")), 1);
    EXPECT_EQ(table.g_iPropState, -1);
}

TEST_F(RosterFixture, SeatingCompletesAfterTheNameFramesAndDrawsVoices)
{
    table.custom[0].Account = QStringLiteral("me");
    Receive({rosterframes::SeatName(1, "a"), rosterframes::SeatName(2, "me"), rosterframes::SeatName(4, "c"),
        rosterframes::SeatName(8, "d")});
    // Name frames alone leave seating pending with no player frame counted.
    EXPECT_TRUE(table.g_bSeatingPending);
    EXPECT_EQ(table.g_iSeatFrameCount, 0);
    // The own frame plus the three named other seats complete the seating: the wind is drawn once
    // and the guide is shown.
    std::vector<Frame> frames {PlayerInfo({.seat = 15, .account = "me"})};
    for (std::uint8_t seat : {1, 4, 8})
        frames.push_back(PlayerInfo({.seat = seat, .sex = 1}));
    Receive(frames);
    EXPECT_FALSE(table.g_bSeatingPending);
    EXPECT_EQ(table.g_iSeatFrameCount, 5);
    EXPECT_EQ(log.calls.filter(QStringLiteral("DrawSeatWind")), QStringList {QStringLiteral("DrawSeatWind 1")});
    EXPECT_EQ(log.count(QStringLiteral("ShowZhiNan")), 1);
    // Four men, four different draws.
    int taken = 0;
    for (bool b : playerInfo().state().g_bMaleVoiceTaken)
        taken += b ? 1 : 0;
    EXPECT_EQ(taken, 4);
    for (const UserInfo& u : table.g_UserInfo) {
        EXPECT_EQ(u.VoiceLang, QStringLiteral("00"));
        EXPECT_EQ(u.VoiceSet, 3);
    }
    // A fifth frame does not draw again.
    Receive({PlayerInfo({.seat = 1})});
    EXPECT_EQ(log.count(QStringLiteral("DrawSeatWind")), 1);
}

TEST_F(RosterFixture, WatchModeSeatsTheFourFramesAroundTheWatchedPlayer)
{
    table.g_bWatchMode = true;
    table.custom[0].Seat = 0;
    // User number 77 picks the watched player, whose frame (p2, bit 4) takes position 0 and sets
    // the own seat to 4.
    table.g_UserInfo[0].UserNo = 77;
    table.g_yRestoreDealer = 8;
    table.g_iRestoreDice = {2, 3};
    const std::uint8_t seats[] = {1, 2, 4, 8};
    std::vector<Frame> frames;
    for (int i = 0; i < 4; ++i)
        frames.push_back(PlayerInfo({.seat = seats[i], .face = i == 2 ? "w3" : "m2",
            .account = QByteArray("p") + QByteArray::number(i), .userNo = i == 2 ? 77u : 10u + i}));
    // No call is logged for the first three frames; placement waits for the fourth.
    Receive({frames[0], frames[1], frames[2]});
    EXPECT_TRUE(log.calls.isEmpty());
    Receive({frames[3]});
    // Watched seat bit 4: bit 8 sits at position 3, bit 1 at 2, bit 2 at 1.
    EXPECT_EQ(table.custom[0].Seat, 4);
    EXPECT_EQ(table.custom[0].Account, QStringLiteral("p2"));
    EXPECT_EQ(table.custom[3].Account, QStringLiteral("p3"));
    EXPECT_EQ(table.custom[2].Account, QStringLiteral("p0"));
    EXPECT_EQ(table.custom[1].Account, QStringLiteral("p1"));
    // Position 3 holds bit 8, the restore dealer, and gets IsZhuang -1.
    EXPECT_EQ(table.custom[3].IsZhuang, -1);
    // ((((3 + 13 - 2) mod 4) * 17 + 2 + 3) * 2) mod 72 = 6; end (6 + 70) mod 72.
    EXPECT_EQ(table.g_iWallPos, 6);
    EXPECT_EQ(table.g_iWallEnd, 4);
    // The women's portraits follow the same rule as every other seat's.
    EXPECT_EQ(log.count(QStringLiteral("SetScoreColumn 0 12 ")), 1);
    // The fourth frame is then handled as any frame of seat bit 8.
    EXPECT_EQ(log.count(QStringLiteral("ResetRemoteVideo")), 3);

    // A fifth frame finds no free row and is dropped.
    log.calls.clear();
    const auto records = table.g_UserInfo;
    Receive({PlayerInfo({.seat = 1, .nick = QStringLiteral("五"), .account = "fifth"})});
    EXPECT_EQ(table.g_UserInfo, records);
    EXPECT_TRUE(log.calls.isEmpty());
}
