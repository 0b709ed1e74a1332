/*
 * Drives OfferActions and ButtonBar through fakes. FakeSession logs countdown calls, FakeView
 * keeps the claim buttons and kong pictures, SilentSound records the tail of each played path, and
 * RecordingSender captures every frame sent. OfferTest sets up the own seat as bit 1 with its hand
 * laid out in a TileScene. Its offer helper resets the state the way the session does when an
 * offer frame arrives. Each test then clicks buttons, tiles or the table and checks which claims
 * leave, and how g_iOfferState, the countdown and the hand change. The last two tests build a
 * ButtonBar over the same state to check the ready button and the shuffle panel.
 */
#include "claims/ButtonBar.h"
#include "claims/OfferActions.h"
#include "common/SlotKinds.h"
#include "common/TileHelpers.h"
#include "table/SceneTileBoard.h"
#include "table/TileScene.h"
#include "support/RecordingSender.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

namespace {

// The claims sent, in order, a discard as -1.
std::vector<int> claimsSent(const RecordingSender& sender)
{
    // Each frame maps to its first value, the action, except a discard frame, which maps to -1.
    // This lets one vector show both claims and discards in order.
    std::vector<int> a;
    for (const CmdRec& r : sender.sent)
        a.push_back(r.Cmd == CMD_DISCARD ? -1 : r.value[0]);
    return a;
}

// IsConnected answers from the connected flag, which tests clear to cut the link. Every countdown
// call is appended to log as "start n", "stop" or "hidden n".
class FakeSession final : public OfferSession {
public:
    bool IsConnected() const override { return connected; }
    void StartTurnCountdown(std::int16_t seconds) override { log << QStringLiteral("start %1").arg(seconds); }
    void StopTurnCountdown() override { log << QStringLiteral("stop"); }
    void RunTurnCountdownHidden(std::int16_t seconds) override { log << QStringLiteral("hidden %1").arg(seconds); }
    bool connected = true;
    QStringList log;
};

// The claim buttons as the window would keep them.
class FakeView final : public ClaimsView {
public:
    // Five buttons side by side, 60 pixels apart on the row at y 480, each 56 x 40. The
    // kong-picture test measures against these rectangles.
    FakeView()
    {
        for (int i = 0; i < 5; ++i)
            rects[i] = QRectF(600 + 60 * i, 480, 56, 40);
    }
    void HideClaimButton(int op) override { visible[op] = false; }
    void PlainClaimButton(int op) override { enabled[op] = false; }
    bool ClaimButtonVisible(int op) const override { return visible[op]; }
    QRectF ClaimButtonRect(int op) const override { return rects[op]; }
    void ShowOwnReadyMark() override { readyMark = true; }
    // Records each kong picture with its index, picture and rectangle, so tests can check the
    // count and stacking of the pictures.
    void ShowKongPicture(int j, int picture, const QRectF& at) override
    {
        kong.push_back({j, picture, at});
    }
    void HideKongPictures() override { kong.clear(); }
    void SetTilePointer(int img, bool custom) override { pointer[img] = custom; }
    bool TilePointer(int img) const override { return pointer[img]; }

