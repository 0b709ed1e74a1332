/*
 * Compares the product's ChooseDiscard and JudgeClaim with RuleBook, a separate evaluator of one
 * seat's concealed hand, over thousands of seeded random deals. RuleBook recounts tiles per suit
 * and rank before each evaluation. It scores a suit by lifting out the cheapest melds, then adding
 * terms for each leftover rank; discard and claim decisions are sums and differences of these suit
 * scores. Each deal asks both sides for a discard slot, a chi and a peng judgement of one tile,
 * and reports up to five mismatches. Coverage counts are checked at the end.
 */
#include "claims/HandEvaluation.h"
#include "common/SlotKinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// The automatic player's decisions checked against a second evaluator that
// follows the scoring rules step by step, as plainly as they read: counts
// rebuilt for every evaluation, the weights and link bits of every cycle, the
// meld table in its order, every leftover term. The product's evaluator
// shares one count between candidates and folds the rules into helpers; a
// tie rule, a bonus or a neighbour term it gets wrong changes some of the
// decisions below.
namespace {

// A bound beyond any score, used as the starting best value, the starting lightest weight and the
// starting meld cost.
constexpr int kStart = 20000;
// A claim is worth making only when its score beats the suit's unclaimed score by more than this.
constexpr int kMargin = 150;
// Like the wild tile, the red dragon is left out of the counts and never chosen as the discard.
constexpr int kRedDragon = 0x15;

class RuleBook {
public:
    RuleBook(const CustomInfo& own, const SuitTable& seen, int wildTile) : m_own(own), m_seen(seen), m_wild(wildTile) {}

    // The slot holding the tile to discard.
    int ChooseDiscard()
    {
        const int hs = m_own.HandStart;
        const int hc = m_own.HandCount;
        int bestValue = -kStart;
        int bestSlot = hs + hc - 1;
        // For each concealed tile, the hand's value without it is the sum of the other three
        // suits' scores plus its own suit's score with the tile removed (mode 1). The highest
        // value wins, and the strict comparison keeps the earliest slot on ties. If every tile is
        // the wild tile or the red dragon, the last concealed slot is returned.
        for (int i = hs; i <= hs + hc - 1; ++i) {
            const int code = m_own.Pai[i].Code;
            if (code == m_wild || code == kRedDragon)
                continue;
            const int own = BitIndex((code / 16) % 16);
            int total = 0;
            for (int k = 0; k <= 3; ++k) {
                if (k == own)
                    continue;
                // EvalSuit removes the melds it finds from the counts, so each evaluation starts
                // from a fresh count. BitMask(k)*16+1 only names suit k.
                CountHand();
                total += EvalSuit(0, BitMask(k) * 16 + 1);
            }
            CountHand();
            total += EvalSuit(1, code);
            if (total > bestValue) {
                bestValue = total;
                bestSlot = i;
            }
        }
        return bestSlot;
    }

    struct Judgement {
        bool fatal = false;  // the rules end the program here
        bool worth = false;
        int partner1 = 0;
        int partner2 = 0;
    };

