#include "claims/HandEvaluation.h"

#include "common/TileHelpers.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Starting value of every search for a smallest weight or cost, and the
// value of a claim that has no option.
constexpr int kNone = 20000;
// One meld taken out of a suit.
constexpr int kMeldValue = 1000;
constexpr int kMaxMelds = 5;

int SuitIndexOf(int code)
{
    return BitIndex(static_cast<std::uint8_t>((code / 16) % 16));
}

int RankOf(int code)
{
    return code % 16;
}

bool CountedRank(int rank)
{
    return rank >= 1 && rank <= 9;
}

std::uint8_t CodeOf(int suitIndex, int rank)
{
    return static_cast<std::uint8_t>(BitMask(static_cast<std::uint8_t>(suitIndex)) * 16 + rank);
}

bool Skipped(std::uint8_t code, int wildTile)
{
    return code == wildTile || code == TILE_HONGZHONG;
}

int LeftoverHonours(const std::array<std::int16_t, 10>& cnt, const std::array<std::int16_t, 10>& used,
    const std::array<std::int16_t, 10>& seen)
{
    int value = 0;
    for (int i = 1; i <= 7; ++i) {
        if (cnt[i] <= 0)
            continue;
        value += cnt[i] == 1 ? -100 : -30;
        value -= 2 * seen[i];
        value += 50 * used[i];
    }
    return value;
}

int LeftoverNumbered(const std::array<std::int16_t, 10>& cnt, const std::array<std::int16_t, 10>& used,
    const std::array<std::int16_t, 10>& seen)
{
    // A pair of 2, 5 or 8 is the hand's eye.
    const bool eye = cnt[2] >= 2 || cnt[5] >= 2 || cnt[8] >= 2;
    const bool fewEyeTiles = cnt[2] + cnt[5] + cnt[8] < 2;
    int value = 0;
    for (int i = 1; i <= 9; ++i) {
        if (cnt[i] <= 0)
            continue;
        value += -60 - 2 * seen[i];
        if (i == 2 || i == 5 || i == 8) {
            value += eye ? 54 : 10;
            if (fewEyeTiles)
                value += 8;
        }
        value += 4 - std::abs(i - 5);
        for (int k = 1; k <= 9; ++k) {
            const int d = std::abs(i - k);
            if (cnt[k] > 0) {
                if (d <= 1)
                    value += cnt[k] * (10 - d) * 3 / 2;
                else if (d == 2)
                    value += cnt[k] * (10 - d) / 2;
                else if (d <= 4)
                    value += cnt[k] * (10 - d) / 3;
            }
            if (used[k] > 0 && d < 3)
                value += used[k] * (10 - d) / 2;
        }
    }
    return value;
}

// Takes out one meld by the lightest rank that fits in one; false when no
// rank fits.
bool TakeOutMeld(std::array<std::int16_t, 10>& cnt, std::array<std::int16_t, 10>& used, bool numbered)
{
    std::array<int, 10> wgt {};
    std::array<int, 10> links {};
    for (int i = 1; i <= 9; ++i) {
        if (cnt[i] <= 0)
            continue;
        int w = 3 * cnt[i];
        int bits = 0;
        if (numbered) {
            if (i > 2)
                w += cnt[i - 2];
            if (i > 1)
                w += 2 * cnt[i - 1];
            if (i < 9)
                w += 2 * cnt[i + 1];
            if (i < 8)
                w += cnt[i + 2];
            if (i > 2 && cnt[i - 2] > 0 && cnt[i - 1] > 0)
                bits |= 1;
            if (i > 1 && i < 9 && cnt[i - 1] > 0 && cnt[i + 1] > 0)
                bits |= 2;
            if (i < 8 && cnt[i + 1] > 0 && cnt[i + 2] > 0)
                bits |= 4;
        }
        if (cnt[i] > 2)
            bits |= 8;
        wgt[i] = bits == 0 ? 0 : w;
        links[i] = bits;
    }

    int p = 0;
    int lightest = kNone;
    for (int i = 1; i <= 9; ++i) {
        if (wgt[i] > 0 && wgt[i] < lightest) {
            lightest = wgt[i];
            p = i;
        }
    }
    if (p == 0)
        return false;

    // The meld as its three ranks; a triplet names p three times.
    std::array<int, 3> meld {};
    int cost = kNone;
    const auto consider = [&](int bit, int c, std::array<int, 3> ranks) {
        if ((links[p] & bit) && c < cost) {
            cost = c;
            meld = ranks;
        }
    };
    consider(8, 2 * wgt[p], {p, p, p});
    if (p <= 7)
        consider(4, wgt[p + 1] + wgt[p + 2], {p, p + 1, p + 2});
    if (p >= 2 && p <= 8)
        consider(2, wgt[p - 1] + wgt[p + 1], {p - 1, p, p + 1});
    if (p >= 3)
        consider(1, wgt[p - 2] + wgt[p - 1], {p - 2, p - 1, p});
    if (cost == kNone)
        return false;
    for (const int rank : meld) {
        --cnt[rank];
        ++used[rank];
    }
    return true;
}