    // Marks the offered buttons visible and enabled, as the window does before the player answers.
    void offer(std::initializer_list<int> ops)
    {
        for (int op : ops) {
            visible[op] = true;
            enabled[op] = true;
        }
    }
    struct Kong {
        int j;
        int picture;
        QRectF at;
    };
    std::array<bool, 5> visible {};
    std::array<bool, 5> enabled {};
    std::array<QRectF, 5> rects {};
    std::vector<Kong> kong;
    bool readyMark = false;
    // Holds the custom-pointer flag for images 0..79, enough for the hand images 40 + slot.
    std::array<bool, 80> pointer {};
};

class SilentSound final : public SoundPlayer {
public:
    void InitSoundFiles() override {}
    void InitDSound() override {}
    // Keeps only the last six characters of each path, such as "06.wav", so tests need not know
    // the voice directory.
    void PlayWav(const QString& path, bool) override { played << path.right(6); }
    void StopWav() override {}
    void SetWavVolume(int) override {}
    void PlaySeatWav(const QString&, int) override {}
    QString soundFile(int) const override { return {}; }
    QString VoiceDir() const override { return QStringLiteral("/v/"); }
    QStringList played;
};

// Own seat bit 1 at scale 1, hand row at (19, 564). The hand is given per
// test; its images are 40 + slot, standing in the row.
class OfferTest : public ::testing::Test {
protected:
    // The own seat is bit 1, with its hand row at (19, 564) and 48 x 78 tiles. Turns last 8
    // seconds and sound starts off. g_bAnNiuDown[2] starts set because hovering and lifting tiles
    // need it.
    OfferTest()
    {
        CustomInfo& own = state.custom[POS_OWN];
        own.Seat = 1;
        own.MeldEnd = 3;
        own.HandX = 19;
        own.HandY = 564;
        state.g_iTileWidth[POS_OWN] = 48;
        state.g_iTileHeight[POS_OWN] = 78;
        state.g_iWildTile = 1;
        state.g_iTurnSeconds = 8;
        state.g_bAnNiuDown[2] = true;
        state.g_bSoundOn = false;
    }

    // Hand tile slot gets image 40 + slot, standing at x = 19 + 48 x slot; slot 4, for example,
    // stands at 211.
    void hand(int start, std::vector<std::int16_t> codes)
    {
        CustomInfo& own = state.custom[POS_OWN];
        own.HandStart = static_cast<std::int16_t>(start);
        own.HandCount = static_cast<std::int16_t>(codes.size());
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const int slot = start + static_cast<int>(i);
            own.Pai[slot] = PaiInfo {SLOT_HAND, codes[i], static_cast<std::int16_t>(40 + slot)};
            scene.place(40 + slot, 19 + 48 * slot, 564, 48, 78);
            scene.setVisible(40 + slot, true);
        }
    }

    // An offer frame as the session handles it.
    void offer(std::initializer_list<int> ops, int mask = 0)
    {
        // Clears the answer state of any earlier offer, so one test can open several offers in a
        // row.
        state.g_iOfferState = 0;
        state.g_bActionSent = false;
        state.g_iOperationOffer.fill(0);
        for (int op : ops)
            state.g_iOperationOffer[op] = 2;
        state.g_iOfferMask = static_cast<std::int16_t>(mask);
        // 14 tiles gives (14 - 2) % 3 == 0, so the player must discard. 13 tiles leaves
        // g_bMyDiscard false, as on another seat's discard.
        state.g_bMyDiscard = (state.custom[POS_OWN].HandCount - 2) % 3 == 0;
        view.offer(ops);
    }

    TableState state;
    RecordingSender sender;
    TileScene scene;
    SceneTileBoard board {scene};
    FakeSession session;
    FakeView view;
    SilentSound sound;
    OfferActions actions {OfferPorts {state, {state, state, state, state}, state, state, sender, board, session, view, sound}};
};

// Thirteen tiles, with a pair of 0x23 and one 0x46, for the peng tests.
const std::vector<std::int16_t> kThirteen {0x81, 0x82, 0x83, 0x45, 0x45, 0x46, 0x47, 0x21, 0x22, 0x23, 0x23, 0x27, 0x29};

// The peng click sends one frame, sets g_iOfferState to 1 and clears the timeout count. It hides
// pass, greys out peng and stops the countdown once.
TEST_F(OfferTest, EachAnswerLeavesOnceAndSettlesTheOffer)
{
    hand(4, kThirteen);
    offer({OP_PENG, OP_PASS});
    state.g_iLastDiscardCode = 0x23;
    state.g_iTimeouts = 2;

    actions.Operation_Click(OP_PENG);
    EXPECT_EQ(claimsSent(sender), std::vector<int> {ACT_PENG});
    EXPECT_EQ(state.g_iOfferState, 1);
    EXPECT_EQ(state.g_iTimeouts, 0);
    EXPECT_FALSE(view.visible[OP_PASS]);
    EXPECT_FALSE(view.enabled[OP_PENG]);
    EXPECT_EQ(session.log, QStringList {"stop"});

    // A second click, a right click on the table, the pass button: nothing more.
    actions.Operation_Click(OP_PENG);
    actions.Operation_Click(OP_PASS);
    actions.Table_MouseUp(MOUSE_RIGHT);
    EXPECT_EQ(sender.sent.size(), 1u);
}

