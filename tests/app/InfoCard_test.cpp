/*
 * Checks the player card, which PlayerCard shows as an InfoCard when the mouse moves over a seat's
 * labels on the table picture Pic1. CardFixture starts a client, shows its form and names the four
 * seats' players player0 to player3, so hovering any seat has a card to show. Tests cover
 * placement by seat and screen, the record's values, how long the card stays shown, and empty
 * seats. They also cover unloading on the boss key and the video overlay the plug-in is asked for
 * over a remote video view. A last test checks the doubling tooltips.
 */
#include "ClientFixture.h"

#include "app/InfoCard.h"
#include "app/PlayerCard.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A buttonless move delivered synchronously, so the card's state can be checked right after.
void moveTo(QWidget* w, QPointF at)
{
    QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

struct CardFixture : ClientFixture {
    // start()'s result is kept in started for each test to assert on.
    explicit CardFixture(QSize screen = {1280, 1024}) : ClientFixture(screen)
    {
        t.hall.windows = {QString::fromUtf8("檀木山庄")};
        started = start();
        // The form is shown so that mapToGlobal and the hover positions refer to a visible window.
        form().showNormal();
        // A non-empty nickname marks the seat as taken, and a cleared one gives no card.
        for (int p = 0; p < 4; ++p)
            client.state.g_UserInfo[p].NickName = QStringLiteral("player%1").arg(p);
    }
    PictureBox& table() { return form().Pic1(); }
    PlayerCard& card() { return *client.playerCard(); }
    // Null while the card is hidden, even though the InfoCard itself may still exist.
    InfoCard* shown() { return card().isVisible() ? card().Information() : nullptr; }
    void hover(const TableItem* item) { moveTo(&table(), item->rect().center()); }
    void leaveToTable() { moveTo(&table(), QPointF(500, 300)); }
    QStringList values()
    {
        QStringList v;
        // The captions in label order: nickname, sex, place, points, credit, login count, drop
        // count, wins and losses.
        for (const TableItem* label : card().Information()->Inf)
            v << label->caption();
        return v;
    }
    bool started = false;
};

TEST(InfoCard, PlacedBySeat)
{
    struct Case {
        const char* name;
        QSize screen;
        int position;
        QPoint at;
    };
    // Normal table: window at 0, Pic1 at (120, 300) twips, 15360 x 11520.
    const Case cases[] = {
        {"own seat", {1280, 1024}, 0, {8, 343}},      // 300 + 0.42 x 11520 = 5138.4
        {"seat 1", {1280, 1024}, 1, {8, 104}},        // 300 + 0.11 x 11520 = 1567.2
        {"seat 2", {1280, 1024}, 2, {349, 104}},      // 120 + 15360 / 3
        {"seat 3", {1280, 1024}, 3, {691, 104}},      // 120 + 2 x 15360 / 3
        {"own seat, small table", {800, 600}, 0, {0, 180}},  // 0.3 x 9000
    };
    // Each expected point is the row's twip position divided by 15 and rounded. For example,
    // 5138.4 / 15 = 342.56 gives 343, and 10360 / 15 = 690.67 gives 691.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CardFixture f(k.screen);
        ASSERT_TRUE(f.started);
        f.hover(f.c().Nid[k.position]);
        ASSERT_NE(f.shown(), nullptr);
        EXPECT_EQ(f.shown()->pos(), k.at);
        EXPECT_EQ(f.shown()->size(), QSize(220, 331));
        EXPECT_EQ(f.values().first(), QStringLiteral("player%1").arg(k.position));
    }
}

TEST(InfoCard, EveryLabelOfASeatShowsItsCard)
{
    CardFixture f;
    ASSERT_TRUE(f.started);
    // The head, name, cash and level labels of seat 2 all bring up the same player's card, and
    // moving back onto bare table hides it each time.
    for (const TableItem* item : {f.c().Tou[2], f.c().Nid[2], f.c().Cash[2], f.c().Level[2]}) {
        SCOPED_TRACE(item->name().toStdString());
        f.hover(item);
        ASSERT_NE(f.shown(), nullptr);
        EXPECT_EQ(f.values().first(), "player2");
        f.leaveToTable();
        EXPECT_EQ(f.shown(), nullptr);
    }
}