    Judgement JudgeClaim(int kind, int tile)
    {
        const int s = BitIndex((tile / 16) % 16);
        const int r = tile % 16;
        Judgement out;
        int c = -kStart;
        // Chi tries the three runs the tile can complete, in order: as the top (r-2, r-1), the
        // middle (r-1, r+1) and the bottom (r+1, r+2). Each scores the suit with both partners
        // removed, plus 1000 for the claimed meld. A later run replaces an earlier one only when
        // strictly better, so ties keep the lower partners.
        if (kind == 1) {
            CountHand();
            if (r > 2 && Cnt(s, r - 2) > 0 && Cnt(s, r - 1) > 0) {
                --Cnt(s, r - 2);
                --Cnt(s, r - 1);
                const int v = EvalSuit(2, tile) + 1000;
                if (v > -kStart) {
                    out.partner1 = BitMask(s) * 16 + r - 2;
                    out.partner2 = BitMask(s) * 16 + r - 1;
                    c = v;
                }
            }
            CountHand();
            if (1 < r && r < 9 && Cnt(s, r - 1) > 0 && Cnt(s, r + 1) > 0) {
                --Cnt(s, r - 1);
                --Cnt(s, r + 1);
                const int v = EvalSuit(2, tile) + 1000;
                if (v > c) {
                    out.partner1 = BitMask(s) * 16 + r - 1;
                    out.partner2 = BitMask(s) * 16 + r + 1;
                    c = v;
                }
            }
            CountHand();
            if (r < 8 && Cnt(s, r + 1) > 0 && Cnt(s, r + 2) > 0) {
                --Cnt(s, r + 1);
                --Cnt(s, r + 2);
                const int v = EvalSuit(2, tile) + 1000;
                if (v > c) {
                    out.partner1 = BitMask(s) * 16 + r + 1;
                    out.partner2 = BitMask(s) * 16 + r + 2;
                    c = v;
                }
            }
            // Partner codes become the first concealed slots holding them. When no run was found
            // they stay 0.
            out.partner1 = SlotOf(out.partner1);
            out.partner2 = SlotOf(out.partner2);
        } else {
            CountHand();
            // A peng needs two counted copies; with fewer it is marked fatal and returns unjudged.
            // The wild tile and the red dragon are never counted, so claiming them is always
            // fatal. Here partner1 is the tile's code, not a slot.
            Cnt(s, r) -= 2;
            if (Cnt(s, r) < 0) {
                out.fatal = true;
                return out;
            }
            out.partner1 = BitMask(s) * 16 + r;
            c = EvalSuit(3, tile) + 1000;
        }
        // The suit's score with no claim. Worth needs c - b > 150, and a chi with no run keeps c
        // at -20000, so it is not worth.
        CountHand();
        const int b = EvalSuit(0, tile);
        out.worth = c - b > kMargin;
        return out;
    }

private:
    // The position of the highest set bit, so suit nibbles 1, 2, 4 and 8 map to 0..3 (0x80 gives
    // 3); 0 and 1 both give 0.
    static int BitIndex(int v)
    {
        int count = 0;
        while (v > 1) {
            v /= 2;
            ++count;
        }
        return count;
    }

    static int BitMask(int n) { return 1 << n; }

    int& Cnt(int s, int i) { return m_cnt[s][i]; }

    // Clears the counts and used marks of all four suits, then counts each concealed tile. Codes
    // are first trimmed to the low byte, in this copy only. The wild tile, the red dragon and
    // anything outside ranks 1..9 or suits 0..3 are skipped.
    void CountHand()
    {
        for (int s = 0; s <= 3; ++s) {
            for (int i = 1; i <= 9; ++i) {
                m_cnt[s][i] = 0;
                m_used[s][i] = 0;
            }
        }
        for (int i = m_own.HandStart; i <= m_own.HandStart + m_own.HandCount - 1; ++i) {
            m_own.Pai[i].Code = static_cast<std::int16_t>(m_own.Pai[i].Code % 256);
            const int code = m_own.Pai[i].Code;
            if (code == m_wild || code == kRedDragon)
                continue;
            const int s = BitIndex((code / 16) % 16);
            const int r = code % 16;
            if (r >= 1 && r <= 9 && s >= 0 && s <= 3)
                m_cnt[s][r] += 1;
        }
    }