// The server offered a peng the client's hand cannot make (the two are out
// of step): the offer must still be answered, by a pass and nothing else.
TEST_F(OfferTest, APengWithoutAPairInHandIsAnsweredByAPass)
{
    hand(4, kThirteen);
    offer({OP_PENG, OP_PASS});
    state.g_iLastDiscardCode = 0x46;  // one 0x46 in hand
    state.g_bSoundOn = true;
    // The whole own seat is copied, so the test can prove the impossible peng moved no tile.
    const CustomInfo before = state.custom[POS_OWN];

    actions.Operation_Click(OP_PENG);
    ASSERT_EQ(sender.sent.size(), 1u);
    CmdRec pass;
    pass.Cmd = CMD_CLAIM;
    pass.Seat = 1;
    pass.value = {ACT_PASS, 0, 0, 0};
    EXPECT_EQ(sender.sent[0], pass);
    EXPECT_TRUE(state.g_bActionSent);
    EXPECT_EQ(state.g_iOfferState, 1);
    EXPECT_EQ(session.log, QStringList {"stop"});
    EXPECT_EQ(state.custom[POS_OWN], before);
    // Sound is on here, so the empty record shows that no claim voice plays for the pass.
    EXPECT_TRUE(sound.played.isEmpty());

    actions.Table_MouseUp(MOUSE_RIGHT);
    EXPECT_EQ(sender.sent.size(), 1u);
}

TEST_F(OfferTest, NothingIsTakenOnceTheOfferTimedOutOrWithoutAConnection)
{
    hand(4, kThirteen);
    offer({OP_PENG, OP_PASS});
    // State 3 shuts out every input: button, table, tile and kong picture.
    state.g_iOfferState = 3;
    actions.Operation_Click(OP_PASS);
    actions.Table_MouseUp(MOUSE_RIGHT);
    actions.MJ_Image_MouseDown(44, MOUSE_LEFT);
    actions.Gang_Click(0);
    EXPECT_TRUE(sender.sent.empty());

    offer({OP_PENG, OP_PASS});
    // Without a connection nothing is sent, and the offer stays open with state 0.
    session.connected = false;
    actions.Operation_Click(OP_PASS);
    actions.Table_MouseUp(MOUSE_RIGHT);
    EXPECT_TRUE(sender.sent.empty());
    EXPECT_EQ(state.g_iOfferState, 0);
}

TEST_F(OfferTest, TwoRightClicksOnTheTableGiveOnePass)
{
    hand(4, kThirteen);
    offer({OP_PENG, OP_PASS});
    // A left click on the table is not an answer.
    actions.Table_MouseUp(MOUSE_LEFT);
    EXPECT_TRUE(sender.sent.empty());
    actions.Table_MouseUp(MOUSE_RIGHT);
    actions.Table_MouseUp(MOUSE_RIGHT);
    EXPECT_EQ(claimsSent(sender), std::vector<int> {ACT_PASS});
    EXPECT_EQ(state.g_iOfferState, 1);
    // On another seat's discard the countdown is done with.
    EXPECT_EQ(session.log, QStringList {"stop"});
    // The countdown restarts from the 8-second turn value once it has been stopped.
    EXPECT_EQ(state.g_iCountdown, 8);
}

