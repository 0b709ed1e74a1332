/*
 * Builds the window frame skin as one small sheet, plus the close and minimise buttons in three
 * states each and a 16-pixel window icon. frameSheet paints wood pixel by pixel and then draws the
 * edges, the gold inlay and a dark fill over the inner area. paintLines samples colours that
 * paintWood left, so the wood must come first. frameButton chooses gradient, rim and ink colours
 * from its state, then draws a gloss or a pressed shadow and a shadowed glyph. drawDesignFrame
 * appends the sheet, the six buttons and the icon.
 */
#include "Design.h"
#include "DesignTexture.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace {

// The sheet's pieces: 8-pixel borders, a 20-pixel title bar, and columns
// 8-16 and rows 20-212 that the window stretches. Every stretched piece
// changes only across its stretch, so the wood keeps straight grain.
constexpr int kSheetWidth = 46;
constexpr int kSheetHeight = 220;
constexpr int kBorder = 8;
constexpr int kTitle = 20;
// Both the bottom border (from 212 = 220 − 8) and the right border (from 38 = 46 − 8) are kBorder
// thick, leaving the inner area at columns 8..37 and rows 20..211.
constexpr int kBottomTop = 212;
constexpr int kRightLeft = 38;

const QColor kGoldLine(222, 182, 98);
const QColor kGoldShade(150, 106, 42);
// Near-black, used for the outermost ring, the ring just inside the gold and the covered inner
// area.
const QColor kSeam(26, 11, 4);

// The along position is fixed at 37, so the colour depends only on 'across' and each stripe has
// straight grain. A light of 1 or more lightens by 100·light percent. Below 1 it darkens by
// 100/light, so light 0.88 gives darker(113).
QColor grainAt(int across, std::uint32_t seed, double light)
{
    const QColor wood = design::walnutAt(37.0, across * 1.7, seed);
    return light >= 1.0 ? wood.lighter(int(100 * light)) : wood.darker(int(100 / light));
}

void paintWood(QImage& sheet)
{
    for (int y = 0; y < kSheetHeight; ++y) {
        for (int x = 0; x < kSheetWidth; ++x) {
            QColor c;
            // In the title bar, y is the across value, so the colour changes only down the bar.
            // Light falls from 1.18 at y 0 to about 0.86 at y 19.
            if (y < kTitle) {
                // Lit from above: the title bar darkens towards the table.
                c = grainAt(y, 21, 1.18 - 0.34 * y / kTitle);
            } else if (y >= kBottomTop) {
                // In the bottom band, across runs 3..10 with seed 23, and the band is uniformly
                // darkened by 0.88.
                c = grainAt(y - kBottomTop + 3, 23, 0.88);
            } else {
                // in is the distance from the nearer side edge: x on the left, 45 − x on the
                // right. The right side adds 11 to across so the two sides show different grain.
                // Light falls 0.12 per eight pixels inward, for example 1.02 at in 0 and 0.915 at
                // in 7. Columns inside the border are computed too, but paintLines covers them.
                const int in = x < kRightLeft ? x : kSheetWidth - 1 - x;
                c = grainAt(in + (x < kRightLeft ? 0 : 11), 22, 1.02 - 0.12 * in / kBorder);
            }
            sheet.setPixelColor(x, y, c);
        }
    }
}

// Both ends are inclusive, so the same call draws one-pixel lines and, as in paintLines' last
// call, solid rectangles.
void line(QImage& sheet, int x0, int y0, int x1, int y1, const QColor& c)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            sheet.setPixelColor(x, y, c);
}

