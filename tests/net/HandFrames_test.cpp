#include "FrameBuilder.h"
#include "common/Gbk.h"
#include "net/FrameCodec.h"
#include "net/commands/HandFrames.h"

#include <gtest/gtest.h>

using namespace handframes;

namespace {
CmdRec header(const Frame& f)
{
    return framecodec::ReadHeader(f);
}
}

TEST(HandFrames, HuItemBytesAreTwosComplement)
{
    struct Case {
        std::uint8_t byte;
        int value;
    };
    for (Case c : {Case {0x00, 0}, {0x7F, 127}, {0x80, -128}, {0x81, -127}, {0xFF, -1}}) {
        Frame f = FrameBuilder(CMD_HU_DETAIL).bytes(116, {3, c.byte});
        HuDetail d = ReadHuDetail(header(f), f);
        EXPECT_EQ(d.items[0].id, 3);
        EXPECT_EQ(d.items[0].value, c.value) << int(c.byte);
    }
}

TEST(HandFrames, HuDetailFieldsInTheirByteOrders)
{
    Frame f = FrameBuilder(CMD_HU_DETAIL)
                  .seat(0x24)
                  .value(2, 1)
                  .le64(16, 0x0102030405ULL)
                  .be16(86, 0xFFFF)
                  .be16(88, 0x0018)
                  .bytes(94, {1, 2, 3, 4, 5, 1, 9, 8, 7, 6, 1, 2})
                  .be32(106, 0x80000001u)
                  .u8(111, 1)
                  .le16(112, 0x0102);
    HuDetail d = ReadHuDetail(header(f), f);
    EXPECT_EQ(d.seat, 4);
    EXPECT_EQ(d.units, 0x0102030405LL);
    EXPECT_EQ(d.amount2, 65535);
    EXPECT_EQ(d.amount6, 24);
    EXPECT_EQ(d.huType, (std::array<std::int16_t, 4> {1, 2, 3, 4}));
    EXPECT_EQ(d.pig, 5);
    EXPECT_EQ(d.notReady, 1);
    EXPECT_EQ(d.jiaoType, (std::array<std::int32_t, 4> {9, 8, 7, 6}));
    EXPECT_EQ(d.baoJiao, 1);
    EXPECT_EQ(d.gui, 2);
    EXPECT_EQ(d.unitGold, 0x80000001LL);
    EXPECT_EQ(d.chaJiaoSide, 1);
    EXPECT_EQ(d.chaJiaoAmount, 0x0102);
}

TEST(HandFrames, HuUnitsNegativeWhenTheLowByteOfValue2IsZero)
{
    for (auto [v2, negative] : std::vector<std::pair<std::uint16_t, bool>> {{0, true}, {256, true}, {1, false}, {0x0180, false}}) {
        Frame f = FrameBuilder(CMD_HU_DETAIL).value(2, v2).le64(16, 7);
        EXPECT_EQ(ReadHuDetail(header(f), f).units, negative ? -7 : 7) << v2;
    }
}

TEST(HandFrames, HandResultAmountsAreSigned64Bit)
{
    struct Case {
        std::uint64_t raw;
        std::uint16_t value1;
        double win;
    };
    const std::vector<Case> cases {
        {500, 1, 500},
        {500, 0, -500},
        {~std::uint64_t {0}, 1, -1},
        // Byte 23 = 0x80 is the sign bit too.
        {0x8000000000000000ULL, 1, -9223372036854775808.0},
        {0x80ULL << 48, 1, static_cast<double>(0x80ULL << 48)},
        {5000000000ULL, 1, 5000000000.0},
    };
    for (const Case& c : cases) {
        Frame f = FrameBuilder(CMD_HAND_RESULT).value(1, c.value1).le64(16, c.raw).le64(26, c.raw).u8(25, 1);
        HandResult r = ReadHandResult(header(f), f);
        EXPECT_EQ(r.handWin, c.win) << c.raw;
        EXPECT_EQ(r.subTotal, c.value1 == 0 ? -c.win : c.win) << c.raw;
    }
    Frame zero = FrameBuilder(CMD_HAND_RESULT).value(1, 0);
    EXPECT_FALSE(std::signbit(ReadHandResult(header(zero), zero).handWin));
}