struct OwnHand {
    std::array<std::uint8_t, SEAT_SLOTS> codes {};
    int start = 0;
    int count = 0;
};

// The own concealed range, kept inside the seat record, its codes cut to
// their low 8 bits in the record as well.
OwnHand ReadOwnHand(SeatRecords& seats)
{
    CustomInfo& own = seats.custom[POS_OWN];
    OwnHand hand;
    hand.start = std::clamp<int>(own.HandStart, 0, SEAT_SLOTS);
    const int end = std::clamp<int>(own.HandStart + own.HandCount, hand.start, SEAT_SLOTS);
    hand.count = end - hand.start;
    for (int i = 0; i < hand.count; ++i) {
        PaiInfo& pai = own.Pai[hand.start + i];
        pai.Code = static_cast<std::int16_t>(pai.Code & 0xFF);
        hand.codes[i] = static_cast<std::uint8_t>(pai.Code);
    }
    return hand;
}

} // namespace

HandCounts CountHand(std::span<const std::uint8_t> hand, int wildTile)
{
    HandCounts counts;
    for (const std::uint8_t code : hand) {
        if (Skipped(code, wildTile))
            continue;
        const int rank = RankOf(code);
        if (CountedRank(rank))
            ++counts.g_iCnt[SuitIndexOf(code)][rank];
    }
    return counts;
}

int EvalSuit(HandCounts& counts, const SuitTable& seen, int mode, std::uint8_t tile)
{
    const int s = SuitIndexOf(tile);
    const int r = RankOf(tile);
    auto& cnt = counts.g_iCnt[s];
    auto& used = counts.g_iUsed[s];
    // A rank outside 1..9 was never counted, so there is nothing to take out.
    const bool takeOut = mode == EVAL_WITHOUT_TILE && CountedRank(r);
    if (takeOut)
        --cnt[r];

    int value = 0;
    for (int cycle = 0; cycle < kMaxMelds; ++cycle) {
        if (!TakeOutMeld(cnt, used, s > 0))
            break;
        value += kMeldValue;
    }
    value += s == 0 ? LeftoverHonours(cnt, used, seen[s]) : LeftoverNumbered(cnt, used, seen[s]);

    if (takeOut)
        ++cnt[r];
    return value;
}

