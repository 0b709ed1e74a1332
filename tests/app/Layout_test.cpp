/*
 * Checks where the started table puts its controls, in what order they stack, and what they show
 * and hold once start-up ends, on a 1280 x 1024 and an 800 x 600 screen. placed turns a control's
 * name into its rectangle by trying the seat arrays, the windowed controls, and then the item
 * trees of XiaYu and Pic1. expectRect compares that rectangle with one row of kCases, field by
 * field. Each test builds and starts its own ClientFixture, so nothing carries from one test to
 * the next.
 */
#include "ClientFixture.h"

#include "ui/WebPanel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Expected rectangle as plain doubles, so rows of kCases can be written inline; EXPECT_DOUBLE_EQ
// compares it, so a value must match almost exactly, not just to the nearest pixel.
struct Rect {
    double left, top, width, height;
};

// The placed rectangle of a control of the started table, by its name.
std::optional<QRectF> placed(TableControls& c, const std::string& name)
{
    // The name is turned into a QString once, so every candidate below is compared as text.
    const QString n = QString::fromStdString(name);
    // For each seat 0 to 3, the name is tried as the seat's panel, then as its video, then as an
    // item inside that panel; the first match returns, so a name found in a lower seat's panel
    // hides any later one.
    for (int k = 0; k < 4; ++k) {
        if (n == QStringLiteral("PicLocal(%1)").arg(k))
            return c.PicLocal[k].rect();
        if (n == QStringLiteral("vshow(%1)").arg(k))
            return c.vshow[k].rect();
        // Named items inside a seat's panel are found here, before the message lines or the table
        // are looked at.
        if (TableItem* b = c.PicLocal[k]->find(n))
            return b->rect();
    }
    // Only two message lines exist, Sysmsg(0) and Sysmsg(1).
    for (int i = 0; i < 2; ++i)
        if (n == QStringLiteral("Sysmsg(%1)").arg(i))
            return c.Sysmsg[i].rect();
    if (n == "Chat")
        return c.Chat.rect();
    if (n == "vcap1")
        return c.vcap1.rect();
    // The web panel's rectangle comes from the control it wraps, not from the panel object.
    if (n == "WebBrowser1")
        return c.WebBrowser1->control().rect();
    // XiaYu is searched before Pic1, so a name present in both resolves to XiaYu's item.
    if (TableItem* item = c.XiaYu->find(n))
        return item->rect();
    if (TableItem* item = c.Pic1->find(n))
        return item->rect();
    // No match gives nullopt, which lets expectRect fail with the name instead of reading a
    // missing rectangle.
    return std::nullopt;
}

// One control's expected rectangle at each screen size; for example Tou(1) at left 7 and top 15
// becomes 7 x 0.78125 = 5.46875 and 15 x 0.78125 = 11.71875 on the small screen.
struct LayoutCase {
    const char* name;
    Rect normal;  // on a 1280 x 1024 screen
    Rect small;   // on an 800 x 600 screen
};