void paintLines(QImage& sheet)
{
    const int right = kSheetWidth - 1;
    const int bottom = kSheetHeight - 1;
    // The outer edge: a highlight along the top and left, shade elsewhere.
    line(sheet, 0, 1, right, 1, sheet.pixelColor(20, 1).lighter(128));
    // The edge highlights and shades take their colour from the wood under one sampled pixel, so
    // they tint rather than replace. The seam ring is drawn afterwards and wins on rows and
    // columns 0 and the last.
    line(sheet, 1, 1, 1, bottom, sheet.pixelColor(1, 100).lighter(118));
    line(sheet, right - 1, 1, right - 1, bottom, sheet.pixelColor(right - 1, 100).darker(125));
    line(sheet, 0, bottom - 1, right, bottom - 1, sheet.pixelColor(20, bottom - 1).darker(125));
    line(sheet, 0, 0, right, 0, kSeam);
    line(sheet, 0, 0, 0, bottom, kSeam);
    line(sheet, right, 0, right, bottom, kSeam);
    line(sheet, 0, bottom, right, bottom, kSeam);

    // The gold inlay round the table, one dark pixel away from it.
    const int goldTop = kTitle - 2, goldBottom = kBottomTop + 1;
    // The gold ring runs from (6, 18) to (39, 213), light on the top and left and shaded on the
    // right and bottom. The seam ring just inside it, at columns 7 and 38 and rows 19 and 212, is
    // the dark pixel between the gold and the 8..37 × 20..211 table area.
    const int goldLeft = kBorder - 2, goldRight = kRightLeft + 1;
    line(sheet, goldLeft, goldTop, goldRight, goldTop, kGoldLine);
    line(sheet, goldLeft, goldTop, goldLeft, goldBottom, kGoldLine);
    line(sheet, goldRight, goldTop, goldRight, goldBottom, kGoldShade);
    line(sheet, goldLeft, goldBottom, goldRight, goldBottom, kGoldShade);
    line(sheet, goldLeft + 1, goldTop + 1, goldRight - 1, goldTop + 1, kSeam);
    line(sheet, goldLeft + 1, goldTop + 1, goldLeft + 1, goldBottom - 1, kSeam);
    line(sheet, goldRight - 1, goldTop + 1, goldRight - 1, goldBottom - 1, kSeam);
    line(sheet, goldLeft + 1, goldBottom - 1, goldRight - 1, goldBottom - 1, kSeam);
    // What lies inside is covered by the table.
    line(sheet, kBorder, kTitle, kRightLeft - 1, kBottomTop - 1, kSeam);
}

QImage frameSheet()
{
    // The sheet is not filled first because paintWood sets every pixel.
    QImage sheet(kSheetWidth, kSheetHeight, QImage::Format_ARGB32_Premultiplied);
    paintWood(sheet);
    paintLines(sheet);
    return sheet;
}

enum class Glyph { Close, Minimise };
enum class State { Normal, Hover, Pressed };