TEST(HandFrames, LevelTitleAndFeeText)
{
    const QByteArray three = gbk::encode(QStringLiteral("大师级"));
    Frame f = FrameBuilder(CMD_HAND_RESULT).text(44, three).u8(44 + three.size(), 0).u8(50 + 2, 0xB0);
    EXPECT_EQ(ReadHandResult(header(f), f).levelTitle, QStringLiteral("大师级"));

    const QByteArray eight = gbk::encode(QStringLiteral("一二三四五六七八九"));
    Frame full = FrameBuilder(CMD_HAND_RESULT).text(44, eight);
    EXPECT_EQ(ReadHandResult(header(full), full).levelTitle, QStringLiteral("一二三四五六七八"));

    // Fee text 61..80: a zero byte is a character; a lead byte at 80 takes 81.
    const QByteArray fee = gbk::encode(QStringLiteral("台费"));
    Frame feeFrame = FrameBuilder(CMD_HAND_RESULT).value(1, 1).text(61, fee).text(65, "5%").text(80, gbk::encode(QStringLiteral("元")));
    HandResult r = ReadHandResult(header(feeFrame), feeFrame);
    ASSERT_TRUE(r.hasFeeText);
    EXPECT_EQ(r.feeText, QStringLiteral("台费5%") + QString(13, QChar(0)) + QStringLiteral("元"));
    Frame noFee = FrameBuilder(CMD_HAND_RESULT).value(1, 2).text(61, fee);
    EXPECT_FALSE(ReadHandResult(header(noFee), noFee).hasFeeText);
}

TEST(HandFrames, DealPairsAreRankThenSuit)
{
    Frame f = FrameBuilder(CMD_DEAL).value(1, 12).bytes(16, {3, 2, 9, 8}).bytes(38, {5, 1});
    Deal d = ReadDeal(header(f), f);
    EXPECT_EQ(d.count, 12);
    EXPECT_EQ(d.tiles[0], 0x23);
    EXPECT_EQ(d.tiles[1], 0x89);
    EXPECT_EQ(d.tiles[11], 0x15);
}

TEST(HandFrames, SmallerPayloads)
{
    Frame hand = FrameBuilder(CMD_NEW_HAND).seat(4).value(0, 2).value(1, 5).be32(16, 0x00010203).u8(20, 9);
    NewHand h = ReadNewHand(header(hand), hand);
    EXPECT_EQ(h.dealer, 4);
    EXPECT_EQ(h.baseStake, 0x00010203u);
    EXPECT_EQ(h.diceDouble, 9);

    Frame state = FrameBuilder(CMD_TABLE_STATE).value(3, 0).le32(16, 0x01020304);
    EXPECT_EQ(ReadTableState(header(state), state).wealth, 0x01020304u);

    Frame ready = FrameBuilder(CMD_PLAYER_READY).value(3, 1).text(16, "player_0123456789");
    PlayerReady r = ReadPlayerReady(header(ready), ready);
    EXPECT_EQ(r.name, QStringLiteral("player_012345678"));
    EXPECT_TRUE(r.ready);

    Frame claim = FrameBuilder(CMD_CLAIM).seat(4).value(0, 16).value(3, 0x25).bytes(16, {1, 8, 1, 2, 4, 0, 7});
    Claim c = ReadClaim(header(claim), claim);
    EXPECT_TRUE(c.readyHand);
    EXPECT_EQ(c.extra, 8);
    EXPECT_EQ(c.huSeats, (std::array<std::uint8_t, 3> {1, 2, 4}));
    EXPECT_EQ(c.displayExtra, 7);
    EXPECT_EQ(c.tiles[2], 0x25);
}
