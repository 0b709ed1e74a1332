/*
 * Tests the resets of TableHandCycle: ResetSeatData for the seat slots and tallies, ClearHandView
 * for the captions and images of a hand, and ClearForNextHand for its order of steps. The hooked
 * cycle records its two hooks in order. The test adds "seats" itself once seat 1's hand count is
 * 0, so the recorded list shows whether the seats were reset after the table hook or before it.
 */
#include "HandFixture.h"

#include "table/SeatReset.h"

namespace {

using SeatReset = HandFixture;

// A hand cycle whose resets say what they tell the rest of the table; the
// seats are told reset once their hand count is gone.
struct SeatResetHooks : HandFixture {
    // The hooks record their calls here in the order they happen.
    QStringList order;
    TableHandCycle hooked {state, {state, state, state, state}, {state, state, state, state, state}, scene, t.services,
        sound, {},
        HandCycleHooks {[this] { order << QStringLiteral("drawn"); },
            [this] {
                order << QStringLiteral("table");
                // If the seats were already reset when the table hook ran, "seats" would be
                // recorded here and again by the test, and the expected list would not match.
                if (state.custom[1].HandCount == 0)
                    order << QStringLiteral("seats");
            }}};
};

TEST_F(SeatReset, ResetsSlotsAndCountsButKeepsCodesAccountsAndAnchors)
{
    for (std::size_t p = 0; p < 4; ++p) {
        CustomInfo& c = state.custom[p];
        c.Account = QStringLiteral("p%1").arg(p);
        c.DiscardX = 99;
        c.HandX = 77;
        c.HandCount = 9;
        c.MeldEnd = 10;
        c.HandStart = 10;
        c.IsZhuang = -1;
        // Every slot gets the flag 3, the code 0x25 and the image 40, so the reset shows which
        // fields it clears.
        for (PaiInfo& slot : c.Pai)
            slot = {3, 0x25, 40};
    }
    state.g_iRevealTable[1][3] = 0x21;
    state.g_iRevealCount[1] = 4;
    state.g_iRightDiscardCount = 30;
    state.g_iWildTile = 0x21;
    const TableState before = state;

    cycle.ResetSeatData();

    for (std::size_t p = 0; p < 4; ++p) {
        const CustomInfo& c = state.custom[p];
        // MeldEnd is 3 for position 0 and 4 for the others, while HandStart is 4 for all.
        EXPECT_EQ(c.MeldEnd, p == 0 ? 3 : 4);
        EXPECT_EQ(c.HandStart, 4);
        EXPECT_EQ(c.HandCount, 0);
        EXPECT_EQ(c.IsZhuang, 0);
        EXPECT_EQ(c.Account, before.custom[p].Account);
        EXPECT_EQ(c.DiscardX, 99);
        EXPECT_EQ(c.HandX, 77);
        for (const PaiInfo& slot : c.Pai)
            EXPECT_EQ(slot, (PaiInfo {0, 0x25, -1}));
    }
    EXPECT_EQ(state.g_iRevealTable[1][3], 0);
    EXPECT_EQ(state.g_iRevealCount[1], 0);
    EXPECT_EQ(state.g_iRightDiscardCount, 0);
    // The wild tile, the draw flag and the winner go back to -1, not 0.
    EXPECT_EQ(state.g_iWildTile, -1);
    EXPECT_EQ(state.g_bNormalDraw, -1);
    EXPECT_EQ(state.g_iWinnerPos, -1);
}

TEST_F(SeatResetHooks, ClearForNextHandClearsTheViewTheTableAndTheSeatsInThatOrder)
{
    state.custom[1].HandCount = 9;
    scene.setVisible(5, true);
    state.g_iLastDiscardImg = 5;
    hooked.ClearForNextHand();
    if (state.custom[1].HandCount == 0)
        order << QStringLiteral("seats");
    EXPECT_EQ(order, (QStringList {QStringLiteral("drawn"), QStringLiteral("table"), QStringLiteral("seats")}));
    EXPECT_EQ(state.g_iLastDiscardImg, -1);
    EXPECT_FALSE(scene.image(5).visible);
    EXPECT_EQ(state.custom[1].HandCount, 0);
}

TEST_F(SeatReset, ClearHandViewHidesTilesAndKeepsTheDealerCaptionOnlyWhenWatching)
{
    struct Case {
        bool watch;
        float scale;
        QString caption;
        double tingLeft;
    };
    // The ting control moves to 85 at scale 1 and to 60 * 0.78125 = 46.875 at the small scale.
    const Case cases[] = {
        {false, 1.0f, QString(), 85},
        {true, 1.0f, QStringLiteral("庄"), 85},
        {false, 0.78125f, QString(), 60 * 0.78125},
    };
    for (const Case& c : cases) {
        state.g_bWatchMode = c.watch;
        state.g_fScaleX = state.g_fScaleY = c.scale;
        scene.setControlCaption(SceneControlId::Zhuang, 0, QStringLiteral("庄"));
        scene.setVisible(5, true);
        scene.setControlVisible(SceneControlId::imgTing, 1, true);
        state.g_iLastDiscardImg = 5;
        cycle.ClearHandView();
        // The dealer caption survives only in watch mode. Otherwise it is emptied.
        EXPECT_EQ(scene.control(SceneControlId::Zhuang).caption, c.caption);
        EXPECT_DOUBLE_EQ(scene.control(SceneControlId::imgTing, 1).left, c.tingLeft);
        EXPECT_FALSE(scene.control(SceneControlId::imgTing, 1).visible);
        EXPECT_FALSE(scene.image(5).visible);
        EXPECT_EQ(state.g_iLastDiscardImg, -1);
        // Each clear sets the top tile width back to 36 scaled.
        EXPECT_EQ(state.g_iTileWidth[0], hand::scaled(36, c.scale));
    }
}

}  // namespace