TEST_F(OfferTest, PassingWithTheDrawnTileKeepsTheCountdownForTheDiscard)
{
    std::vector<std::int16_t> fourteen = kThirteen;
    fourteen.push_back(0x12);
    hand(4, fourteen);
    // Mask 0x20 with fourteen tiles is a kong offer on the own draw.
    offer({OP_GANG, OP_PASS}, 0x20);
    state.g_iCountdown = 5;
    actions.Operation_Click(OP_PASS);
    EXPECT_EQ(claimsSent(sender), std::vector<int> {ACT_PASS});
    // Passing on the own draw leaves the countdown running, because the discard is still due.
    EXPECT_TRUE(session.log.isEmpty());
    EXPECT_EQ(state.g_iCountdown, 5);
    EXPECT_TRUE(state.g_bMyDiscard);

    // The discard that follows sends no second pass.
    actions.MJ_Image_MouseDown(40 + 17, MOUSE_LEFT);
    EXPECT_EQ(claimsSent(sender), (std::vector<int> {ACT_PASS, -1}));
    EXPECT_EQ(state.g_iOfferState, 2);
    EXPECT_EQ(state.custom[POS_OWN].HandCount, 13);
}

TEST_F(OfferTest, AnUnansweredOfferIsPassedBeforeTheDiscardAndADoubleClickPlaysOneTile)
{
    std::vector<std::int16_t> fourteen = kThirteen;
    fourteen.push_back(0x12);
    hand(4, fourteen);
    offer({OP_GANG, OP_PASS}, 0x20);
    // The first click answers the open offer with a pass before the discard. The second click on
    // the same image sends nothing, because the tile has already left.
    actions.MJ_Image_MouseDown(40 + 9, MOUSE_LEFT);
    actions.MJ_Image_MouseDown(40 + 9, MOUSE_LEFT);
    ASSERT_EQ(claimsSent(sender), (std::vector<int> {ACT_PASS, -1}));
    EXPECT_EQ(sender.sent[1].value[1], 1);  // not the drawn tile
    EXPECT_EQ(state.custom[POS_OWN].HandCount, 13);
    // Playing the tile also hides the kong button of the open offer.
    EXPECT_FALSE(view.visible[OP_GANG]);
}

// The server discards for the player while the kong choice of its draw is
// open: the tile leaves, the offer is over and nothing goes out for it.
TEST_F(OfferTest, ADiscardTheServerMadeForThePlayerClosesTheOffer)
{
    std::vector<std::int16_t> fourteen = kThirteen;
    fourteen.push_back(0x12);
    hand(4, fourteen);
    offer({OP_GANG, OP_PASS}, 0x20);
    // The server's discard of 0x12 takes the drawn tile off the hand and makes image 57 the last
    // discard. It closes the offer at state 2 without sending anything.
    actions.OwnDiscardPlayed(0x12);
    EXPECT_TRUE(sender.sent.empty());
    EXPECT_EQ(state.custom[POS_OWN].HandCount, 13);
    EXPECT_EQ(state.g_iLastDiscardImg, 40 + 17);
    EXPECT_EQ(state.g_iOfferState, 2);
    EXPECT_FALSE(view.visible[OP_GANG]);
    EXPECT_FALSE(view.visible[OP_PASS]);
    EXPECT_EQ(session.log, QStringList {"stop"});
    // The player's click comes too late; and the report of a discard the
    // player made moves nothing more.
    actions.MJ_Image_MouseDown(44, MOUSE_LEFT);
    actions.Table_MouseUp(MOUSE_RIGHT);
    // A second report finds the offer closed, and the hand keeps 13 tiles.
    actions.OwnDiscardPlayed(0x81);
    EXPECT_TRUE(sender.sent.empty());
    EXPECT_EQ(state.custom[POS_OWN].HandCount, 13);
}

TEST_F(OfferTest, ARightClickOnAnotherTilePassesWithoutSettlingTheOffer)
{
    hand(4, kThirteen);
    offer({OP_PENG, OP_PASS});
    // Image 5 is placed outside the hand, standing for another tile on the table.
    scene.place(5, 400, 300, 36, 50);
    // Never on an own hand tile.
    actions.MJ_Image_MouseDown(44, MOUSE_RIGHT);
    EXPECT_TRUE(sender.sent.empty());
    // A right click on a tile outside the hand sends a pass and hides the pass button.
    // g_iOfferState stays 0.
    actions.MJ_Image_MouseDown(5, MOUSE_RIGHT);
    EXPECT_EQ(claimsSent(sender), std::vector<int> {ACT_PASS});
    EXPECT_EQ(state.g_iOfferState, 0);
    EXPECT_FALSE(view.visible[OP_PASS]);
}