// Normal colours are the same for both glyphs, while Hover and Pressed use red for close and
// orange for minimise. Pressed runs its gradient dark to light, the reverse of the others, so the
// button looks sunken.
QImage frameButton(Glyph glyph, State state)
{
    QImage image = paint::canvas(16, 16);
    QPainter p(&image);
    paint::prepare(p);
    const bool close = glyph == Glyph::Close;
    QColor top, bottom, rim, ink;
    switch (state) {
    case State::Normal:
        top = QColor(112, 66, 32);
        bottom = QColor(58, 30, 12);
        rim = QColor(196, 150, 70);
        ink = QColor(250, 234, 200);
        break;
    case State::Hover:
        top = close ? QColor(236, 92, 66) : QColor(236, 168, 70);
        bottom = close ? QColor(160, 30, 20) : QColor(170, 96, 26);
        rim = QColor(255, 230, 150);
        ink = QColor(255, 255, 255);
        break;
    case State::Pressed:
        top = close ? QColor(110, 20, 14) : QColor(96, 52, 16);
        bottom = close ? QColor(160, 40, 28) : QColor(130, 76, 26);
        rim = QColor(150, 108, 46);
        ink = QColor(236, 214, 176);
        break;
    }
    // The 0.5 inset puts the 1-pixel rim on pixel centres, and the 15 × 15 body then covers the
    // whole 16 × 16 image.
    const QRectF body(0.5, 0.5, 15, 15);
    QLinearGradient fill(0, 0, 0, 16);
    fill.setColorAt(0.0, top);
    fill.setColorAt(1.0, bottom);
    p.setPen(QPen(rim, 1.0));
    p.setBrush(fill);
    p.drawRoundedRect(body, 3, 3);
    // A pressed button gets a dark line under its top edge instead of the shine. Hover's shine is
    // brighter than Normal's (alpha 110 against 70).
    if (state == State::Pressed) {
        p.setPen(QPen(QColor(0, 0, 0, 120), 1.0));
        p.drawLine(QPointF(2, 1.8), QPointF(14, 1.8));
    } else {
        QLinearGradient shine(0, 1, 0, 8);
        shine.setColorAt(0.0, QColor(255, 255, 255, state == State::Hover ? 110 : 70));
        shine.setColorAt(1.0, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(shine);
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 6.5), 2, 2);
    }

    // The glyph shifts 0.7 pixels right and down when pressed. The painter is local, so the
    // translation needs no restore.
    const QPointF shift = state == State::Pressed ? QPointF(0.7, 0.7) : QPointF();
    p.translate(shift);
    const QColor shadow(0, 0, 0, 150);
    // The shadow pass runs first, offset (0.6, 0.8), so the ink stroke lands on top of it.
    for (const bool shade : {true, false}) {
        const QPointF off = shade ? QPointF(0.6, 0.8) : QPointF();
        p.setPen(QPen(shade ? shadow : ink, 2.0, Qt::SolidLine, Qt::RoundCap));
        if (close) {
            p.drawLine(QPointF(4.8, 4.8) + off, QPointF(11.2, 11.2) + off);
            p.drawLine(QPointF(11.2, 4.8) + off, QPointF(4.8, 11.2) + off);
        } else {
            p.drawLine(QPointF(4.5, 11.0) + off, QPointF(11.5, 11.0) + off);
        }
    }
    return image;
}

// A little tile showing the red dragon.
QImage windowIcon()
{
    QImage image = paint::canvas(16, 16);
    QPainter p(&image);
    paint::prepare(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 92, 52));
    // The green back reaches y 16, below the ivory face that ends at 13.5, leaving a green band
    // under the face like a tile's side.
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 14.5), 2.5, 2.5);
    QLinearGradient ivory(0, 0, 0, 14);
    ivory.setColorAt(0.0, QColor(255, 253, 240));
    ivory.setColorAt(1.0, QColor(232, 220, 186));
    p.setPen(QPen(QColor(120, 100, 60), 0.8));
    p.setBrush(ivory);
    p.drawRoundedRect(QRectF(1.5, 0.5, 13, 13), 2.5, 2.5);
    const QFont font = paint::cjkFont(paint::Face::Sans, 12, QFont::Black);
    // The character is fitted into a 10 × 10 box inside the face.
    p.fillPath(paint::fittedText(QStringLiteral("中"), font, QRectF(3, 2, 10, 10)), QColor(196, 24, 30));
    return image;
}

}  // namespace

void drawDesignFrame(ArtList& out)
{
    out.push_back(designPicture(designart::kFrameSkin, frameSheet()));
    out.push_back(designPicture(designart::kCloseNormal, frameButton(Glyph::Close, State::Normal)));
    out.push_back(designPicture(designart::kCloseHover, frameButton(Glyph::Close, State::Hover)));
    out.push_back(designPicture(designart::kClosePressed, frameButton(Glyph::Close, State::Pressed)));
    out.push_back(designPicture(designart::kMinNormal, frameButton(Glyph::Minimise, State::Normal)));
    out.push_back(designPicture(designart::kMinHover, frameButton(Glyph::Minimise, State::Hover)));
    out.push_back(designPicture(designart::kMinPressed, frameButton(Glyph::Minimise, State::Pressed)));
    out.push_back(designPicture(designart::kWindowIcon, windowIcon()));
}
