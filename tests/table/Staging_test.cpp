/*
 * Tests the staging steps of the hand cycle: the seat-wind draw, the compass, building the wall
 * with the clearing of the hand's tallies, and the dice. Each test calls the step on the fixture's
 * cycle and reads the scene, the state, the blocked time of the test clock, the recorded sounds
 * and the posts to the hall window.
 */
#include "HandFixture.h"

#include "common/Sound.h"
#include "table/Staging.h"

namespace {

using Staging = HandFixture;

TEST_F(Staging, SeatWindDrawShowsTheOwnWindOnOneOfFourBacks)
{
    struct Case {
        int ownSeatIndex;
        int picture;
    };
    // Own seat index 0 shows picture 147 and index 3 shows picture 144, each on exactly one of the
    // four images.
    for (const Case& c : {Case {0, 147}, Case {3, 144}}) {
        cycle.ClearHandView();
        std::vector<int> pictures;
        const std::int64_t blocked = t.clock.blockedMs();
        cycle.DrawSeatWind(c.ownSeatIndex);
        for (int i = 0; i < 4; ++i) {
            pictures.push_back(scene.image(i).picture);
            EXPECT_FALSE(scene.image(i).visible);
        }
        EXPECT_EQ(std::count(pictures.begin(), pictures.end(), c.picture), 1);
        EXPECT_EQ(std::count(pictures.begin(), pictures.end(), PIC_BACK_STANDING), 3);
        EXPECT_EQ(t.clock.blockedMs() - blocked, 1000);
    }
    // Each of the two draws plays the draw sound once.
    EXPECT_EQ(sound.played.count(QStringLiteral("sound%1.wav").arg(SOUND_DRAW)), 2);
}

TEST_F(Staging, CompassTakesSeatOneWhenTheOwnSeatIsUnknown)
{
    state.custom[POS_OWN].Seat = 0;
    // An own seat of 0 is set to 1, which shows the base compass picture.
    cycle.ShowZhiNan();
    EXPECT_EQ(state.custom[POS_OWN].Seat, 1);
    EXPECT_EQ(scene.control(SceneControlId::ZhiNan).picture, kZhiNanPicture);
    state.custom[POS_OWN].Seat = 8;
    cycle.ShowZhiNan();
    // Seat bit 8 shows the base picture plus 3. Seat 3 is not one of the bits 1, 2, 4 or 8, yet it
    // shows the same picture.
    EXPECT_EQ(scene.control(SceneControlId::ZhiNan).picture, kZhiNanPicture + 3);
    state.custom[POS_OWN].Seat = 3;
    cycle.ShowZhiNan();
    EXPECT_EQ(scene.control(SceneControlId::ZhiNan).picture, kZhiNanPicture + 3);
}

TEST_F(Staging, WallIsBuiltAndTalliesClearedWithOrWithoutTheHall)
{
    for (bool hallThere : {true, false}) {
        // A hand-start message goes to the hall only when its window is there. Without the window,
        // everything else is cleared the same way.
        t.hall.windows = hallThere ? std::vector<QString> {QStringLiteral("hall")} : std::vector<QString> {};
        t.hall.posts.clear();
        state.g_iDealStep = 7;
        state.g_iIsHu = {1, 1, 0, 1};
        state.g_iGangCount = 3;
        state.g_bBaoJiao = true;
        state.g_bBaoJiaoSent = true;
        state.g_iChaJiao[2] = {1, 4};
        state.g_dHandUnits[1] = -3;
        state.g_lUnitGold = 500;
        state.g_bPropShowReset = true;
        cycle.ClearTable();
        cycle.BuildWall();
        for (int img = 0; img < TileScene::kWallImages; ++img) {
            EXPECT_TRUE(scene.image(img).visible) << img;
            // Every wall image is shown: images 0 to 17 use picture 8, 18 to 35 picture 44, and so
            // on in steps of 36.
            EXPECT_EQ(scene.image(img).picture, 8 + 36 * (img / 18)) << img;
        }
        EXPECT_EQ(state.g_iDealStep, 0);
        EXPECT_EQ(state.g_iIsHu, (std::array<std::int16_t, 4> {}));
        EXPECT_EQ(state.g_iGangCount, 0);
        EXPECT_FALSE(state.g_bBaoJiao);
        EXPECT_FALSE(state.g_bBaoJiaoSent) << "the next hand's first claim after 报叫 would lose its mark";
        EXPECT_EQ(state.g_iChaJiao[2], (std::array<std::int32_t, 2> {}));
        EXPECT_EQ(state.g_dHandUnits[1], 0);
        EXPECT_EQ(state.g_lUnitGold, 0);
        EXPECT_FALSE(state.g_bPropShowReset) << "the props display would not be reset for the next hand";
        ASSERT_EQ(t.hall.posts.size(), hallThere ? 1u : 0u);
        if (hallThere) {
            EXPECT_EQ(t.hall.posts[0].messages, (std::vector<HallMessage> {{HM_HAND_START, 0, 0}}));
        }
    }
}

TEST_F(Staging, DiceShowTheThrowAndAZeroAsOne)
{
    struct DieWatch final : TileSceneObserver {
        void imageChanged(int) override {}
        void stackingChanged() override {}
        // Only changes to die 0 are counted, so the count measures one die's rolling.
        void controlChanged(SceneControlId id, int index) override { changes += id == SceneControlId::Sai_Image && index == 0; }
        void paintNow() override {}
        int changes = 0;
    } watch;
    scene.setObserver(&watch);
    state.g_bSoundOn = false;
    // The zeros at indices 0 and 2 come back as 1, and the 6 and the 3 are kept.
    TileValues values {0, 6, 0, 3};
    cycle.RollDice(POS_OWN, values);
    scene.setObserver(nullptr);
    EXPECT_EQ(values, (TileValues {1, 6, 1, 3}));
    // Placed, shown, the face, hidden: the rest are rolling frames.
    const int frames = watch.changes - 4;
    EXPECT_GE(frames, 21);
    EXPECT_LE(frames, 25);
    EXPECT_EQ(scene.control(SceneControlId::Sai_Image, 0).picture, kDiceFacePicture);
    EXPECT_EQ(scene.control(SceneControlId::Sai_Image, 1).picture, kDiceFacePicture + 5);
    // The second die shows face 6 as the base face plus 5 and lies at left 560.
    EXPECT_DOUBLE_EQ(scene.control(SceneControlId::Sai_Image, 1).left, 560);
    EXPECT_FALSE(scene.control(SceneControlId::Sai_Image, 0).visible);
    EXPECT_TRUE(sound.played.isEmpty());
}

}  // namespace