// Every expected value is the design value times 1 or 0.78125, or fixed where
// the table keeps a value at both scales.
const LayoutCase kCases[] = {
    {"Tou(0)", {10, 668, 85, 90}, {7.8125, 521.875, 66.40625, 70.3125}},
    {"Tou(1)", {7, 15, 70, 62}, {5.46875, 11.71875, 54.6875, 48.4375}},
    {"Tou(2)", {350, 15, 70, 62}, {273.4375, 11.71875, 54.6875, 48.4375}},
    {"Tou(3)", {693, 15, 70, 62}, {541.40625, 11.71875, 54.6875, 48.4375}},
    {"ImgKuang(1)", {0, 3, 126, 105}, {0, 3, 98.4375, 82.03125}},
    {"ImgKuang(2)", {342, 3, 126, 105}, {267.1875, 3, 98.4375, 82.03125}},
    {"ImgKuang(3)", {685, 3, 126, 105}, {535.15625, 3, 98.4375, 82.03125}},
    {"vshow(1)", {5, 8, 116, 95}, {3.90625, 6.90625, 90.625, 74.21875}},
    {"vshow(3)", {690, 8, 116, 95}, {539.0625, 6.90625, 90.625, 74.21875}},
    {"PicLocal(0)", {9, 742, 87, 17}, {7.03125, 579.6875, 67.96875, 13.28125}},
    {"PicLocal(1)", {126, 88, 145, 17}, {98.4375, 68.75, 113.28125, 13.28125}},
    {"PicLocal(2)", {468, 88, 145, 17}, {365.625, 68.75, 113.28125, 13.28125}},
    {"PicLocal(3)", {811, 88, 145, 17}, {633.59375, 68.75, 113.28125, 13.28125}},
    {"ImCmd(3)", {64, 0, 16, 14}, {50, 0, 12.5, 10.9375}},
    {"ImCmd(5)", {40, 0, 16, 14}, {31.25, 0, 12.5, 10.9375}},
    {"ImCmd(15)", {104, 0, 16, 14}, {81.25, 0, 12.5, 10.9375}},
    {"ImgShow(0)", {104, 688, 16, 14}, {81.25, 537.5, 16, 14}},
    {"ImgShow(1)", {32, 80, 16, 14}, {25, 62.5, 12.5, 10.9375}},
    {"ImgShow(3)", {720, 80, 16, 14}, {562.5, 62.5, 12.5, 10.9375}},
    {"AnNiu(0)", {573, 730, 48, 30}, {447.65625, 570.3125, 48, 30}},
    {"AnNiu(1)", {648, 699, 55, 31}, {506.25, 546.09375, 43, 24}},
    {"AnNiu(4)", {858, 699, 55, 31}, {670.3125, 546.09375, 43, 24}},
    {"AnNiu(5)", {648, 731, 55, 31}, {506.25, 571.09375, 43, 24}},
    {"AnNiu(8)", {858, 731, 55, 31}, {670.3125, 571.09375, 43, 24}},
    {"Nid(0)", {181, 700, 161, 25}, {141.40625, 546.875, 161, 25}},
    {"Cash(3)", {852, 40, 161, 17}, {665.625, 31.25, 161, 17}},
    {"Level(1)", {165, 64, 161, 17}, {128.90625, 50, 161, 17}},
    {"OK(0)", {460, 630, 41, 49}, {359.375, 492.1875, 41, 49}},
    {"OK(3)", {900, 310, 41, 49}, {703.125, 242.1875, 41, 49}},
    {"Bank", {699, 658, 54, 31}, {546.09375, 514.0625, 42.1875, 24.21875}},
    {"Location", {760, 668, 161, 25}, {593.75, 521.875, 161, 25}},
    {"imgword1", {640, 659, 57, 13}, {500, 514.84375, 44.53125, 10.15625}},
    {"imgword2", {640, 675, 57, 13}, {500, 527.34375, 44.53125, 10.15625}},
    {"imgLocation", {632, 654, 394, 39}, {493.75, 510.9375, 307.8125, 30.46875}},
    {"ZhiNan", {920, 110, 80, 79}, {718.75, 86, 80, 79}},
    {"Time_Img", {918, 233, 81, 38}, {718.75, 230.8125, 63.28125, 29.6875}},
    {"Number", {966, 238, 24, 24}, {758.25, 234.71875, 18.75, 18.75}},
    {"Operation(0)", {358, 461, 50, 71}, {279.6875, 360.15625, 50, 71}},
    {"Operation(4)", {558, 461, 50, 69}, {479.6875, 360.15625, 50, 69}},
    {"Sysmsg(0)", {312, 696, 281, 13}, {243.75, 541.75, 219.53125, 12.15625}},
    {"Sysmsg(1)", {312, 709, 281, 13}, {243.75, 553.90625, 219.53125, 12.15625}},
    {"Lbchat", {594, 694, 25, 33}, {464.0625, 542.1875, 19.53125, 25.78125}},
    {"Chat", {312, 732, 250, 33}, {243.75, 571.875, 195.3125, 25.78125}},
    {"Bird", {936, 680, 82, 80}, {731.25, 531.25, 64.0625, 62.5}},
    {"WebBrowser1", {938, 682, 82, 80}, {733.25, 533.25, 64.0625, 62.5}},
    {"vcap1", {10, 668, 85, 83}, {7.8125, 521.875, 66.40625, 64.84375}},
    {"Proponeself", {0, 658, 100, 118}, {-2.1875, 511.875, 81.40625, 99.84375}},
    {"imgBeishu", {10, 248, 80, 29}, {7.8125, 242.96875, 80, 29}},
    {"lblDifen", {62, 249, 60, 28}, {57.8125, 243.75, 60, 28}},
    {"Imgwealth", {10, 280, 80, 29}, {7.8125, 226.5625, 80, 29}},
    {"lbwealth", {62, 282, 60, 28}, {43.75, 220.3125, 60, 28}},
    {"imgsezi(0)", {25, 221, 24, 24}, {19.53125, 217.96875, 24, 24}},
    {"imgsezi(1)", {55, 221, 24, 24}, {42.96875, 217.96875, 24, 24}},
    {"lbfont(0)", {424, 280, 179, 27}, {321.25, 218.75, 179, 27}},
    {"lbfont(2)", {424, 344, 179, 27}, {321.25, 268.75, 179, 27}},
    {"lb_xiayu(1)", {16, 113, 236, 14}, {16, 113, 236, 14}},
    {"lb_xiayu(5)", {16, 213, 236, 14}, {16, 213, 236, 14}},
};

