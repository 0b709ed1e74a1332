/*
 * Decodes the hand commands' frames into plain structs. Each reader takes the seat and values from
 * the decoded header and the rest from fixed payload offsets through FrameReader. Local helpers
 * assemble 32-bit values in either byte order, join GBK byte pairs and read signed 64-bit amounts.
 * Amounts whose sign comes from a separate flag are flipped through negated, so a zero amount
 * stays 0.
 */
#include "net/commands/HandFrames.h"

#include "common/Gbk.h"
#include "net/FrameCodec.h"

#include <cmath>

namespace handframes {

namespace {
using framecodec::FrameReader;

// A byte from this value up starts a two-byte GBK character in the fee text.
constexpr int kLeadByte = 0x80;

// Most significant byte first: the bytes 00 00 01 10 give 272.
std::uint32_t be32(const FrameReader& r, int at)
{
    return (static_cast<std::uint32_t>(r.u8(at)) << 24) | (static_cast<std::uint32_t>(r.u8(at + 1)) << 16)
        | (static_cast<std::uint32_t>(r.u8(at + 2)) << 8) | r.u8(at + 3);
}

// Least significant byte first: the bytes 10 01 00 00 give 272.
std::uint32_t le32(const FrameReader& r, int at)
{
    return (static_cast<std::uint32_t>(r.u8(at + 3)) << 24) | (static_cast<std::uint32_t>(r.u8(at + 2)) << 16)
        | (static_cast<std::uint32_t>(r.u8(at + 1)) << 8) | r.u8(at);
}

// A zero second byte is left out, so a lone single-byte character decodes on its own.
QString gbkPair(std::uint8_t first, std::uint8_t second)
{
    QByteArray bytes;
    bytes.append(static_cast<char>(first));
    if (second != 0)
        bytes.append(static_cast<char>(second));
    return gbk::decode(bytes);
}

// Negating a zero amount would show as "-0".
double negated(double v)
{
    return v == 0 ? v : -v;
}
}

// Reads the byte as two's complement: 0xFF gives -1 and 0x80 gives -128.
std::int16_t SignedByte(std::uint8_t b)
{
    return static_cast<std::int16_t>(static_cast<std::int8_t>(b));
}

double SignedLe64(const Frame& frame, int at)
{
    FrameReader r(frame);
    std::uint64_t u = 0;
    // Builds the value from the highest byte (at + 7) down to at, then reads it as signed, so
    // eight FF bytes give -1.
    for (int i = 7; i >= 0; --i)
        u = (u << 8) | r.u8(at + i);
    return static_cast<double>(static_cast<std::int64_t>(u));
}

NewHand ReadNewHand(const CmdRec& info, const Frame& frame)
{
    FrameReader r(frame);
    NewHand h;
    h.dealer = info.Seat & 0x0F;
    h.die0 = info.value[0];
    h.die1 = info.value[1];
    // Only the upper bound is checked, so a zero or negative die still counts as valid.
    h.diceValid = h.die0 <= NewHand::kMaxDie && h.die1 <= NewHand::kMaxDie;
    h.baseStake = be32(r, 16);
    h.diceDouble = r.u8(20);
    return h;
}

Deal ReadDeal(const CmdRec& info, const Frame& frame)
{
    FrameReader r(frame);
    Deal d;
    d.count = info.value[1];
    // For example, 13 tiles give 13 / 4 - 1 = 2.25, which rounds to 2, so 3 batches. 18 tiles give
    // 3.5, which rounds to 4, so 5 batches and an invalid deal.
    d.batches = static_cast<int>(std::nearbyint(d.count / static_cast<double>(Deal::kBatchTiles) - 1)) + 1;
    d.valid = d.batches <= Deal::kMaxBatches;
    for (int i = 0; i < 12; ++i)
        d.tiles[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(r.u8(17 + 2 * i) * 16 + r.u8(16 + 2 * i));
    return d;
}

ClaimOffer ReadClaimOffer(const CmdRec& info, const Frame& frame)
{
    FrameReader r(frame);
    ClaimOffer o;
    o.seat = info.Seat & 0x0F;
    o.bits = static_cast<std::uint8_t>(info.value[0] & 0xFF);
    o.baoJiao = r.u8(16) == 1;
    o.seconds = r.u8(100);
    return o;
}

Claim ReadClaim(const CmdRec& info, const Frame& frame)
{
    FrameReader r(frame);
    Claim c;
    c.seat = info.Seat & 0x0F;
    c.action = info.value[0];
    for (std::size_t h = 0; h < 3; ++h)
        c.tiles[h] = info.value[h + 1];
    c.readyHand = r.u8(16) == 1;
    c.extra = r.u8(17);
    for (int h = 0; h < 3; ++h)
        c.huSeats[static_cast<std::size_t>(h)] = r.u8(18 + h);
    c.displayExtra = r.u8(22);
    return c;
}

PlayerReady ReadPlayerReady(const CmdRec& info, const Frame& frame)
{
    PlayerReady p;
    p.name = framecodec::SingleByteText(FrameReader(frame).latin1Text(16, 16));
    p.ready = info.value[3] == 1;
    return p;
}

HuDetail ReadHuDetail(const CmdRec& info, const Frame& frame)
{
    FrameReader r(frame);
    HuDetail d;
    d.seat = info.Seat & 0x0F;
    d.units = r.le64(16);
    if ((static_cast<std::uint16_t>(info.value[2]) & 0xFF) == 0)
        d.units = negated(d.units);
    d.amount2 = r.be16(86);
    d.amount6 = r.be16(88);
    for (int k = 0; k < 4; ++k) {
        d.huType[static_cast<std::size_t>(k)] = r.u8(94 + k);
        d.jiaoType[static_cast<std::size_t>(k)] = r.u8(100 + k);
    }
    d.pig = r.u8(98);
    d.notReady = r.u8(99);
    d.baoJiao = r.u8(104);
    d.gui = r.u8(105);
    d.unitGold = be32(r, 106);
    d.chaJiaoSide = r.u8(111);
    // Low byte first: 0x2C at 112 and 0x01 at 113 give 300.
    d.chaJiaoAmount = r.u8(113) * 256 + r.u8(112);
    for (int k = 0; k < 16; ++k) {
        const std::uint8_t id = r.u8(116 + 2 * k);
        // All sixteen slots are filled; an id outside 1..16 is still stored, with known false.
        d.items[static_cast<std::size_t>(k)] = {id, SignedByte(r.u8(117 + 2 * k)), id >= 1 && id <= HuItem::kIds};
    }
    return d;
}

HandResult ReadHandResult(const CmdRec& info, const Frame& frame)
{
    FrameReader r(frame);
    HandResult h;
    h.seat = info.Seat & 0x0F;
    h.handWin = SignedLe64(frame, 16);
    // value(1) 0 negates the signed amount, and only value(1) 1 reads the fee text; any other
    // value does neither.
    if (info.value[1] == 0)
        h.handWin = negated(h.handWin);
    h.capped = r.u8(24) == 1;
    h.subTotal = SignedLe64(frame, 26);
    if (r.u8(25) == 0)
        h.subTotal = negated(h.subTotal);
    h.feePercent = r.u8(34);
    // Takes two bytes per step and stops after eight pairs or at the first pair whose first byte
    // is zero.
    for (int k = 0; k < 16 && r.u8(44 + k) != 0; k += 2)
        h.levelTitle += gbkPair(r.u8(44 + k), r.u8(45 + k));
    h.hasFeeText = info.value[1] == 1;
    if (h.hasFeeText) {
        // A byte of 0x80 or above takes the next byte as its GBK partner, which is byte 81 when it
        // starts at 80. Every smaller byte becomes one character.
        for (int i = 61; i < 81;) {
            std::uint8_t b = r.u8(i);
            if (b >= kLeadByte) {
                h.feeText += gbkPair(b, r.u8(i + 1));
                i += 2;
            } else {
                h.feeText += QChar(b);
                i += 1;
            }
        }
    }
    return h;
}

TableStateNotice ReadTableState(const CmdRec& info, const Frame& frame)
{
    TableStateNotice t;
    t.kind = info.value[3];
    t.seat = info.Seat & 0x0F;
    t.value1 = info.value[1];
    t.value2 = info.value[2];
    // The wealth multiple is little-endian, unlike the big-endian base stake of command 4.
    t.wealth = le32(FrameReader(frame), 16);
    return t;
}

// Only header fields are used; nothing of command 41's payload is read.
RestoreTable ReadRestoreTable(const CmdRec& info)
{
    RestoreTable t;
    t.dealer = info.Seat & 0x0F;
    t.dice = {info.value[0], info.value[1]};
    t.wildTile = info.value[2];
    t.indicatorTile = info.value[3];
    return t;
}

RestoreSeat ReadRestoreSeat(const CmdRec& info, const Frame& frame)
{
    FrameReader r(frame);
    RestoreSeat s;
    s.seat = info.Seat & 0x0F;
    s.discards = info.ParamB;
    s.budget = info.value[1];
    s.shift = info.value[3];
    // Pair k sits at 16 + 2k (type) and 17 + 2k (tile), so the 24 pairs span bytes 16..63.
    for (int k = 0; k < RestoreSeat::kPairs; ++k) {
        s.types[static_cast<std::size_t>(k)] = r.u8(16 + 2 * k);
        s.tiles[static_cast<std::size_t>(k)] = r.u8(17 + 2 * k);
    }
    return s;
}

}