TEST_F(OfferTest, BaoJiaoWithThirteenTilesLocksTheHand)
{
    hand(4, kThirteen);
    offer({OP_BAOJIAO, OP_PASS});
    actions.Operation_Click(OP_BAOJIAO);
    EXPECT_EQ(claimsSent(sender), std::vector<int> {ACT_BAOJIAO});
    EXPECT_TRUE(state.g_bBaoJiao);
    EXPECT_TRUE(state.g_bActionSent);
    EXPECT_TRUE(view.readyMark);
    // The turn countdown is stopped, then run hidden for the full 8 seconds.
    EXPECT_EQ(session.log, (QStringList {"stop", "hidden 8"}));
    // All thirteen hand images, 44 to 56, are disabled once the hand is declared.
    for (int slot = 4; slot < 17; ++slot)
        EXPECT_FALSE(scene.image(40 + slot).enabled) << slot;
    // A locked tile neither lifts nor plays.
    actions.MJ_Image_MouseMove(44);
    // The hover leaves the tile at the row's top of 564.
    EXPECT_EQ(scene.image(44).top, 564);
}

TEST_F(OfferTest, HoverLiftsOneTileAndTheTableDropsIt)
{
    std::vector<std::int16_t> fourteen = kThirteen;
    fourteen.push_back(0x12);
    hand(4, fourteen);
    // Hovering lifts a tile by 10 pixels (564 to 554) and sets the custom pointer. Moving to the
    // next tile drops the first.
    actions.MJ_Image_MouseMove(40 + 9);
    EXPECT_EQ(scene.image(49).top, 554);
    EXPECT_TRUE(view.pointer[49]);
    actions.MJ_Image_MouseMove(40 + 10);
    EXPECT_EQ(scene.image(49).top, 564);
    EXPECT_EQ(scene.image(50).top, 554);

    // Within ten pixels below the lifted tile it stays; elsewhere it drops.
    const double left = scene.image(50).left;
    // The lifted tile's bottom is 554 + 78 = 632. A point 5 pixels below that, inside its width,
    // keeps it lifted.
    actions.DropLiftedTile(left + 10, 554 + 78 + 5);
    EXPECT_EQ(scene.image(50).top, 554);
    actions.DropLiftedTile(500, 300);
    EXPECT_EQ(scene.image(50).top, 564);

    // Not before the ready button, not after the own hu.
    state.g_bAnNiuDown[2] = false;
    // With g_bAnNiuDown[2] false, or once the own seat has won, hovering lifts nothing and sets no
    // pointer.
    actions.MJ_Image_MouseMove(40 + 9);
    EXPECT_EQ(scene.image(49).top, 564);
    EXPECT_FALSE(view.pointer[49]);
    state.g_bAnNiuDown[2] = true;
    state.g_iIsHu[POS_OWN] = 1;
    actions.MJ_Image_MouseMove(40 + 9);
    EXPECT_EQ(scene.image(49).top, 564);
}

// In these cases mask 0x10 goes with a kong on another seat's discard and 0x20 with kongs from the
// own hand. candidates is the count kongCandidates must report after the press.
struct KongCase {
    const char* name;
    std::vector<std::int16_t> codes;  // the concealed hand from slot 4
    int mask;
    std::int16_t lastDiscard;
    int candidates;
    std::vector<int> sent;  // actions sent at the press
};

