/*
 * Checks how player-info frames decode. ParseUserInfo reads text fields (nickname, portrait code,
 * place, level title, name tag, account, voice) and numbers at fixed byte offsets.
 * ReadPlayerBlockHead reads the head fields, and PortraitIndex maps a portrait code to an index.
 * Most cases build a frame with FrameBuilder and compare the whole decoded UserInfo against
 * Decoded(). Decoded() is a default UserInfo with Face "m1" plus only the fields the case sets, so
 * a value decoded where none was expected fails the comparison.
 */
#include "DecodedPrinters.h"
#include "RosterFrames.h"

#include "net/commands/PlayerBlock.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

namespace {
// Decodes into a fresh UserInfo each time, so nothing from an earlier case carries over.
UserInfo Decode(const Frame& f)
{
    UserInfo u;
    ParseUserInfo(u, f);
    return u;
}

// What a frame of zeros decodes to, with the fields a case sets.
UserInfo Decoded(const std::function<void(UserInfo&)>& set)
{
    UserInfo u;
    // An all-zero frame has no portrait code, which decodes to m1, so the baseline carries it;
    // cases that send a face overwrite it.
    u.Face = QStringLiteral("m1");
    set(u);
    return u;
}

struct Case {
    const char* name;
    Frame frame;
    UserInfo expected;
};

// All cases share one EXPECT_EQ, so SCOPED_TRACE tags each failure with the case name.
void ExpectDecodes(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Decode(c.frame), c.expected);
    }
}
}

TEST(PlayerBlock, Nickname)
{
    const QByteArray wo = gbk::encode(QStringLiteral("我"));
    // The nickname is the 32 bytes from offset 16. The 'x' written at byte 48 is the portrait
    // code, so a decoder that read past byte 47 would pull 'x' into the name.
    auto nick = [](const QByteArray& bytes) { return Frame(FrameBuilder(CMD_PLAYER_INFO).text(16, bytes).u8(48, 'x')); };
    auto named = [](const QString& name) {
        return Decoded([&](UserInfo& u) {
            u.NickName = name;
            u.Face = QStringLiteral("x");
        });
    };
    // Worked offsets: 30 'a' fill bytes 16..45, so the two GBK bytes of 我 land at 46 and 47 and
    // decode together. With 31 'a', the lead byte sits at 47 with no trail inside the field and
    // becomes a replacement character.
    ExpectDecodes({
        {"32 single-byte characters, no terminator", nick(QByteArray(32, 'a')), named(QString(32, QLatin1Char('a')))},
        {"16 double-byte characters", nick(wo.repeated(16)), named(QStringLiteral("我").repeated(16))},
        {"lead byte at 46 takes byte 47", nick(QByteArray(30, 'a') + wo),
            named(QString(30, QLatin1Char('a')) + QStringLiteral("我"))},
        {"a lead byte at 47 stands alone", nick(QByteArray(31, 'a') + QByteArray(1, '\xce')),
            named(QString(31, QLatin1Char('a')) + QChar(QChar::ReplacementCharacter))},
        {"a trail byte of 0 is taken, decoding goes on", nick(QByteArray("\xce\x00z", 3)),
            named(QString(QChar(QChar::ReplacementCharacter)) + QLatin1Char('z'))},
        {"ended by the first 0 byte", nick(QByteArray("ab\0cd", 5)), named(QStringLiteral("ab"))},
    });
}

TEST(PlayerBlock, TwoByteUnitsAndCodes)
{
    ExpectDecodes({
        // Place: 0x41 0x42 is one unit of two characters; a first byte of 0
        // ends the field even when later bytes are set.
        {"place of two units", FrameBuilder(CMD_PLAYER_INFO).bytes(72, {0x41, 0x42, 0x43, 0}),
            Decoded([](UserInfo& u) { u.Place = QStringLiteral("ABC"); })},
        {"place ended by a first byte of 0", FrameBuilder(CMD_PLAYER_INFO).bytes(72, {0, 0x41, 0x42, 0x43}),
            Decoded([](UserInfo&) {})},
        {"level title", FrameBuilder(CMD_PLAYER_INFO).text(112, gbk::encode(QStringLiteral("高手"))),
            Decoded([](UserInfo& u) { u.LevelTitle = QStringLiteral("高手"); })},
        // The name tag spans 12 units; nothing of byte 208 (the ready mark) joins it.
        {"name tag", FrameBuilder(CMD_PLAYER_INFO).text(184, QByteArray(24, 'T')).u8(208, 1),
            Decoded([](UserInfo& u) { u.NameTag = QString(24, QLatin1Char('T')); })},
        {"no portrait code gives m1", FrameBuilder(CMD_PLAYER_INFO), Decoded([](UserInfo&) {})},
        {"portrait code", FrameBuilder(CMD_PLAYER_INFO).text(48, "w10"),
            Decoded([](UserInfo& u) { u.Face = QStringLiteral("w10"); })},
        {"account of 16 characters", FrameBuilder(CMD_PLAYER_INFO).text(168, QByteArray(16, 'k')).u8(184, 'T'),
            Decoded([](UserInfo& u) {
                u.Account = QString(16, QLatin1Char('k'));
                u.NameTag = QStringLiteral("T");
            })},
        {"voice", FrameBuilder(CMD_PLAYER_INFO).text(210, "00").text(218, "10"), Decoded([](UserInfo& u) {
             u.VoiceLang = QStringLiteral("00");
             u.VoiceKind = QStringLiteral("10");
         })},
    });
}

