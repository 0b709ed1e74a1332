/*
 * Builds and lays out the main window's own frame from picture items: eight border pieces cut from
 * a skin sheet, an icon, a caption, a drag strip and two buttons. Positions are given in twips and
 * turned into pixels. CreateFrameControls must run once first; DrawFormSkin then places everything
 * for a window size and can run again for each new size. Each button owns four items: item 0 is
 * the shown one, and items 1 to 3 are hidden holders of the normal, hover and pressed pictures.
 * FrameButtons copies these into item 0 as the mouse moves. The app's g_bFrameButtonsNormal says
 * whether both buttons show normal, so the reset runs once per hover.
 */
#include "app/FrameSkin.h"

#include "app/WindowGeometry.h"
#include "ui/DesignArtNames.h"
#include "common/Texts.h"

#include <QPainter>

#include <iterator>

namespace {

constexpr int kButtonTwips = 240;
constexpr int kButtonTop = 25;
constexpr int kCloseRightGap = 70;
constexpr int kButtonGap = 30;
constexpr int kMoveLeft = 290;
constexpr int kMoveExtraHeight = 50;
constexpr int kCaptionLeft = 300;
constexpr int kCaptionTop = 25;
constexpr int kCaptionWidth = 2000;
constexpr int kIconAt = 50;

const QColor kFrameFallback(86, 52, 28);

// Twips to pixels by the fixed kTwipsPerPixel ratio; a 240-twip button is 240 / kTwipsPerPixel
// pixels wide.
constexpr double px(double twips)
{
    return twips / kTwipsPerPixel;
}

QRectF twipsRect(double x, double y, double w, double h)
{
    return QRectF(px(x), px(y), px(w), px(h));
}

// A stand-in button picture while the artwork is missing: a plain square with
// the button's sign, so the frame still works.
QPixmap fallbackButton(bool close, int state)
{
    // One fill for each picture state, normal, hover and pressed, so state must be 0 to 2.
    static const QColor kFill[3] = {QColor(120, 70, 40), QColor(170, 110, 60), QColor(90, 50, 25)};
    // Sized like the close button's normal art, so the drawn picture fits the same item.
    QPixmap p(designart::kCloseNormal.size);
    p.fill(kFill[state]);
    QPainter g(&p);
    g.setPen(QPen(Qt::white, 2));
    // A cross for close and a low bar for minimise, both inside the square.
    if (close) {
        g.drawLine(4, 4, 11, 11);
        g.drawLine(11, 4, 4, 11);
    } else {
        g.drawLine(4, 11, 11, 11);
    }
    return p;
}

QPixmap artOr(const DesignArtSource& art, const designart::Art& a, const QPixmap& fallback)
{
    // With no art source, or no art under that name, the drawn fallback is used.
    QPixmap p = art ? art(QLatin1String(a.name)) : QPixmap();
    return p.isNull() ? fallback : p;
}

void createButton(std::array<TableItem*, 4>& button, PictureBox& form, const char* name, bool close,
    const DesignArtSource& art)
{
    // kinds[k] is the art for picture state k: normal, hover, pressed.
    const designart::Art* kinds[3] = {close ? &designart::kCloseNormal : &designart::kMinNormal,
        close ? &designart::kCloseHover : &designart::kMinHover, close ? &designart::kClosePressed : &designart::kMinPressed};
    // Item i = 0 is the shown button. Items 1 to 3 stay hidden and carry kinds[i - 1], so item 2
    // is hover and item 3 is pressed.
    for (int i = 0; i <= 3; ++i) {
        TableItem& item = form.addItem(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i), TableItem::Kind::StretchedPicture);
        item.setRect(twipsRect(0, 0, kButtonTwips, kButtonTwips));
        if (i > 0) {
            item.setPicture(artOr(art, *kinds[i - 1], fallbackButton(close, i - 1)), 0);
            item.setVisible(false);
        }
        button[i] = &item;
    }
    // The shown item starts with the normal picture.
    button[0]->setPicture(button[1]->picture(), 0);
}

}  // namespace

void CreateFrameControls(FrameControls& f, PictureBox& form, const DesignArtSource& art)
{
    // The pieces start disabled and hidden until DrawFormSkin places and shows them.
    for (std::size_t i = 0; i < f.pieces.size(); ++i) {
        TableItem& piece = form.addItem(QStringLiteral("FramePiece(%1)").arg(i), TableItem::Kind::StretchedPicture);
        piece.setEnabled(false);
        piece.setVisible(false);
        f.pieces[i] = &piece;
    }
    f.ImgIcon = &form.addItem(QStringLiteral("ImgIcon"), TableItem::Kind::StretchedPicture);
    // Stays hidden unless DrawFormSkin is given a non-null icon.
    f.ImgIcon->setVisible(false);
    f.lcaption = &form.addItem(QStringLiteral("lcaption"), TableItem::Kind::Label);
    f.lcaption->setFont(DefaultTableFont());
    f.LbMove = &form.addItem(QStringLiteral("LbMove"), TableItem::Kind::Label);
    createButton(f.ImgClose, form, "ImgClose", true, art);
    createButton(f.ImgMin, form, "ImgMin", false, art);
}

