#pragma once

#include "common/TableState.h"

#include <QString>

#include <array>
#include <cstdint>

// The payloads of the hand commands, each decoded in one place into plain
// values. Header fields come from the decoded CmdRec (values keep their low
// byte except in command 17); payload reads cannot pass the frame's end.
namespace handframes {

// 4: Seat the dealer; value(0..1) the dice; 16..19 the room base stake,
//    big-endian; 20 dice doubling.
struct NewHand {
    static constexpr int kMaxDie = 6;
    std::uint8_t dealer = 0;
    std::int16_t die0 = 0;
    std::int16_t die1 = 0;
    bool diceValid = false;  // both dice at most kMaxDie; others roll nothing
    std::uint32_t baseStake = 0;
    std::uint8_t diceDouble = 0;
    bool operator==(const NewHand&) const = default;
};
NewHand ReadNewHand(const CmdRec& info, const Frame& frame);

// 1: value(1) tiles per seat; 16..39 twelve (rank, suit bits) pairs.
// The tiles go out in batches of four per seat: count / 4 - 1 taken to the
// nearest whole number, halves to the even one (nearbyint in the default
// rounding mode), plus one; 2 tiles give one batch, 14 give three. More
// batches than the twelve tiles fill leave the deal invalid.
struct Deal {
    static constexpr int kBatchTiles = 4;
    static constexpr int kMaxBatches = 3;
    int count = 0;
    int batches = 0;
    bool valid = false;
    std::array<std::int16_t, 12> tiles {};
    bool operator==(const Deal&) const = default;
};
Deal ReadDeal(const CmdRec& info, const Frame& frame);

// 6: Seat the seat offered to; value(0) low byte the ACT_ bits; 16 = 1 the
//    ready-hand declaration; 100 the countdown seconds.
struct ClaimOffer {
    std::uint8_t seat = 0;
    std::uint8_t bits = 0;
    bool baoJiao = false;
    std::uint8_t seconds = 0;
    bool operator==(const ClaimOffer&) const = default;
};
ClaimOffer ReadClaimOffer(const CmdRec& info, const Frame& frame);

// 7: Seat the claimer; value(0) the action; value(1..3) the tiles; 16 = 1 a
//    ready hand declared; 17 the extra (a kong's discarder); 18..20 winners'
//    seat bits; 22 for the claim display.
struct Claim {
    std::uint8_t seat = 0;
    std::int16_t action = 0;
    std::array<std::int16_t, 3> tiles {};
    bool readyHand = false;
    std::uint8_t extra = 0;
    std::array<std::uint8_t, 3> huSeats {};
    std::uint8_t displayExtra = 0;
    bool operator==(const Claim&) const = default;
};
Claim ReadClaim(const CmdRec& info, const Frame& frame);

// 23: 16..31 an account name, one byte per character as the seat names are
//     read, up to the first zero; value(3) = 1 ready.
struct PlayerReady {
    QString name;
    bool ready = false;
    bool operator==(const PlayerReady&) const = default;
};
PlayerReady ReadPlayerReady(const CmdRec& info, const Frame& frame);

// 17, one position's part of a hu event (header values signed):
//   12..13 value(2): low byte 0 = the units are negative
//   16..23 hand result in units, unsigned little-endian
//   86..87, 88..89 sizes of item ids 2 and 6, big-endian, unsigned
//   94..97 winning hand type; 98 pig multiplier; 99 1 = not ready
//   100..103 hand type waited on; 104 ready hand declared; 105 number of 归
//   106..109 coins per unit, big-endian, unsigned
//   111 查叫 side (1 gains); 112..113 查叫 amount, little-endian, unsigned
//   116..147 sixteen (item id, signed value) pairs
struct HuItem {
    static constexpr int kIds = 16;
    std::uint8_t id = 0;
    std::int16_t value = 0;
    bool known = false;  // id 1..kIds; an item of another id is not kept
    bool operator==(const HuItem&) const = default;
};
struct HuDetail {
    std::uint8_t seat = 0;
    double units = 0;  // signed
    std::int32_t amount2 = 0;
    std::int32_t amount6 = 0;
    std::array<std::int16_t, 4> huType {};
    std::int16_t pig = 0;
    std::int16_t notReady = 0;
    std::array<std::int32_t, 4> jiaoType {};
    std::int16_t baoJiao = 0;
    std::int16_t gui = 0;
    std::int64_t unitGold = 0;
    std::int32_t chaJiaoSide = 0;
    std::int32_t chaJiaoAmount = 0;
    std::array<HuItem, 16> items {};
    bool operator==(const HuDetail&) const = default;
};
HuDetail ReadHuDetail(const CmdRec& info, const Frame& frame);

// 9, one position's hand result (header values keep their low byte):
//   10..11 value(1): 0 the result is negated; 1 the fee text is read
//   16..23 coins won or lost, little-endian two's complement
//   24 1 = capped; 25 0 = the subtotal is negated
//   26..33 subtotal, little-endian two's complement
//   34 fee percentage, 0 keeps the previous one
//   44..59 level title, up to eight GBK byte pairs, ended by a zero first byte
//   61..80 fee label, GBK (a character starting at 80 takes byte 81)
struct HandResult {
    std::uint8_t seat = 0;
    double handWin = 0;   // signed, negation applied
    double subTotal = 0;  // signed, negation applied
    bool capped = false;
    std::uint8_t feePercent = 0;
    QString levelTitle;
    bool hasFeeText = false;
    QString feeText;
    bool operator==(const HandResult&) const = default;
};
HandResult ReadHandResult(const CmdRec& info, const Frame& frame);

// 16: value(3) the kind; Seat a seat mask or the dealer bit;
//   round over: value(1) = 1 the shuffle is on; value(2) = 1 open the shuffle
//   panel; 16..19 the wealth multiple, little-endian, unsigned.
//   coins short: value(1) the seats told to change room.
struct TableStateNotice {
    int kind = 0;
    std::uint8_t seat = 0;
    int value1 = 0;
    int value2 = 0;
    std::uint32_t wealth = 0;
    bool operator==(const TableStateNotice&) const = default;
};
TableStateNotice ReadTableState(const CmdRec& info, const Frame& frame);

// 41: Seat the dealer; value(0..1) the dice; value(2) the wild tile;
//     value(3) the indicator tile.
struct RestoreTable {
    std::uint8_t dealer = 0;
    std::array<std::int16_t, 2> dice {};
    std::int16_t wildTile = 0;
    std::int16_t indicatorTile = 0;
    bool operator==(const RestoreTable&) const = default;
};
RestoreTable ReadRestoreTable(const CmdRec& info);

// 40: Seat the seat described; ParamB its discards; value(1) the image
//     budget; value(3) the wall shift; 16 + 2k type, 17 + 2k tile of pair
//     k = 0..23; the type's high nibble 1 concealed, 2 exposed.
struct RestoreSeat {
    static constexpr int kPairs = 24;
    std::uint8_t seat = 0;
    std::int16_t discards = 0;
    std::int16_t budget = 0;
    std::int16_t shift = 0;
    std::array<std::uint8_t, kPairs> types {};
    std::array<std::uint8_t, kPairs> tiles {};
    bool operator==(const RestoreSeat&) const = default;
};
RestoreSeat ReadRestoreSeat(const CmdRec& info, const Frame& frame);

// A signed byte of the hu items and detail values.
std::int16_t SignedByte(std::uint8_t b);
// Eight bytes, little-endian two's complement, as a double.
double SignedLe64(const Frame& frame, int at);

}