TEST(InfoCard, ShowsThePlayerRecord)
{
    CardFixture f;
    ASSERT_TRUE(f.started);
    UserInfo& u = f.client.state.g_UserInfo[1];
    u.NickName = QStringLiteral("<b>Bob</b>");
    u.Sex = 1;
    u.Place = QString::fromUtf8("成都");
    u.Points = 1234.5;
    u.Credit = 100;
    u.LoginCount = 77;
    u.DropCount = 3;
    u.WinCount = 40;
    u.LoseCount = 35;
    f.hover(f.c().Tou[1]);
    ASSERT_NE(f.shown(), nullptr);
    // Text from the server stays as it came: never read as markup.
    EXPECT_EQ(f.values(), (QStringList {"<b>Bob</b>", QString::fromUtf8("男"), QString::fromUtf8("成都"), "1234.5",
        "100", "77", "3", "40", "35"}));
    // The nickname label is sized wider than the sex label.
    EXPECT_GT(f.shown()->Inf[0]->Width(), f.shown()->Inf[1]->Width());

    f.leaveToTable();
    for (std::uint8_t sex : {0, 2}) {
        u.Sex = sex;
        f.hover(f.c().Tou[1]);
        ASSERT_NE(f.shown(), nullptr);
        // Sex 0 shows a different word from 1, and 2 shows the same word as 1.
        EXPECT_EQ(f.values()[1], QString::fromUtf8(sex == 0 ? "女" : "男"));
        f.leaveToTable();
    }
}

TEST(InfoCard, ShownCardStaysUntilTheMouseLeavesToTheTable)
{
    CardFixture f;
    ASSERT_TRUE(f.started);
    f.hover(f.c().Tou[1]);
    const QPoint first = f.shown()->pos();
    // While the card is up, hovering another seat neither moves nor refills it.
    f.hover(f.c().Tou[3]);
    ASSERT_NE(f.shown(), nullptr);
    EXPECT_EQ(f.shown()->pos(), first);
    EXPECT_EQ(f.values().first(), "player1");

    f.leaveToTable();
    EXPECT_EQ(f.shown(), nullptr);
    // Hidden, the card keeps the last player's values.
    EXPECT_EQ(f.values().first(), "player1");
    f.hover(f.c().Tou[3]);
    EXPECT_EQ(f.values().first(), "player3");
}

TEST(InfoCard, EmptySeatShowsNoCard)
{
    CardFixture f;
    ASSERT_TRUE(f.started);
    f.client.state.g_UserInfo[2].NickName.clear();
    f.hover(f.c().Tou[2]);
    EXPECT_EQ(f.shown(), nullptr);
    // Out-of-range positions from the plug-in are ignored.
    f.card().Tou_MouseMove(4);
    f.card().Tou_MouseMove(-1);
    EXPECT_EQ(f.shown(), nullptr);
}

TEST(InfoCard, BossKeyUnloadsTheCard)
{
    CardFixture f;
    ASSERT_TRUE(f.started);
    f.hover(f.c().Tou[1]);
    ASSERT_NE(f.shown(), nullptr);
    // F1 on the table destroys the card, so Information() becomes null rather than just hidden.
    QTest::keyClick(&f.table(), Qt::Key_F1);
    EXPECT_EQ(f.card().Information(), nullptr);
    // The next hover loads it again.
    f.form().showNormal();
    f.hover(f.c().Tou[1]);
    EXPECT_NE(f.shown(), nullptr);
}