// A failing ASSERT here leaves only this helper, so the calling loop still checks the remaining
// rows; the screen label tells the two tests' failures apart.
void expectRect(TableControls& c, const LayoutCase& t, const Rect& want, const char* screen)
{
    std::optional<QRectF> got = placed(c, t.name);
    ASSERT_TRUE(got.has_value()) << t.name;
    // Each side is checked separately, so one message names exactly which of left, top, width or
    // height is off.
    EXPECT_DOUBLE_EQ(got->left(), want.left) << t.name << " left on " << screen;
    EXPECT_DOUBLE_EQ(got->top(), want.top) << t.name << " top on " << screen;
    EXPECT_DOUBLE_EQ(got->width(), want.width) << t.name << " width on " << screen;
    EXPECT_DOUBLE_EQ(got->height(), want.height) << t.name << " height on " << screen;
}

// Every row of kCases is checked against its normal rectangle.
TEST(Layout, EveryControlAtItsPlaceOnTheNormalTable)
{
    ClientFixture f({1280, 1024});
    ASSERT_TRUE(f.start());
    for (const LayoutCase& t : kCases)
        expectRect(f.c(), t, t.normal, "1280x1024");
}

// The same rows against their small rectangles, so a control missing from the table fails in both
// tests.
TEST(Layout, EveryControlAtItsPlaceOnTheSmallTable)
{
    ClientFixture f({800, 600});
    ASSERT_TRUE(f.start());
    for (const LayoutCase& t : kCases)
        expectRect(f.c(), t, t.small, "800x600");
}

// Checks the topmost items of the table, read from the top down, against the expected order.
TEST(Layout, PicturesAndLabelsStackInTheLaidOutOrder)
{
    ClientFixture f;
    ASSERT_TRUE(f.start());
    // The tile pictures lie in the tile scene's order within their places,
    // image 0 at the back.
    QStringList expectedTop {"imgsezi(1)", "imgsezi(0)", "lbwealth", "Imgwealth", "lblDifen", "imgBeishu",
        "Proponeself", "Bird"};
    // Tiles are listed from 71 down to 0, because the list runs from the top and image 0 lies at
    // the back.
    for (int i = 71; i >= 0; --i)
        expectedTop << QStringLiteral("MJ_Image(%1)").arg(i);
    expectedTop << "Bank" << "Location" << "imgword2" << "imgword1";
    for (int i = 8; i >= 1; --i)
        expectedTop << QStringLiteral("AnNiu(%1)").arg(i);

    const auto& order = f.c().Pic1->stackingOrder();
    // Ensures the table holds at least as many items as expected before rbegin() is advanced by
    // that count.
    ASSERT_GE(order.size(), static_cast<size_t>(expectedTop.size()));
    QStringList top;
    // The end of stackingOrder is the top, so walking it in reverse yields the names in
    // expectedTop's order.
    for (auto it = order.rbegin(); it != order.rbegin() + expectedTop.size(); ++it)
        top << (*it)->name();
    EXPECT_EQ(top, expectedTop);

    // Windowed controls are child widgets of the table, so above every item.
    EXPECT_EQ(f.c().Chat->parentWidget(), f.c().Pic1);
    EXPECT_EQ(f.c().Sysmsg[0]->parentWidget(), f.c().Pic1);
    EXPECT_EQ(f.c().PicLocal[1]->parentWidget(), f.c().Pic1);
}

