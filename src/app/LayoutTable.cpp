/*
 * Places the seats and the button bar for LayoutTable: portraits, video frames, the bar, seat
 * labels, ready marks and the bank. It then resets the table's flags to a table not yet playing.
 * Each helper clones its template item 0 into numbered copies before placing them.
 * LayoutPlayerInfo positions the copies of Nid, Cash and Level, so it must follow
 * layoutSeatLabels. Per-seat position tables carry an unused entry 0 where item 0 is placed
 * separately.
 */
#include "app/Layout.h"

namespace {

constexpr const char* kGif = "GIF";
// Index of the bar button that starts pressed down.
constexpr int kReadyButton = 2;

QString indexed(const char* name, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

void layoutPortraits(LayoutContext& x)
{
    TableControls& c = x.c;
    c.Tou[0]->setRect(QRectF(x.sx(10), x.sy(668), x.sx(85), x.sy(90)));
    for (int i = 1; i <= 3; ++i) {
        c.Tou[i] = &c.Tou[0]->copyAs(indexed("Tou", i));
        c.Tou[i]->setWidth(x.sx(70));
        c.Tou[i]->setHeight(x.sy(62));
        c.Tou[i]->setVisible(true);
    }
    static constexpr int kLefts[4] = {0, 7, 350, 693};
    for (int i = 1; i <= 3; ++i) {
        c.Tou[i]->setLeft(x.sx(kLefts[i]));
        c.Tou[i]->setTop(x.sy(15));
    }
}

void layoutVideoPanels(LayoutContext& x)
{
    TableControls& c = x.c;
    static constexpr int kFrameLefts[4] = {0, 0, 342, 685};
    constexpr double kFrameTop = 3;  // fixed at both scales
    for (int k = 1; k <= 3; ++k) {
        c.ImgKuang[k]->setWidth(x.sx(126));
        c.ImgKuang[k]->setHeight(x.sy(105));
        c.ImgKuang[k]->setTop(kFrameTop);
        c.ImgKuang[k]->setLeft(x.sx(kFrameLefts[k]));
        c.ImgKuang[k]->setVisible(false);
    }

    c.PicLocal[0].setWidth(x.sx(87));
    c.PicLocal[0].setHeight(x.sy(17));
    for (int k = 1; k <= 3; ++k) {
        c.PicLocal[k].setWidth(x.sx(145));
        c.PicLocal[k].setHeight(x.sy(17));
    }
    c.PicLocal[0].setTop(x.sy(742));
    c.PicLocal[0].setLeft(x.sx(9));
    // Each seat's strip starts at the right edge of its frame; at scale 1, seat 2's strip starts
    // at 342 + 126 = 468.
    for (int k = 1; k <= 3; ++k) {
        c.PicLocal[k].setTop(x.sy(88));
        c.PicLocal[k].setLeft(c.ImgKuang[k]->Left() + c.ImgKuang[k]->Width());
    }
    for (auto& strip : c.PicLocal)
        strip.setVisible(false);

    for (int k = 1; k <= 3; ++k)
        c.ImgShow[k]->setVisible(false);

    // The video view sits inside its frame with sx(5) and sy(5) on each side, so at scale 1 it is
    // 116 by 95 inside a 126 by 105 frame.
    for (int k = 1; k <= 3; ++k) {
        const TableItem& frame = *c.ImgKuang[k];
        c.vshow[k].setTop(frame.Top() + x.sy(5));
        c.vshow[k].setLeft(frame.Left() + x.sx(5));
        c.vshow[k].setWidth(frame.Width() - x.sx(10));
        c.vshow[k].setHeight(frame.Height() - x.sy(10));
    }
    for (int k = 1; k <= 3; ++k)
        c.vshow[k].setVisible(false);

    static constexpr int kShowLefts[4] = {0, 32, 390, 720};
    for (int k = 1; k <= 3; ++k)
        c.ImgShow[k]->setRect(QRectF(x.sx(kShowLefts[k]), x.sy(80), x.sx(16), x.sy(14)));
    c.ImgShow[0]->setLeft(x.sx(104));
    c.ImgShow[0]->setTop(x.sy(688));

    // The other 15 command items take ImCmd[0]'s pointer setting.
    for (int i = 1; i <= 15; ++i)
        c.ImCmd[i]->setCustomPointer(c.ImCmd[0]->customPointer());
    // The small table scales each command item's current rect in place, so a second pass would
    // scale them again.
    if (x.smallScreen()) {
        for (TableItem* b : c.ImCmd) {
            b->setKind(TableItem::Kind::StretchedPicture);
            b->setRect(QRectF(x.sx(b->Left()), x.sy(b->Top()), x.sx(b->Width()), x.sy(b->Height())));
        }
    }
}

void layoutButtonBar(LayoutContext& x, AppState& app, TableSeating& seating)
{
    TableControls& c = x.c;
    for (int i = 1; i <= 8; ++i) {
        c.AnNiu[i] = &c.AnNiu[0]->copyAs(indexed("AnNiu", i));
        c.AnNiu[i]->setVisible(true);
        c.AnNiu[i]->toFront();
    }
    // Clears the pressed and hover flags of all nine bar buttons. The picture entry skips 6 and 7:
    // i = 2 takes 4, i = 3 takes 8 and i = 8 takes 18.
    for (int i = 0; i <= 8; ++i) {
        seating.g_bAnNiuDown[i] = false;
        app.g_bAnNiuHover[i] = false;
        c.AnNiu[i]->setWidth(x.sx(i == 0 ? 50 : 60));
        c.AnNiu[i]->setHeight(x.sy(30));
        // Entries 6 and 7 (the continue pair) are not bar pictures.
        const int entry = i <= 2 ? 2 * i : 2 * i + 2;
        x.pictures.LoadResPicture(x.g_sResButton[entry], QString::fromLatin1(kGif), *c.AnNiu[i]);
    }
    // This is set after the loop cleared it, so the ready button alone starts pressed.
    seating.g_bAnNiuDown[kReadyButton] = true;

    c.AnNiu[0]->setLeft(x.sx(573));
    c.AnNiu[0]->setTop(x.sy(730));
    // Button 0 stands alone. Buttons 1 to 4 form a row 70 apart, and buttons 5 to 8 form a second
    // row 32 lower; at scale 1 the lefts are 648, 718, 788 and 858.
    c.AnNiu[1]->setLeft(x.sx(648));
    c.AnNiu[1]->setTop(x.sy(699));
    for (int i = 2; i <= 4; ++i) {
        c.AnNiu[i]->setTop(c.AnNiu[i - 1]->Top());
        c.AnNiu[i]->setLeft(c.AnNiu[i - 1]->Left() + x.sx(70));
    }
    c.AnNiu[5]->setTop(c.AnNiu[1]->Top() + x.sy(32));
    c.AnNiu[5]->setLeft(c.AnNiu[1]->Left());
    for (int i = 6; i <= 8; ++i) {
        c.AnNiu[i]->setTop(c.AnNiu[i - 1]->Top());
        c.AnNiu[i]->setLeft(c.AnNiu[i - 1]->Left() + x.sx(70));
    }
}

void layoutSeatLabels(LayoutContext& x)
{
    TableControls& c = x.c;
    constexpr double kSmallLabelFont = 8;
    for (int i = 1; i <= 3; ++i) {
        c.Nid[i] = &c.Nid[0]->copyAs(indexed("Nid", i));
        c.Cash[i] = &c.Cash[0]->copyAs(indexed("Cash", i));
        c.Level[i] = &c.Level[0]->copyAs(indexed("Level", i));
        c.Nid[i]->setVisible(true);
        c.Cash[i]->setVisible(true);
        c.Level[i]->setVisible(true);
        // On the small table the copies' Cash and Level and also Level[0] drop to 8 points, while
        // Cash[0] keeps its size.
        if (x.smallScreen()) {
            c.Cash[i]->setFontSize(kSmallLabelFont);
            c.Level[i]->setFontSize(kSmallLabelFont);
            c.Level[0]->setFontSize(kSmallLabelFont);
        }
    }
}

void layoutReadyMarksAndBank(LayoutContext& x)
{
    TableControls& c = x.c;
    for (int i = 1; i <= 3; ++i) {
        c.OK[i] = &c.OK[0]->copyAs(indexed("OK", i));
        c.OK[i]->setVisible(false);
    }
    // Ready-mark positions per seat, seat 0 included, in design units.
    static constexpr int kLefts[4] = {460, 60, 460, 900};
    static constexpr int kTops[4] = {630, 310, 108, 310};
    for (int i = 0; i <= 3; ++i) {
        c.OK[i]->setLeft(x.sx(kLefts[i]));
        c.OK[i]->setTop(x.sy(kTops[i]));
    }

    // The small table scales the bank's current size in place, so a second pass would scale it
    // again.
    if (x.smallScreen()) {
        c.Bank->setWidth(x.sx(c.Bank->Width()));
        c.Bank->setHeight(x.sy(c.Bank->Height()));
    }
    c.Bank->setLeft(x.sx(699));
    c.Bank->setTop(x.sy(658));
    c.Bank->setVisible(true);
    c.Bank->toFront();
}

}  // namespace

void LayoutTable(LayoutContext& x, AppState& app, TableSeating& seating, HandInPlay& play)
{
    seating.g_bReadyArmed = true;
    layoutPortraits(x);
    layoutVideoPanels(x);
    layoutButtonBar(x, app, seating);
    layoutSeatLabels(x);
    // Seating stops pending once the seat labels exist, and LayoutPlayerInfo then places them.
    seating.g_bSeatingPending = false;
    LayoutPlayerInfo(x);
    play.g_bHandInPlay = false;
    layoutReadyMarksAndBank(x);
    // With the items placed, the table is marked not playing and the prop phase returns to 0.
    seating.g_bTablePlaying = false;
    play.g_bPropExitPending = false;
    play.g_iPropPhase = 0;
}

void LayoutPlayerInfo(LayoutContext& x)
{
    TableControls& c = x.c;
    struct Place {
        int nidLeft, nidTop, cashTop, levelTop;
    };
    // One row per seat. The three labels share the seat's left; seat 0 lies along the bottom, and
    // seats 1 to 3 lie along the top at tops 15, 40 and 64.
    static constexpr Place kPlaces[4] = {{181, 700, 724, 744}, {165, 15, 40, 64}, {509, 15, 40, 64}, {852, 15, 40, 64}};
    for (int p = 0; p <= 3; ++p) {
        const Place& at = kPlaces[p];
        c.Nid[p]->setLeft(x.sx(at.nidLeft));
        c.Nid[p]->setTop(x.sy(at.nidTop));
        c.Cash[p]->setLeft(x.sx(at.nidLeft));
        c.Cash[p]->setTop(x.sy(at.cashTop));
        c.Level[p]->setLeft(x.sx(at.nidLeft));
        c.Level[p]->setTop(x.sy(at.levelTop));
    }
    c.Location->setTop(x.sy(668));
    c.Location->setLeft(x.sx(760));
    c.imgword1->setRect(QRectF(x.sx(640), x.sy(659), x.sx(57), x.sy(13)));
    c.imgword2->setRect(QRectF(x.sx(640), x.sy(675), x.sx(57), x.sy(13)));
    // imgLocation stretches its picture over the scaled 394 by 39 strip, and the two word pictures
    // and Location are raised over it.
    c.imgLocation->setKind(TableItem::Kind::StretchedPicture);
    c.imgLocation->setRect(QRectF(x.sx(632), x.sy(654), x.sx(394), x.sy(39)));
    c.imgword1->toFront();
    c.imgword2->toFront();
    c.Location->toFront();
}
