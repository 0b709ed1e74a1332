/*
 * Drives ClaimRequests over a seat record with one laid meld and an eleven-tile concealed hand,
 * and checks three things for each request: the single command handed to the recording sender, the
 * meld tiles written into the seat, and the g_bActionSent flag. Most cases copy the fixture's
 * table and build their own ClaimRequests and sender, so each starts from the same seat. Later
 * tests cover the tile-marking helpers, the rule of one answer per offer, discards, and requests
 * whose slots fall outside the seat record, which must change nothing and send nothing.
 */
#include "claims/ClaimRequests.h"
#include "common/SlotKinds.h"
#include "support/RecordingSender.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Own seat bit 4, one meld laid (slots 0..2), so the next meld goes to 3..5.
// Concealed hand in slots 6..16, sorted; slot 16 holds the drawn tile.
// Each tile image is its slot + 30; the last discard is 0x25 on image 50.
class ClaimRequestsTest : public ::testing::Test {
protected:
    ClaimRequestsTest()
    {
        CustomInfo& own = state.custom[POS_OWN];
        own.Seat = 4;
        own.MeldEnd = 5;
        own.HandStart = 6;
        own.HandCount = 11;
        // Concealed codes by slot: 6..9 hold 0x12, 10 holds 0x23, 11 holds 0x24, 12..14 hold 0x26,
        // 15 holds 0x48 and 16 holds 0x49. The cases below pick their slots from this layout.
        const std::array<std::int16_t, 11> codes {0x12, 0x12, 0x12, 0x12, 0x23, 0x24, 0x26, 0x26, 0x26, 0x48, 0x49};
        for (int i = 0; i < 11; ++i)
            own.Pai[6 + i] = PaiInfo {SLOT_HAND, codes[i], static_cast<std::int16_t>(36 + i)};
        state.g_iLastDiscardCode = 0x25;
        state.g_iLastDiscardImg = 50;
        // A snapshot of the seat before any request, used to prove that requests leave the
        // counters and the concealed slots alone.
        before = own;
    }

    // The command a claim request should send: CMD_CLAIM from seat 4, with the action and up to
    // three marked tiles.
    CmdRec claim(std::int16_t action, std::int16_t v1 = 0, std::int16_t v2 = 0, std::int16_t v3 = 0) const
    {
        CmdRec rec;
        rec.Cmd = CMD_CLAIM;
        rec.Seat = 4;
        rec.value = {action, v1, v2, v3};
        return rec;
    }

    TableState state;
    RecordingSender sender;
    // One table serves all three table arguments, so every request reads and writes the same seat
    // record.
    ClaimRequests requests {state, state, state, sender};
    CustomInfo before;
};

struct RequestCase {
    const char* name;
    std::function<bool(ClaimRequests&)> send;
    std::array<std::int16_t, 4> value;
    std::array<PaiInfo, 3> meld;  // slots 3..5 afterwards
    bool answers;                 // sets g_bActionSent
};