TEST(InfoCard, RemoteVideoViewShowsTheCardAndAsksForTheOverlayOnce)
{
    CardFixture f;
    ASSERT_TRUE(f.started);
    ASSERT_TRUE(f.loadPlugin());
    f.c().vshow[2].setVisible(true);
    QWidget* view = f.c().vshow[2].widget();
    ASSERT_GT(view->width(), 2);
    moveTo(view, QPointF(1, 1));
    ASSERT_NE(f.shown(), nullptr);
    // 120 + 15600 / 3 and 300 + 0.14 x 11940 twips.
    EXPECT_EQ(f.shown()->pos(), QPoint(355, 131));
    EXPECT_EQ(f.plugin.calls, QStringList {"ShowKwVideo 2 1"});
    // The plug-in answered yes, so the overlay position is recorded as 3 for the view at index 2.
    EXPECT_EQ(f.client.app.g_iPropVideoPos, 3);

    moveTo(view, QPointF(2, 2));
    // A second move inside the same view must not repeat the request.
    EXPECT_EQ(f.plugin.calls.size(), 1);

    f.leaveToTable();
    // Leaving to the table withdraws the overlay and resets the position to 0. Entering again
    // makes a third call.
    EXPECT_EQ(f.plugin.calls.last(), "ShowKwVideo 2 0");
    EXPECT_EQ(f.client.app.g_iPropVideoPos, 0);
    EXPECT_EQ(f.shown(), nullptr);

    moveTo(view, QPointF(1, 1));
    EXPECT_EQ(f.plugin.calls.size(), 3);
}

TEST(InfoCard, OverlayOnlyInsideTheViewAndWithThePlugin)
{
    CardFixture f;
    ASSERT_TRUE(f.started);
    f.c().vshow[1].setVisible(true);
    QWidget* view = f.c().vshow[1].widget();
    moveTo(view, QPointF(1, 1));
    EXPECT_NE(f.shown(), nullptr);
    EXPECT_TRUE(f.plugin.calls.isEmpty());  // plug-in not loaded

    ASSERT_TRUE(f.loadPlugin());
    f.plugin.kwVideoAnswer = false;
    // x = 0 lies on the view's edge, which does not count as inside, so no request is made.
    moveTo(view, QPointF(0, 5));  // on the edge: not inside
    EXPECT_TRUE(f.plugin.calls.isEmpty());
    moveTo(view, QPointF(3, 3));
    EXPECT_EQ(f.plugin.calls, QStringList {"ShowKwVideo 1 1"});
    // The plug-in answered no, so the position stays 0 even though the request was sent.
    EXPECT_EQ(f.client.app.g_iPropVideoPos, 0);
}

TEST(InfoCard, DoublingTooltips)
{
    CardFixture f;
    ASSERT_TRUE(f.started);
    TableControls& c = f.c();
    for (TableItem* item : {c.imgBeishu, c.lblDifen, c.Imgwealth, c.lbwealth}) {
        item->setVisible(true);
        item->setToolTip(QStringLiteral("old"));
    }
    c.lblDifen->setCaption(QStringLiteral("2"));
    c.lbwealth->setCaption(QStringLiteral("15"));
    // Raised so that the hover at its centre reaches this label.
    c.lblDifen->toFront();

    // With doubling off the tooltips are left alone.
    f.hover(c.imgBeishu);
    f.hover(c.lbwealth);
    EXPECT_EQ(c.imgBeishu->toolTip(), "old");
    EXPECT_EQ(c.lbwealth->toolTip(), "old");

    // With dice doubling on, hovering either the doubling icon or the base-score label sets both
    // tooltips from the base-score caption, 2. The wealth pair changes only when one of them is
    // hovered.
    f.client.state.g_bDiceDouble = 1;
    f.client.state.isWealthMutiple = 15;
    f.hover(c.lblDifen);
    EXPECT_EQ(c.imgBeishu->toolTip(), QString::fromUtf8("骰子加倍 ×2"));
    EXPECT_EQ(c.lblDifen->toolTip(), QString::fromUtf8("骰子加倍 ×2"));
    EXPECT_EQ(c.Imgwealth->toolTip(), "old");
    f.hover(c.Imgwealth);
    EXPECT_EQ(c.Imgwealth->toolTip(), QString::fromUtf8("财富加倍 ×15"));
    EXPECT_EQ(c.lbwealth->toolTip(), QString::fromUtf8("财富加倍 ×15"));
}

}  // namespace
