/*
 * Checks what ClaimDisplay shows and plays for a claim: the click and voice sounds, the words
 * picture, the speech bubble of the claiming seat, and the tile sizes set at the small scale.
 * Later tests drive the bubble's time-out through BubbleTick() and the ready-hand marks through
 * ShowReadyHandMark() and startHand(). Sounds are checked through the recorder sound.played, and
 * pictures and visibility through the scene's controls.
 */
#include "MeldFixture.h"

namespace {

using ShowAction = MeldFixture;

// A claim's voice file is this prefix plus a two-digit ending and ".wav".
const QString kVoice = QStringLiteral("/voice/v001013");
const QString kClick = QStringLiteral("sound2.wav");

TEST_F(ShowAction, OtherSeatsClaimsClickAndVoiceOwnClaimsAreSilent)
{
    struct Case {
        int position;
        int action;
        std::int16_t tile;
        QStringList played;
        int word;  // Words picture afterwards, -1 none yet
    };
    // Another seat's claim clicks and then plays its voice, while the own seat plays nothing. 报叫
    // and the unknown action 200 only click. A chi speaks but sets no words picture. For a set-out
    // the tile picks the clip: the red dragon gives 187 with 03, the wild 0x47 (set below) gives
    // 188 with 05, and any other tile gives 189 with 03.
    const Case cases[] = {
        {POS_LEFT, ACT_ANGANG, 0x29, {kClick, kVoice + "03.wav"}, 186},
        {POS_TOP, ACT_MINGGANG, 0x29, {kClick, kVoice + "03.wav"}, 185},
        {POS_RIGHT, ACT_PENG, 0x29, {kClick, kVoice + "02.wav"}, 184},
        {POS_LEFT, ACT_CHI, 0x29, {kClick, kVoice + "01.wav"}, -1},
        {POS_LEFT, ACT_KAIGANG, TILE_HONGZHONG, {kClick, kVoice + "03.wav"}, 187},
        {POS_LEFT, ACT_KAIGANG, 0x47, {kClick, kVoice + "05.wav"}, 188},
        {POS_LEFT, ACT_KAIGANG, 0x33, {kClick, kVoice + "03.wav"}, 189},
        {POS_TOP, ACT_HU, 0x29, {kClick, kVoice + "09.wav"}, 190},
        {POS_TOP, ACT_BAOJIAO, 0, {kClick}, -1},
        {POS_TOP, 200, 0, {kClick}, -1},
        {POS_OWN, ACT_PENG, 0x29, {}, -1},
        {POS_OWN, ACT_ANGANG, 0x29, {}, -1},
        {POS_OWN, ACT_HU, 0x29, {}, -1},
    };
    for (const Case& c : cases) {
        // Each case gets a new state, scene and ClaimDisplay, so no words picture or bubble from
        // an earlier case carries over.
        TableState fresh;
        TileScene freshScene;
        state = fresh;
        deal();
        state.g_iWildTile = 0x47;
        ClaimDisplay d {state, {state, state, state, state}, freshScene, t.services, sound, boards};
        sound.played.clear();
        std::int16_t byte22 = 0;
        d.ShowAction(static_cast<std::int16_t>(c.action), seatOf(c.position), {c.tile, c.tile, c.tile}, byte22);
        EXPECT_EQ(sound.played, c.played) << c.position << " " << c.action << " " << c.tile;
        EXPECT_EQ(freshScene.control(SceneControlId::Words).picture, c.word) << c.action;
        // A bubble is expected only for another seat claiming an action above ACT_PASS; the Speak
        // controls are indexed by position - 1.
        const bool bubble = c.position != POS_OWN && c.action > ACT_PASS;
        if (c.position != POS_OWN) {
            EXPECT_EQ(freshScene.control(SceneControlId::Speak, c.position - 1).visible, bubble) << c.action;
        }
        // The bubble index follows the position even for actions that raise no bubble, and is -1
        // for the own seat.
        EXPECT_EQ(d.bubble().bubbleIndex(), c.position == POS_OWN ? -1 : c.position - 1);
    }
}

TEST_F(ShowAction, SoundOffStillShowsBubbleAndWord)
{
    deal();
    state.g_bSoundOn = false;
    // The bubble for POS_RIGHT is Speak index 2.
    show(ACT_PENG, POS_RIGHT, {0x29, 0x29, 0x29});
    EXPECT_TRUE(sound.played.isEmpty());
    EXPECT_TRUE(scene.control(SceneControlId::Speak, 2).visible);
    EXPECT_TRUE(scene.control(SceneControlId::Words).visible);
    EXPECT_EQ(scene.control(SceneControlId::Words).picture, 184);
}

TEST_F(ShowAction, BubblePlacesAndOneBubbleAtATime)
{
    deal();
    struct Case {
        int position;
        double left;
        double top;
    };
    // Whatever the action, the Words control sits 0.17 * 81 right and 0.24 * 81 below the bubble,
    // which is 13.77 and 19.44.
    const Case cases[] = {{POS_LEFT, 8, 310}, {POS_TOP, 350, 108}, {POS_RIGHT, 936, 310}};
    for (const Case& c : cases) {
        show(ACT_BAOJIAO + 200, c.position, {0, 0, 0});
        const SceneControl& speak = scene.control(SceneControlId::Speak, c.position - 1);
        EXPECT_DOUBLE_EQ(speak.left, c.left);
        EXPECT_DOUBLE_EQ(speak.top, c.top);
        const SceneControl& word = scene.control(SceneControlId::Words);
        EXPECT_DOUBLE_EQ(word.left, c.left + 0.17 * 81);
        EXPECT_DOUBLE_EQ(word.top, c.top + 0.24 * 81);
        // Showing a bubble hides the other two, so only one is ever visible.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(scene.control(SceneControlId::Speak, i).visible, i == c.position - 1) << i;
    }
}

TEST_F(ShowAction, MeldSizesAtTheSmallScale)
{
    // There is no deal() here: the per-position tile sizes below come from ShowAction at the small
    // scale alone.
    state.g_fScaleX = state.g_fScaleY = SMALL_SCREEN_SCALE;
    show(ACT_BAOJIAO, POS_OWN, {0, 0, 0});
    const std::array<std::int16_t, 4> widths {35, 35, 27, 35};
    const std::array<std::int16_t, 4> heights {47, 27, 31, 27};
    EXPECT_EQ(state.g_iTileWidth, widths);
    EXPECT_EQ(state.g_iTileHeight, heights);
}

TEST_F(ShowAction, ASeatThatIsNoOneHotBitIsIgnored)
{
    deal();
    const CustomInfo before = state.custom[POS_LEFT];
    std::int16_t byte22 = 0;
    // Seat value 3 has two bits set, so it names no single seat and nothing may change or sound.
    display.ShowAction(ACT_PENG, 3, {0x29, 0x29, 0x29}, byte22);
    EXPECT_EQ(state.custom[POS_LEFT], before);
    EXPECT_TRUE(sound.played.isEmpty());
}

}  // namespace

