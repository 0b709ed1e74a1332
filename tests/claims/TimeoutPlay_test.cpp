/*
 * Checks TimeoutPlay's answer at a time-out through a RecordingSender and the real tile scene. The
 * fixture deals codes into the own seat's slots, offer() opens an offer, and AutoPlay() or
 * AutoDiscard() then sends its commands. Sent() renders each command as a text line and compares
 * the result with DiscardLine, ClaimLine and the pass and hu lines. Other tests check where tiles
 * are moved in the scene, how the slot records change, and a seeded random run that bounds what
 * may ever be sent.
 */
#include "claims/TimeoutPlay.h"
#include "claims/HandEvaluation.h"
#include "common/SlotKinds.h"
#include "common/TileHelpers.h"
#include "support/Recorders.h"
#include "table/SceneTileBoard.h"
#include "table/TileScene.h"
#include "support/RecordingSender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

// The answer given for the player at a time-out, over the real tile scene.
// Expected discards and claims were worked out by hand from the scoring
// rules (see HandEvaluation_test.cpp).
namespace {

using Codes = std::vector<std::int16_t>;

// "7 1" for a pass, "7 8 8230 8230 8230" for a peng, "2 1 16401" for a
// discard: the command, then its values up to the last one that is not 0.
QString Line(const CmdRec& rec)
{
    // The scan stops at index 0, so the first value is always printed: {1, 0, 0, 0} gives "7 1".
    int last = 3;
    while (last > 0 && rec.value[static_cast<std::size_t>(last)] == 0)
        --last;
    QString out = QString::number(rec.Cmd);
    for (int i = 0; i <= last; ++i)
        out += QLatin1Char(' ') + QString::number(rec.value[static_cast<std::size_t>(i)]);
    return out;
}

const QString kPass = QStringLiteral("7 1");
const QString kHu = QStringLiteral("7 128");

QString DiscardLine(int notDrawn, int code)
{
    // value[1] is the not-drawn flag and value[3] the code with bit 0x4000: 0x11 gives 16384 + 17
    // = 16401.
    return QStringLiteral("2 0 %1 0 %2").arg(notDrawn).arg(0x4000 | code);
}

QString ClaimLine(int action, int a, int b, int c)
{
    // Each of the three codes carries bit 0x2000: 0x26 gives 8192 + 38 = 8230.
    return QStringLiteral("7 %1 %2 %3 %4").arg(action).arg(0x2000 | a).arg(0x2000 | b).arg(0x2000 | c);
}

// Own seat bit 2 at scale 1, one meld's room (slots 1..3), the concealed
// hand from slot 4; slot k shows image 40 + k at (19 + 48 k, 564), 48 x 78.
// The last discard of another seat, 0x25, lies on image 70.
class TimeoutPlayTest : public ::testing::Test {
protected:
    TimeoutPlayTest()
    {
        // The last discard, 0x25, lies on image 70 at (300, 200), size 36 x 50, the size the hu
        // test expects to be replaced by hand size.
        state.custom[POS_OWN].Seat = 2;
        state.g_iWildTile = 1;
        state.g_iLastDiscardCode = 0x25;
        state.g_iLastDiscardImg = 70;
        scene.place(70, 300, 200, 36, 50);
    }

    void deal(const Codes& codes)
    {
        CustomInfo& own = state.custom[POS_OWN];
        own.MeldEnd = 3;
        own.HandStart = 4;
        // The last dealt code sits in slot 4 + count - 1, the slot HoldsDrawnTile may treat as the
        // drawn tile.
        own.HandCount = static_cast<std::int16_t>(codes.size());
        own.HandX = 19;
        own.HandY = 564;
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const int slot = 4 + static_cast<int>(i);
            own.Pai[static_cast<std::size_t>(slot)] = PaiInfo {SLOT_HAND, codes[i], static_cast<std::int16_t>(40 + slot)};
            scene.place(40 + slot, 19 + 48 * slot, 564, 48, 78);
            scene.setPicture(40 + slot, TilePicture(VIEW_OWN_HAND, codes[i]));
            scene.setVisible(40 + slot, true);
        }
    }