// The meld lands in slots MeldEnd-2..MeldEnd, here 3..5. Chi takes its partners from the given
// slots and its third tile from g_iLastDiscardCode and g_iLastDiscardImg. Peng takes the first two
// concealed 0x26 tiles (slots 12 and 13) plus the discard's image. Both kongs take consecutive
// slots starting at the given one. Kai gang writes only slot 3. Hu writes nothing and is the only
// request here that leaves g_bActionSent false.
TEST_F(ClaimRequestsTest, EachRequestWritesItsMeldAndSendsItsLayout)
{
    const PaiInfo none {};
    const std::vector<RequestCase> cases {
        {"chi 0x24 0x26 on 0x25", [](ClaimRequests& r) { return r.SendChi(11, 12); },
            {ACT_CHI, 0x2024, 0x2026, 0x2025}, {{{SLOT_CHI, 0x24, 41}, {SLOT_CHI, 0x26, 42}, {SLOT_CHI, 0x25, 50}}},
            true},
        {"peng 0x26", [](ClaimRequests& r) { return r.SendPeng(0x26); }, {ACT_PENG, 0x2026, 0x2026, 0x2026},
            {{{SLOT_PENG, 0x26, 42}, {SLOT_PENG, 0x26, 43}, {SLOT_PENG, 0x26, 50}}}, true},
        {"exposed kong from slot 12", [](ClaimRequests& r) { return r.SendMingGang(12); },
            {ACT_MINGGANG, 0x2026, 0x2026, 0x2026},
            {{{SLOT_MINGGANG, 0x26, 42}, {SLOT_MINGGANG, 0x26, 43}, {SLOT_MINGGANG, 0x26, 44}}}, true},
        {"concealed kong from slot 6", [](ClaimRequests& r) { return r.SendAnGang(6); },
            {ACT_ANGANG, 0x2012, 0x2012, 0x2012},
            {{{SLOT_ANGANG, 0x12, 36}, {SLOT_ANGANG, 0x12, 37}, {SLOT_ANGANG, 0x12, 38}}}, true},
        {"kai gang of slot 15", [](ClaimRequests& r) { return r.SendKaiGang(15); }, {ACT_KAIGANG, 0, 0, 0x2048},
            {{{SLOT_KAIGANG, 0x48, 45}, none, none}}, true},
        {"hu", [](ClaimRequests& r) { return r.SendHu(); }, {ACT_HU, 0, 0, 0}, {{none, none, none}}, false},
        {"pass", [](ClaimRequests& r) { return r.SendPass(); }, {ACT_PASS, 0, 0, 0}, {{none, none, none}}, true},
        {"bao jiao", [](ClaimRequests& r) { return r.SendBaoJiao(); }, {ACT_BAOJIAO, 0, 0, 0},
            {{none, none, none}}, true},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy per case, so one request's meld or flag cannot leak into the next.
        TableState table = state;
        RecordingSender out;
        ClaimRequests r(table, table, table, out);
        ASSERT_TRUE(c.send(r));
        ASSERT_EQ(out.sent.size(), 1u);
        CmdRec expected = claim(c.value[0], c.value[1], c.value[2], c.value[3]);
        EXPECT_EQ(out.sent[0], expected);
        const CustomInfo& own = table.custom[POS_OWN];
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(own.Pai[3 + j], c.meld[j]) << "slot " << 3 + j;
        EXPECT_EQ(table.g_bActionSent, c.answers);
        // The counters and the concealed slots wait for the server's confirmation.
        EXPECT_EQ(own.MeldEnd, before.MeldEnd);
        EXPECT_EQ(own.HandStart, before.HandStart);
        EXPECT_EQ(own.HandCount, before.HandCount);
        for (int i = 6; i <= 16; ++i)
            EXPECT_EQ(own.Pai[i], before.Pai[i]) << "slot " << i;
    }
}

// With MeldEnd 3 the meld goes to slots 1..3, and the pair of 0x23 comes from slots 6 and 7. The
// third tile keeps the claimed code 0x23, although g_iLastDiscardCode is still the fixture's 0x25;
// only its image, 33, comes from the discard.
TEST_F(ClaimRequestsTest, PengOfThreeTiaoCopiesThePairAndMarksEveryTile)
{
    CustomInfo& own = state.custom[POS_OWN];
    own = CustomInfo {};
    own.Seat = 4;
    own.MeldEnd = 3;
    own.HandStart = 4;
    own.HandCount = 10;
    const std::array<std::int16_t, 10> codes {0x12, 0x21, 0x23, 0x23, 0x26, 0x27, 0x28, 0x41, 0x42, 0x43};
    for (int i = 0; i < 10; ++i)
        own.Pai[4 + i] = PaiInfo {SLOT_HAND, codes[i], static_cast<std::int16_t>(60 + i)};
    state.g_iLastDiscardImg = 33;

    ASSERT_TRUE(requests.SendPeng(0x23));

    EXPECT_EQ(own.Pai[1], (PaiInfo {SLOT_PENG, 0x23, 62}));
    EXPECT_EQ(own.Pai[2], (PaiInfo {SLOT_PENG, 0x23, 63}));
    EXPECT_EQ(own.Pai[3], (PaiInfo {SLOT_PENG, 0x23, 33}));
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0], claim(ACT_PENG, 0x2023, 0x2023, 0x2023));
}

// ClaimTile sets 0x2000 and DiscardTile sets 0x4000 over the code's low twelve bits. For example,
// 0x1226 keeps 0x226, while 0x7FFF and -1 both reduce to 0xFFF, so the result is never negative as
// an int16.
TEST_F(ClaimRequestsTest, MarkedTilesKeepTwelveBitsAndStayBelowTheSignBit)
{
    struct Case {
        int code;
        std::int16_t claim;
        std::int16_t discard;
    };
    for (const Case& c : {Case {0x23, 0x2023, 0x4023}, Case {0x1226, 0x2226, 0x4226},
             Case {0x7FFF, 0x2FFF, 0x4FFF}, Case {-1, 0x2FFF, 0x4FFF}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ClaimTile(c.code), c.claim);
        EXPECT_EQ(DiscardTile(c.code), c.discard);
    }
}

