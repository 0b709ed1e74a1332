#include "PropsFixture.h"

#include <climits>
#include <cmath>
#include <limits>

// What the plug-in answers is its own word: counts, timings and numbers past
// any sensible range must neither hold the table nor reach undefined casts.
namespace {

const QString kA = QStringLiteral("甲");
const QString kB = QStringLiteral("乙");

PropSendItem textItem(int n)
{
    PropSendItem i;
    i.kind = PROP_ITEM_TEXT;
    i.text = QStringLiteral("t%1").arg(n);
    return i;
}

// A count of INT_MAX held the main tick for good; each pass takes a bounded
// number of items and the rest wait for the next pass, none lost.
TEST_F(PropsFixture, APassTakesABoundedNumberOfItems)
{
    start();
    plugin.sendBuffAnswer = INT_MAX;
    ticks(1);
    const int taken = static_cast<int>(plugin.count(QStringLiteral("GetSendBuff")));
    EXPECT_GT(taken, 0);
    EXPECT_LE(taken, 32);

    plugin.sendBuffAnswer = -1;
    plugin.calls.clear();
    for (int n = 0; n < 40; ++n)
        plugin.items.push_back(textItem(n));
    ticks(1);
    EXPECT_EQ(plugin.items.size(), 40u - static_cast<unsigned>(taken));
    ticks(1);
    EXPECT_TRUE(plugin.items.empty());
    const QStringList history = rec.log.with(QStringLiteral("AddChatHistory"));
    EXPECT_EQ(history.size(), 40);
    EXPECT_EQ(history.value(39), QStringLiteral("AddChatHistory 44 t39"));
}

// The coin count's interval and steps are 16-bit words of the plug-in:
// {32767, 32767} held the settlement about twelve days. The whole count
// stays within seconds, and the settlement comes after it.
TEST_F(PropsFixture, TheCoinCountEndsWithinSeconds)
{
    struct Case {
        std::int16_t interval;
        std::int16_t steps;
    };
    for (const Case c : {Case {32767, 32767}, Case {1, 32767}, Case {32767, 1}, Case {-5, -5}}) {
        SCOPED_TRACE(testing::Message() << c.interval << "," << c.steps);
        PropsFixture* f = this;
        f->plugin.bao.anim = {c.interval, c.steps};
        f->start();
        f->endHand(Score({kA, {}, {}, {}}, {10, 0, 0, 0}));
        f->ticks(1);
        f->bridge->round().ImgProp_Click(0);
        const int interval = f->bridge->round().TimerProp().interval();
        const int steps = f->bridge->round().g_iBaoAnimSteps;
        EXPECT_GE(interval, 1);
        EXPECT_GE(steps, 1);
        EXPECT_LE(static_cast<long long>(interval) * steps, 5000);
        const int before = f->results();
        f->runTimer(40000);
        EXPECT_EQ(f->results(), before + 1);
        f->bridge->ExitGameDll(0);
    }
}

// Amounts that are no number, or past any prize, reach the coin count and
// the settlement as 0 or at the bound; an extreme box layout still runs.
TEST_F(PropsFixture, AmountsAndLayoutAreCheckedWhereTheyEnter)
{
    const double inf = std::numeric_limits<double>::infinity();
    plugin.bao.center = {INT32_MAX, INT32_MIN};
    plugin.bao.boxSize = {INT32_MIN, INT32_MAX};
    plugin.bao.giftSize = {INT32_MAX, INT32_MAX};
    plugin.bao.seatPos = {{{INT32_MIN, INT32_MAX}}, {{0, 0}}, {{0, 0}}, {{0, 0}}};
    start();
    endHand(Score({kA, kB, kA, kB}, {std::nan(""), 1e300, -inf, 3e9}));
    ticks(1);
    EXPECT_EQ(state.g_dPropCoins, (std::array<double, 4> {0, 1e9, 0, 1e9}));
    bridge->round().ImgProp_Click(0);
    runTimer();
    EXPECT_EQ(results(), 1);
    EXPECT_FALSE(rec.window.sysmsg[0].isEmpty());
}

}  // namespace