    // An offer as the offer frame opens it: its action bits, 报叫 aside.
    void offer(int bits, bool baoJiao = false)
    {
        // Each offered action gets entry 2 in g_iOperationOffer, and g_bActionSent is cleared so
        // the offer counts as unanswered.
        state.g_iOperationOffer.fill(0);
        state.g_iOfferBits = static_cast<std::int16_t>(bits);
        if (bits & ACT_PASS)
            state.g_iOperationOffer[OP_PASS] = 2;
        if (bits & ACT_PENG)
            state.g_iOperationOffer[OP_PENG] = 2;
        if (bits & ACT_HU)
            state.g_iOperationOffer[OP_HU] = 2;
        if (baoJiao)
            state.g_iOperationOffer[OP_BAOJIAO] = 2;
        state.g_bActionSent = false;
        // g_bMyDiscard follows what OwnDiscard::HoldsDrawnTile reports for the dealt hand, as the
        // offer frame would set it.
        state.g_bMyDiscard = OwnDiscard::HoldsDrawnTile(state.custom[POS_OWN]);
    }

    QStringList Sent() const
    {
        QStringList out;
        for (const CmdRec& rec : sender.sent)
            out << Line(rec);
        return out;
    }

    TableState state;
    RecordingSender sender;
    TileScene scene;
    SceneTileBoard board {scene};
    CallLog log;
    RecordingSound sound {log};
    int withdrawn = 0;
    // The callback only counts calls, and every test expects one withdraw per AutoPlay or
    // AutoDiscard.
    TimeoutPlay play {state, {state, state, state, state}, sender, board, sound, [this] { ++withdrawn; }};
};

struct PlayCase {
    const char* name;
    Codes hand;
    int offerBits;
    bool baoJiao;
    bool answered;  // a pass or claim already left for this offer
    std::int16_t lastDiscard;
    QStringList sent;
    QString voice;  // ending of the own voice played, empty for none
};

TEST_F(TimeoutPlayTest, AutomaticModeAnswersAsTheEvaluatorDecides)
{
    // A due discard is sent after a pass unless an answer already left for the offer. Its flag is
    // 0 only when the chosen tile is the last dealt one. A hu goes alone with voice 09, and a peng
    // or chi goes alone with voice 02 or 01. A peng must match the last discard and is never made
    // on red dragons, and a chi needs its offer bit.
    const std::vector<PlayCase> cases {
        // East alone costs 100; without it the run 2-3-4 stays and the 9
        // scores -45: 955 against 900 for the 9.
        {"discard due, nothing offered: a pass, then the chosen tile with its true flag",
            {0x22, 0x23, 0x24, 0x11, 0x29}, ACT_PASS, false, false, 0x25, {kPass, DiscardLine(1, 0x11)}, {}},
        {"already answered: the discard alone", {0x22, 0x23, 0x24, 0x11, 0x29}, ACT_PASS, false, true, 0x25, {DiscardLine(1, 0x11)}, {}},
        {"the chosen tile is the drawn one: flag 0", {0x22, 0x23, 0x24, 0x29, 0x11}, ACT_PASS, false, false, 0x25, {kPass, DiscardLine(0, 0x11)}, {}},
        {"hu on a self-drawn tile: hu alone", {0x22, 0x23, 0x24, 0x29, 0x29}, ACT_HU | ACT_PASS, false, false, 0x25, {kHu}, QStringLiteral("09")},
        {"hu offered after an answer left: nothing more than a discard", {0x22, 0x23, 0x24, 0x11, 0x29},
            ACT_HU | ACT_PASS, false, true, 0x25, {DiscardLine(1, 0x11)}, {}},
        // A pair of 6s: 1000 with the meld against -27 without.
        {"peng worth the margin: the peng, no pass, no discard", {0x26, 0x26, 0x41, 0x88}, ACT_PENG | ACT_PASS, false,
            false, 0x26, {ClaimLine(ACT_PENG, 0x26, 0x26, 0x26)}, QStringLiteral("02")},
        {"no peng of a tile other than the discard", {0x26, 0x26, 0x41, 0x88}, ACT_PENG | ACT_PASS, false, false, 0x27, {kPass},
            {}},
        // Peng of 5 would break the run 4-5-6: 924 against 990.
        {"peng below the margin: a pass and no discard", {0x24, 0x25, 0x25, 0x26}, ACT_PENG | ACT_PASS, false, false, 0x25, {kPass}, {}},
        {"peng of red dragons is never made", {0x15, 0x15, 0x41, 0x88}, ACT_PENG | ACT_PASS, false, false, 0x15, {kPass}, {}},
        {"chi offered and worth it: 3-4 with the discarded 5", {0x23, 0x24, 0x81, 0x88}, ACT_CHI | ACT_PASS, false,
            false, 0x25, {ClaimLine(ACT_CHI, 0x23, 0x24, 0x25)}, QStringLiteral("01")},
        {"chi worth it but not offered (报叫 on offer): a pass", {0x23, 0x24, 0x81, 0x88}, ACT_PASS, true, false, 0x25, {kPass}, {}},
        {"a peng offered while a drawn tile is held is on a stale tile: pass and discard",
            {0x25, 0x25, 0x41, 0x88, 0x11}, ACT_PENG | ACT_PASS, false, false, 0x25, {kPass, DiscardLine(0, 0x11)}, {}},
    };
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        sender.sent.clear();
        log.calls.clear();
        withdrawn = 0;
        // The last discard code is the tile a peng or chi would take.
        state.g_iLastDiscardCode = c.lastDiscard;
        deal(c.hand);
        offer(c.offerBits, c.baoJiao);
        // This overrides the g_bActionSent that offer() cleared.
        state.g_bActionSent = c.answered;
        const int before = state.custom[POS_OWN].HandCount;

        play.AutoPlay();

        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(withdrawn, 1);
        EXPECT_TRUE(state.g_bActionSent);
        // A discard is known by command 2 in the last line sent; it shortens the hand by one and
        // clears g_bMyDiscard.
        const bool discarded = !c.sent.isEmpty() && c.sent.back().startsWith(QStringLiteral("2 "));
        EXPECT_EQ(state.custom[POS_OWN].HandCount, before - (discarded ? 1 : 0));
        if (discarded) {
            EXPECT_FALSE(state.g_bMyDiscard);
        }
        if (c.voice.isEmpty()) {
            EXPECT_EQ(log.count(QStringLiteral("PlayWav")), 0);
        } else {
            // One voice is played, and the volume 3000 is logged exactly once with it.
            ASSERT_EQ(log.count(QStringLiteral("PlayWav")), 1);
            EXPECT_TRUE(log.last(QStringLiteral("PlayWav")).contains(c.voice + QStringLiteral(".wav")));
            EXPECT_EQ(log.count(QStringLiteral("SetWavVolume 3000")), 1);
        }
    }
}

