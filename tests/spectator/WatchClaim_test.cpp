#include "WatchFixture.h"

#include "support/Recorders.h"

namespace {

class WatchClaim : public WatchFixture {
protected:
    void voiced(int p)
    {
        UserInfo& u = state.g_UserInfo[static_cast<std::size_t>(p)];
        u.VoiceLang = QStringLiteral("00");
        u.VoiceKind = QStringLiteral("10");
        u.Sex = 0;
        u.VoiceSet = 2;
    }
    const SceneControl& speak(int p) const { return scene.control(SceneControlId::Speak, p - 1); }
    const SceneControl& words() const { return scene.control(SceneControlId::Words); }
};

TEST_F(WatchClaim, ChiAndPengLayTheMeldBesideEveryPosition)
{
    struct Case {
        int p;
        double left, top;  // first meld tile
        bool back;
    };
    const Case cases[] = {
        {POS_OWN, 19 + 43, 564, false},
        {POS_LEFT, 163 - 10, 192 + 36, false},
        {POS_TOP, 842 - 68, 122, false},
        {POS_RIGHT, 942 - 20, 560 - 36, true},
    };
    for (int action : {ACT_CHI, ACT_PENG}) {
        for (const Case& c : cases) {
            dealtHand();
            const int discarder = (c.p + 1) % 4;
            discard(discarder, 0x26);
            const int claimed = state.g_iLastDiscardImg;
            const int first = img(c.p, 4);
            const int second = img(c.p, 5);
            const int third = img(c.p, 6);
            claim(action, c.p, {0x24, 0x25, 0x26});
            const CustomInfo& s = seat(c.p);
            const int m = c.p == POS_OWN ? 1 : 2;
            EXPECT_EQ(s.HandStart, 7) << c.p;
            EXPECT_EQ(s.HandCount, 11) << c.p;
            EXPECT_EQ(s.MeldEnd, m + 5) << c.p;
            EXPECT_EQ(img(c.p, m), first) << c.p;
            EXPECT_EQ(img(c.p, m + 1), second) << c.p;
            EXPECT_EQ(img(c.p, m + 2), claimed) << c.p;
            EXPECT_EQ(img(c.p, 17), third) << c.p;
            EXPECT_DOUBLE_EQ(scene.image(first).left, c.left) << c.p;
            EXPECT_DOUBLE_EQ(scene.image(first).top, c.top) << c.p;
            EXPECT_EQ(scene.image(claimed).picture, TilePicture(c.p, 0x26)) << c.p;
            EXPECT_EQ(scene.image(first).picture, TilePicture(c.p, 0x24)) << c.p;
            EXPECT_EQ(s.Pai[static_cast<std::size_t>(m)].Kind, action == ACT_PENG ? SLOT_PENG : SLOT_HAND) << c.p;
            // The right hand is restacked under its meld.
            if (c.back) {
                EXPECT_GT(scene.stackRank(claimed), scene.stackRank(img(c.p, 7))) << c.p;
            }
            // The claimed tile left its pile: the discarder's next discard takes its place.
            EXPECT_EQ(seat(discarder).DiscardX, state.g_vSavedDiscardX) << c.p;
            EXPECT_EQ(seat(discarder).DiscardY, state.g_iSavedDiscardY) << c.p;
        }
    }
}

TEST_F(WatchClaim, TopPengOfARightDiscard)
{
    dealtHand();
    discard(POS_RIGHT, 0x26);
    EXPECT_EQ(state.g_iRightDiscardCount, 1);
    claim(ACT_PENG, POS_TOP, {0x26, 0x26, 0x26});
    EXPECT_EQ(seat(POS_RIGHT).DiscardX, 738);
    EXPECT_EQ(seat(POS_RIGHT).DiscardY, 438);
    EXPECT_EQ(state.g_iRightDiscardCount, 0);
    for (int s = 2; s <= 4; ++s) {
        EXPECT_EQ(seat(POS_TOP).Pai[static_cast<std::size_t>(s)].Code, 0x26);
        EXPECT_EQ(scene.image(img(POS_TOP, s)).picture, TilePicture(POS_TOP, 0x26));
    }
    EXPECT_EQ(seat(POS_TOP).HandStart, 7);
    EXPECT_EQ(seat(POS_TOP).HandCount, 11);
    EXPECT_EQ(seat(POS_TOP).MeldEnd, 7);
}

// Fault mended: the watcher was shown other claim words and voices than a
// player: a concealed kong played another voice and the red-dragon and
// wild-tile 开杠 words never showed. Both now see and hear the same.
TEST_F(WatchClaim, BubbleWordAndVoiceAsAPlayerSeesThem)
{
    struct Case {
        int action;
        std::int16_t tile;
        int word;  // -1: the bubble keeps its last word
        const char* voice;
    };
    const Case cases[] = {
        {ACT_CHI, 0x26, -1, "01"},
        {ACT_PENG, 0x26, 184, "02"},
        {ACT_MINGGANG, 0x26, 185, "03"},
        {ACT_ANGANG, 0x26, 186, "03"},
        {ACT_KAIGANG, 0x15, 187, "03"},
        {ACT_KAIGANG, 0x29, 188, "05"},
        {ACT_KAIGANG, 0x26, 189, "03"},
        {ACT_HU, 0x26, 190, "09"},
    };
    for (const Case& c : cases) {
        dealtHand();
        state.g_iWildTile = 0x29;
        state.g_bWatchReady = true;
        voiced(POS_LEFT);
        discard(POS_RIGHT, 0x26);
        scene.setControlPicture(SceneControlId::Words, 0, 1);
        sound.played.clear();
        SceneControl during;
        painter.onPaint = [&] { during = speak(POS_LEFT); };
        const std::int64_t before = blocked();
        claim(c.action, POS_LEFT, {c.tile, c.tile, c.tile});
        EXPECT_EQ(blocked() - before, 2000) << c.action;
        EXPECT_TRUE(during.visible) << c.action;
        EXPECT_DOUBLE_EQ(during.left, 8) << c.action;
        EXPECT_DOUBLE_EQ(during.top, 310) << c.action;
        EXPECT_EQ(words().picture, c.word < 0 ? 1 : c.word) << c.action;
        EXPECT_EQ(sound.played, QStringList {QStringLiteral("/voice/v001002%1.wav").arg(QLatin1String(c.voice))})
            << c.action;
        EXPECT_FALSE(speak(POS_LEFT).visible) << c.action;
        EXPECT_FALSE(words().visible) << c.action;
        painter.onPaint = nullptr;
    }
}

TEST_F(WatchClaim, BubblePlacesOfTheTopAndRightSeats)
{
    dealtHand();
    state.g_bWatchReady = true;
    claim(ACT_HU, POS_TOP, {0x26, 0x26, 0x26});
    EXPECT_DOUBLE_EQ(speak(POS_TOP).left, 350);
    EXPECT_DOUBLE_EQ(speak(POS_TOP).top, 15 + 0.8 * 62);
    claim(ACT_HU, POS_RIGHT, {0x26, 0x26, 0x26});
    EXPECT_DOUBLE_EQ(speak(POS_RIGHT).left, 936);
    EXPECT_DOUBLE_EQ(words().left, 936 + 0.17 * 81);
    EXPECT_DOUBLE_EQ(words().top, 310 + 0.24 * 81);
}

TEST_F(WatchClaim, NoBubbleForTheWatchedSeatOrBeforeTheRestore)
{
    struct Case {
        bool ready;
        int p;
    };
    const Case cases[] = {{true, POS_OWN}, {false, POS_LEFT}, {false, POS_OWN}};
    for (const Case& c : cases) {
        dealtHand();
        state.g_bWatchReady = c.ready;
        discard((c.p + 3) % 4, 0x26);
        sound.played.clear();
        const std::int64_t before = blocked();
        claim(ACT_PENG, c.p, {0x26, 0x26, 0x26});
        EXPECT_EQ(blocked(), before) << c.p;
        EXPECT_TRUE(sound.played.isEmpty()) << c.p;
        EXPECT_EQ(scene.controlRaises(SceneControlId::Words), 0) << c.p;
        EXPECT_EQ(seat(c.p).HandCount, 11) << c.p;
        claim(ACT_HU, c.p, {0x26, 0x26, 0x26});
        EXPECT_EQ(state.g_iWinnerPos, c.p) << c.p;
    }
}

TEST_F(WatchClaim, ReadyHandOrPassStillPausesAndRestacksButLaysNothing)
{
    for (int action : {ACT_BAOJIAO, ACT_PASS}) {
        dealtHand();
        state.g_bWatchReady = true;
        const CustomInfo before = seat(POS_RIGHT);
        sound.played.clear();
        const std::int64_t was = blocked();
        claim(action, POS_RIGHT, {0x26, 0x26, 0x26});
        EXPECT_EQ(blocked() - was, 2000) << action;
        EXPECT_FALSE(speak(POS_RIGHT).visible) << action;
        EXPECT_EQ(scene.controlRaises(SceneControlId::Speak, 2), 0) << action;
        EXPECT_TRUE(sound.played.isEmpty()) << action;
        EXPECT_EQ(seat(POS_RIGHT), before) << action;
        // The right hand restacked: each tile under the one before it.
        EXPECT_GT(scene.stackRank(img(POS_RIGHT, 4)), scene.stackRank(img(POS_RIGHT, 5))) << action;
    }
}

// The first hu turns the score board's names green and the winner's red; a
// second hu of the hand changes neither the mark nor the colours, and the
// next hand's first hu colours them again.
TEST_F(WatchClaim, OnlyTheFirstHuMarksTheWinnerAndColoursTheNames)
{
    CallLog& log = boardLog;
    const QStringList firstHuOfTop {QStringLiteral("SetScoreNameColour 0 65280"),
        QStringLiteral("SetScoreNameColour 1 65280"), QStringLiteral("SetScoreNameColour 2 65280"),
        QStringLiteral("SetScoreNameColour 3 65280"), QStringLiteral("SetScoreNameColour 2 255")};
    dealtHand();
    claim(ACT_HU, POS_TOP, {0x26, 0x26, 0x26});
    claim(ACT_HU, POS_LEFT, {0x26, 0x26, 0x26});
    EXPECT_EQ(state.g_iWinnerPos, POS_TOP);
    EXPECT_EQ(log.with(QStringLiteral("SetScoreNameColour")), firstHuOfTop);

    log.calls.clear();
    dealtHand();
    claim(ACT_HU, POS_OWN, {0x26, 0x26, 0x26});
    EXPECT_EQ(state.g_iWinnerPos, POS_OWN);
    EXPECT_EQ(log.with(QStringLiteral("SetScoreNameColour")).last(), QStringLiteral("SetScoreNameColour 0 255"));
}

// Fault mended: a chi or peng with no discard shown (a watcher who joined
// before any restore) laid image -1. The claimer's two tiles are laid and the
// missing one is left out.
TEST_F(WatchClaim, ClaimWithNoDiscardShownLeavesTheMissingTileOut)
{
    dealtHand();
    const std::array<std::int16_t, 4> pilesBefore {seat(0).DiscardX, seat(1).DiscardX, seat(2).DiscardX, seat(3).DiscardX};
    const int first = img(POS_LEFT, 4);
    claim(ACT_PENG, POS_LEFT, {0x26, 0x26, 0x26});
    EXPECT_EQ(img(POS_LEFT, 4), -1);
    EXPECT_EQ(img(POS_LEFT, 2), first);
    EXPECT_EQ(scene.image(first).picture, TilePicture(POS_LEFT, 0x26));
    EXPECT_EQ(seat(POS_LEFT).HandCount, 11);
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(seat(p).DiscardX, pilesBefore[static_cast<std::size_t>(p)]);
}

// Fault mended: a chi or peng for a seat whose hand reaches past slot 17 ended
// the program. The frame is dropped and the table stays as it was.
TEST_F(WatchClaim, ClaimPastTheLastSlotIsDropped)
{
    for (int action : {ACT_CHI, ACT_PENG, ACT_MINGGANG, ACT_ANGANG, ACT_KAIGANG}) {
        dealtHand(14);
        state.g_bWatchReady = true;
        const CustomInfo before = seat(POS_LEFT);
        const std::int64_t was = blocked();
        claim(action, POS_LEFT, {0x26, 0x26, 0x26});
        if (action == ACT_CHI || action == ACT_PENG) {
            EXPECT_EQ(seat(POS_LEFT), before) << action;
            EXPECT_EQ(blocked(), was) << action;
        } else {
            // A kong of a full hand fits its slots.
            EXPECT_NE(seat(POS_LEFT), before) << action;
        }
    }
    dealtHand(13);
    seat(POS_TOP).MeldEnd = 18;
    const CustomInfo before = seat(POS_TOP);
    claim(ACT_MINGGANG, POS_TOP, {0x26, 0x26, 0x26});
    EXPECT_EQ(seat(POS_TOP), before);
}

}  // namespace
