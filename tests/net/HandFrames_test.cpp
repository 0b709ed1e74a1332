/*
 * Checks each decoder in handframes against frames built byte by byte. Each case reads the header
 * with framecodec::ReadHeader and compares the whole decoded struct, so a field a decoder gets
 * wrong fails even when the case aims at another field. The cases pin down byte orders, sign
 * rules, range checks, text lengths and where text ends.
 */
#include "DecodedPrinters.h"
#include "FrameBuilder.h"
#include "common/Gbk.h"
#include "net/FrameCodec.h"
#include "net/commands/HandFrames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

using namespace handframes;

namespace {
CmdRec header(const Frame& f)
{
    return framecodec::ReadHeader(f);
}

// A whole-struct case: the frame and what its decoder gives.
template <typename T>
struct Case {
    const char* name;
    Frame frame;
    T expected;
};

// Starts from the given detail and replaces only the listed item slots, keyed by slot index.
HuDetail withItems(HuDetail d, std::initializer_list<std::pair<int, HuItem>> items)
{
    for (const auto& [k, item] : items)
        d.items[static_cast<std::size_t>(k)] = item;
    return d;
}

// All twelve deal slots start at 0, and only the listed ones are set.
std::array<std::int16_t, 12> dealTiles(std::initializer_list<std::pair<int, std::int16_t>> set)
{
    std::array<std::int16_t, 12> tiles {};
    for (const auto& [k, tile] : set)
        tiles[static_cast<std::size_t>(k)] = tile;
    return tiles;
}
}

TEST(HandFrames, HuDetail)
{
    // Items are id-value byte pairs from byte 116, filling slots in order. The whole-frame case
    // fixes each field's offset and byte order: 64-bit little-endian units at 16, big-endian
    // 16-bit amounts at 86 and 88, and twelve single bytes from 94. It also has a big-endian
    // 32-bit gold at 106, read as the positive 2147483649, byte 111, and a little-endian 16-bit
    // amount at 112. Seat byte 0x24 gives seat 4.
    const std::vector<Case<HuDetail>> cases {
        // Item values are signed bytes; ids 1..16 are kept, others not.
        {"item byte 0x00", FrameBuilder(CMD_HU_DETAIL).bytes(116, {3, 0x00}), withItems({}, {{0, {3, 0, true}}})},
        {"item byte 0x7F", FrameBuilder(CMD_HU_DETAIL).bytes(116, {3, 0x7F}), withItems({}, {{0, {3, 127, true}}})},
        {"item byte 0x80", FrameBuilder(CMD_HU_DETAIL).bytes(116, {3, 0x80}), withItems({}, {{0, {3, -128, true}}})},
        {"item byte 0x81", FrameBuilder(CMD_HU_DETAIL).bytes(116, {3, 0x81}), withItems({}, {{0, {3, -127, true}}})},
        {"item byte 0xFF", FrameBuilder(CMD_HU_DETAIL).bytes(116, {3, 0xFF}), withItems({}, {{0, {3, -1, true}}})},
        {"item ids 0, 1, 16 and 17", FrameBuilder(CMD_HU_DETAIL).bytes(116, {0, 5, 1, 6, 16, 7, 17, 8}),
            withItems({}, {{0, {0, 5, false}}, {1, {1, 6, true}}, {2, {16, 7, true}}, {3, {17, 8, false}}})},
        {"fields in their byte orders",
            FrameBuilder(CMD_HU_DETAIL)
                .seat(0x24)
                .value(2, 1)
                .le64(16, 0x0102030405ULL)
                .be16(86, 0xFFFF)
                .be16(88, 0x0018)
                .bytes(94, {1, 2, 3, 4, 5, 1, 9, 8, 7, 6, 1, 2})
                .be32(106, 0x80000001u)
                .u8(111, 1)
                .le16(112, 0x0102),
            HuDetail {.seat = 4,
                .units = 0x0102030405LL,
                .amount2 = 65535,
                .amount6 = 24,
                .huType = {1, 2, 3, 4},
                .pig = 5,
                .notReady = 1,
                .jiaoType = {9, 8, 7, 6},
                .baoJiao = 1,
                .gui = 2,
                .unitGold = 0x80000001LL,
                .chaJiaoSide = 1,
                .chaJiaoAmount = 0x0102}},
        // The units are negative when the low byte of value(2) is zero.
        {"value(2) 0", FrameBuilder(CMD_HU_DETAIL).value(2, 0).le64(16, 7), HuDetail {.units = -7}},
        {"value(2) 256", FrameBuilder(CMD_HU_DETAIL).value(2, 256).le64(16, 7), HuDetail {.units = -7}},
        {"value(2) 1", FrameBuilder(CMD_HU_DETAIL).value(2, 1).le64(16, 7), HuDetail {.units = 7}},
        {"value(2) 0x0180", FrameBuilder(CMD_HU_DETAIL).value(2, 0x0180).le64(16, 7), HuDetail {.units = 7}},
    };
    // value(2) 256 negates the units because its low byte is 0; 0x0180 does not, because its low
    // byte is 0x80.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadHuDetail(header(c.frame), c.frame), c.expected);
    }
}