    // Scores one suit from m_cnt and consumes those counts. Mode 1 takes the tile itself out first
    // and adds one back at the end; any mode below 4 adds 1000 per meld found.
    int EvalSuit(int mode, int tile)
    {
        const int s = BitIndex((tile / 16) % 16);
        const int r = tile % 16;
        auto& cnt = m_cnt[s];
        auto& used = m_used[s];
        const auto& seen = m_seen[s];
        if (mode == 1)
            cnt[r] -= 1;
        int v = 0;
        // Up to five melds are lifted. A rank weighs three per copy, plus in numbered suits two
        // per neighbour copy one rank away and one per copy two away. Link bits mark the melds a
        // rank can join: 1 a run ending at it, 2 a run centred on it, 4 a run starting at it, 8 a
        // triplet. An unlinked rank weighs 0 and is skipped. Example: ranks 3, 4, 5 once each
        // weigh 6, 7, 6 with links 4, 2, 1, so rank 3 is lightest and 3-4-5 is lifted.
        for (int cycle = 1; cycle <= 5; ++cycle) {
            std::array<int, 10> wgt {};
            std::array<int, 10> link {};
            for (int i = 1; i <= 9; ++i) {
                if (cnt[i] <= 0)
                    continue;
                wgt[i] = 3 * cnt[i];
                if (s > 0) {
                    if (i > 2)
                        wgt[i] += cnt[i - 2];
                    if (i > 1)
                        wgt[i] += 2 * cnt[i - 1];
                    if (i < 9)
                        wgt[i] += 2 * cnt[i + 1];
                    if (i < 8)
                        wgt[i] += cnt[i + 2];
                    if (i > 2 && cnt[i - 2] > 0 && cnt[i - 1] > 0)
                        link[i] += 1;
                    if (1 < i && i < 9 && cnt[i - 1] > 0 && cnt[i + 1] > 0)
                        link[i] += 2;
                    if (i < 8 && cnt[i + 1] > 0 && cnt[i + 2] > 0)
                        link[i] += 4;
                }
                if (cnt[i] > 2)
                    link[i] += 8;
                if (link[i] == 0)
                    wgt[i] = 0;
            }
            // The lightest linked rank is chosen, the lowest rank on ties. The loop stops once no
            // rank is linked.
            int p = 0;
            int lightest = kStart;
            for (int i = 1; i <= 9; ++i) {
                if (wgt[i] > 0 && wgt[i] < lightest) {
                    lightest = wgt[i];
                    p = i;
                }
            }
            if (p == 0)
                break;
            // Among the melds its link bits allow, the one whose other ranks weigh least wins.
            // Only a strictly lower cost replaces, so ties go to the first in the order triplet,
            // upward run, centred run, downward run.
            int cost = kStart;
            std::array<int, 3> meld {};
            if ((link[p] & 8) && 2 * wgt[p] < cost) {
                cost = 2 * wgt[p];
                meld = {p, p, p};
            }
            if ((link[p] & 4) && wgt[p + 1] + wgt[p + 2] < cost) {
                cost = wgt[p + 1] + wgt[p + 2];
                meld = {p, p + 1, p + 2};
            }
            if ((link[p] & 2) && wgt[p - 1] + wgt[p + 1] < cost) {
                cost = wgt[p - 1] + wgt[p + 1];
                meld = {p - 1, p, p + 1};
            }
            if ((link[p] & 1) && wgt[p - 2] + wgt[p - 1] < cost) {
                cost = wgt[p - 2] + wgt[p - 1];
                meld = {p - 2, p - 1, p};
            }
            // Lifted tiles move from cnt to used, and the leftover terms reward used tiles.
            for (const int rank : meld) {
                cnt[rank] -= 1;
                used[rank] += 1;
            }
            if (mode < 4)
                v += 1000;
        }
        // Each leftover honour rank costs 100 as a single and 30 as a pair or more, plus two per
        // copy seen. It gains 50 per tile of that rank already lifted in a triplet.
        if (s == 0) {
            for (int i = 1; i <= 7; ++i) {
                if (cnt[i] <= 0)
                    continue;
                v += cnt[i] == 1 ? -100 : -30;
                v += -2 * seen[i];
                v += 50 * used[i];
            }
        } else {
            // Each leftover numbered rank scores -60 and minus two per copy seen. Ranks 2, 5 and 8
            // gain 54 when any of them is held twice, else 10, plus 8 when together they number
            // fewer than two. Centrality adds 4-|i-5|, and nearby counts add more, with integer
            // division. A lone 5 with nothing seen scores -60+10+8+4+15 = -23; the 15 is its own
            // copy at distance 0, (1*10*3)/2.
            for (int i = 1; i <= 9; ++i) {
                if (cnt[i] <= 0)
                    continue;
                v += -60 - 2 * seen[i];
                if (i == 2 || i == 5 || i == 8) {
                    if (cnt[2] >= 2 || cnt[5] >= 2 || cnt[8] >= 2)
                        v += 54;
                    else
                        v += 10;
                    if (cnt[2] + cnt[5] + cnt[8] < 2)
                        v += 8;
                }
                v += 4 - std::abs(i - 5);
                for (int k = 1; k <= 9; ++k) {
                    const int d = std::abs(i - k);
                    if (cnt[k] > 0) {
                        if (d == 0 || d == 1)
                            v += (cnt[k] * (10 - d) * 3) / 2;
                        else if (d == 2)
                            v += (cnt[k] * (10 - d)) / 2;
                        else if (d == 3 || d == 4)
                            v += (cnt[k] * (10 - d)) / 3;
                    }
                    // Tiles already lifted within two ranks add (10-d)/2 per tile.
                    if (used[k] > 0 && d < 3)
                        v += (used[k] * (10 - d)) / 2;
                }
            }
        }
        if (mode == 1)
            cnt[r] += 1;
        return v;
    }

    // The first concealed slot holding `code`; the code itself when none does.
    int SlotOf(int code) const
    {
        for (int i = m_own.HandStart; i <= m_own.HandStart + m_own.HandCount - 1; ++i) {
            if (m_own.Pai[i].Code == code)
                return i;
        }
        return code;
    }