TEST_F(TimeoutPlayTest, AChiLeavesItsTwoSlotsInTheMeld)
{
    deal({0x23, 0x24, 0x81, 0x88});
    offer(ACT_CHI | ACT_PASS);
    play.AutoPlay();
    const CustomInfo& own = state.custom[POS_OWN];
    // Slots 1..3 become the chi: 0x23 and 0x24 keep their images 44 and 45, and the discard brings
    // image 70.
    EXPECT_EQ(own.Pai[1], (PaiInfo {SLOT_CHI, 0x23, 44}));
    EXPECT_EQ(own.Pai[2], (PaiInfo {SLOT_CHI, 0x24, 45}));
    EXPECT_EQ(own.Pai[3], (PaiInfo {SLOT_CHI, 0x25, 70}));
    // g_iChiSlot records the hand slots 4 and 5 the two chi tiles came from.
    EXPECT_EQ(state.g_iChiSlot[0], 4);
    EXPECT_EQ(state.g_iChiSlot[1], 5);
}

TEST_F(TimeoutPlayTest, HuOnAnotherSeatsDiscardStandsItBesideTheHand)
{
    deal({0x22, 0x23, 0x24, 0x29});
    offer(ACT_HU | ACT_PASS);
    // The tile width of 36 set here must not shrink the won tile, which is laid at hand size.
    state.g_iTileWidth[POS_OWN] = 36;
    play.AutoPlay();
    EXPECT_EQ(Sent(), QStringList {kHu});
    // Right of the last concealed slot (7: image 47 at 19 + 48 x 7), at hand size.
    const TileImage& won = scene.image(70);
    EXPECT_EQ(won.left, 19 + 48 * 7 + 48);
    EXPECT_EQ(won.top, 564);
    EXPECT_EQ(won.width, 48);
    EXPECT_EQ(won.height, 78);
    EXPECT_TRUE(won.visible);
    EXPECT_EQ(won.picture, TilePicture(VIEW_BOTTOM, 0x25));
    // A hu on another seat's discard takes no tile from the concealed hand.
    EXPECT_EQ(state.custom[POS_OWN].HandCount, 4);

    // Silent with the sound off; on a self-drawn tile nothing moves.
    scene.place(70, 300, 200, 36, 50);
    log.calls.clear();
    state.g_bSoundOn = false;
    deal({0x22, 0x23, 0x24, 0x29, 0x29});
    // Five tiles make the last one a drawn tile, so this hu is self-drawn.
    offer(ACT_HU);
    play.AutoPlay();
    EXPECT_EQ(scene.image(70).left, 300);
    EXPECT_EQ(log.count(QStringLiteral("PlayWav")), 0);
}