// Checks what is shown, enabled and set once start-up is done, before any server reply has changed
// it.
TEST(Layout, VisibilityAndStateAfterStartUp)
{
    ClientFixture f;
    ASSERT_TRUE(f.start());
    TableControls& c = f.c();
    for (const char* shown : {"Tou(0)", "Tou(3)", "AnNiu(0)", "AnNiu(8)", "Nid(2)", "Cash(1)", "Level(3)", "Location",
             "imgword1", "imgword2", "imgLocation", "Bank", "Lbchat", "Bird", "Proponeself"})
        EXPECT_TRUE(c.Pic1->find(QLatin1String(shown))->isVisible()) << shown;
    for (const char* hidden : {"ImgKuang(1)", "ImgShow(0)", "ImgShow(2)", "OK(0)", "OK(3)", "ZhiNan", "Time_Img",
             "Number", "Operation(0)", "Operation(4)", "MJ_Image(0)", "MJ_Image(71)", "imgBeishu", "lbwealth",
             "imgsezi(1)", "lbfont(1)", "LblShuffle", "ImgShuffle"})
        EXPECT_FALSE(c.Pic1->find(QLatin1String(hidden))->isVisible()) << hidden;
    EXPECT_FALSE(c.Operation[2]->isEnabled());
    EXPECT_TRUE(c.Proponeself->isEnabled());
    EXPECT_TRUE(c.Sysmsg[0].isVisible());
    EXPECT_TRUE(c.Sysmsg[1].isVisible());
    EXPECT_TRUE(c.Chat.isVisible());
    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE(c.PicLocal[k].isVisible());
    EXPECT_FALSE(c.vcap1.isVisible());
    EXPECT_FALSE(c.WebBrowser1->isVisible());
    // The first message line already holds the connecting text as its first row.
    EXPECT_EQ(c.Sysmsg[0]->item(0)->text(), QString::fromUtf8("正在连接服务器..."));

    // The dice store holds resource 161 + f in element f.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(c.SZ_Image[i]->resourceNumber(), 161 + i);
    EXPECT_EQ(c.Operation[3]->resourceNumber(), 150);
    EXPECT_EQ(c.AnNiu[3]->resourceNumber(), 109);

    // Start-up leaves the ready button armed and button 2 marked down, and every seat's wealth
    // multiple at zero.
    EXPECT_TRUE(f.client.state.g_bReadyArmed);
    EXPECT_TRUE(f.client.state.g_bAnNiuDown[2]);
    EXPECT_FALSE(f.client.state.g_bAnNiuDown[1]);
    EXPECT_EQ(f.client.state.g_lSeatWealthMultiple, (std::array<std::int32_t, 4> {}));
}

// On the 800 x 600 screen some labels get 8 point fonts and others keep their own size.
TEST(Layout, SmallTableFontsAndPictures)
{
    ClientFixture f({800, 600});
    ASSERT_TRUE(f.start());
    TableControls& c = f.c();
    EXPECT_EQ(c.Cash[1]->font().pointSizeF(), 8);
    EXPECT_EQ(c.Level[0]->font().pointSizeF(), 8);
    EXPECT_NE(c.Cash[0]->font().pointSizeF(), 8);
    EXPECT_NE(c.Nid[1]->font().pointSizeF(), 8);
    EXPECT_EQ(c.Number->font().pointSizeF(), 12);
    // The same button carries resource 109 on the normal table, so the small table swaps its
    // picture, not just its size.
    EXPECT_EQ(c.AnNiu[3]->resourceNumber(), 387);
    // ImCmd(6) becomes a picture stretched to its scaled rectangle.
    EXPECT_EQ(c.ImCmd[6]->kind(), TableItem::Kind::StretchedPicture);
    EXPECT_EQ(c.Sysmsg[0]->font().pointSizeF(), 8);
}

}  // namespace