TEST_F(OfferTest, KongChoice)
{
    const std::vector<KongCase> cases {
        {"one exposed kong leaves at once", {0x21, 0x23, 0x23, 0x23, 0x45, 0x46, 0x47, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86},
            0x10, 0x23, 1, {ACT_MINGGANG}},
        {"two concealed kongs give two pictures",
            {0x12, 0x12, 0x12, 0x12, 0x23, 0x23, 0x23, 0x23, 0x45, 0x46, 0x47, 0x81, 0x82, 0x83}, 0x20, 0, 2, {}},
        {"no candidate: only the countdown", {0x21, 0x22, 0x23, 0x24, 0x45, 0x46, 0x47, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86},
            0x10, 0x29, 0, {}},
        {"three concealed kongs", {0x11, 0x11, 0x11, 0x11, 0x12, 0x12, 0x12, 0x12, 0x13, 0x13, 0x13, 0x13, 0x14, 0x14},
            0x20, 0, 3, {}},
    };
    for (const KongCase& c : cases) {
        SCOPED_TRACE(c.name);
        sender.sent.clear();
        session.log.clear();
        view.kong.clear();
        // The own seat is rebuilt on each case, so slots from the previous hand cannot leak into
        // the next count.
        state.custom[POS_OWN] = CustomInfo {};
        state.custom[POS_OWN].Seat = 1;
        state.custom[POS_OWN].MeldEnd = 3;
        state.custom[POS_OWN].HandY = 564;
        hand(4, c.codes);
        state.g_iLastDiscardCode = c.lastDiscard;
        offer({OP_GANG, OP_PASS}, c.mask);
        actions.Operation_Click(OP_GANG);
        EXPECT_EQ(actions.kongCandidates(), c.candidates);
        EXPECT_EQ(claimsSent(sender), c.sent);
        // A single candidate is sent at once and the kong button is hidden. Otherwise one picture
        // is shown per candidate and a 4-second countdown starts, half of the 8-second turn.
        if (c.candidates == 1) {
            EXPECT_TRUE(view.kong.empty());
            EXPECT_FALSE(view.visible[OP_GANG]);
        } else {
            EXPECT_EQ(static_cast<int>(view.kong.size()), c.candidates);
            EXPECT_EQ(session.log.last(), "start 4");
        }
    }
}

TEST_F(OfferTest, TwoConcealedKongsClimbFromTheBaoJiaoButtonAndTheChosenOneLeaves)
{
    hand(4, {0x12, 0x12, 0x12, 0x12, 0x23, 0x23, 0x23, 0x23, 0x45, 0x46, 0x47, 0x81, 0x82, 0x83});
    offer({OP_GANG, OP_PASS}, 0x20);
    state.g_bSoundOn = true;
    actions.Operation_Click(OP_GANG);
    ASSERT_EQ(view.kong.size(), 2u);
    // The first picture sits on the button at x 780 (600 + 60 x 3) and is 0.8 of a 48 x 78 tile.
    // Each next picture climbs 0.8 x 62.4 = 49.92 pixels.
    EXPECT_EQ(view.kong[0].at, QRectF(780, 480, 38.4, 62.4));
    EXPECT_NEAR(view.kong[1].at.top(), 480 - 49.92, 1e-9);
    // The drawn tile was sorted in first: 筒, 万, 条, so the 0x23 kong comes first.
    EXPECT_EQ(view.kong[0].picture, TilePicture(VIEW_OWN_HAND, 0x23));
    EXPECT_EQ(view.kong[1].picture, TilePicture(VIEW_OWN_HAND, 0x12));
    EXPECT_TRUE(view.visible[OP_GANG]);
    EXPECT_FALSE(view.visible[OP_PASS]);
    // Showing the choice plays no sound even with sound on. Only the chosen kong plays one.
    EXPECT_TRUE(sound.played.isEmpty());

    // Picture 1 is the 0x12 kong. Its frame is ACT_ANGANG and the kong is recorded in g_iGangSlot.
    actions.Gang_Click(1);
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0].value[0], ACT_ANGANG);
    EXPECT_EQ(sender.sent[0].value[1], 0x2012);
    EXPECT_EQ(state.g_iGangSlot[0], 14);
    EXPECT_EQ(sound.played, QStringList {"06.wav"});
    EXPECT_TRUE(view.kong.empty());
    // The chosen kong settles the half-turn countdown of the choice, so its
    // time-out cannot discard the drawn tile while the kong is on its way.
    EXPECT_EQ(session.log, (QStringList {"stop", "start 4", "stop"}));
    EXPECT_EQ(state.g_iCountdown, 8);
    // A picture beyond the candidates does nothing.
    actions.Gang_Click(3);
    EXPECT_EQ(sender.sent.size(), 1u);
}

