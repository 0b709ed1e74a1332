/*
 * Places the middle of the table and the chat corner for LayoutPlayArea, with one helper per
 * group. Each helper scales design coordinates through sx and sy, and where smallScreen holds it
 * switches to separate positions or fonts. Several helpers clone a template item into numbered
 * copies with copyAs, so those copies exist only after this runs. Some positions are read from
 * items placed elsewhere, such as Host and Tou[0], so those must already be placed.
 */
#include "app/Layout.h"

#include "ui/WebPanel.h"

namespace {

constexpr const char* kGif = "GIF";

// Builds a copy's object name: indexed("Operation", 3) gives "Operation(3)".
QString indexed(const char* name, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

QString gif()
{
    return QString::fromLatin1(kGif);
}

void layoutCountdown(LayoutContext& x)
{
    TableControls& c = x.c;
    c.ZhiNan->setVisible(false);
    c.Time_Img->setWidth(x.sx(81));
    c.Time_Img->setHeight(x.sy(38));
    c.Time_Img->setLeft(c.Host->Left() - x.sx(10));
    c.Time_Img->setTop(c.Host->Top() + c.Host->Height() + x.sy(10));
    c.Number->setWidth(x.sx(24));
    c.Number->setHeight(x.sy(24));
    c.Number->setLeft(c.Time_Img->Left() + x.sx(48));
    c.Number->setTop(c.Time_Img->Top() + x.sy(5));
    // The small table moves the timer to the hidden ZhiNan's left, then recomputes the digits from
    // that new left. At scale 0.8 the digits sit 38.4 + 2 pixels right of it.
    if (x.smallScreen()) {
        constexpr double kSmallDigits = 12;
        constexpr double kDigitsNudge = 2;  // fixed pixels
        c.Time_Img->setLeft(c.ZhiNan->Left());
        c.Number->setFontSize(kSmallDigits);
        c.Number->setLeft(c.Time_Img->Left() + x.sx(48) + kDigitsNudge);
    }
}

void layoutClaimButtons(LayoutContext& x)
{
    TableControls& c = x.c;
    c.Operation[0]->setTop(x.sy(461));
    c.Operation[0]->setLeft(x.sx(358));
    for (int i = 1; i <= 4; ++i)
        c.Operation[i] = &c.Operation[0]->copyAs(indexed("Operation", i));
    // Item 0 runs first, so its width is set before the later buttons chain off it. At scale 1 the
    // lefts are 358, 408, 458, 508 and 558, with pictures from entries 0, 3, 6, 9 and 12.
    for (int i = 0; i <= 4; ++i) {
        TableItem& b = *c.Operation[i];
        b.setWidth(x.sx(50));
        b.setHeight(x.sy(71));
        x.pictures.LoadResPicture(x.g_sResOperation[3 * i], gif(), b);
        if (i >= 1) {
            b.setTop(c.Operation[0]->Top());
            b.setLeft(c.Operation[i - 1]->Left() + c.Operation[0]->Width());
        }
        b.setEnabled(false);
        b.setVisible(false);
    }
}

void layoutNoticeLines(TableControls& c)
{
    constexpr double kFirstLineFont = 12;
    constexpr double kFirstStep = 35;
    constexpr double kLineStep = 25;
    for (int i = 1; i <= 5; ++i)
        c.lb_xiayu[i] = &c.lb_xiayu[0]->copyAs(indexed("lb_xiayu", i));
    c.lb_xiayu[0]->setFontSize(kFirstLineFont);
    c.lb_xiayu[0]->setForeColor(QColor(0, 0, 255));
    c.lb_xiayu[1]->setTop(c.lb_xiayu[0]->Top() + kFirstStep);
    for (int i = 2; i <= 5; ++i)
        c.lb_xiayu[i]->setTop(c.lb_xiayu[i - 1]->Top() + kLineStep);
}

void layoutTilesAndDice(LayoutContext& x)
{
    TableControls& c = x.c;
    // Each tile copy is raised as it is made, so later tiles lie over earlier ones; the template
    // is raised last, over all 71.
    for (int i = 1; i <= 71; ++i) {
        c.MJ_Image[i] = &c.MJ_Image[0]->copyAs(indexed("MJ_Image", i));
        c.MJ_Image[i]->toFront();
    }
    c.MJ_Image[0]->toFront();
    // Die copy i takes dice picture i, so the template and its 15 copies use all 16 entries of
    // g_sResDice.
    for (int i = 1; i <= 15; ++i) {
        c.SZ_Image[i] = &c.SZ_Image[0]->copyAs(indexed("SZ_Image", i));
        x.pictures.LoadResPicture(x.g_sResDice[i], gif(), *c.SZ_Image[i]);
    }
    x.pictures.LoadResPicture(x.g_sResDice[0], gif(), *c.SZ_Image[0]);
}

// Glyph size of the two message lines on the normal table.
constexpr int kMessagePixels = 12;

void layoutMessagesAndChat(LayoutContext& x)
{
    TableControls& c = x.c;
    auto& line0 = c.Sysmsg[0];
    auto& line1 = c.Sysmsg[1];
    if (!x.smallScreen()) {
        line0.setHeight(26.0 / 2);
        line1.setHeight(line0.Height());
        line0.setTop(696);
        line1.setTop(line0.Top() + line0.Height());
        c.Lbchat->setRect(QRectF(594, 694, 25, 33));
    } else {
        line0.setHeight((26 * x.g_fScaleY + 4) / 2);
        line1.setHeight(line0.Height());
        line0.setTop(x.sy(696) - 2);
        line1.setTop(line0.Top() + line0.Height());
        c.Lbchat->setRect(QRectF(x.sx(594), x.sy(694), x.sx(25), x.sy(33)));
    }
    line0.setWidth(x.sx(281));
    line0.setLeft(x.sx(312));
    line1.setWidth(line0.Width());
    line1.setLeft(line0.Left());
    line0.setVisible(true);
    line1.setVisible(true);
    // A message line is about 13 pixels high, less than the CJK font's own line
    // spacing: each item takes exactly the line's height, and on the normal
    // table the glyphs get a size that fits inside it (the small table has its
    // own size 8), so no text is cut off at the top.
    for (auto* line : {&line0, &line1}) {
        if (!x.smallScreen()) {
            QFont font = (*line)->font();
            font.setPixelSize(kMessagePixels);
            (*line)->setFont(font);
        }
        (*line)->setStyleSheet(QStringLiteral("QListWidget::item { height: %1px; padding: 0px; margin: 0px; }")
                                   .arg(static_cast<int>(line->Height())));
    }

    // The main form's font is set to 10 points at every table size.
    constexpr double kFormFont = 10;
    QFont formFont = x.mainForm.font();
    formFont.setPointSizeF(kFormFont);
    x.mainForm.setFont(formFont);

    c.Chat.setVisible(true);
    c.Chat.setRect(QRectF(x.sx(312), x.sy(732), x.sx(250), x.sy(33)));
}

void layoutAdvertAndCamera(LayoutContext& x)
{
    TableControls& c = x.c;
    c.Bird->setRect(QRectF(x.sx(936), x.sy(680), x.sx(82), x.sy(80)));
    c.Bird->setVisible(true);
    c.Bird->toFront();

    constexpr double kPanelInset = 2;  // fixed pixels
    // With no first web panel this step is skipped. Otherwise the panel starts hidden, 2 fixed
    // pixels inside the Bird's top-left, at the Bird's scaled size.
    if (c.WebBrowser1 != nullptr) {
        c.WebBrowser1->setVisible(false);
        c.WebBrowser1->control().setRect(
            QRectF(c.Bird->Left() + kPanelInset, c.Bird->Top() + kPanelInset, x.sx(82), x.sy(80)));
    }

    const TableItem& own = *c.Tou[0];
    // The camera view copies Tou[0]'s current rect less sy(7) of height, so Tou[0] must be placed
    // first. The hover area set next reaches 10 pixels left of and above the view, 5 to its right
    // and 25 below it.
    c.vcap1.setRect(QRectF(own.Left(), own.Top(), own.Width(), own.Height() - x.sy(7)));
    c.vcap1.setVisible(false);

    // The hover area reaches past the camera view by fixed pixels.
    c.Proponeself->setRect(QRectF(c.vcap1.Left() - 10, c.vcap1.Top() - 10, c.vcap1.Width() + 15, c.vcap1.Height() + 35));
    c.Proponeself->setEnabled(true);
    c.Proponeself->toFront();
}

void layoutMultipliers(LayoutContext& x)
{
    TableControls& c = x.c;
    struct Place {
        TableItem* item;
        double left, smallLeft, top, smallTop;
    };
    // Each row gives a left and a top for the normal table, then for the small one; both are
    // design units passed through sx and sy.
    const Place places[] = {
        {c.imgBeishu, 10, 10, 248, 311},
        {c.lblDifen, 62, 74, 249, 312},
        {c.Imgwealth, 10, 10, 280, 290},
        {c.lbwealth, 62, 56, 282, 282},
        {c.imgsezi[0], 25, 25, 221, 279},
        {c.imgsezi[1], 55, 55, 221, 279},
    };
    const bool small = x.smallScreen();
    for (const Place& p : places) {
        p.item->setLeft(x.sx(small ? p.smallLeft : p.left));
        p.item->setTop(x.sy(small ? p.smallTop : p.top));
        p.item->toFront();
        p.item->setVisible(false);
    }
    constexpr double kMultipleFont = 18;
    c.lblDifen->setFontSize(kMultipleFont);
    c.lbwealth->setFontSize(kMultipleFont);

    // The three banners stack at scaled tops 280, 312 and 344, and the small table shifts them 10
    // fixed pixels left.
    static constexpr int kBannerTops[3] = {280, 312, 344};
    constexpr double kSmallBannerShift = 10;  // fixed pixels
    for (int i = 0; i < 3; ++i) {
        c.lbfont[i]->setVisible(false);
        c.lbfont[i]->setTop(x.sy(kBannerTops[i]));
        c.lbfont[i]->setLeft(small ? x.sx(424) - kSmallBannerShift : x.sx(424));
    }
}

}  // namespace

void LayoutPlayArea(LayoutContext& x, TableSeating& seating)
{
    layoutCountdown(x);
    layoutClaimButtons(x);
    layoutNoticeLines(x.c);
    layoutTilesAndDice(x);
    layoutMessagesAndChat(x);
    layoutAdvertAndCamera(x);
    layoutMultipliers(x);
    // Every seat's wealth multiple is reset to 0 once the items are placed.
    seating.g_lSeatWealthMultiple.fill(0);
}
