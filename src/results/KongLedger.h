#pragma once

#include "common/TableState.h"

#include <array>
#include <cstdint>

// The kong ledger of the hand in play (HandTallies): one entry per kong the
// notice announced, read by the settlement log after the hand. The discard
// display counts the maker's discards on the last entry; the hu notice marks
// the winners and the transfer of a kong's money (杠上炮).
namespace kongledger {

// Entry kinds.
constexpr std::int16_t KONG_DIANGANG = 1;  // exposed kong on a discard, paid as 刮风
constexpr std::int16_t KONG_ANGANG = 2;    // concealed kong, paid as 下雨
constexpr std::int16_t KONG_KAIGANG = 3;   // fourth tile on a peng, or a red dragon or wild tile set out, 刮风
// The maker's state once a hu on his first discard after the kong took its money.
constexpr std::int16_t KONG_TRANSFERRED = 1000;

// Slots of g_iGangTile and g_iGangState beyond the four positions.
constexpr int kWonSlot = 4;        // g_iGangTile: 4 + p, p had won when the kong was made
constexpr int kReceiverSlot = 4;   // g_iGangState: position + 1 of the winner the money went to
constexpr int kWinnerSlot = 5;     // g_iGangState: 5 + k, seat bit of winner k of a hu on this kong

// Writes the next entry; false (nothing written) when the ledger is full,
// which a real hand never reaches.
bool Record(HandTallies& t, int maker, std::int16_t kind, std::int16_t tile, int from,
    const std::array<std::int16_t, 4>& isHu);

// The last entry, -1 for none.
int Last(const HandTallies& t);

// The winners of a hu shown while the last kong is the latest.
void MarkWinners(HandTallies& t, const std::array<std::uint8_t, 3>& huSeat);

// A hu by `winner` on the discard of `discarder`: when it is the discarder's
// first discard since his own last kong, the kong's money goes to the winner.
// True when this call made the transfer.
bool TransferOnFirstDiscard(HandTallies& t, int discarder, int winner);

}  // namespace kongledger
