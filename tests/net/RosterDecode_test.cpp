#include "RosterFrames.h"

#include "net/commands/PlayerBlock.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
UserInfo Decode(const Frame& f)
{
    UserInfo u;
    ParseUserInfo(u, f);
    return u;
}
}

TEST(PlayerBlock, Nickname)
{
    const QByteArray wo = gbk::encode(QStringLiteral("我"));
    struct Case {
        const char* name;
        QByteArray bytes;  // from byte 16
        QString expected;
    };
    const Case cases[] = {
        {"32 single-byte characters, no terminator", QByteArray(32, 'a'), QString(32, QLatin1Char('a'))},
        {"16 double-byte characters", wo.repeated(16), QStringLiteral("我").repeated(16)},
        {"lead byte at 46 takes byte 47", QByteArray(30, 'a') + wo, QString(30, QLatin1Char('a')) + QStringLiteral("我")},
        {"a lead byte at 47 stands alone", QByteArray(31, 'a') + QByteArray(1, '\xce'),
            QString(31, QLatin1Char('a')) + QChar(QChar::ReplacementCharacter)},
        {"a trail byte of 0 is taken, decoding goes on", QByteArray("\xce\x00z", 3),
            QString(QChar(QChar::ReplacementCharacter)) + QLatin1Char('z')},
        {"ended by the first 0 byte", QByteArray("ab\0cd", 5), QStringLiteral("ab")},
    };
    for (const Case& c : cases) {
        Frame f = FrameBuilder(CMD_PLAYER_INFO).text(16, c.bytes).u8(48, 'x');
        EXPECT_EQ(Decode(f).NickName, c.expected) << c.name;
    }
}

TEST(PlayerBlock, TwoByteUnitsAndCodes)
{
    // Place: 0x41 0x42 is one unit of two characters; a first byte of 0 ends
    // the field even when later bytes are set.
    EXPECT_EQ(Decode(FrameBuilder(CMD_PLAYER_INFO).bytes(72, {0x41, 0x42, 0x43, 0})).Place, QStringLiteral("ABC"));
    EXPECT_EQ(Decode(FrameBuilder(CMD_PLAYER_INFO).bytes(72, {0, 0x41, 0x42, 0x43})).Place, QString());
    EXPECT_EQ(Decode(FrameBuilder(CMD_PLAYER_INFO).text(112, gbk::encode(QStringLiteral("高手")))).LevelTitle,
        QStringLiteral("高手"));
    // The name tag spans 12 units; nothing of byte 208 (the ready mark) joins it.
    Frame tag = FrameBuilder(CMD_PLAYER_INFO).text(184, QByteArray(24, 'T')).u8(208, 1);
    EXPECT_EQ(Decode(tag).NameTag, QString(24, QLatin1Char('T')));

    EXPECT_EQ(Decode(FrameBuilder(CMD_PLAYER_INFO)).Face, QStringLiteral("m1"));
    EXPECT_EQ(Decode(FrameBuilder(CMD_PLAYER_INFO).text(48, "w10")).Face, QStringLiteral("w10"));
    Frame account = FrameBuilder(CMD_PLAYER_INFO).text(168, QByteArray(16, 'k')).u8(184, 'T');
    EXPECT_EQ(Decode(account).Account, QString(16, QLatin1Char('k')));
    Frame voice = FrameBuilder(CMD_PLAYER_INFO).text(210, "00").text(218, "10");
    EXPECT_EQ(Decode(voice).VoiceLang, QStringLiteral("00"));
    EXPECT_EQ(Decode(voice).VoiceKind, QStringLiteral("10"));
}

TEST(PlayerBlock, Numbers)
{
    EXPECT_EQ(Decode(FrameBuilder(CMD_PLAYER_INFO).bytes(96, {0x64})).Gold, 100.0);
    EXPECT_EQ(Decode(FrameBuilder(CMD_PLAYER_INFO).bytes(96, {0, 1})).Gold, 256.0);
    const double all = Decode(FrameBuilder(CMD_PLAYER_INFO).le64(96, ~0ULL)).Gold;
    EXPECT_NEAR(all, 1.8446744073709552e19, 1e4);
    EXPECT_GT(all, 0);
    EXPECT_EQ(Decode(FrameBuilder(CMD_PLAYER_INFO).le64(226, 123456789012ULL)).UserNo, 123456789012.0);

    UserInfo counts = Decode(FrameBuilder(CMD_PLAYER_INFO)
                                 .le32(152, 0xFFFFFFFFu)
                                 .le32(156, 0x80000000u)
                                 .le32(160, 0x7FFFFFFFu)
                                 .le32(164, 7));
    EXPECT_EQ(counts.LoginCount, -1);
    EXPECT_EQ(counts.DropCount, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(counts.WinCount, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(counts.LoseCount, 7);
}

TEST(PlayerBlock, DecodingKeepsTheLocalFieldsAndClearingKeepsTheIdentity)
{
    UserInfo u;
    u.VoiceSet = 3;
    u.ShowHand = 1;
    ParseUserInfo(u, rosterframes::PlayerInfo({.gold = 5, .nameTag = QStringLiteral("VIP"), .userNo = 9}));
    EXPECT_EQ(u.VoiceSet, 3);
    EXPECT_EQ(u.ShowHand, 1);

    UserInfo cleared = u;
    ClearUserInfo(cleared);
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
    struct Case {
        std::uint32_t wealthBytes;
        std::int32_t wealth;
    };
    for (const Case& c : {Case {150, 150}, Case {0xFFFFFFFFu, -1}, Case {0x80000000u, std::numeric_limits<std::int32_t>::min()}}) {
        Frame f = FrameBuilder(CMD_PLAYER_INFO).seat(0xF4).le32(234, c.wealthBytes).u8(238, 9).u8(255, 1).u8(208, 1)
                      .text(168, "zhang");
        PlayerBlockHead h = ReadPlayerBlockHead(f);
        EXPECT_EQ(h, (PlayerBlockHead {4, QStringLiteral("zhang"), true, c.wealth, true, true}));
    }
    // Only 1 in byte 208 is the ready mark.
    EXPECT_FALSE(ReadPlayerBlockHead(FrameBuilder(CMD_PLAYER_INFO).u8(208, 2)).ready);
}

TEST(PlayerBlock, PortraitIndex)
{
    struct Case {
        const char* face;
        int index;
    };
    const Case cases[] = {
        {"m1", 0}, {"m9", 8}, {"m10", 9}, {"w1", 10}, {"w10", 19},
        // No defined portrait: the first of the sex.
        {"m0", 0}, {"w0", 10}, {"m11", 0}, {"w99", 10}, {"mx", 0}, {"m", 0}, {"m1234", 0}, {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PortraitIndex(QString::fromLatin1(c.face)), c.index) << c.face;
}
