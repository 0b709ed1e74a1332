/*
 * Paints tile bodies into a painter whose picture starts at the origin. A dark rounded outline
 * fills the whole size, coloured bands for the tile's thickness are stacked beneath a gradient top
 * surface, and a rim line and sheen finish that surface. paintSlab is the general routine and
 * returns the surface rectangle. paintStandingFromBehind builds on it and then repaints that
 * surface, while paintEdgeOnStanding draws its own layers and clips an ivory face layer to one
 * side. The drawing helpers set pen and brush themselves.
 */
#include "TileBody.h"
#include "TileStyle.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

double cornerRadius(const QSize& size)
{
    // The radius is 11% of the shorter side, but at least 2.5 px: a 50x58 picture gets 5.5 and a
    // 34x37 picture gets 3.74.
    return std::max(2.5, std::min(size.width(), size.height()) * 0.11);
}

QBrush surfaceBrush(const QRectF& rect, Surface surface)
{
    // The gradient runs vertically from the light colour at the rect's top to the shade at its
    // bottom.
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, surface == Surface::Face ? tile::faceLight : tile::backLight);
    gradient.setColorAt(1, surface == Surface::Face ? tile::faceShade : tile::backShade);
    return gradient;
}

void fillRounded(QPainter& p, const QRectF& rect, double radius, const QBrush& brush)
{
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawRoundedRect(rect, radius, radius);
}

// A thin light line along the upper rim of a surface, where light catches it.
void paintSheen(QPainter& p, const QRectF& surface, double radius)
{
    // The line is 1.5 px below the top and is shortened by the radius at both ends, which keeps it
    // off the rounded corners.
    p.setPen(QPen(QColor(255, 255, 255, 150), 1));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(surface.left() + radius, surface.top() + 1.5),
               QPointF(surface.right() - radius, surface.top() + 1.5));
}

// A faint raised panel on a back, so a row of backs does not read as one
// flat green bar.
void paintBevel(QPainter& p, const QRectF& surface, double radius)
{
    // A surface shorter than four insets stays plain. For a 10 px surface the inset is max(2.5,
    // 1.2) = 2.5, and 10 is not below 10, so the panel is still drawn.
    const double inset = std::max(2.5, std::min(surface.width(), surface.height()) * 0.12);
    if (std::min(surface.width(), surface.height()) < 4 * inset)
        return;
    const QRectF panel = surface.adjusted(inset, inset, -inset, -inset);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 45), 1));
    // A light outline and a dark outline, offset half a pixel in opposite directions, make the
    // inner panel look embossed.
    p.drawRoundedRect(panel.translated(0.5, 0.5), radius, radius);
    p.setPen(QPen(QColor(0, 0, 0, 40), 1));
    p.drawRoundedRect(panel.translated(-0.5, -0.5), radius, radius);
}

}  // namespace

QRectF paintSlab(QPainter& p, const QSize& size, int surfaceHeight, Surface surface,
                 const std::vector<Band>& bands)
{
    // Inner shapes use r - 1 because they sit 1 px inside the outline.
    const double r = cornerRadius(size);
    const QRectF whole(0, 0, size.width(), size.height());
    fillRounded(p, whole, r, tile::outline);

    // Bands from the lowest up, each a rounded body down to its lower edge,
    // so every layer shows a rounded foot.
    std::vector<double> bottoms;
    // bottoms[i] is the running lower edge of band i. For example, surface 47 with bands 6 and 5
    // gives 53 and 58, the full height of the 58 px face view.
    double y = surfaceHeight;
    for (const Band& band : bands) {
        y += band.height;
        bottoms.push_back(y);
    }
    // Bands are drawn from the last to the first, so each nearer band covers the upper part of the
    // deeper one and only the deeper band's foot shows.
    for (std::size_t i = bands.size(); i-- > 0;)
        fillRounded(p, QRectF(1, 1, size.width() - 2, bottoms[i] - 2), r - 1, bands[i].color);

    const QRectF top(1, 1, size.width() - 2, surfaceHeight - 1);
    fillRounded(p, top, r - 1, surfaceBrush(top, surface));
    p.setPen(QPen(surface == Surface::Face ? tile::faceRim : tile::backSide, 1));
    p.setBrush(Qt::NoBrush);
    // The rim is stroked half a pixel inside the top so the 1 px pen falls on whole pixels.
    p.drawRoundedRect(top.adjusted(0.5, 0.5, -0.5, -0.5), r - 1.5, r - 1.5);
    paintSheen(p, top, r);
    if (surface == Surface::Back)
        paintBevel(p, top, r);
    // Callers place a face inside this rectangle; paintStandingFromBehind repaints it instead.
    return top;
}

