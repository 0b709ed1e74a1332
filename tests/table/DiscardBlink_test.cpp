#include "HandFixture.h"

#include <limits>
#include <vector>

// The main tick blinks the newest filed discard every 400 ms, in the waits of
// the hand cycle too (they run the window's events); discards arrive whenever
// the server sends them, so a blink often falls between a filing and the next
// discard.
namespace {

constexpr int kBlinkPeriodMs = 400;

class DiscardBlink : public HandFixture {
protected:
    DiscardBlink()
    {
        t.clock.onAdvance([this](std::int64_t now) { blinkUntil(now); });
    }

    void blinkUntil(std::int64_t now)
    {
        for (; m_nextBlinkMs <= now; m_nextBlinkMs += kBlinkPeriodMs)
            cycle.BlinkStep();
    }

    // The window's events run for ms while the table waits for the next frame.
    void idle(int ms) { t.clock.runEventsFor(ms); }

    void discard(int position, std::int16_t code) { cycle.ShowDiscard(seatOf(position), code, 0); }

    // Every image as the table shows it, and the stacking.
    std::pair<std::vector<TileImage>, std::vector<int>> picture() const
    {
        std::vector<TileImage> images;
        for (int i = 0; i < scene.imageCount(); ++i)
            images.push_back(scene.image(i));
        return {images, scene.stacking()};
    }

    // A dealt hand, then nine rounds in which the three other seats draw and
    // discard, `gapMs` from each draw to its discard; the last discard is
    // filed by one more draw and the blink let run out.
    void playHand(int gapMs)
    {
        startHand(POS_OWN, 10, 8);
        dealAll(POS_OWN, {0x29, 0x11, 0x85, 0x43, 0x21, 0x81, 0x47, 0x15, 0x23, 0x89, 0x41, 0x12, 0x27, 0x88});
        m_nextBlinkMs = t.clock.steadyMs() + kBlinkPeriodMs;
        for (int round = 0; round < 9; ++round) {
            for (int p : {POS_RIGHT, POS_TOP, POS_LEFT}) {
                single(p, static_cast<std::int16_t>(0x41 + round));
                idle(gapMs);
                discard(p, static_cast<std::int16_t>(0x21 + (round + p) % 9));
                m_filed.push_back(state.g_iLastDiscardImg);
            }
        }
        single(POS_RIGHT, 0x11);
        idle(3 * kBlinkPeriodMs + kBlinkPeriodMs);
    }

    std::vector<int> m_filed;

private:
    // No blink before the hand runs at the main tick's pace.
    std::int64_t m_nextBlinkMs = std::numeric_limits<std::int64_t>::max();
};

// Fault mended: the blink hid the filed tile, the next discard took over the
// blink, and the filed tile stayed hidden for the rest of the hand.
TEST_F(DiscardBlink, AFiledTileHiddenByABlinkReappearsWhenTheNextDiscardComes)
{
    startHand(POS_OWN, 10, 8);
    dealAll(POS_OWN, {0x29, 0x11, 0x85, 0x43, 0x21, 0x81, 0x47, 0x15, 0x23, 0x89, 0x41, 0x12, 0x27, 0x88});
    single(POS_RIGHT, 0x41);
    discard(POS_RIGHT, 0x21);
    const int filed = state.g_iLastDiscardImg;
    single(POS_TOP, 0x42);
    ASSERT_EQ(state.g_iDiscardBlinks, 3);
    cycle.BlinkStep();
    ASSERT_FALSE(scene.image(filed).visible);

    discard(POS_TOP, 0x22);
    const int next = state.g_iLastDiscardImg;
    cycle.BlinkStep();
    EXPECT_TRUE(scene.image(filed).visible);
    cycle.BlinkStep();
    EXPECT_TRUE(scene.image(filed).visible);
    EXPECT_TRUE(scene.image(next).visible);
    EXPECT_EQ(state.g_iDiscardBlinks, 0);

    // A claim that takes the discard away while the filed tile is hidden.
    single(POS_LEFT, 0x43);
    cycle.BlinkStep();
    ASSERT_FALSE(scene.image(next).visible);
    state.g_iLastDiscardImg = -1;
    cycle.BlinkStep();
    EXPECT_TRUE(scene.image(next).visible);
}

TEST(DiscardBlinkHand, QuickDiscardsLeaveTheTableOfSlowOnes)
{
    struct Hand : DiscardBlink {
        void TestBody() override {}
        using DiscardBlink::picture;
        using DiscardBlink::playHand;
        using HandFixture::scene;
        using DiscardBlink::m_filed;
    };
    Hand quick;
    quick.playHand(300);
    Hand slow;
    slow.playHand(1500);

    ASSERT_EQ(quick.m_filed.size(), 27u);
    for (int img : quick.m_filed)
        EXPECT_TRUE(quick.scene.image(img).visible) << img;
    EXPECT_EQ(quick.m_filed, slow.m_filed);
    const auto quickPicture = quick.picture();
    const auto slowPicture = slow.picture();
    ASSERT_EQ(quickPicture.first.size(), slowPicture.first.size());
    for (std::size_t i = 0; i < quickPicture.first.size(); ++i)
        EXPECT_EQ(quickPicture.first[i], slowPicture.first[i]) << "image " << i;
    EXPECT_EQ(quickPicture.second, slowPicture.second);
}

}  // namespace
