#include "results/HandTypeNames.h"

#include <gtest/gtest.h>

namespace {

// Flags as the four bytes of the hu details: b0 carries nothing, b1 holds
// HT_GANG, b2 HT_FIRST and HT_QING, b3 HT_LONG and HT_BASE.
std::uint32_t flags(int gang, int first, int qing, int dragon, int base, int b0 = 0)
{
    return handtype::Pack({static_cast<std::int16_t>(b0), static_cast<std::int16_t>(gang),
        static_cast<std::int16_t>(first << 4 | qing), static_cast<std::int16_t>(dragon << 4 | base)});
}

TEST(HandTypeNames, PacksFirstByteMostSignificant)
{
    EXPECT_EQ(handtype::Pack({0x12, 0x34, 0x56, 0x78}), 0x12345678u);
    // Bytes arrive as 0..255 in 16-bit cells; only the low byte counts.
    EXPECT_EQ(handtype::Pack({-1, 0x101, 0, 1}), 0xFF010001u);
    const std::uint32_t f = flags(4, 2, 1, 8, 12);
    EXPECT_EQ(handtype::Nibble(f, handtype::HT_BASE), 12);
    EXPECT_EQ(handtype::Nibble(f, handtype::HT_LONG), 8);
    EXPECT_EQ(handtype::Nibble(f, handtype::HT_QING), 1);
    EXPECT_EQ(handtype::Nibble(f, handtype::HT_FIRST), 2);
    EXPECT_EQ(handtype::Nibble(f, handtype::HT_GANG), 4);
}

TEST(HandTypeNames, NoticeNamesInTheirOrderOfPrecedence)
{
    struct Case {
        std::uint32_t flags;
        const char* name;
    };
    const Case cases[] = {
        {flags(0, 0, 0, 0, 1), "平胡"},
        {flags(0, 0, 0, 0, 9), "平胡"},
        // A kong word replaces the first-turn word, and keeps 平胡 out.
        {flags(1, 1, 0, 0, 0), "杠开"},
        {flags(1, 0, 0, 0, 9), "杠开"},
        {flags(4, 2, 0, 0, 1), "杠上炮"},
        {flags(2, 0, 0, 0, 1), "抢杠"},
        {flags(0, 2, 0, 0, 1), "第一和"},
        {flags(0, 1, 0, 0, 1), "天和"},
        // 清 alone becomes 清一色; with 平胡 it is 清一色 at once; with 对子 清对.
        {flags(0, 0, 1, 0, 0), "清一色"},
        {flags(0, 0, 1, 0, 1), "清一色"},
        {flags(0, 0, 1, 0, 2), "清对"},
        {flags(0, 0, 0, 0, 2), "大对子"},
        {flags(0, 0, 0, 0, 10), "大对子"},
        {flags(0, 0, 0, 0, 4), "暗七对"},
        {flags(0, 0, 0, 1, 12), "龙七对"},
        {flags(0, 0, 1, 2, 4), "清双龙七对"},
        {flags(0, 0, 0, 4, 1), "三龙"},
        {flags(0, 0, 0, 8, 1), "卡二条"},
        // The dragon nibble is compared for equality: 3 names nothing.
        {flags(0, 0, 0, 3, 1), "平胡"},
        {flags(0, 4, 0, 0, 1), "平胡海捞"},
        {flags(0, 4, 0, 0, 0), "海捞"},
        {flags(1, 0, 1, 0, 1, 255), "杠开清一色"},
        {flags(0, 0, 0, 0, 0), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(handtype::NoticeName(c.flags), QString::fromUtf8(c.name)) << std::hex << c.flags;
}

}  // namespace
