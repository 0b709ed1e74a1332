/*
 * Table-driven checks of the two coin-change decoders. Each case builds a 272-byte frame with
 * FrameBuilder: a sign byte at 16, a little-endian 64-bit amount at 17..24 and, for other players,
 * a GBK name from 25. It then compares the whole decoded CoinChange against the expected one, so a
 * failure prints the field that differs.
 */
#include "DecodeCase.h"
#include "DecodedPrinters.h"
#include "FrameBuilder.h"
#include "common/Gbk.h"
#include "net/commands/CoinFrames.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CoinFrames, OwnCoins)
{
    using coinframes::CoinChange;
    // The first case puts 0x01 at byte 17 and 0x02 at byte 24, so losing either end of the amount
    // changes the result. The last case reads all eight 0xFF bytes as 2^64-1 turned into a double,
    // not as -1.
    const std::vector<DecodeCase<CoinChange>> cases {
        // Bytes 17 and 24 both count; the sign byte and byte 25 do not.
        {"first and last amount bytes", FrameBuilder(CMD_OWN_COINS).le64(17, 0x0200000000000001ULL).u8(25, 9),
            CoinChange {.amount = static_cast<double>(0x0200000000000001ULL)}},
        {"sign byte 1 makes a loss", FrameBuilder(CMD_OWN_COINS).u8(16, 1).le64(17, 258), CoinChange {.amount = -258}},
        {"any non-zero sign byte", FrameBuilder(CMD_OWN_COINS).u8(16, 0x80).le64(17, 7), CoinChange {.amount = -7}},
        {"byte 15 is no sign", FrameBuilder(CMD_OWN_COINS).u8(15, 1).le64(17, 7), CoinChange {.amount = 7}},
        {"all ones is unsigned", FrameBuilder(CMD_OWN_COINS).le64(17, ~0ULL),
            CoinChange {.amount = static_cast<double>(~0ULL)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(coinframes::ReadOwnCoins(c.frame), c.expected);
    }
}

TEST(CoinFrames, OtherCoins)
{
    using coinframes::CoinChange;
    const QByteArray zhang = gbk::encode(QStringLiteral("张三"));
    const QByteArray li = gbk::encode(QStringLiteral("李"));
    // In the zero-byte case "ab" fills 25 and 26 and byte 27 stays zero, so "cd" at 28 is never
    // reached. In the byte-41 case sixteen 'a' fill 25..40 and the two GBK bytes of the last
    // character sit at 41 and 42.
    const std::vector<DecodeCase<CoinChange>> cases {
        {"name from 25 after a loss",
            FrameBuilder(CMD_OTHER_COINS).u8(16, 1).le64(17, 0x0100000000000005ULL).text(25, zhang),
            CoinChange {.amount = -static_cast<double>(0x0100000000000005ULL), .account = QStringLiteral("张三")}},
        {"the name ends at a zero byte", FrameBuilder(CMD_OTHER_COINS).text(25, "ab").text(28, "cd"),
            CoinChange {.account = QStringLiteral("ab")}},
        // 17 single-byte characters fill 25..41; byte 42 starts no character.
        {"no character starts after 41", FrameBuilder(CMD_OTHER_COINS).text(25, repeated('a', 17)).text(42, "z"),
            CoinChange {.account = QString(17, QChar('a'))}},
        {"a character at 41 takes byte 42", FrameBuilder(CMD_OTHER_COINS).text(25, repeated('a', 16)).text(41, li),
            CoinChange {.account = QString(16, QChar('a')) + QStringLiteral("李")}},
        {"no name", FrameBuilder(CMD_OTHER_COINS).le64(17, 3), CoinChange {.amount = 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(coinframes::ReadOtherCoins(c.frame), c.expected);
    }
}
