/*
 * Checks the pure helpers behind the chat speech bubble without showing one. It steps a fade tick
 * by tick through rise, hold, fall and parking. It checks where the bubble and its label sit for
 * each seat as the table scales, and the off-screen spot a parked bubble moves to. It also checks
 * the window shape cut from a picture by its key colour.
 */
#include "social/chat/BubbleFade.h"
#include "social/chat/SpeechBubble.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

TEST(BubbleFade, TheQuickPhraseBubbleRuns329Ticks)
{
    BubbleFade fade;
    // Traced: 26 rising steps of 8 reach 208, one short of 210; 250 empty steps hold; 52 falling
    // steps of 4 go from 206 down to 2; one parking step follows, 26 + 250 + 52 + 1 = 329.
    fade.start(210, 8, 4, 2000);
    std::vector<BubbleFade::Step> steps;
    // The cap of 1000 turns a fade that never stops into a failed count rather than a hung test.
    while (fade.running && steps.size() < 1000)
        steps.push_back(fade.tick());
    ASSERT_EQ(steps.size(), 329u);
    for (int t = 1; t <= 26; ++t)
        EXPECT_EQ(steps[t - 1], (BubbleFade::Step {8 * t, false})) << t;
    for (int t = 27; t <= 276; ++t)
        EXPECT_EQ(steps[t - 1], (BubbleFade::Step {})) << t;
    for (int t = 277; t <= 328; ++t)
        EXPECT_EQ(steps[t - 1], (BubbleFade::Step {210 - 4 * (t - 276), false})) << t;
    // The peak falls to -2, which no window takes; the bubble is parked.
    EXPECT_EQ(steps[328], (BubbleFade::Step {std::nullopt, true}));
    EXPECT_EQ(fade.tick(), (BubbleFade::Step {}));
}

TEST(BubbleFade, ARestartDuringTheFadeOutBeginsFromZero)
{
    BubbleFade fade;
    fade.start(210, 8, 4, 2000);
    for (int t = 0; t < 300; ++t)
        fade.tick();
    // Tick 300 lies inside the fall, which spans ticks 277 to 328, so this restarts a bubble that
    // is fading out.
    fade.start(210, 8, 4, 2000);
    EXPECT_EQ(fade.tick(), (BubbleFade::Step {8, false}));
    EXPECT_EQ(fade.perc, 210);
}

TEST(BubblePlace, OffsetsFromTheMainWindowScaleWithTheTable)
{
    struct Case {
        int position;
        float scale;
        QPoint at;
        QPoint label;
    };
    const QPoint main(40, 30);
    const Case cases[] = {
        {0, 1.0f, {140, 600}, {17, 12}},
        {1, 1.0f, {110, 230}, {38, 23}},
        {2, 1.0f, {450, 100}, {30, 41}},
        {3, 1.0f, {800, 230}, {18, 31}},
        // 11400 twips x 0.78125 = 593.75 pixels, not 760.
        {3, 0.78125f, {40 + 594, 30 + 156}, {14, 24}},
        {0, 0.78125f, {40 + 78, 30 + 445}, {14, 9}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.position << " " << k.scale);
        EXPECT_EQ(BubblePlace(k.position, main, k.scale, k.scale), k.at);
        EXPECT_EQ(BubbleLabelPlace(k.position, k.scale, k.scale), k.label);
    }
    // Position 4 is none of the four seats and gives back the main window's point unchanged.
    EXPECT_EQ(BubblePlace(4, main, 1.0f, 1.0f), main);
    EXPECT_EQ(BubbleParkedPlace(0, {140, 600}, {174, 92}), QPoint(-174, 600));
    EXPECT_EQ(BubbleParkedPlace(1, {110, 230}, {198, 92}), QPoint(-198, 230));
    EXPECT_EQ(BubbleParkedPlace(2, {450, 100}, {208, 104}), QPoint(450, -104));
    EXPECT_EQ(BubbleParkedPlace(3, {800, 230}, {208, 104}), QPoint(800, -104));
}

TEST(SpeechBubbleShape, LeavesOutEveryPixelOfTheKeyColour)
{
    QImage picture(10, 6, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 255));
    QPainter(&picture).fillRect(QRect(2, 1, 5, 3), Qt::white);
    picture.setPixelColor(8, 5, Qt::gray);
    const QRegion shape = KeyColourShape(picture);
    EXPECT_EQ(shape, QRegion(2, 1, 5, 3) + QRegion(8, 5, 1, 1));
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    EXPECT_TRUE(KeyColourShape(QImage()).isEmpty());
}
