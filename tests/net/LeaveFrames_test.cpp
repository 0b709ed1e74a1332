#include "DecodedPrinters.h"
#include "FrameBuilder.h"
#include "common/Gbk.h"
#include "net/commands/LeaveFrames.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
template <typename T>
struct Case {
    const char* name;
    Frame frame;
    T expected;
};

QByteArray repeated(char c, int n)
{
    return QByteArray(n, c);
}
}

TEST(LeaveFrames, GameAbort)
{
    using leaveframes::GameAbort;
    const QByteArray upkeep = gbk::encode(QStringLiteral("服务器维护"));
    const QByteArray li = gbk::encode(QStringLiteral("李"));
    const std::vector<Case<GameAbort>> cases {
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