namespace {

void placeFramePieces(FrameControls& f, QSize size, const QPixmap& skin)
{
    // w and h are the window size in pixels; b is the border width and t the title height, also in
    // pixels.
    const double w = size.width();
    const double h = size.height();
    constexpr double b = px(kBorderTwips);
    constexpr double t = px(kTitleBarTwips);
    struct Piece {
        QRectF to;
        QRect from;  // pixels of the sheet
    };
    // Each piece maps a window rect to a rect of the skin sheet. Corners keep their size and edges
    // stretch along their length. For example, the top edge copies the 8 by 20 strip at x = 8 and
    // stretches it to w - 2b by t.
    const Piece pieces[] = {
        {{0, 0, b, t}, {0, 0, 8, 20}},
        {{b, 0, w - 2 * b, t}, {8, 0, 8, 20}},
        {{w - b, 0, b, t}, {38, 0, 8, 20}},
        {{0, t, b, h - t - b}, {0, 20, 8, 192}},
        {{w - b, t, b, h - t - b}, {38, 20, 8, 192}},
        {{0, h - b, b, b}, {0, 212, 8, 8}},
        {{b, h - b, w - 2 * b, b}, {8, 212, 8, 8}},
        {{w - b, h - b, b, b}, {38, 212, 8, 8}},
    };
    // Keeps the piece table and the controls' array the same length at compile time.
    static_assert(std::size(pieces) == std::tuple_size_v<decltype(f.pieces)>);
    // A one-pixel fill, stretched to every piece when the skin is null.
    QPixmap plain(1, 1);
    plain.fill(kFrameFallback);
    for (std::size_t i = 0; i < f.pieces.size(); ++i) {
        TableItem& piece = *f.pieces[i];
        // Stretched once here: stretching at every paint costs more than the
        // few kilobytes of the stretched pieces.
        const QSize size = pieces[i].to.size().toSize();
        // scaled() ignores the aspect ratio here, so each piece fills its rect exactly.
        piece.setPicture((skin.isNull() ? plain : skin.copy(pieces[i].from)).scaled(size), 0);
        piece.setRect(pieces[i].to);
        piece.setVisible(true);
    }
}

}  // namespace

void DrawFormSkin(FrameControls& f, PictureBox& form, QSize windowTwips, const QPixmap& skin, const QPixmap& icon)
{
    // Integer division, so a remainder of twips below one pixel is dropped.
    const QSize pixels(windowTwips.width() / kTwipsPerPixel, windowTwips.height() / kTwipsPerPixel);
    // Black where the table does not cover the window, as before the pieces.
    form.setBackColor(Qt::black);
    placeFramePieces(f, pixels, skin);

    // A null icon leaves the icon item as it was, so it stays hidden if it was never shown.
    if (!icon.isNull()) {
        f.ImgIcon->setPicture(icon, 0);
        f.ImgIcon->setRect(twipsRect(kIconAt, kIconAt, kButtonTwips, kButtonTwips));
        f.ImgIcon->setVisible(true);
    }
    // The buttons sit right to left. For a window 12000 twips wide, close starts at 12000 - 240 -
    // 70 = 11690 and minimise at 11690 - 240 - 30 = 11420.
    const double closeLeft = windowTwips.width() - kButtonTwips - kCloseRightGap;
    f.ImgClose[0]->setRect(twipsRect(closeLeft, kButtonTop, kButtonTwips, kButtonTwips));
    // Each layout resets the shown pictures to normal and raises the buttons above the pieces
    // placed just before.
    f.ImgClose[0]->setPicture(f.ImgClose[1]->picture(), 0);
    f.ImgClose[0]->toFront();
    const double minLeft = closeLeft - kButtonTwips - kButtonGap;
    f.ImgMin[0]->setRect(twipsRect(minLeft, kButtonTop, kButtonTwips, kButtonTwips));
    f.ImgMin[0]->setPicture(f.ImgMin[1]->picture(), 0);
    f.ImgMin[0]->toFront();
    // The drag strip runs from 290 twips to the minimise button's left edge and is 240 + 50 = 290
    // twips high. At 12000 twips wide it is 11420 - 290 = 11130 twips wide, and it stops before
    // the buttons.
    f.LbMove->setRect(twipsRect(kMoveLeft, 0, minLeft - kMoveLeft, kButtonTwips + kMoveExtraHeight));
    f.lcaption->setRect(twipsRect(kCaptionLeft, kCaptionTop, kCaptionWidth, kButtonTwips));
    f.lcaption->setCaption(QString::fromUtf8(texts::frame::kCaption));
    f.lcaption->setForeColor(Qt::white);
}

// Returns the close array for a close item, the minimise array for a minimise item, and null for
// any other item.
std::array<TableItem*, 4>* FrameButtons::arrayOf(TableItem& button)
{
    if (isClose(button))
        return &m_f.ImgClose;
    if (isMin(button))
        return &m_f.ImgMin;
    return nullptr;
}

void FrameButtons::buttonMouseMove(TableItem& button)
{
    auto* a = arrayOf(button);
    // Only the first hover after a reset swaps the picture. While the flag is false, further moves
    // do nothing.
    if (a == nullptr || !m_app.g_bFrameButtonsNormal)
        return;
    // Item 2 holds the hover picture.
    button.setPicture((*a)[2]->picture(), 0);
    m_app.g_bFrameButtonsNormal = false;
}

void FrameButtons::buttonMouseDown(TableItem& button)
{
    // Item 3 holds the pressed picture.
    if (auto* a = arrayOf(button))
        button.setPicture((*a)[3]->picture(), 0);
}

void FrameButtons::buttonMouseUp(TableItem& button)
{
    // Release shows the hover picture, not the normal one.
    if (auto* a = arrayOf(button))
        button.setPicture((*a)[2]->picture(), 0);
}

void FrameButtons::surfaceMouseMove()
{
    // Nothing to undo while both buttons already show normal.
    if (m_app.g_bFrameButtonsNormal)
        return;
    // Both buttons are reset, since the flag does not record which one was hovered.
    m_f.ImgClose[0]->setPicture(m_f.ImgClose[1]->picture(), 0);
    m_f.ImgMin[0]->setPicture(m_f.ImgMin[1]->picture(), 0);
    m_app.g_bFrameButtonsNormal = true;
}
