#include "common/Gbk.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Gbk, RoundTripOfChineseAndAscii)
{
    QString text = QStringLiteral("墨禾麻将 abc 红中");
    QByteArray bytes = gbk::encode(text);
    EXPECT_EQ(bytes.size(), 4 * 2 + 5 + 2 * 2);
    EXPECT_EQ(gbk::decode(bytes), text);
    EXPECT_EQ(gbk::encode(QStringLiteral("中")).toHex(), QByteArray("d6d0"));
}

TEST(Gbk, UnrepresentableCharacterBecomesQuestionMark)
{
    EXPECT_EQ(gbk::encode(QStringLiteral("a😀b")), QByteArray("a?b"));
}

TEST(Gbk, ReadFieldStopsAtZeroAndLastStart)
{
    // "中" = d6 d0, then "ab", zero, garbage
    std::vector<std::uint8_t> frame {0xd6, 0xd0, 'a', 'b', 0, 'z'};
    EXPECT_EQ(gbk::readField(frame, 0, 5), QStringLiteral("中ab"));
    EXPECT_EQ(gbk::readField(frame, 0, 2), QStringLiteral("中a"));
    // A two-byte character starting at the last allowed byte takes the next one.
    std::vector<std::uint8_t> tail {'x', 0xd6, 0xd0, 'y'};
    EXPECT_EQ(gbk::readField(tail, 0, 1), QStringLiteral("x中"));
    // A lead byte at the very end of the buffer never reads past it.
    std::vector<std::uint8_t> cut {'x', 0xd6};
    EXPECT_EQ(gbk::readField(cut, 0, 5).size(), 2);
}

TEST(Gbk, DisplayWidthCountsDoubleByteAsTwo)
{
    EXPECT_EQ(gbk::displayWidth(QString()), 0);
    EXPECT_EQ(gbk::displayWidth(QStringLiteral("abc")), 3);
    EXPECT_EQ(gbk::displayWidth(QStringLiteral("请选择一个宝箱打开")), 18);
    EXPECT_EQ(gbk::displayWidth(QStringLiteral("a中")), 3);
    EXPECT_TRUE(gbk::isSingleByte(QChar('a')));
    EXPECT_FALSE(gbk::isSingleByte(QChar(0x4E2D)));
}