TEST_F(ShowAction, BubbleGoesDownAfterFortyPassesAndANewClaimRestartsTheCount)
{
    deal();
    constexpr SceneControlId speak = SceneControlId::Speak;
    constexpr SceneControlId words = SceneControlId::Words;
    show(ACT_PENG, POS_LEFT, {0x29, 0x29, 0x29});
    // Thirty ticks are fewer than the forty that would take the left seat's bubble down.
    for (int i = 0; i < 30; ++i)
        display.BubbleTick();
    // A claim of another seat within the two seconds starts its own count.
    show(ACT_PENG, POS_TOP, {0x15, 0x15, 0x15});
    EXPECT_FALSE(scene.control(speak, POS_LEFT - 1).visible);
    // The top seat's count started at its own claim, so 39 ticks leave its bubble and words up and
    // the 40th takes both down.
    for (int i = 0; i < 39; ++i)
        display.BubbleTick();
    EXPECT_TRUE(scene.control(speak, POS_TOP - 1).visible);
    EXPECT_TRUE(scene.control(words).visible);
    display.BubbleTick();
    EXPECT_FALSE(scene.control(speak, POS_TOP - 1).visible);
    EXPECT_FALSE(scene.control(words).visible);
}

// The own 报叫 and another seat's declaration show that seat's mark where the
// table reset placed it, in front; the next hand hides it again.
TEST_F(ShowAction, ReadyHandMarksShowInFrontUntilTheNextHand)
{
    deal();
    constexpr SceneControlId mark = SceneControlId::imgTing;
    // The calls with 4 and -1 lie outside the seats and must show nothing.
    display.ShowReadyHandMark(POS_OWN);
    display.ShowReadyHandMark(POS_TOP);
    display.ShowReadyHandMark(4);
    display.ShowReadyHandMark(-1);
    const SceneControl& own = scene.control(mark, POS_OWN);
    EXPECT_TRUE(own.visible);
    EXPECT_EQ(QPointF(own.left, own.top), QPointF(440, 550));
    // The own mark is raised to the front exactly once.
    EXPECT_EQ(scene.controlRaises(mark, POS_OWN), 1);
    const SceneControl& top = scene.control(mark, POS_TOP);
    EXPECT_TRUE(top.visible);
    EXPECT_EQ(QPointF(top.left, top.top), QPointF(460, 175));
    EXPECT_FALSE(scene.control(mark, POS_LEFT).visible);
    EXPECT_FALSE(scene.control(mark, POS_RIGHT).visible);
    EXPECT_FALSE(scene.control(mark, 4).visible);

    // startHand() hides both marks shown above.
    startHand();
    EXPECT_FALSE(scene.control(mark, POS_OWN).visible);
    EXPECT_FALSE(scene.control(mark, POS_TOP).visible);
}
