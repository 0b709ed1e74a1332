#include "common/PictureResources.h"
#include "common/TableState.h"
#include "results/BoardColour.h"
#include "results/BoardLists.h"
#include "results/HeroBoard.h"
#include "results/KongLedger.h"
#include "results/ScoreBoard.h"
#include "results/WindowResults.h"
#include "ui/PictureBox.h"
#include "ui/TableControls.h"
#include "ui/TableDialogs.h"
#include "ui/TableWindowControls.h"

#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QImage>
#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

QStringList numbered(const QString& prefix, int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << prefix + QString::number(i);
    return out;
}

// The results over a plain main window with the table's design controls.
struct ResultsRig {
    ResultsRig()
    {
        CreateDesignControls(c, main, pic1, [](const QString&) { return QPixmap(); });
        pictures.InitResID(1.0f);
        main.setGeometry(100, 100, 1024, 768);
        main.show();
        table.custom[0].Seat = 1;
    }
    ScoreBoard& score() { return results.boards().score(); }
    HeroBoard& hero() { return results.boards().hero(); }

    QTemporaryDir dir;
    QWidget main;
    PictureBox pic1 {&main};
    TableControls c;
    PictureResources pictures;
    TableState table;
    TableDialogs dialogs {pictures, main, {}};
    TableWindowControls window {main, c, dialogs, pictures, table, {}};
    WindowResults results {table, {table, table, table, table, table, table}, {main, c, window, pictures, dir.path(), [] { return std::int64_t {100}; }, {}}};
};

TEST(ScoreBoard, ClickOrScrollMovesTheListsInStep)
{
    ResultsRig rig;
    ScoreBoard& board = rig.score();
    for (int i = 0; i < ScoreBoard::kLists; ++i)
        board.setLines(i, numbered(QStringLiteral("l"), 30));
    board.setLines(1, numbered(QStringLiteral("s"), 3));
    board.showCentredOver(rig.main.geometry());

    board.list(2)->setCurrentRow(5);
    for (int n : {0, 3})
        EXPECT_EQ(board.list(n)->currentRow(), 5) << n;
    // A list with fewer than six lines keeps its selection.
    EXPECT_EQ(board.list(1)->currentRow(), -1);
    // The lower lists do not follow an upper one.
    EXPECT_EQ(board.list(4)->currentRow(), -1);

    boardlists::setTopIndex(*board.list(0), 7);
    ASSERT_EQ(boardlists::topIndex(*board.list(0)), 7);
    for (int n : {2, 3})
        EXPECT_EQ(boardlists::topIndex(*board.list(n)), 7) << n;

    // A lower list moves every list before it, none after it.
    board.list(6)->setCurrentRow(9);
    for (int n : {0, 2, 3, 4, 5})
        EXPECT_EQ(board.list(n)->currentRow(), 9) << n;
    EXPECT_EQ(board.list(7)->currentRow(), -1);
}