    // A copy, so CountHand's trimming of codes never reaches the dealt seat.
    CustomInfo m_own;
    const SuitTable& m_seen;
    int m_wild;
    std::array<std::array<int, 10>, 4> m_cnt {};
    std::array<std::array<int, 10>, 4> m_used {};
};

// Prints the wild tile in hex unless it is negative, where hex would show its two's-complement
// bits. Then it prints the concealed codes in hex and each suit's seen counts for ranks 1..9 as
// single digits.
std::string Describe(const CustomInfo& own, const SuitTable& seen, int wild)
{
    std::ostringstream out;
    out << "wild " << (wild < 0 ? std::dec : std::hex) << wild << std::dec << ", hand from slot " << own.HandStart << ":"
        << std::hex;
    for (int i = own.HandStart; i < own.HandStart + own.HandCount; ++i)
        out << ' ' << own.Pai[i].Code;
    out << std::dec << ", seen";
    for (const auto& suit : seen) {
        out << " |";
        for (int r = 1; r <= 9; ++r)
            out << suit[r];
    }
    return out.str();
}

// Seeded random hands of 1 to 14 tiles from a wall of four of each kind:
// mixed, mostly one numbered suit (long runs, stacked triplets, deep meld
// extraction), mostly honours, or a handful of kinds (pairs, triplets, all
// four copies); sorted or not; with no wild tile, the red
// dragon's code or a suit tile as the wild tile; seen counts 0 to 4. Each
// hand gives one discard and a chi and a peng judgement of one tile.
TEST(HandEvaluationCrossCheck, EveryDecisionMatchesTheRulesReadStepByStep)
{
    // kReported limits only the failure messages; every mismatch still counts toward the final
    // check.
    constexpr int kHands = 6000;
    constexpr int kReported = 5;

    std::vector<int> honours;
    for (int rank = 1; rank <= 7; ++rank)
        honours.push_back(0x10 + rank);
    const std::array<int, 3> suits {0x20, 0x40, 0x80};
    std::vector<int> all = honours;
    for (const int suit : suits)
        for (int rank = 1; rank <= 9; ++rank)
            all.push_back(suit + rank);

    // A fixed seed, so a failing deal recurs on every run.
    std::mt19937 random(4110u);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };

