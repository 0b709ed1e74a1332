/*
 * Checks the claim and discard scoring against hand-worked values. Eval builds fresh counts with
 * CountHand and passes them to EvalSuit, and the table-driven tests run each case under
 * SCOPED_TRACE. ChooseDiscard and JudgeClaim are tested in two ways: on plain code vectors, and
 * through the OwnSeatEvaluation fixture on a TableState whose own seat holds three laid meld slots
 * before the concealed hand. EvalSuit leaves the melds it finds removed from the counts it is
 * given, so each evaluation needs its own CountHand result. A seeded random property test comes
 * last. It checks that ChooseDiscard returns a slot inside the hand and that every claim judged
 * worth making names real partners.
 */
#include "claims/HandEvaluation.h"
#include "common/TileHelpers.h"
#include "common/SlotKinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

// Every expected value below was worked out by hand from the scoring rules:
// melds +1000; leftover honours -100 (single) or -30, -2 per seen copy; leftover
// numbered tiles -60 - 2 x seen, the 2-5-8 bonus, 4 - |rank - 5| and the
// neighbour terms.

namespace {

using Codes = std::vector<std::uint8_t>;

// Passed wherever a test needs no wild tile. The random test compares against it to decide whether
// a wild tile may be rolled into a hand.
constexpr int kNoWild = 1;  // after the deal without a named wild tile

// Counts and scores in one step. The counts are rebuilt on every call because EvalSuit removes the
// melds it finds from them.
int Eval(const Codes& hand, int mode, std::uint8_t tile, const SuitTable& seen = {})
{
    HandCounts counts = CountHand(hand, kNoWild);
    return EvalSuit(counts, seen, mode, tile);
}

// Sums follow the scoring rules in the header comment. For example, a lone 5 is -60 + 10 + 8 + 4 +
// 15 = -23, where the 4 is 4 - |5 - 5|. The run with a spare 5 scores 990: the spare costs only
// 10, against the -23 of a lone 5.
TEST(EvalSuit, ScoresTheWorkedSuits)
{
    struct Case {
        const char* name;
        Codes hand;
        int value;
    };
    // A pair of honours is no meld, yet the three-honour case shows that honours form pungs like
    // any suit.
    const std::vector<Case> cases {
        {"pair of 2s: no meld, -60 + 54 + 1 + 30", {0x22, 0x22}, 25},
        {"lone 5: -60 + 10 + 8 + 4 + 15", {0x45}, -23},
        {"lone 1: -60 + 0 + 15", {0x81}, -45},
        {"run 3-4-5", {0x23, 0x24, 0x25}, 1000},
        {"run 3-4-5 and a spare 5 next to the used tiles", {0x23, 0x24, 0x25, 0x25}, 990},
        {"3 and 4 without a third", {0x23, 0x24}, -59},
        {"three honours", {0x13, 0x13, 0x13}, 1000},
        {"two lone honours", {0x11, 0x12}, -200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case scores in EVAL_AS_COUNTED mode, with the hand's first tile as the tile
        // argument.
        EXPECT_EQ(Eval(c.hand, EVAL_AS_COUNTED, c.hand[0]), c.value);
    }
}

TEST(EvalSuit, SeenCopiesLowerLeftoverTiles)
{
    // Row 0 is the honour suit (0x13 counts into it); row 1 holds the 0x2x tiles, as the
    // candidate-mode test's g_iCnt[1] shows.
    SuitTable seen {};
    seen[0][3] = 2;
    seen[1][5] = 3;
    // Single honour: -100 - 2 x 2 = -104. Honour pair: -30 - 2 x 2 = -34. Lone 5 with three seen:
    // -23 - 2 x 3 = -29.
    EXPECT_EQ(Eval({0x13}, EVAL_AS_COUNTED, 0x13, seen), -104);
    EXPECT_EQ(Eval({0x13, 0x13}, EVAL_AS_COUNTED, 0x13, seen), -34);
    EXPECT_EQ(Eval({0x25}, EVAL_AS_COUNTED, 0x25, seen), -29);
    // A meld is not a leftover: seen copies cost it nothing.
    EXPECT_EQ(Eval({0x13, 0x13, 0x13}, EVAL_AS_COUNTED, 0x13, seen), 1000);
}

TEST(EvalSuit, CandidateModeTakesTheTileOutOnlyForTheEvaluation)
{
    // In EVAL_WITHOUT_TILE mode the 0x21 is left out, so only the lone 5 is scored (-23, as in the
    // worked cases). Both counts still read 1 afterwards.
    const Codes hand {0x21, 0x25};
    HandCounts counts = CountHand(hand, kNoWild);
    EXPECT_EQ(EvalSuit(counts, {}, EVAL_WITHOUT_TILE, 0x21), -23);
    EXPECT_EQ(counts.g_iCnt[1][1], 1);
    EXPECT_EQ(counts.g_iCnt[1][5], 1);

    // The melds it finds stay taken out, which is why each call wants a fresh count.
    HandCounts run = CountHand(Codes {0x23, 0x24, 0x25}, kNoWild);
    // After an as-counted call on a run, all three counts are zero and g_iUsed records the 4 that
    // sat in the meld.
    EvalSuit(run, {}, EVAL_AS_COUNTED, 0x23);
    EXPECT_EQ(run.g_iCnt[1][3] + run.g_iCnt[1][4] + run.g_iCnt[1][5], 0);
    EXPECT_EQ(run.g_iUsed[1][4], 1);
}

TEST(CountHand, LeavesOutWildTilesRedDragonsAndRanksOutsideTheTable)
{
    // Only 0x24 and 0x11 are counted here. Both 0x47 are the named wild, and 0x20 and 0x2A have
    // ranks 0 and 10, outside the table.
    const HandCounts counts = CountHand(Codes {0x15, 0x47, 0x47, 0x24, 0x20, 0x2A, 0x11}, 0x47);
    HandCounts expected;
    expected.g_iCnt[1][4] = 1;
    expected.g_iCnt[0][1] = 1;
    EXPECT_EQ(counts, expected);
}

// The expected discard is a position in the hand vector. On equal totals ChooseDiscard keeps the
// earlier position.
struct DiscardCase {
    const char* name;
    Codes hand;
    int wild;
    SuitTable seen;
    int discard;  // position in the hand
};

TEST(ChooseDiscard, PicksTheTileWhoseLossCostsLeast)
{
    // Three seen copies of 0x12 lower its leftover value by 6, so it goes before the unseen 0x11.
    SuitTable seenHonour2 {};
    seenHonour2[0][2] = 3;
    const std::vector<DiscardCase> cases {
        {"lone 1 goes before lone 5", {0x25, 0x21}, kNoWild, {}, 1},
        {"equal totals keep the earlier slot", {0x21, 0x29}, kNoWild, {}, 0},
        {"1 and 9 around a 5 tie, the earlier wins", {0x21, 0x25, 0x29}, kNoWild, {}, 0},
        {"lone honour before breaking a meld or a pair; the red dragon is never a candidate",
            {0x11, 0x15, 0x22, 0x23, 0x24, 0x46, 0x47, 0x48, 0x83, 0x83}, kNoWild, {}, 0},
        {"of two lone honours, the one seen more often", {0x11, 0x12}, kNoWild, seenHonour2, 1},
        {"only wild tiles and red dragons: the last slot", {0x15, 0x29, 0x15, 0x29}, 0x29, {}, 3},
        {"a lone wild tile is kept over a lone 9", {0x43, 0x29}, 0x43, {}, 1},
    };
    for (const DiscardCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseDiscard(c.hand, c.seen, c.wild), c.discard);
    }
    // An empty hand has no slot to give, and -1 comes back.
    EXPECT_EQ(ChooseDiscard(Codes {}, {}, kNoWild), -1);
}

// For a peng, expected.partner1 is the claimed tile code and partner2 is 0. For a chi, both
// partners are positions in the hand.
struct ClaimCase {
    const char* name;
    Codes hand;
    int kind;
    std::uint8_t tile;
    ClaimJudgement expected;
};

TEST(JudgeClaim, ClaimsOnlyWhatGainsMoreThanTheMargin)
{
    // A claim is worth making only when the hand after the meld scores above the hand without it
    // by more than the margin. The pair of 6s gives 1000 against -27. Breaking the 4-5-6 run gives
    // 924 against 990, so it is refused.
    const std::vector<ClaimCase> cases {
        {"peng of a lone pair: 1000 against -27", {0x26, 0x26, 0x41}, CLAIM_PENG, 0x26, {true, 0x26, 0}},
        {"peng that breaks the run 4-5-6: 924 against 990", {0x24, 0x25, 0x25, 0x26}, CLAIM_PENG, 0x25,
            {false, 0x25, 0}},
        {"any kind but chi judges a peng", {0x26, 0x26}, 7, 0x26, {true, 0x26, 0}},
        {"chi 5 on 3-4: 1000 against -59", {0x23, 0x24, 0x81}, CLAIM_CHI, 0x25, {true, 0, 1}},
        {"chi 1 on 2-3 takes the only option", {0x81, 0x22, 0x23}, CLAIM_CHI, 0x21, {true, 1, 2}},
        {"equal chi options keep the first: 3-4 over 6-7", {0x23, 0x24, 0x26, 0x27}, CLAIM_CHI, 0x25,
            {true, 0, 1}},
        {"chi partners are the first slots holding them", {0x23, 0x23, 0x24, 0x24}, CLAIM_CHI, 0x25,
            {true, 0, 2}},
        {"chi is judged in the honours too", {0x11, 0x12}, CLAIM_CHI, 0x13, {true, 0, 1}},
        {"no chi option: false with both partners 0", {0x21, 0x29}, CLAIM_CHI, 0x25, {false, 0, 0}},
    };
    for (const ClaimCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case runs with no seen tiles and no named wild.
        EXPECT_EQ(JudgeClaim(c.hand, {}, kNoWild, c.kind, c.tile), c.expected);
    }
}

TEST(JudgeClaim, NoPengWithoutTwoCountedTiles)
{
    struct Case {
        const char* name;
        Codes hand;
        int wild;
        std::uint8_t tile;
    };
    const std::vector<Case> cases {
        {"red dragons are never counted", {0x15, 0x15, 0x15, 0x22}, kNoWild, 0x15},
        {"wild tiles are never counted", {0x47, 0x47, 0x22}, 0x47, 0x47},
        {"a single copy", {0x26, 0x27}, kNoWild, 0x26},
        {"none at all", {0x41}, kNoWild, 0x26},
        {"a rank outside the table", {0x2A, 0x2A}, kNoWild, 0x2A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must give the default judgement: not worth making and both partners 0.
        EXPECT_EQ(JudgeClaim(c.hand, {}, c.wild, CLAIM_PENG, c.tile), ClaimJudgement {});
    }
}

// Own seat with one meld laid; the concealed hand from slot 3.
class OwnSeatEvaluation : public ::testing::Test {
protected:
    // Slots 0..2 hold a laid peng of 0x47 with images 0..2. The concealed hand starts at slot 3,
    // and hand tile i gets image 10 + i. No wild tile is named.
    void deal(const std::vector<std::int16_t>& codes)
    {
        CustomInfo& own = state.custom[POS_OWN];
        own.MeldEnd = 5;
        own.HandStart = 3;
        own.HandCount = static_cast<std::int16_t>(codes.size());
        for (int i = 0; i < 3; ++i)
            own.Pai[i] = PaiInfo {SLOT_PENG, 0x47, static_cast<std::int16_t>(i)};
        for (std::size_t i = 0; i < codes.size(); ++i)
            own.Pai[3 + i] = PaiInfo {SLOT_HAND, codes[i], static_cast<std::int16_t>(10 + i)};
        state.g_iWildTile = kNoWild;
    }

    TableState state;
};

TEST_F(OwnSeatEvaluation, AnswersInOwnSlotsAndCutsCodesToTheLowByte)
{
    // Codes above 0xFF are dealt so that the cut to the low byte shows. The lone 1 (0x221) goes
    // first, at hand position 1, so the answer is seat slot 3 + 1 = 4.
    deal({0x125, 0x221});
    EXPECT_EQ(ChooseDiscard(state, state), 4);
    for (int i = 3; i < 5; ++i)
        EXPECT_LT(state.custom[POS_OWN].Pai[i].Code, 0x100) << "slot " << i;
    EXPECT_EQ(state.custom[POS_OWN].Pai[3].Code, 0x25);

    deal({0x23, 0x24, 0x81});
    // With the TableState overload, chi partners come back as seat slots (3 and 4), not as hand
    // positions 0 and 1.
    EXPECT_EQ(JudgeClaim(state, state, CLAIM_CHI, 0x25), (ClaimJudgement {true, 3, 4}));
    // The meld slots are not part of the hand: no peng of the laid 0x47.
    EXPECT_FALSE(JudgeClaim(state, state, CLAIM_PENG, 0x47).worth);
}

TEST_F(OwnSeatEvaluation, AHandRangeOutsideTheSeatIsKeptInside)
{
    deal({0x21, 0x25});
    // A HandCount reaching past the seat's slots is clamped, so the answer still lies between slot
    // 3 and SEAT_SLOTS.
    state.custom[POS_OWN].HandCount = 40;
    const int slot = ChooseDiscard(state, state);
    EXPECT_GE(slot, 3);
    EXPECT_LT(slot, SEAT_SLOTS);
    state.custom[POS_OWN].HandStart = -7;
    state.custom[POS_OWN].HandCount = 2;
    // A negative start, or a start of 30 with two tiles, leaves no usable hand: the discard is -1
    // and no peng is judged worth making.
    EXPECT_EQ(ChooseDiscard(state, state), -1);
    state.custom[POS_OWN].HandStart = 30;
    EXPECT_EQ(ChooseDiscard(state, state), -1);
    EXPECT_FALSE(JudgeClaim(state, state, CLAIM_PENG, 0x21).worth);
}

// Seeded random hands of 1 to 14 tiles drawn from every tile kind, the red
// dragon and the wild tile included, with seen counts 0 to 4.
TEST(HandEvaluationProperties, RandomHandsGiveAHeldDiscardAndSoundClaims)
{
    // Seven honours 0x11..0x17 and nine ranks in each of three suits give 34 kinds.
    std::vector<std::uint8_t> kinds;
    for (int rank = 1; rank <= 7; ++rank)
        kinds.push_back(static_cast<std::uint8_t>(0x10 + rank));
    for (int suit : {0x20, 0x40, 0x80})
        for (int rank = 1; rank <= 9; ++rank)
            kinds.push_back(static_cast<std::uint8_t>(suit + rank));

    int pengsClaimed = 0;
    int chisClaimed = 0;
    // The fixed seed makes every round repeatable. The round number in the trace points to the
    // failing hand.
    std::mt19937 random(20261214u);
    const auto pick = [&](std::size_t n) {
        return static_cast<std::size_t>(std::uniform_int_distribution<std::size_t>(0, n - 1)(random));
    };
    for (int round = 0; round < 5000; ++round) {
        // One round in four names no wild tile; otherwise the wild is any of the 34 kinds.
        const int wild = pick(4) == 0 ? kNoWild : kinds[pick(kinds.size())];
        Codes hand(1 + pick(14));
        for (std::uint8_t& code : hand) {
            const std::size_t roll = pick(10);
            // About one tile in ten is a red dragon, and one in ten is the wild when one is named.
            // The rest are drawn from all kinds.
            const int chosen = roll == 0 ? TILE_HONGZHONG : roll == 1 && wild != kNoWild ? wild : kinds[pick(kinds.size())];
            code = static_cast<std::uint8_t>(chosen);
        }
        SuitTable seen {};
        // Seen counts of 0 to 4 are set for ranks 1..9 of each suit row.
        for (auto& suit : seen)
            for (int rank = 1; rank <= 9; ++rank)
                suit[rank] = static_cast<std::int16_t>(pick(5));
        SCOPED_TRACE(::testing::Message() << "round " << round);

        const int at = ChooseDiscard(hand, seen, wild);
        ASSERT_GE(at, 0);
        ASSERT_LT(at, static_cast<int>(hand.size()));
        const bool onlySkipped = std::all_of(hand.begin(), hand.end(),
            [&](std::uint8_t c) { return c == wild || c == TILE_HONGZHONG; });
        // When every tile is skipped, the discard must be the last slot. Otherwise it must never
        // be a skipped tile.
        if (onlySkipped)
            EXPECT_EQ(at, static_cast<int>(hand.size()) - 1);
        else
            EXPECT_FALSE(hand[at] == wild || hand[at] == TILE_HONGZHONG);

        // One claim tile in three comes from the hand itself, so pengs on held pairs occur often
        // enough.
        const std::uint8_t tile = pick(3) == 0 ? hand[pick(hand.size())] : kinds[pick(kinds.size())];
        const HandCounts counts = CountHand(hand, wild);
        // Suit index and rank are split the same way the scoring splits them, so counts can be
        // read for the claimed tile.
        const int suit = BitIndex(static_cast<std::uint8_t>(tile / 16));
        const int rank = tile % 16;

        const ClaimJudgement peng = JudgeClaim(hand, seen, wild, CLAIM_PENG, tile);
        if (peng.worth) {
            ++pengsClaimed;
            // A worthwhile peng needs at least two counted copies, and reports the tile code as
            // partner1.
            EXPECT_GE(counts.g_iCnt[suit][rank], 2);
            EXPECT_EQ(peng.partner1, tile);
        }

        const ClaimJudgement chi = JudgeClaim(hand, seen, wild, CLAIM_CHI, tile);
        if (chi.worth) {
            ++chisClaimed;
            ASSERT_LT(chi.partner1, static_cast<int>(hand.size()));
            ASSERT_LT(chi.partner2, static_cast<int>(hand.size()));
            const std::uint8_t a = hand[chi.partner1];
            const std::uint8_t b = hand[chi.partner2];
            EXPECT_EQ(a / 16, tile / 16);
            EXPECT_EQ(b / 16, tile / 16);
            // Three distinct ranks spanning exactly 2 means the two partners and the claimed tile
            // form a run in the claimed tile's suit.
            std::set<int> ranks {a % 16, b % 16, rank};
            EXPECT_EQ(ranks.size(), 3u);
            EXPECT_EQ(*ranks.rbegin() - *ranks.begin(), 2);
            EXPECT_NE(a, wild);
            EXPECT_NE(b, wild);
        }
    }
    // The claim checks above were reached.
    EXPECT_GT(pengsClaimed, 50);
    // Both claim kinds must succeed more than 50 times in the 5000 rounds, so the checks above are
    // really reached.
    EXPECT_GT(chisClaimed, 50);
}

} // namespace