TEST(PlayerBlock, Numbers)
{
    // Gold is little-endian from byte 96: {0x64} gives 100, and {0, 1} gives 0 + 1 * 256 = 256.
    ExpectDecodes({
        {"coins 100", FrameBuilder(CMD_PLAYER_INFO).bytes(96, {0x64}), Decoded([](UserInfo& u) { u.Gold = 100; })},
        {"coins 256", FrameBuilder(CMD_PLAYER_INFO).bytes(96, {0, 1}), Decoded([](UserInfo& u) { u.Gold = 256; })},
        {"user number", FrameBuilder(CMD_PLAYER_INFO).le64(226, 123456789012ULL),
            Decoded([](UserInfo& u) { u.UserNo = 123456789012.0; })},
        {"counts are signed",
            FrameBuilder(CMD_PLAYER_INFO).le32(152, 0xFFFFFFFFu).le32(156, 0x80000000u).le32(160, 0x7FFFFFFFu).le32(164, 7),
            Decoded([](UserInfo& u) {
                u.LoginCount = -1;
                u.DropCount = std::numeric_limits<std::int32_t>::min();
                u.WinCount = std::numeric_limits<std::int32_t>::max();
                u.LoseCount = 7;
            })},
    });
    // Every bit set reads as unsigned, rounded to the nearest double.
    const double all = Decode(FrameBuilder(CMD_PLAYER_INFO).le64(96, ~0ULL)).Gold;
    EXPECT_NEAR(all, 1.8446744073709552e19, 1e4);
    // A signed read of all ones would give -1, so this check tells the two readings apart.
    EXPECT_GT(all, 0);
}

TEST(PlayerBlock, DecodingKeepsTheLocalFieldsAndClearingKeepsTheIdentity)
{
    UserInfo u;
    u.VoiceSet = 3;
    u.ShowHand = 1;
    ParseUserInfo(u, rosterframes::PlayerInfo({.gold = 5, .nameTag = QStringLiteral("VIP"), .userNo = 9}));
    EXPECT_EQ(u.VoiceSet, 3);
    EXPECT_EQ(u.ShowHand, 1);

    // ParseUserInfo left VoiceSet and ShowHand untouched. ClearUserInfo keeps the account, name
    // tag, voice fields, VoiceSet, ShowHand and user number, and resets the rest.
    UserInfo cleared = u;
    ClearUserInfo(cleared);
    // Starting from a default UserInfo and copying only the kept fields means a leftover value
    // such as the frame's gold of 5 makes the comparison fail.
    UserInfo expected;
    expected.Account = u.Account;
    expected.NameTag = u.NameTag;
    expected.VoiceLang = u.VoiceLang;
    expected.VoiceKind = u.VoiceKind;
    expected.VoiceSet = 3;
    expected.ShowHand = 1;
    expected.UserNo = 9;
    EXPECT_EQ(cleared, expected);
}

TEST(PlayerBlock, HeadFields)
{
    // Fills every head field: the seat, wealth as 32 bits at 234, bytes 238 and 255, the ready
    // mark at 208 and the account at 168.
    auto head = [](std::uint8_t seat, std::uint32_t wealth) {
        return Frame(FrameBuilder(CMD_PLAYER_INFO).seat(seat).le32(234, wealth).u8(238, 9).u8(255, 1).u8(208, 1).text(168, "zhang"));
    };
    const QString zhang = QStringLiteral("zhang");
    struct HeadCase {
        const char* name;
        Frame frame;
        PlayerBlockHead expected;
    };
    // Wealth is read as signed 32 bits: 0xFFFFFFFF gives -1 and 0x80000000 gives the int32
    // minimum.
    const std::vector<HeadCase> cases {
        {"wealth 150", head(0xF4, 150), {4, true, zhang, true, 150, true, true}},
        {"wealth all ones", head(0xF4, 0xFFFFFFFFu), {4, true, zhang, true, -1, true, true}},
        {"wealth sign bit", head(0xF4, 0x80000000u),
            {4, true, zhang, true, std::numeric_limits<std::int32_t>::min(), true, true}},
        // Only 1 in byte 208 is the ready mark; bytes 238 and 255 count when non-zero.
        {"ready mark 2", FrameBuilder(CMD_PLAYER_INFO).u8(208, 2), {0, true, QString(), false, 0, false, false}},
        // Seats: 15 the own player, 0 not seated yet, one seat bit; others are invalid.
        {"own player", head(0x0F, 0), {15, true, zhang, true, 0, true, true}},
        {"seat 1", head(1, 0), {1, true, zhang, true, 0, true, true}},
        {"seat 8", head(8, 0), {8, true, zhang, true, 0, true, true}},
        {"two seat bits", head(3, 0), {3, false, zhang, true, 0, true, true}},
        {"seat 5", head(5, 0), {5, false, zhang, true, 0, true, true}},
        {"seat 14", head(14, 0), {14, false, zhang, true, 0, true, true}},
    };
    for (const HeadCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadPlayerBlockHead(c.frame), c.expected);
    }
}

TEST(PlayerBlock, PortraitIndex)
{
    struct IndexCase {
        const char* face;
        int index;
    };
    // m1..m10 map to 0..9 and w1..w10 to 10..19, so w10 is 10 + 9 = 19. Codes outside those, such
    // as m0, m11, w99, mx, m or m1234, fall back to 0 for m and 10 for w, and an empty code gives
    // 0.
    const IndexCase cases[] = {
        {"m1", 0}, {"m9", 8}, {"m10", 9}, {"w1", 10}, {"w10", 19},
        // No defined portrait: the first of the sex.
        {"m0", 0}, {"w0", 10}, {"m11", 0}, {"w99", 10}, {"mx", 0}, {"m", 0}, {"m1234", 0}, {"", 0},
    };
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(c.face);
        EXPECT_EQ(PortraitIndex(QString::fromLatin1(c.face)), c.index);
    }
}