    int mismatches = 0;
    int discards = 0;
    int chisWorth = 0;
    int pengsWorth = 0;
    int pengsJudged = 0;
    for (int round = 0; round < kHands; ++round) {
        // The wall for this hand: which kinds, and how likely each is.
        std::vector<int> kinds;
        // Style 0 uses one numbered suit plus one random kind, style 1 the honours plus the 0x20
        // suit, style 4 a few kinds, and styles 2 and 3 every kind.
        const int style = pick(5);
        if (style == 4) {
            // Few kinds, so pairs, triplets and all four copies come often.
            for (int k = 0; k < 5; ++k)
                kinds.push_back(all[static_cast<std::size_t>(pick(static_cast<int>(all.size())))]);
        } else if (style == 0) {
            const int suit = suits[static_cast<std::size_t>(pick(3))];
            for (int rank = 1; rank <= 9; ++rank)
                kinds.push_back(suit + rank);
            kinds.push_back(all[static_cast<std::size_t>(pick(static_cast<int>(all.size())))]);
        } else if (style == 1) {
            kinds = honours;
            for (int rank = 1; rank <= 9; ++rank)
                kinds.push_back(suits[0] + rank);
        } else {
            kinds = all;
        }
        std::vector<int> wall;
        for (const int kind : kinds)
            wall.insert(wall.end(), 4, kind);
        std::shuffle(wall.begin(), wall.end(), random);

        // Rolls 0 and 1 set the wild tile to 1 and -1, neither of which is a kind in the wall.
        // Roll 2 makes the red dragon the wild tile, and roll 3 picks any kind.
        const int wildRoll = pick(4);
        const int wild = wildRoll == 0 ? 1 : wildRoll == 1 ? -1 : wildRoll == 2 ? kRedDragon
                                                                                 : all[static_cast<std::size_t>(pick(static_cast<int>(all.size())))];
        // Hands take 1 to 14 tiles, fewer when the wall is smaller.
        const int count = 1 + pick(std::min<int>(14, static_cast<int>(wall.size())));
        std::vector<int> hand(wall.begin(), wall.begin() + count);
        if (pick(3) == 0)
            hand[static_cast<std::size_t>(pick(count))] = kRedDragon;
        if (wild > 0 && pick(3) == 0)
            hand[static_cast<std::size_t>(pick(count))] = wild;
        // Half the hands are sorted, either whole or all but the last tile.
        if (pick(2) == 0)
            std::sort(hand.begin(), hand.end() - (pick(2) == 0 ? 1 : 0));

        TableState state;
        state.g_iWildTile = static_cast<std::int16_t>(wild);
        for (auto& suit : state.g_iSeen)
            for (int rank = 1; rank <= 9; ++rank)
                suit[static_cast<std::size_t>(rank)] = static_cast<std::int16_t>(pick(5));
        CustomInfo& own = state.custom[POS_OWN];
        // The hand starts at a random slot 0..4, so slot numbers differ from hand positions. Each
        // tile's image is its hand position.
        own.HandStart = static_cast<std::int16_t>(pick(5));
        own.HandCount = static_cast<std::int16_t>(count);
        for (int i = 0; i < count; ++i)
            own.Pai[own.HandStart + i] = PaiInfo {SLOT_HAND, static_cast<std::int16_t>(hand[static_cast<std::size_t>(i)]),
                static_cast<std::int16_t>(i)};
        // RuleBook gets this untouched seat, while the product reads the same seat from state.
        const CustomInfo dealt = own;
        // The tile judged: any kind, one the hand holds, or one it holds twice.
        std::vector<int> paired;
        for (const int code : hand) {
            if (std::count(hand.begin(), hand.end(), code) >= 2)
                paired.push_back(code);
        }
        const int tileRoll = pick(3);
        const int tile = tileRoll == 0 ? all[static_cast<std::size_t>(pick(static_cast<int>(all.size())))]
            : tileRoll == 2 && !paired.empty() ? paired[static_cast<std::size_t>(pick(static_cast<int>(paired.size())))]
                                               : hand[static_cast<std::size_t>(pick(count))];

        // Counts every mismatch but prints only the first kReported, each with the deal and the
        // tile so the case can be rebuilt.
        const auto report = [&](const char* what, const std::string& expected, const std::string& actual) {
            if (++mismatches <= kReported) {
                ADD_FAILURE() << what << ": rules " << expected << ", product " << actual << "; "
                              << Describe(dealt, state.g_iSeen, wild) << std::hex << "; tile " << tile;
            }
        };

        // A fresh RuleBook for each decision keeps the decisions independent of one another's
        // trimmed copy and counts.
        const int slot = RuleBook(dealt, state.g_iSeen, wild).ChooseDiscard();
        const int chosen = ChooseDiscard(state, state);
        ++discards;
        if (chosen != slot)
            report("discard slot", std::to_string(slot), std::to_string(chosen));

        const RuleBook::Judgement chi = RuleBook(dealt, state.g_iSeen, wild).JudgeClaim(1, tile);
        // The tile is narrowed to a byte for the product; every code drawn here is below 0x100.
        const ClaimJudgement chiMade = JudgeClaim(state, state, CLAIM_CHI, static_cast<std::uint8_t>(tile));
        chisWorth += chi.worth ? 1 : 0;
        // The chi comparison covers worth and both partner slots.
        if (chiMade != ClaimJudgement {chi.worth, static_cast<std::int16_t>(chi.partner1), static_cast<std::int16_t>(chi.partner2)}) {
            report("chi", std::to_string(chi.worth) + " " + std::to_string(chi.partner1) + " " + std::to_string(chi.partner2),
                std::to_string(chiMade.worth) + " " + std::to_string(chiMade.partner1) + " " + std::to_string(chiMade.partner2));
        }

        const RuleBook::Judgement peng = RuleBook(dealt, state.g_iSeen, wild).JudgeClaim(2, tile);
        const ClaimJudgement pengMade = JudgeClaim(state, state, CLAIM_PENG, static_cast<std::uint8_t>(tile));
        // Where the rules would end the program (no pair to claim) the
        // product declines the peng instead.
        const ClaimJudgement pengExpected = peng.fatal
            ? ClaimJudgement {}
            : ClaimJudgement {peng.worth, static_cast<std::int16_t>(peng.partner1), static_cast<std::int16_t>(peng.partner2)};
        // Only pengs with a pair count as judged; the coverage check below relies on this.
        pengsJudged += peng.fatal ? 0 : 1;
        pengsWorth += peng.worth ? 1 : 0;
        if (pengMade != pengExpected) {
            report("peng", std::to_string(pengExpected.worth) + " " + std::to_string(pengExpected.partner1),
                std::to_string(pengMade.worth) + " " + std::to_string(pengMade.partner1));
        }
    }
    EXPECT_EQ(mismatches, 0);
    // The comparison reached every kind of decision often.
    EXPECT_EQ(discards, kHands);
    // Coverage floors: the deals must keep producing worthwhile chis, pengs with a pair and
    // worthwhile pengs, or a zero mismatch count would prove little.
    EXPECT_GT(chisWorth, 150);
    EXPECT_GT(pengsJudged, 800);
    EXPECT_GT(pengsWorth, 500);
}

}  // namespace