TEST(HandFrames, HandResult)
{
    // With value(1) = 1 the fee text 61..80 is read; zero bytes are characters.
    const QString blankFee(20, QChar(0));
    // Writes the same raw value as 64-bit little-endian at bytes 16 and 26, with byte 25 set to 1
    // so the subtotal keeps its sign. value(1) 0 negates the win, and value(1) 1 makes the fee
    // text read.
    auto amounts = [](std::uint64_t raw, std::uint16_t value1) {
        return Frame(FrameBuilder(CMD_HAND_RESULT).value(1, value1).le64(16, raw).le64(26, raw).u8(25, 1));
    };
    // Each of these characters is two GBK bytes, so the three-character title fills bytes 44..49
    // and the nine-character one runs past the eight-character limit.
    const QByteArray three = gbk::encode(QStringLiteral("大师级"));
    const QByteArray nine = gbk::encode(QStringLiteral("一二三四五六七八九"));
    const QByteArray fee = gbk::encode(QStringLiteral("台费"));
    // Worked from the cases: all ones reads as -1 and the sign bit alone as -2^63, so the raw
    // bytes are a signed 64-bit value. 0x80 in byte 22 stays positive at 2^55, and 5000000000
    // shows no 32-bit cut. The title stops at its zero at byte 50 and ignores the 0xB0 two bytes
    // later. The fee text keeps the 13 zero bytes from 67 to 79 as characters and ends with 元 at
    // 80 and 81.
    const std::vector<Case<HandResult>> cases {
        {"500 kept", amounts(500, 1),
            HandResult {.handWin = 500, .subTotal = 500, .hasFeeText = true, .feeText = blankFee}},
        {"500 negated by value(1) 0", amounts(500, 0), HandResult {.handWin = -500, .subTotal = 500}},
        {"all ones", amounts(~std::uint64_t {0}, 1),
            HandResult {.handWin = -1, .subTotal = -1, .hasFeeText = true, .feeText = blankFee}},
        // Byte 23 = 0x80 is the sign bit too.
        {"sign bit only", amounts(0x8000000000000000ULL, 1),
            HandResult {.handWin = -9223372036854775808.0,
                .subTotal = -9223372036854775808.0,
                .hasFeeText = true,
                .feeText = blankFee}},
        {"0x80 in byte 22", amounts(0x80ULL << 48, 1),
            HandResult {.handWin = static_cast<double>(0x80ULL << 48),
                .subTotal = static_cast<double>(0x80ULL << 48),
                .hasFeeText = true,
                .feeText = blankFee}},
        {"beyond 32 bits", amounts(5000000000ULL, 1),
            HandResult {.handWin = 5000000000.0, .subTotal = 5000000000.0, .hasFeeText = true, .feeText = blankFee}},
        {"subtotal negated by byte 25 = 0", FrameBuilder(CMD_HAND_RESULT).value(1, 2).le64(26, 9),
            HandResult {.subTotal = -9}},
        {"capped and fee percentage", FrameBuilder(CMD_HAND_RESULT).seat(0x22).value(1, 2).u8(24, 1).u8(34, 5),
            HandResult {.seat = 2, .capped = true, .feePercent = 5}},
        {"level title ends at a zero first byte",
            FrameBuilder(CMD_HAND_RESULT).text(44, three).u8(44 + three.size(), 0).u8(50 + 2, 0xB0),
            HandResult {.levelTitle = QStringLiteral("大师级")}},
        {"level title of eight characters at most", FrameBuilder(CMD_HAND_RESULT).text(44, nine),
            HandResult {.levelTitle = QStringLiteral("一二三四五六七八")}},
        // A lead byte at 80 takes byte 81.
        {"fee text",
            FrameBuilder(CMD_HAND_RESULT).value(1, 1).text(61, fee).text(65, "5%").text(80, gbk::encode(QStringLiteral("元"))),
            HandResult {.hasFeeText = true,
                .feeText = QStringLiteral("台费5%") + QString(13, QChar(0)) + QStringLiteral("元")}},
        {"no fee text with value(1) 2", FrameBuilder(CMD_HAND_RESULT).value(1, 2).text(61, fee), HandResult {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadHandResult(header(c.frame), c.frame), c.expected);
    }
    // Negating zero gives no "-0".
    Frame zero = FrameBuilder(CMD_HAND_RESULT).value(1, 0);
    EXPECT_FALSE(std::signbit(ReadHandResult(header(zero), zero).handWin));
}

// The count comes from value(1), and the tiles come from rank-suit byte pairs at 16, two bytes per
// slot. So the pair at 38 is slot 11, and 3,2 becomes 0x23. 255 gives 255/4 - 1 = 62.75, which
// rounds to 63, so 64 batches. valid is false once the batches need more than the twelve slots, as
// with 15 and 255.
TEST(HandFrames, Deal)
{
    auto deal = [](std::uint16_t count) { return Frame(FrameBuilder(CMD_DEAL).value(1, count)); };
    const std::vector<Case<Deal>> cases {
        {"pairs are rank then suit", FrameBuilder(CMD_DEAL).value(1, 12).bytes(16, {3, 2, 9, 8}).bytes(38, {5, 1}),
            Deal {.count = 12, .batches = 3, .valid = true, .tiles = dealTiles({{0, 0x23}, {1, 0x89}, {11, 0x15}})}},
        {"no tiles", deal(0), Deal {.count = 0, .batches = 0, .valid = true}},
        {"1 tile: no batch", deal(1), Deal {.count = 1, .batches = 0, .valid = true}},
        {"2 tiles: one batch, the half rounded to even", deal(2), Deal {.count = 2, .batches = 1, .valid = true}},
        {"6 tiles: one batch", deal(6), Deal {.count = 6, .batches = 1, .valid = true}},
        {"10 tiles: three batches", deal(10), Deal {.count = 10, .batches = 3, .valid = true}},
        {"14 tiles: three batches", deal(14), Deal {.count = 14, .batches = 3, .valid = true}},
        {"15 tiles: four batches, more than the frame holds", deal(15), Deal {.count = 15, .batches = 4, .valid = false}},
        {"255 tiles", deal(255), Deal {.count = 255, .batches = 64, .valid = false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadDeal(header(c.frame), c.frame), c.expected);
    }
}

// Dice of 0 and 6 are accepted, and a 7 on either die clears diceValid. The rest is read
// regardless: the base stake big-endian at 16 and byte 20 as diceDouble.
TEST(HandFrames, NewHand)
{
    auto dice = [](std::uint16_t d0, std::uint16_t d1) {
        return Frame(FrameBuilder(CMD_NEW_HAND).seat(4).value(0, d0).value(1, d1).be32(16, 0x00010203).u8(20, 9));
    };
    auto hand = [](std::int16_t d0, std::int16_t d1, bool valid) {
        return NewHand {.dealer = 4, .die0 = d0, .die1 = d1, .diceValid = valid, .baseStake = 0x00010203u, .diceDouble = 9};
    };
    const std::vector<Case<NewHand>> cases {
        {"dice 2 and 5", dice(2, 5), hand(2, 5, true)},
        {"dice 0 and 6", dice(0, 6), hand(0, 6, true)},
        {"first die 7", dice(7, 1), hand(7, 1, false)},
        {"second die 7", dice(1, 7), hand(1, 7, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadNewHand(header(c.frame), c.frame), c.expected);
    }
}

// Seat byte 0x38 gives 8 and the value at 16 is little-endian 32 bits.
TEST(HandFrames, SmallerPayloads)
{
    Frame state = FrameBuilder(CMD_TABLE_STATE).seat(0x38).value(1, 1).value(2, 2).value(3, 0).le32(16, 0x01020304);
    EXPECT_EQ(ReadTableState(header(state), state), (TableStateNotice {0, 8, 1, 2, 0x01020304u}));

    // The 17-character name keeps only its first 16 characters.
    Frame ready = FrameBuilder(CMD_PLAYER_READY).value(3, 1).text(16, "player_0123456789");
    EXPECT_EQ(ReadPlayerReady(header(ready), ready), (PlayerReady {QStringLiteral("player_012345678"), true}));

    // Byte 16 sets the flag, 17 the extra value, 18..20 the three seats, and 22 the last field;
    // only value(3) is set among the tiles.
    Frame claim = FrameBuilder(CMD_CLAIM).seat(4).value(0, 16).value(3, 0x25).bytes(16, {1, 8, 1, 2, 4, 0, 7});
    EXPECT_EQ(ReadClaim(header(claim), claim), (Claim {4, 16, {0, 0, 0x25}, true, 8, {1, 2, 4}, 7}));

    // Only the low byte 5 of value(0) 0x0105 is kept as the offer bits.
    Frame offer = FrameBuilder(CMD_CLAIM_OFFER).seat(0x12).value(0, 0x0105).u8(16, 1).u8(100, 12);
    EXPECT_EQ(ReadClaimOffer(header(offer), offer), (ClaimOffer {2, 5, true, 12}));

    // RestoreTable is read from the header alone.
    Frame table = FrameBuilder(CMD_RESTORE_TABLE).seat(0x18).value(0, 3).value(1, 4).value(2, 0x15).value(3, 0x16);
    EXPECT_EQ(ReadRestoreTable(header(table)), (RestoreTable {8, {3, 4}, 0x15, 0x16}));

    // The discard count comes from paramB, and the bytes from 16 alternate between types and
    // tiles.
    Frame seat = FrameBuilder(CMD_RESTORE_SEAT).seat(2).paramB(7).value(1, 30).value(3, 2).bytes(16, {0x11, 0x23, 0x2F, 0x35});
    RestoreSeat expected {.seat = 2, .discards = 7, .budget = 30, .shift = 2};
    expected.types[0] = 0x11;
    expected.tiles[0] = 0x23;
    expected.types[1] = 0x2F;
    expected.tiles[1] = 0x35;
    EXPECT_EQ(ReadRestoreSeat(header(seat), seat), expected);
}