// Reopened, the board gives the focus to a list, which takes line 0 as its
// current line without selecting it: no list shows a selection. A separator
// wider than its list is clipped, not shortened.
TEST(ScoreBoard, AReopenedBoardShowsNoSelection)
{
    ResultsRig rig;
    ScoreBoard& board = rig.score();
    for (int i = 0; i < ScoreBoard::kLists; ++i)
        board.setLines(i, numbered(QStringLiteral("l"), 30));
    board.showCentredOver(rig.main.geometry());
    QFocusEvent focus(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(board.list(0), &focus);
    for (int n = 0; n < ScoreBoard::kLists; ++n) {
        EXPECT_TRUE(board.list(n)->selectedItems().isEmpty()) << n;
        EXPECT_EQ(board.list(n)->textElideMode(), Qt::ElideNone) << n;
    }
    // Scrolling that list moves the others and still selects nothing.
    boardlists::setTopIndex(*board.list(0), 4);
    EXPECT_EQ(boardlists::topIndex(*board.list(3)), 4);
    EXPECT_TRUE(board.list(3)->selectedItems().isEmpty());
}

// Every hand's result centres the board over the table picture again, also
// after the player moved it away.
TEST(ScoreBoard, EachResultCentresTheBoardOverTheTable)
{
    ResultsRig rig;
    rig.pic1.setGeometry(8, 20, 1000, 740);
    const QRect table(rig.pic1.mapToGlobal(QPoint(0, 0)), rig.pic1.size());
    const QPoint centred(table.left() + (table.width() - ScoreBoard::kSize.width()) / 2,
        table.top() + (table.height() - ScoreBoard::kSize.height()) / 2);
    for (int hand = 1; hand <= 2; ++hand) {
        rig.table.juNum = hand;
        rig.results.BuildSettleLog();
        rig.results.ShowRoundScore();
        EXPECT_TRUE(rig.score().isVisible()) << hand;
        EXPECT_EQ(rig.score().pos(), centred) << hand;
        rig.score().move(20, 40);
    }
    rig.results.ShowHuangZhuang();
    EXPECT_EQ(rig.score().pos(), centred);
}

TEST(ScoreBoard, PortraitOutsideTheTwentyStaysAsItIs)
{
    ResultsRig rig;
    ScoreBoard& board = rig.score();
    board.setPortrait(1, 4);
    EXPECT_EQ(board.portrait(1), 4);
    for (int bad : {-1, 20, 1000})
        board.setPortrait(1, bad);
    EXPECT_EQ(board.portrait(1), 4);
    EXPECT_EQ(board.Tou[1]->resourceNumber(), rig.pictures.g_sResFace[4]);

    // From the record file alike: a damaged index, an empty one, a good one.
    rig.table.g_ScoreHead[1].PicIndex = QStringLiteral("25");
    rig.table.g_ScoreHead[2].PicIndex = QString();
    rig.table.g_ScoreHead[3].PicIndex = QStringLiteral("7");
    rig.results.boards().SaveJuRecord(1);
    board.setPortrait(2, 5);
    rig.results.boards().LoadJuRecord(1);
    EXPECT_EQ(board.portrait(1), 4);
    EXPECT_EQ(board.portrait(2), 5);
    EXPECT_EQ(board.portrait(3), 7);
}

// The hint "点击查看详细战绩" keeps its blue; what lies behind it must let it
// be read: a contrast of at least 4.5 to 1 between the blue and the ground
// most of the hint's box shows.
TEST(HeroBoard, TheHintStandsOutFromItsGround)
{
    ResultsRig rig;
    HeroBoard& hero = rig.hero();
    const QImage shot = hero.grab().toImage();
    auto luminance = [](QColor c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    std::vector<double> ground;
    for (int y = 48; y < 68; ++y)
        for (int x = 16; x < 126; ++x)
            ground.push_back(luminance(shot.pixelColor(x, y)));
    std::nth_element(ground.begin(), ground.begin() + static_cast<std::ptrdiff_t>(ground.size() / 2), ground.end());
    const double median = ground[ground.size() / 2];
    const double blue = luminance(boardcolour::ToQColor(boardcolour::kBlue));
    EXPECT_GE((std::max(median, blue) + 0.05) / (std::min(median, blue) + 0.05), 4.5);
}

TEST(HeroBoard, DoubleClickOpensTheHandTheLineNames)
{
    struct Case {
        const char* what;
        int firstHand;  // the number on line 0
        int row;
    };
    // After a late join the first line is not hand 1.
    const Case cases[] = {{"from the start", 1, 0}, {"after a late join", 3, 0}, {"second line", 3, 1}};
    for (const Case& c : cases) {
        ResultsRig rig;
        rig.table.g_ScoreHead[0].NickName = QStringLiteral("A");
        for (int k = 0; k < 2; ++k) {
            const int hand = c.firstHand + k;
            rig.score().setLines(0, {QStringLiteral("hand %1").arg(hand)});
            rig.results.boards().SaveJuRecord(hand);
            rig.hero().addHand(QStringLiteral("%1").arg(hand, 12), {QStringLiteral("1"), QString(), QString(), QString()});
        }
        rig.score().clearList(0);
        HeroBoard& hero = rig.hero();
        hero.showCentredOver(rig.main.geometry());
        hero.Grade[2]->setCurrentRow(c.row);
        emit hero.Grade[2]->itemDoubleClicked(hero.Grade[2]->currentItem());
        EXPECT_EQ(hero.Num->currentRow(), c.row) << c.what;
        EXPECT_EQ(rig.score().lines(0), QStringList {QStringLiteral("hand %1").arg(c.firstHand + c.row)}) << c.what;
        EXPECT_EQ(rig.score().name(0), QStringLiteral("A")) << c.what;
        EXPECT_TRUE(rig.score().isVisible()) << c.what;
    }
}

// Light columns (the white mark) in a strip of a board's picture, counted as
// separate runs: one run is one mark.
int marksIn(const QImage& shot, const QRect& strip)
{
    int runs = 0;
    bool inRun = false;
    for (int x = strip.left(); x <= strip.right(); ++x) {
        bool light = false;
        for (int y = strip.top(); y <= strip.bottom() && !light; ++y) {
            const QColor c = shot.pixelColor(x, y);
            light = c.red() > 160 && c.green() > 160 && c.blue() > 160;
        }
        if (light && !inRun)
            ++runs;
        inRun = light;
    }
    return runs;
}

// The two close pictures of each board are one button: one mark shows over
// them, and a click on either closes the board.
TEST(Boards, OneCloseMarkAndBothHalvesClose)
{
    ResultsRig rig;
    struct Case {
        const char* board;
        PictureBox* box;
        std::array<TableItem*, 2> close;
    };
    const Case cases[] = {
        {"Score", &rig.score(), rig.score().Image1},
        {"Hero", &rig.hero(), rig.hero().Image1},
    };
    for (const Case& c : cases) {
        c.box->show();
        const QImage shot = c.box->grab().toImage();
        const QRect strip = (c.close[0]->rect() | c.close[1]->rect()).toAlignedRect();
        EXPECT_EQ(marksIn(shot, strip), 1) << c.board;
        for (TableItem* half : c.close) {
            c.box->show();
            emit c.box->itemClicked(half);
            EXPECT_FALSE(c.box->isVisible()) << c.board << " " << half->name().toStdString();
        }
    }
}

TEST(ScoreBoard, ClosingLoadsTheCurrentHandBack)
{
    ResultsRig rig;
    rig.table.juNum = 2;
    rig.score().setLines(4, {QStringLiteral("current")});
    rig.results.boards().SaveJuRecord(2);
    rig.score().setLines(4, {QStringLiteral("older")});
    rig.results.ShowScoreBoard();
    ASSERT_TRUE(rig.score().isVisible());
    emit rig.score().itemClicked(rig.score().Image1[1]);
    EXPECT_FALSE(rig.score().isVisible());
    EXPECT_EQ(rig.score().lines(4), QStringList {QStringLiteral("current")});
}

TEST(ScoreBoard, ShownByNameItLoadsTheLastFinishedHand)
{
    ResultsRig rig;
    for (int hand : {1, 2}) {
        rig.score().setLines(0, {QStringLiteral("hand %1").arg(hand)});
        rig.results.boards().SaveJuRecord(hand);
    }
    rig.table.juNum = 2;
    rig.table.g_bHandInPlay = true;
    rig.results.boards().ShowTopmostAt(QStringLiteral("Score"), QPoint(10, 10));
    EXPECT_EQ(rig.score().lines(0), QStringList {QStringLiteral("hand 1")});
    rig.results.boards().Hide(QStringLiteral("Score"));
    rig.table.g_bHandInPlay = false;
    rig.results.boards().ShowTopmostAt(QStringLiteral("Score"), QPoint(10, 10));
    EXPECT_EQ(rig.score().lines(0), QStringList {QStringLiteral("hand 2")});
}

TEST(Results, NothingPopsUpOverAHiddenTable)
{
    struct Case {
        const char* what;
        bool minimised;
        bool bossKey;
        bool shown;
    };
    const Case cases[] = {
        {"table in view", false, false, true},
        {"main window minimised", true, false, false},
        {"boss key", false, true, false},
    };
    for (const Case& c : cases) {
        ResultsRig rig;
        if (c.minimised)
            rig.main.setWindowState(Qt::WindowMinimized);
        rig.table.g_bBossKey = c.bossKey;
        rig.table.g_iActionExtra = 2;
        rig.results.ShowGangNotice(1, ACT_MINGGANG, {0x25, 0x25, 0x25});
        // The ledger is written in every case.
        EXPECT_EQ(rig.table.g_iGangCount, 1) << c.what;
        EXPECT_EQ(rig.results.popup().isVisible(), c.shown) << c.what;
        EXPECT_EQ(rig.c.lb_xiayu[0]->caption(), QString::fromUtf8(" 点  的 5条 杠")) << c.what;
        rig.results.HideXiaYu();
        rig.results.ShowScoreBoard();
        rig.results.ShowBoards();
        EXPECT_EQ(rig.score().isVisible(), c.shown) << c.what;
        EXPECT_EQ(rig.hero().isVisible(), c.shown) << c.what;
    }
}

// The room's base stake reaches both of its readers: the kong popup and the
// settlement log's header.
// The popup pays a kong in the room's base stake when it is made (the notice
// tests); the log counts it in the hand's coins per unit from the hu details.
TEST(Results, KongLogCountsInTheHandsUnit)
{
    ResultsRig rig;
    rig.results.ShowGangNotice(0, ACT_ANGANG, {0x83, 0x83, 0x83});
    EXPECT_TRUE(rig.results.popup().isVisible());
    rig.table.g_lUnitGold = 10;
    rig.results.BuildSettleLog();
    EXPECT_EQ(rig.score().lines(1).value(1), QString::fromUtf8("房间底金: 100金币"));
    EXPECT_EQ(rig.score().lines(0).value(5), QString::fromUtf8(" 3筒暗杠:60金币"));
    EXPECT_EQ(rig.score().lines(1).value(5), QString::fromUtf8(" 3筒暗杠:-20金币"));
}

// The notice lines size to their text: the design's 14 pixels cut the bottom
// off every glyph, and an event line too long for one row wraps into rows
// that must all show; a later short line shrinks back.
TEST(Results, NoticeLinesAreAsTallAsTheirText)
{
    ResultsRig rig;
    TableItem& line = *rig.c.lb_xiayu[0];
    line.setFontSize(12);  // line 0 as the table layout makes it
    const QFontMetricsF metrics(line.font());
    struct Case {
        const char* what;
        const char* text;
        double atLeast;
        double below;
    };
    const Case cases[] = {
        {"one row", "小博 自摸", 1.0, 1.5},
        {"wrapped", "小戴戴戴戴 放炮给  小博博博博博 小墨墨墨墨墨 小卡卡卡卡卡", 1.9, 100},
        {"one row again", "小卡 开杠 7万", 1.0, 1.5},
    };
    for (const Case& c : cases) {
        NoticeText text;
        text.headline = QString::fromUtf8("胡牌");
        text.lines[0] = QString::fromUtf8(c.text);
        rig.results.popup().fill(text);
        EXPECT_EQ(line.Width(), 236) << c.what;
        EXPECT_GE(line.Height(), c.atLeast * metrics.height()) << c.what;
        EXPECT_LT(line.Height(), c.below * metrics.height()) << c.what;
    }
}

TEST(Results, PopupGoesFiveSecondsAfterTheLastNotice)
{
    ResultsRig rig;
    rig.results.ShowGangNotice(0, ACT_ANGANG, {0x11, 0x11, 0x11});
    NoticePopup& popup = rig.results.popup();
    ASSERT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.Label1()->caption(), QString::fromUtf8("下雨"));
    for (int s = 0; s < 4; ++s)
        popup.Timer1_Timer();
    // A new notice starts the count again.
    rig.results.ShowGangNotice(0, ACT_ANGANG, {0x12, 0x12, 0x12});
    for (int s = 0; s < 4; ++s)
        popup.Timer1_Timer();
    EXPECT_TRUE(popup.isVisible());
    popup.Timer1_Timer();
    EXPECT_FALSE(popup.isVisible());
    EXPECT_FALSE(popup.timerRunning());
}

TEST(Results, TableResetEmptiesTheBoardsAndDeletesTheRecord)
{
    ResultsRig rig;
    rig.results.SetHeroColumn(0, 3, QStringLiteral("A"));
    rig.results.SetScoreColumn(0, 3, QStringLiteral("A"));
    rig.hero().addHand(QStringLiteral("1"), {QStringLiteral("5金币"), {}, {}, {}});
    rig.hero().setTotal(0, QStringLiteral("5金币"));
    rig.score().setLines(0, {QStringLiteral("x")});
    rig.results.boards().SaveJuRecord(1);
    rig.results.ShowBoards();
    ASSERT_TRUE(QFile::exists(rig.results.boards().record().path()));

    rig.results.ResetResults();
    EXPECT_FALSE(QFile::exists(rig.results.boards().record().path()));
    EXPECT_FALSE(rig.score().isVisible());
    EXPECT_FALSE(rig.hero().isVisible());
    EXPECT_EQ(rig.score().name(0), QString());
    EXPECT_EQ(rig.score().portrait(0), -1);
    EXPECT_EQ(rig.score().lines(0), QStringList {});
    EXPECT_EQ(rig.hero().numLines(), QStringList {});
    EXPECT_EQ(rig.hero().total(0), QString());
    // Any hand now loads as the empty board.
    rig.score().setLines(2, {QStringLiteral("y")});
    rig.results.boards().LoadJuRecord(1);
    EXPECT_EQ(rig.score().lines(2), QStringList {});
    EXPECT_EQ(rig.score().listColour(0), boardcolour::kBlack);
}

}  // namespace