void paintEdgeOnStanding(QPainter& p, const QSize& size, bool ownerOnLeft)
{
    const double r = cornerRadius(size);
    const double w = size.width();
    const double h = size.height();
    // The foot is 12% of the height and the face layer 32% of the width, rounded to whole pixels:
    // a 33x66 tile gets 8 and 11.
    const double foot = std::round(h * 0.12);
    const double face = std::round(w * 0.32);
    const QRectF faceLayer = ownerOnLeft ? QRectF(0, 0, face, h) : QRectF(w - face, 0, face, h);
    fillRounded(p, QRectF(0, 0, w, h), r, tile::outline);

    const QRectF body(1, 1, w - 2, h - 2);
    // The body and top are painted green first. The clipped pass then overwrites the owner's side
    // with ivory, so green shows only outside faceLayer.
    fillRounded(p, body, r - 1, tile::backSide);
    const QRectF top(1, 1, w - 2, h - 1 - foot);
    fillRounded(p, top, r - 1, surfaceBrush(top, Surface::Back));
    // save and restore stop the clip from cutting the seam, rim and sheen drawn afterwards.
    p.save();
    p.setClipRect(faceLayer);
    fillRounded(p, body, r - 1, tile::ivorySide);
    fillRounded(p, top, r - 1, surfaceBrush(top, Surface::Face));
    p.restore();

    const double seam = ownerOnLeft ? face + 0.5 : w - face - 0.5;
    p.setPen(QPen(tile::backSide, 1));
    p.drawLine(QPointF(seam, 1), QPointF(seam, h - 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(top.adjusted(0.5, 0.5, -0.5, -0.5), r - 1.5, r - 1.5);
    paintSheen(p, top, r);
}

void paintStandingFromBehind(QPainter& p, const QSize& size)
{
    const double h = size.height();
    // For the 34x50 view, both foot and rim are 6, so the slab's surface is 44 px tall.
    const int foot = static_cast<int>(std::round(h * 0.12));
    const int rim = static_cast<int>(std::round(h * 0.12));
    // paintSlab supplies the outline and the green foot band. Its surface, sheen and bevel are
    // then painted over.
    const QRectF top = paintSlab(p, size, size.height() - foot, Surface::Back, {{foot, tile::backSide}});
    const double r = cornerRadius(size) - 1;

    // Repaint the surface: the face layer's top edge above, the back below.
    fillRounded(p, top, r, surfaceBrush(top, Surface::Back));
    p.save();
    // Clipping to the first rim rows limits the ivory shade to the face layer's visible top edge.
    p.setClipRect(QRectF(top.left(), top.top(), top.width(), rim));
    fillRounded(p, top, r, tile::faceShade);
    p.restore();
    p.setPen(QPen(tile::backSide, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(top.adjusted(0.5, 0.5, -0.5, -0.5), r - 0.5, r - 0.5);
    p.drawLine(QPointF(top.left() + 0.5, top.top() + rim + 0.5), QPointF(top.right() - 0.5, top.top() + rim + 0.5));
    // The bevel covers only the part of the surface below the rim.
    paintBevel(p, top.adjusted(0, rim, 0, 0), r);
}
