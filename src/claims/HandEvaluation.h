#pragma once

#include "common/TableState.h"

#include <array>
#include <cstdint>
#include <span>

// The automatic player's evaluator: which own tile to discard and whether a
// peng or a chi of the last discard is worth claiming. A suit is scored by
// taking melds out greedily (+1000 each) and weighing the tiles left over by
// their neighbours, the 2-5-8 pair and the copies already seen on the table.
// Wild tiles and red dragons never take part.
//
// Tables are indexed [suit index 0..3][rank 1..9]; suit index 0 is the
// honours (ranks 1..7), 1..3 the numbered suits of suit bits 2, 4 and 8.

using SuitTable = std::array<std::array<std::int16_t, 10>, 4>;

struct HandCounts {
    SuitTable g_iCnt {};   // concealed tiles not yet placed in a meld
    SuitTable g_iUsed {};  // tiles the evaluation placed in melds
    bool operator==(const HandCounts&) const = default;
};

// Modes of EvalSuit: the suit as counted; the suit without one copy of the
// tile (a discard candidate); the suit after the caller took out a chi's or
// a peng's partner tiles.
inline constexpr int EVAL_AS_COUNTED = 0;
inline constexpr int EVAL_WITHOUT_TILE = 1;
inline constexpr int EVAL_AFTER_CHI = 2;
inline constexpr int EVAL_AFTER_PENG = 3;

// A claim kind of JudgeClaim; every other kind judges a peng.
inline constexpr int CLAIM_CHI = 1;
inline constexpr int CLAIM_PENG = 2;

// The margin a claim must add to the suit's value to be worth making.
inline constexpr int CLAIM_MARGIN = 150;

struct ClaimJudgement {
    bool worth = false;
    // Peng: the claimed tile's code and 0. Chi: the hand positions of the two
    // partner tiles, both 0 when no chi is possible.
    std::int16_t partner1 = 0;
    std::int16_t partner2 = 0;
    bool operator==(const ClaimJudgement&) const = default;
};

// Over plain hand codes (only their low 8 bits count) and the seen table.
HandCounts CountHand(std::span<const std::uint8_t> hand, int wildTile);
// Scores the suit of `tile` and consumes the melds it takes out of `counts`,
// so every call wants a fresh CountHand.
int EvalSuit(HandCounts& counts, const SuitTable& seen, int mode, std::uint8_t tile);
// Position in `hand` of the tile to discard; -1 for an empty hand. A hand of
// nothing but wild tiles and red dragons gives its last tile.
int ChooseDiscard(std::span<const std::uint8_t> hand, const SuitTable& seen, int wildTile);
// Chi partners are reported as firstSlot + their position in `hand`.
ClaimJudgement JudgeClaim(std::span<const std::uint8_t> hand, const SuitTable& seen, int wildTile, int kind,
    std::uint8_t tile, int firstSlot = 0);

// Over the own seat: the concealed slots HandStart .. HandStart + HandCount - 1
// keep only the low 8 bits of their codes from then on, as the counting reads
// them. ChooseDiscard gives the own slot to discard (-1 without concealed
// tiles); JudgeClaim gives chi partners as own slots.
int ChooseDiscard(const TableState& state, SeatRecords& seats);
ClaimJudgement JudgeClaim(const TableState& state, SeatRecords& seats, int kind, std::uint8_t tile);