TEST_F(TimeoutPlayTest, NormalModeThrowsTheDrawnTileWhateverTheHand)
{
    struct Case {
        const char* name;
        Codes hand;
        bool answered;
        QStringList sent;
    };
    const std::vector<Case> cases {
        {"a pass, then the drawn 5 though the honour is worse", {0x11, 0x22, 0x23, 0x24, 0x25}, false,
            {kPass, DiscardLine(0, 0x25)}},
        {"answered before: the drawn tile alone", {0x11, 0x22, 0x23, 0x24, 0x25}, true, {DiscardLine(0, 0x25)}},
        {"no drawn tile: the pass alone", {0x11, 0x22, 0x23, 0x24}, false, {kPass}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sender.sent.clear();
        withdrawn = 0;
        deal(c.hand);
        // Peng is offered, but the normal mode never claims; it only passes and throws.
        offer(ACT_PASS | ACT_PENG);
        state.g_bActionSent = c.answered;
        play.AutoDiscard();
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(withdrawn, 1);
    }
    // The thrown tile lies in the middle at discard size, the hand one shorter.
    EXPECT_EQ(state.g_iLastDiscardImg, 48);
    EXPECT_EQ(scene.image(48).width, 36);
    EXPECT_EQ(state.custom[POS_OWN].HandCount, 4);
}

// The normal time-out centres the drawn tile by its discard size, unlike a
// click, and leaves the row and the drawn tile's slot record as they were.
TEST_F(TimeoutPlayTest, NormalModeLaysTheDrawnTileAtTheExactCentreAndLeavesTheRow)
{
    // The row out of order, as the server's deal may leave it after a claim.
    const Codes row {0x29, 0x11, 0x22, 0x25, 0x23};
    // Slot 8 holds the drawn 0x23 on image 48, though it is not the highest code of the row.
    deal(row);
    offer(ACT_PASS);
    play.AutoDiscard();

    const TileImage& laid = scene.image(48);
    EXPECT_EQ(laid.left, (1024 - 36) / 2);  // 494
    EXPECT_EQ(laid.top, (768 - 50) / 2);    // 359
    EXPECT_EQ(laid.width, 36);
    EXPECT_EQ(laid.height, 50);
    EXPECT_EQ(laid.picture, TilePicture(VIEW_BOTTOM, 0x23));
    // Stack rank 0 is expected for the laid tile.
    EXPECT_EQ(scene.stackRank(48), 0);
    EXPECT_EQ(state.g_iLastDiscardImg, 48);
    EXPECT_EQ(state.g_yDiscarderPos, POS_OWN);

    const CustomInfo& own = state.custom[POS_OWN];
    EXPECT_EQ(own.HandCount, 4);
    // All five slot records, the drawn one in slot 8 included, keep their dealt values, and slots
    // 4..7 stay where they were.
    for (int slot = 4; slot < 9; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(own.Pai[static_cast<std::size_t>(slot)],
            (PaiInfo {SLOT_HAND, row[static_cast<std::size_t>(slot - 4)], static_cast<std::int16_t>(40 + slot)}));
        if (slot < 8) {
            EXPECT_EQ(scene.image(40 + slot).left, 19 + 48 * slot);
            EXPECT_EQ(scene.image(40 + slot).picture, TilePicture(VIEW_OWN_HAND, row[static_cast<std::size_t>(slot - 4)]));
        }
    }
    // The own seat's tile size stays 48 x 78 after the throw.
    EXPECT_EQ(state.g_iTileWidth[POS_OWN], 48);
    EXPECT_EQ(state.g_iTileHeight[POS_OWN], 78);
}

TEST_F(TimeoutPlayTest, AHandOutsideTheSeatIsNotPlayed)
{
    // A negative start, a count of 40 and a start of 17 each put the hand window outside the seat,
    // and neither call may send anything.
    for (const auto& [start, count] : std::vector<std::pair<int, int>> {{-3, 5}, {4, 40}, {17, 5}}) {
        SCOPED_TRACE(start);
        deal({0x22, 0x23, 0x24, 0x11, 0x29});
        offer(ACT_PASS | ACT_HU);
        state.custom[POS_OWN].HandStart = static_cast<std::int16_t>(start);
        state.custom[POS_OWN].HandCount = static_cast<std::int16_t>(count);
        play.AutoPlay();
        play.AutoDiscard();
        EXPECT_TRUE(sender.sent.empty());
    }
}

// Seeded random hands and offers: whatever the hand, a claim leaves only
// when the offer holds it, at most one answer and one discard per call, and
// the discarded tile is one the hand held.
TEST_F(TimeoutPlayTest, RandomHandsAndOffersSendOnlyWhatWasOffered)
{
    // One red dragon, seven honours 0x11..0x17 and nine ranks of three suits give 35 kinds, which
    // pick(35) ranges over.
    std::vector<std::int16_t> kinds {TILE_HONGZHONG};
    for (int rank = 1; rank <= 7; ++rank)
        kinds.push_back(static_cast<std::int16_t>(0x10 + rank));
    for (int suit : {0x20, 0x40, 0x80})
        for (int rank = 1; rank <= 9; ++rank)
            kinds.push_back(static_cast<std::int16_t>(suit + rank));
    // A fixed seed makes every run draw the same 3000 rounds.
    std::mt19937 random(1214u);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    // The offers include a hu without a pass, and 0 for nothing offered at all.
    const int offers[] = {ACT_PASS, ACT_PASS | ACT_PENG, ACT_PASS | ACT_CHI, ACT_PASS | ACT_PENG | ACT_CHI,
        ACT_HU, ACT_PASS | ACT_HU | ACT_PENG, 0};

    int claims = 0;
    int discards = 0;
    for (int round = 0; round < 3000; ++round) {
        SCOPED_TRACE(round);
        sender.sent.clear();
        // The wild tile is 1 when pick(3) returns 0, otherwise any of the 35 kinds.
        state.g_iWildTile = static_cast<std::int16_t>(pick(3) == 0 ? 1 : kinds[static_cast<std::size_t>(pick(35))]);
        // Hands run from 1 to 14 tiles.
        Codes hand(static_cast<std::size_t>(1 + pick(14)));
        for (std::int16_t& code : hand)
            code = kinds[static_cast<std::size_t>(pick(static_cast<int>(kinds.size())))];
        // Each suit's seen counts for ranks 1..9 get random values from 0 to 4.
        for (auto& suit : state.g_iSeen)
            for (int rank = 1; rank <= 9; ++rank)
                suit[static_cast<std::size_t>(rank)] = static_cast<std::int16_t>(pick(5));
        deal(hand);
        const int bits = offers[pick(7)];
        offer(bits, pick(4) == 0);
        state.g_bActionSent = pick(5) == 0;
        // When pick(3) returns 0, the last discard is a tile of the hand, so that pengs can come
        // up.
        state.g_iLastDiscardCode = pick(3) == 0 ? hand[static_cast<std::size_t>(pick(static_cast<int>(hand.size())))]
                                                : kinds[static_cast<std::size_t>(pick(35))];
        const bool answered = state.g_bActionSent;
        const bool drawn = OwnDiscard::HoldsDrawnTile(state.custom[POS_OWN]);

        play.AutoPlay();

        int answers = 0;
        int thrown = 0;
        for (const CmdRec& rec : sender.sent) {
            if (rec.Cmd == CMD_DISCARD) {
                ++thrown;
                // The low byte of value[3] holds the thrown tile's code, which must be one the
                // hand held.
                const int code = rec.value[3] & 0xFF;
                EXPECT_NE(std::find(hand.begin(), hand.end(), code), hand.end()) << code;
                continue;
            }
            ASSERT_EQ(rec.Cmd, CMD_CLAIM);
            ++answers;
            const int action = rec.value[0];
            EXPECT_TRUE(action == ACT_PASS || (bits & action) != 0) << "not offered: " << action;
            // A peng or chi may not leave while a drawn tile is held, and its third tile must be
            // the last discard.
            if (action == ACT_PENG || action == ACT_CHI) {
                ++claims;
                EXPECT_FALSE(drawn);
                EXPECT_EQ(rec.value[3] & 0xFF, state.g_iLastDiscardCode);
            }
        }
        // An offer already answered allows no further answer, and a discard needs a drawn tile.
        EXPECT_LE(answers, answered ? 0 : 1);
        EXPECT_LE(thrown, drawn ? 1 : 0);
        discards += thrown;
    }
    // These floors check that the seeded rounds really exercised claims and discards.
    EXPECT_GT(claims, 20);
    EXPECT_GT(discards, 200);
}

}  // namespace