// Eighteen equal tiles (a hand out of step with the seat) would make fifteen
// candidates; only five pictures exist, and nothing writes past them.
TEST_F(OfferTest, TheKongChoiceNeverOverflowsItsPictures)
{
    hand(0, std::vector<std::int16_t>(18, 0x11));
    offer({OP_GANG, OP_PASS}, 0x20);
    actions.Operation_Click(OP_GANG);
    // The count is capped at kKongPictures (5), and g_iGangSlot past index 4 is left at 0.
    EXPECT_EQ(actions.kongCandidates(), OfferActions::kKongPictures);
    EXPECT_EQ(view.kong.size(), 5u);
    EXPECT_EQ(state.g_iGangSlot[5], 0);
    EXPECT_TRUE(sender.sent.empty());
}

TEST_F(OfferTest, AFreshPengsFourthTileWaitsOneKongPress)
{
    CustomInfo& own = state.custom[POS_OWN];
    // Slots 1..3 hold a just-made peng of 0x45, and the hand still holds the fourth 0x45.
    own.MeldEnd = 6;
    for (int s = 1; s <= 3; ++s)
        own.Pai[s] = PaiInfo {SLOT_PENG, 0x45, static_cast<std::int16_t>(s)};
    hand(7, {0x21, 0x22, 0x23, 0x45, 0x46, 0x47, 0x81, 0x82, 0x83, 0x84, 0x85});
    state.g_bFreshPeng = true;
    state.g_iFreshPengTile = 0x45;
    offer({OP_GANG, OP_PASS}, 0x40);
    actions.Operation_Click(OP_GANG);
    // The first press only clears g_bFreshPeng and finds no candidate.
    EXPECT_EQ(actions.kongCandidates(), 0);
    EXPECT_FALSE(state.g_bFreshPeng);

    offer({OP_GANG, OP_PASS}, 0x40);
    actions.Operation_Click(OP_GANG);
    // The second press finds the peng's fourth tile and sends it as a kai gang.
    EXPECT_EQ(actions.kongCandidates(), 1);
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0].value[0], ACT_KAIGANG);
    EXPECT_EQ(sender.sent[0].value[3], 0x2045);
}

// The bar's ready button over a recording view: one continue per hand.
class RecordingBarView final : public BarView {
public:
    void SetBarPicture(int button, int entry) override { pictures << QStringLiteral("%1:%2").arg(button).arg(entry); }
    void ShowOwnOkMark() override { ok = true; }
    void HideReadyCountdown() override { ++countdownsHidden; }
    void OpenShufflePanel(const QString& adUrl) override { panels << adUrl; }
    QStringList pictures;
    bool ok = false;
    int countdownsHidden = 0;
    QStringList panels;
};

// What the ready button asks of the session; the table starts not cleared,
// as the session's own state does.
class RecordingReadySession final : public ReadySession {
public:
    void StopReadyCountdown() override { ++countdownsStopped; }
    bool TableCleared() const override { return cleared; }
    void ClearTableForReady() override
    {
        ++clears;
        cleared = true;
    }
    QString GameAdUrl() const override { return QStringLiteral("http://ad.example/"); }
    void LeaveForHall() override { ++leaves; }
    bool cleared = false;
    int countdownsStopped = 0;
    int clears = 0;
    int leaves = 0;
};

