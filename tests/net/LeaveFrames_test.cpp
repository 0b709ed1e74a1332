/*
 * Checks the two leave-frame decoders against built frames, with one table of named cases each and
 * SCOPED_TRACE naming the failing case. ReadGameAbort reads a GBK text field from byte 16 to 215
 * that stops at a zero byte. ReadPlayerLeft reads a 16-byte name from 16 to 31, one byte per
 * character, and takes flags from bytes 8 and 11.
 */
#include "DecodeCase.h"
#include "DecodedPrinters.h"
#include "FrameBuilder.h"
#include "common/Gbk.h"
#include "net/commands/LeaveFrames.h"

#include <gtest/gtest.h>

#include <vector>

TEST(LeaveFrames, GameAbort)
{
    using leaveframes::GameAbort;
    // The GBK bytes are encoded from known text, so each expected value is the text they came
    // from.
    const QByteArray upkeep = gbk::encode(QStringLiteral("服务器维护"));
    const QByteArray li = gbk::encode(QStringLiteral("李"));
    const std::vector<DecodeCase<GameAbort>> cases {
        {"text from 16, byte 15 not in it", FrameBuilder(CMD_GAME_ABORT).u8(15, 'x').text(16, upkeep),
            GameAbort {.text = QStringLiteral("服务器维护")}},
        {"the text ends at a zero byte", FrameBuilder(CMD_GAME_ABORT).text(16, "ab").text(19, "cd"),
            GameAbort {.text = QStringLiteral("ab")}},
        // 200 single-byte characters fill 16..215; byte 216 is not the text's.
        {"the field ends at 215", FrameBuilder(CMD_GAME_ABORT).text(16, repeated('a', 200)).text(216, "z"),
            GameAbort {.text = QString(200, QChar('a'))}},
        {"a character at 214 ends the field", FrameBuilder(CMD_GAME_ABORT).text(16, repeated('a', 198)).text(214, li).text(216, "z"),
            GameAbort {.text = QString(198, QChar('a')) + QStringLiteral("李")}},
        // The lead byte at 215 stands alone and reads as the replacement character.
        {"a character at 215 does not take byte 216",
            FrameBuilder(CMD_GAME_ABORT).text(16, repeated('a', 199)).text(215, li),
            GameAbort {.text = QString(199, QChar('a')) + QChar(QChar::ReplacementCharacter)}},
        {"no text", FrameBuilder(CMD_GAME_ABORT), GameAbort {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(leaveframes::ReadGameAbort(c.frame), c.expected);
    }
}

TEST(LeaveFrames, PlayerLeft)
{
    using leaveframes::PlayerLeft;
    // Byte 15 lies outside the name. Bytes 0xD5 0xC5 are expected as U+00D5 U+00C5, not as one GBK
    // character. Byte 8 of 1 lowers the first byte by one, so 'q' reads as 'p', and a first byte
    // of 1 becomes 0 and gives no name. Byte 11 of 1 sets the short countdown, and byte 10 has no
    // effect when byte 11 is 2.
    const std::vector<DecodeCase<PlayerLeft>> cases {
        {"name from 16, byte 15 not in it", FrameBuilder(CMD_PLAYER_LEFT).u8(15, 'x').text(16, "player_1"),
            PlayerLeft {.name = QStringLiteral("player_1")}},
        // 16 bytes fill 16..31; byte 32 is not the name's.
        {"the name ends at 31", FrameBuilder(CMD_PLAYER_LEFT).text(16, "player_012345678").text(32, "z"),
            PlayerLeft {.name = QStringLiteral("player_012345678")}},
        {"one byte per character", FrameBuilder(CMD_PLAYER_LEFT).bytes(16, {0xD5, 0xC5}),
            PlayerLeft {.name = QStringLiteral("\u00D5\u00C5")}},
        {"byte 8 = 1: the first byte one higher", FrameBuilder(CMD_PLAYER_LEFT).u8(8, 1).text(16, "qlayer"),
            PlayerLeft {.name = QStringLiteral("player")}},
        {"byte 8 = 1 and a first byte 1: no name", FrameBuilder(CMD_PLAYER_LEFT).u8(8, 1).bytes(16, {1, 'a'}),
            PlayerLeft {}},
        {"byte 8 = 2 changes nothing", FrameBuilder(CMD_PLAYER_LEFT).u8(8, 2).text(16, "ab"),
            PlayerLeft {.name = QStringLiteral("ab")}},
        {"byte 11 = 1: the short countdown", FrameBuilder(CMD_PLAYER_LEFT).u8(11, 1).text(16, "ab"),
            PlayerLeft {.name = QStringLiteral("ab"), .shortCountdown = true}},
        {"byte 11 = 2: the usual countdown", FrameBuilder(CMD_PLAYER_LEFT).u8(11, 2).u8(10, 1).text(16, "ab"),
            PlayerLeft {.name = QStringLiteral("ab")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(leaveframes::ReadPlayerLeft(c.frame), c.expected);
    }
}