int ChooseDiscard(std::span<const std::uint8_t> hand, const SuitTable& seen, int wildTile)
{
    if (hand.empty())
        return -1;
    // Every evaluation wants the hand freshly counted, and a suit's value
    // depends only on that suit: one count, copied, serves them all, and the
    // value of a suit as counted is the same for every candidate.
    const HandCounts counted = CountHand(hand, wildTile);
    std::array<int, 4> asCounted {};
    for (int k = 0; k < 4; ++k) {
        HandCounts counts = counted;
        asCounted[k] = EvalSuit(counts, seen, EVAL_AS_COUNTED, CodeOf(k, 1));
    }
    const int allSuits = asCounted[0] + asCounted[1] + asCounted[2] + asCounted[3];

    int best = -kNone;
    int bestAt = static_cast<int>(hand.size()) - 1;
    std::array<int, 256> without {};
    std::array<bool, 256> known {};
    for (int i = 0; i < static_cast<int>(hand.size()); ++i) {
        const std::uint8_t code = hand[i];
        if (Skipped(code, wildTile))
            continue;
        if (!known[code]) {
            HandCounts counts = counted;
            without[code] = EvalSuit(counts, seen, EVAL_WITHOUT_TILE, code);
            known[code] = true;
        }
        const int total = allSuits - asCounted[SuitIndexOf(code)] + without[code];
        if (total > best) {
            best = total;
            bestAt = i;
        }
    }
    return bestAt;
}

ClaimJudgement JudgeClaim(std::span<const std::uint8_t> hand, const SuitTable& seen, int wildTile, int kind,
    std::uint8_t tile, int firstSlot)
{
    const int s = SuitIndexOf(tile);
    const int r = RankOf(tile);
    const HandCounts counted = CountHand(hand, wildTile);
    ClaimJudgement out;
    int claim = -kNone;

    if (kind == CLAIM_CHI) {
        int rank1 = 0;
        int rank2 = 0;
        const auto option = [&](int a, int b) {
            HandCounts counts = counted;
            auto& cnt = counts.g_iCnt[s];
            if (cnt[a] <= 0 || cnt[b] <= 0)
                return;
            --cnt[a];
            --cnt[b];
            const int v = EvalSuit(counts, seen, EVAL_AFTER_CHI, tile) + kMeldValue;
            if (v > claim) {
                claim = v;
                rank1 = a;
                rank2 = b;
            }
        };
        if (CountedRank(r)) {
            if (r > 2)
                option(r - 2, r - 1);
            if (r > 1 && r < 9)
                option(r - 1, r + 1);
            if (r < 8)
                option(r + 1, r + 2);
        }
        if (rank1 == 0)
            return out;
        const auto slotOf = [&](int rank) {
            const std::uint8_t code = CodeOf(s, rank);
            for (int i = 0; i < static_cast<int>(hand.size()); ++i) {
                if (hand[i] == code)
                    return i;
            }
            return -1;
        };
        const int at1 = slotOf(rank1);
        const int at2 = slotOf(rank2);
        // Counted under this suit by a code no slot holds as such (a suit
        // nibble that is not one bit): no chi can be sent for it.
        if (at1 < 0 || at2 < 0)
            return out;
        out.partner1 = static_cast<std::int16_t>(firstSlot + at1);
        out.partner2 = static_cast<std::int16_t>(firstSlot + at2);
    } else {
        // Without a counted pair (fewer than two, or the wild tile or a red
        // dragon, which are never counted) there is no peng to make.
        if (!CountedRank(r) || counted.g_iCnt[s][r] < 2)
            return out;
        HandCounts counts = counted;
        counts.g_iCnt[s][r] -= 2;
        out.partner1 = CodeOf(s, r);
        claim = EvalSuit(counts, seen, EVAL_AFTER_PENG, tile) + kMeldValue;
    }

    HandCounts counts = counted;
    const int base = EvalSuit(counts, seen, EVAL_AS_COUNTED, tile);
    out.worth = claim - base > CLAIM_MARGIN;
    return out;
}

int ChooseDiscard(const TableState& state, SeatRecords& seats)
{
    const OwnHand hand = ReadOwnHand(seats);
    const int at = ChooseDiscard(std::span(hand.codes.data(), hand.count), state.g_iSeen, state.g_iWildTile);
    return at < 0 ? -1 : hand.start + at;
}

ClaimJudgement JudgeClaim(const TableState& state, SeatRecords& seats, int kind, std::uint8_t tile)
{
    const OwnHand hand = ReadOwnHand(seats);
    return JudgeClaim(std::span(hand.codes.data(), hand.count), state.g_iSeen, state.g_iWildTile, kind, tile,
        hand.start);
}