TEST_F(OfferTest, ReadyPressedTwiceSendsOneContinue)
{
    RecordingBarView barView;
    RecordingReadySession session;
    ButtonBar bar(state, state, state, state, sender, session, barView, actions);
    state.g_bAnNiuDown[2] = false;
    state.g_bStartButton = true;
    state.juNum = 0;
    // Hovering the ready button shows entry 5.
    bar.AnNiu_MouseMove(ButtonBar::Ready);
    EXPECT_EQ(barView.pictures, QStringList {"2:5"});
    bar.AnNiu_Click(ButtonBar::Ready);
    // The second click finds g_bAnNiuDown[2] already set, so it sends nothing.
    bar.AnNiu_Click(ButtonBar::Ready);
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0].Cmd, CMD_CONTINUE);
    // One CMD_CONTINUE with value[3] of 1 leaves, the ok mark shows and the button shows entry 6.
    EXPECT_EQ(sender.sent[0].value[3], 1);
    EXPECT_TRUE(barView.ok);
    EXPECT_EQ(barView.pictures.last(), "2:6");
    // The ready countdown stops and goes; the table is cleared once.
    EXPECT_EQ(session.countdownsStopped, 1);
    EXPECT_EQ(barView.countdownsHidden, 1);
    EXPECT_EQ(session.clears, 1);
    // Off the button: the plain "continue" picture; hovering it again shows 7.
    bar.Pic1_MouseMove(0, 0);
    bar.AnNiu_MouseMove(ButtonBar::Ready);
    EXPECT_EQ(barView.pictures.last(), "2:7");

    // The next hand's ready: the table was cleared by then, so it stays.
    sender.sent.clear();
    // Clearing g_bAnNiuDown[2] re-arms the button for the next hand.
    state.g_bAnNiuDown[2] = false;
    bar.AnNiu_Click(ButtonBar::Ready);
    EXPECT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(session.clears, 1);

    // Once the game is over the button leaves for the hall instead.
    sender.sent.clear();
    state.g_bAnNiuDown[2] = false;
    // With g_bGameOver set, the press calls LeaveForHall and sends no frame.
    state.g_bGameOver = true;
    bar.AnNiu_Click(ButtonBar::Ready);
    EXPECT_TRUE(sender.sent.empty());
    EXPECT_EQ(session.leaves, 1);
}

TEST_F(OfferTest, ReadyUnderTheShuffleOfferDealsEverySeatAnew)
{
    struct Case {
        const char* name;
        bool asked;
        bool on;
        bool shuffled;
    };
    const Case cases[] = {
        {"offer open on a shuffling table", true, true, true},
        {"no offer", false, true, false},
        {"table does not shuffle", true, false, false},
    };
    for (const Case& c : cases) {
        RecordingBarView barView;
        RecordingReadySession session;
        ButtonBar bar(state, state, state, state, sender, session, barView, actions);
        sender.sent.clear();
        for (int p = 0; p < 4; ++p)
            state.custom[static_cast<std::size_t>(p)].Seat = static_cast<std::uint8_t>(1 << p);
        state.g_bAnNiuDown[2] = false;
        state.g_bShuffleAsked = c.asked;
        state.g_bShuffleOn = c.on;
        state.g_bShuffleShown = false;
        // The shuffle panel opens only when the shuffle is asked for and the table shuffles. In
        // that case the press resets every seat to 0, opens the panel with the session's ad
        // address, sets g_bShuffleShown and clears g_bShuffleAsked.
        bar.AnNiu_Click(ButtonBar::Ready);
        ASSERT_EQ(sender.sent.size(), 1u) << c.name;
        // Even when the seats are reset, the frame still carries the own seat bit 1.
        EXPECT_EQ(sender.sent[0].Seat, 1) << c.name << ": the ready frame carries the own seat";
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(state.custom[static_cast<std::size_t>(p)].Seat, c.shuffled ? 0 : 1 << p)
                << c.name << ", position " << p;
        EXPECT_EQ(barView.panels, c.shuffled ? QStringList {"http://ad.example/"} : QStringList {}) << c.name;
        EXPECT_EQ(state.g_bShuffleShown, c.shuffled) << c.name;
        EXPECT_EQ(state.g_bShuffleAsked, c.asked && !c.shuffled) << c.name;
    }
}

}  // namespace