// Any answer sets g_bActionSent. After that, a pass returns false and sends nothing.
TEST_F(ClaimRequestsTest, NoPassFollowsAnAnswerToTheSameOffer)
{
    const std::vector<std::pair<const char*, std::function<bool(ClaimRequests&)>>> firstAnswers {
        {"pass", [](ClaimRequests& r) { return r.SendPass(); }},
        {"peng", [](ClaimRequests& r) { return r.SendPeng(0x26); }},
        {"bao jiao", [](ClaimRequests& r) { return r.SendBaoJiao(); }},
    };
    for (const auto& [name, answer] : firstAnswers) {
        SCOPED_TRACE(name);
        TableState table = state;
        RecordingSender out;
        ClaimRequests r(table, table, table, out);
        ASSERT_TRUE(answer(r));
        EXPECT_FALSE(r.SendPass());
        EXPECT_EQ(out.sent.size(), 1u);
    }
    // The next offer clears the flag, and its pass leaves.
    ASSERT_TRUE(requests.SendPass());
    state.g_bActionSent = false;
    EXPECT_TRUE(requests.SendPass());
    EXPECT_EQ(sender.sent.size(), 2u);
}

// The second value is 0 only for the last concealed slot (16 here), which holds the drawn tile,
// and 1 for any other slot. The fourth value is the DiscardTile mark of the slot's code, and a
// discard never sets g_bActionSent.
TEST_F(ClaimRequestsTest, DiscardFlagsEveryTileButTheDrawnOne)
{
    struct Case {
        int slot;
        std::int16_t notDrawn;
        std::int16_t tile;
    };
    for (const Case& c : {Case {16, 0, 0x4049}, Case {15, 1, 0x4048}, Case {6, 1, 0x4012}}) {
        SCOPED_TRACE(c.slot);
        sender.sent.clear();
        ASSERT_TRUE(requests.SendDiscard(c.slot));
        ASSERT_EQ(sender.sent.size(), 1u);
        CmdRec expected;
        expected.Cmd = CMD_DISCARD;
        expected.Seat = 4;
        expected.value = {0, c.notDrawn, 0, c.tile};
        EXPECT_EQ(sender.sent[0], expected);
    }
    EXPECT_FALSE(state.g_bActionSent);
}

// Each case must return false, send nothing, leave g_bActionSent clear and leave slots 3..5 empty.
// A peng's pair must lie in the concealed slots, so a pair planted in slots 1 and 2 does not
// count. A MeldEnd of 1 (a meld starting at slot -1) or of SEAT_SLOTS is refused, as are kongs
// whose tiles would run past the seat and discards outside slots 6..16.
TEST_F(ClaimRequestsTest, RequestsOutsideTheSeatRecordWriteAndSendNothing)
{
    const std::vector<std::pair<const char*, std::function<bool(ClaimRequests&, TableState&)>>> cases {
        {"peng without a pair", [](ClaimRequests& r, TableState&) { return r.SendPeng(0x23); }},
        {"peng of a tile outside the concealed range",
            [](ClaimRequests& r, TableState& t) {
                t.custom[POS_OWN].Pai[1] = PaiInfo {SLOT_PENG, 0x31, 1};
                t.custom[POS_OWN].Pai[2] = PaiInfo {SLOT_PENG, 0x31, 2};
                return r.SendPeng(0x31);
            }},
        {"meld end below the first meld",
            [](ClaimRequests& r, TableState& t) {
                t.custom[POS_OWN].MeldEnd = 1;
                return r.SendPeng(0x26);
            }},
        {"meld end past the seat",
            [](ClaimRequests& r, TableState& t) {
                t.custom[POS_OWN].MeldEnd = SEAT_SLOTS;
                return r.SendChi(11, 12);
            }},
        {"chi slot past the seat", [](ClaimRequests& r, TableState&) { return r.SendChi(11, SEAT_SLOTS); }},
        {"exposed kong running past the seat", [](ClaimRequests& r, TableState&) { return r.SendMingGang(16); }},
        {"concealed kong whose fourth tile is past the seat",
            [](ClaimRequests& r, TableState&) { return r.SendAnGang(15); }},
        {"kai gang of a negative slot", [](ClaimRequests& r, TableState&) { return r.SendKaiGang(-1); }},
        {"discard of a meld slot", [](ClaimRequests& r, TableState&) { return r.SendDiscard(2); }},
        {"discard past the hand", [](ClaimRequests& r, TableState&) { return r.SendDiscard(17); }},
    };
    for (const auto& [name, request] : cases) {
        SCOPED_TRACE(name);
        TableState table = state;
        RecordingSender out;
        ClaimRequests r(table, table, table, out);
        EXPECT_FALSE(request(r, table));
        EXPECT_TRUE(out.sent.empty());
        EXPECT_FALSE(table.g_bActionSent);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(table.custom[POS_OWN].Pai[3 + i], PaiInfo {}) << "slot " << 3 + i;
    }
}

} // namespace
