/*
 * Produces numbered images: small wooden icon buttons in normal and hover variants, three window
 * buttons, and six wooden frames around a black field. Icons get their tile from panelIcon or
 * windowButton and take a Glyph callback that draws its mark, in the tile's own pixel coordinates,
 * with the ink it is given. Frames are built pixel by pixel: hash-based value noise bends ring
 * bands into wood grain, rails and stiles run their grain in crossing directions, and edge bevels
 * are added before the field is painted last. drawVideoArt appends everything to the ArtList.
 */
#include "Art.h"
#include "Paint.h"

#include <QLinearGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace {

// ---- Panel icons -------------------------------------------------------

using Glyph = std::function<void(QPainter&, const QColor&)>;

// A small wooden tile with a glyph on it; the hover picture is a warmer,
// brighter tile with a white glyph.
QImage panelIcon(QSize size, const Glyph& glyph, bool hover)
{
    QImage image = paint::canvas(size.width(), size.height());
    QPainter painter(&image);
    paint::prepare(painter);
    // The tile is inset half a pixel so its 1 px outline covers whole pixels.
    const QRectF tile(0.5, 0.5, size.width() - 1, size.height() - 1);
    QLinearGradient wood(tile.topLeft(), tile.bottomLeft());
    wood.setColorAt(0.0, hover ? QColor(246, 196, 96) : QColor(150, 98, 52));
    wood.setColorAt(1.0, hover ? QColor(196, 120, 36) : QColor(92, 56, 26));
    painter.setPen(QPen(hover ? QColor(255, 240, 170) : QColor(54, 30, 12), 1.0));
    painter.setBrush(wood);
    painter.drawRoundedRect(tile, 3, 3);
    // The glyph is drawn last so it sits on the wood, and it chooses its own pens and brushes.
    glyph(painter, hover ? QColor(255, 255, 255) : QColor(250, 232, 190));
    return image;
}

QPen glyphPen(const QColor& ink, double width = 1.4)
{
    // Round caps and joins keep short strokes from looking blocky at this size.
    return QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void blockGlyph(QPainter& painter, const QColor& ink)
{
    painter.setPen(glyphPen(ink, 1.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(8, 7), 4.3, 4.3);
    painter.drawLine(QPointF(5.0, 10.0), QPointF(11.0, 4.0));
}

void zoomGlyph(QPainter& painter, const QColor& ink)
{
    painter.setPen(glyphPen(ink));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(7, 6), 3.6, 3.6);
    // The handle is drawn thicker than the lens ring, and the plus inside the lens thinner.
    painter.setPen(glyphPen(ink, 2.2));
    painter.drawLine(QPointF(9.8, 8.8), QPointF(12.5, 11.5));
    painter.setPen(glyphPen(ink, 1.1));
    painter.drawLine(QPointF(5.3, 6), QPointF(8.7, 6));
    painter.drawLine(QPointF(7, 4.3), QPointF(7, 7.7));
}

void snapshotGlyph(QPainter& painter, const QColor& ink)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawRoundedRect(QRectF(2.5, 4.5, 11, 7), 1.5, 1.5);
    painter.drawRect(QRectF(6, 3, 4, 2));
    // A dark disc with a small ink dot is drawn over the body so the lens reads as a hole.
    painter.setBrush(QColor(70, 40, 16));
    painter.drawEllipse(QPointF(8, 8), 2.5, 2.5);
    painter.setBrush(ink);
    painter.drawEllipse(QPointF(8, 8), 1.1, 1.1);
}

void cameraGlyph(QPainter& painter, const QColor& ink)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawRoundedRect(QRectF(2, 4, 8.5, 6.5), 1.5, 1.5);
    painter.drawPolygon(QPolygonF{QPointF(10, 7.2), QPointF(14, 4.5), QPointF(14, 10)});
    painter.setBrush(QColor(70, 40, 16));
    painter.drawEllipse(QPointF(4.5, 6.3), 1.0, 1.0);
}

void friendGlyph(QPainter& painter, const QColor& ink)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(QPointF(6.5, 4.8), 2.4, 2.4);
    QPainterPath shoulders;
    shoulders.moveTo(2, 12);
    shoulders.cubicTo(2, 8, 11, 8, 11, 12);
    shoulders.closeSubpath();
    painter.drawPath(shoulders);
    painter.setPen(glyphPen(ink, 1.3));
    painter.drawLine(QPointF(12.5, 3.5), QPointF(12.5, 8));
    // Both strokes of the plus cross at (12.5, 5.75), halfway along each.
    painter.drawLine(QPointF(10.3, 5.75), QPointF(14.7, 5.75));
}

void albumGlyph(QPainter& painter, const QColor& ink)
{
    painter.setPen(glyphPen(ink, 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(2.5, 2.5, 11, 9));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPolygon(QPolygonF{QPointF(3.5, 11), QPointF(7, 6.5), QPointF(9.5, 9), QPointF(11, 7.5), QPointF(12.5, 11)});
    painter.drawEllipse(QPointF(10.5, 5), 1.1, 1.1);
}

// The zoom window's buttons: a dark mark on a light brown tile.
QImage windowButton(const Glyph& glyph)
{
    QImage image = paint::canvas(17, 16);
    QPainter painter(&image);
    paint::prepare(painter);
    // On a 17x16 canvas the tile is 16x15, inset half a pixel. A translucent line one row below
    // the top adds a highlight.
    const QRectF tile(0.5, 0.5, 16, 15);
    QLinearGradient wood(tile.topLeft(), tile.bottomLeft());
    wood.setColorAt(0.0, QColor(226, 178, 116));
    wood.setColorAt(1.0, QColor(170, 114, 56));
    painter.setPen(QPen(QColor(84, 48, 18), 1.0));
    painter.setBrush(wood);
    painter.drawRoundedRect(tile, 2.5, 2.5);
    painter.setPen(QPen(QColor(255, 236, 190, 150), 1.0));
    painter.drawLine(QPointF(2.5, 1.5), QPointF(14.5, 1.5));
    // Every window button uses the same dark ink, and none has a hover picture.
    glyph(painter, QColor(60, 30, 10));
    return image;
}

void closeGlyph(QPainter& painter, const QColor& ink)
{
    painter.setPen(glyphPen(ink, 2.0));
    painter.drawLine(QPointF(5, 4.5), QPointF(12, 11.5));
    painter.drawLine(QPointF(12, 4.5), QPointF(5, 11.5));
}

void enlargeGlyph(QPainter& painter, const QColor& ink)
{
    painter.setPen(glyphPen(ink, 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(6.5, 3.5, 7, 6));
    // The front square has a wood-coloured fill so it hides the part of the back square it
    // overlaps.
    painter.setBrush(QColor(200, 146, 84));
    painter.drawRect(QRectF(3.5, 6.5, 7, 6));
}

void shrinkGlyph(QPainter& painter, const QColor& ink)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawRect(QRectF(4, 10, 9, 2.4));
}

// ---- Zoom window frames -------------------------------------------------

// Value noise from a fixed integer hash, so the grain is the same every run.
double hashNoise(int x, int y, std::uint32_t seed)
{
    // The arithmetic is 32-bit unsigned, so overflow wraps. The low 16 bits are then scaled to the
    // range 0 to 1.
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffff) / 65535.0;
}

double smoothNoise(double x, double y, std::uint32_t seed)
{
    // This is bilinear interpolation of the four lattice hashes around (x, y), weighted by the
    // smoothstep 3f²-2f³ so that slopes meet smoothly at lattice lines. floor keeps negative
    // inputs in the correct cell; fx of 0.5 gives a weight of 0.5.
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    const double fx = x - ix, fy = y - iy;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double top = hashNoise(ix, iy, seed) * (1 - sx) + hashNoise(ix + 1, iy, seed) * sx;
    const double bottom = hashNoise(ix, iy + 1, seed) * (1 - sx) + hashNoise(ix + 1, iy + 1, seed) * sx;
    return top * (1 - sy) + bottom * sy;
}

// Colour of the wood at a point, along is the direction of the grain.
QColor woodAt(double along, double across, std::uint32_t seed)
{
    // The warp bends the rings: a slow term scaled by 6 plus a finer term scaled by 1.5, each
    // varying more slowly along the grain than across it.
    const double warp = smoothNoise(along * 0.02, across * 0.15, seed) * 6.0 +
                        smoothNoise(along * 0.08, across * 0.5, seed + 3) * 1.5;
    // Adding 100 keeps the fmod argument positive for these coordinates. A factor of 0.16 puts one
    // ring about every 6.25 px across the grain.
    const double ring = std::fmod((across + warp) * 0.16 + 100.0, 1.0);
    const double band = std::pow(0.5 + 0.5 * std::sin(ring * 2 * std::numbers::pi), 2.0);
    const double fibre = smoothNoise(along * 0.3, across * 3.0, seed + 7) * 0.22;
    const double tone = smoothNoise(along * 0.01, across * 0.05, seed + 11) * 0.25;
    // Values near 0 pick the dark brown and values near 1 the light one. With band 1, no fibre and
    // no tone, t is 0.25.
    const double t = std::clamp(0.75 - band * 0.5 - fibre + tone, 0.0, 1.0);
    return paint::mix(QColor(92, 50, 22), QColor(188, 128, 68), t);
}

struct FrameLayout {
    int number;
    QSize size;
    QRect field;
};

// The dark field is where the video view lies in the window at that size;
// the view positions in twips (15 to the pixel) scaled for the small screen.
FrameLayout frameLayout(int number, int width, int height, double viewLeft, double viewTop, double viewWidth,
                        double viewHeight, double scale)
{
    // Twips are divided by 15 and multiplied by scale. Left and top round down and right and
    // bottom round up, so the field covers every pixel the view touches. For frame 870: 110/15 =
    // 7.33 gives 7, and 2510/15 = 167.33 gives 168, so the field ends at x 167.
    const auto px = [scale](double twips) { return twips / 15.0 * scale; };
    const int left = int(std::floor(px(viewLeft)));
    const int top = int(std::floor(px(viewTop)));
    const int right = int(std::ceil(px(viewLeft + viewWidth)));
    const int bottom = int(std::ceil(px(viewTop + viewHeight)));
    // A QRect built from two corners includes both, hence right - 1 and bottom - 1.
    return {number, {width, height}, QRect(QPoint(left, top), QPoint(right - 1, bottom - 1))};
}

// Mitred corners: the top and bottom rails run across, the stiles down; in a
// corner the piece whose depth from the field is relatively larger wins.
bool onRail(int x, int y, QSize size, const QRect& field)
{
    // Columns over the field belong to the rails and rows beside it to the stiles. Only the four
    // corner blocks reach the comparison.
    if (x >= field.left() && x <= field.right())
        return true;
    if (y >= field.top() && y <= field.bottom())
        return false;
    // Depth is a fraction of that margin's width, so a thin margin reaches the mitre sooner. Ties
    // go to the rail.
    const double across = x < field.left() ? double(field.left() - x) / field.left()
                                           : double(x - field.right()) / (size.width() - 1 - field.right());
    const double down = y < field.top() ? double(field.top() - y) / field.top()
                                        : double(y - field.bottom()) / (size.height() - 1 - field.bottom());
    return down >= across;
}

QImage videoFrame(const FrameLayout& layout)
{
    const int w = layout.size.width(), h = layout.size.height();
    const QRect field = layout.field;
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // Seeding by the picture number gives each frame its own grain.
    const std::uint32_t seed = std::uint32_t(layout.number);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int toLeft = x, toRight = w - 1 - x, toTop = y, toBottom = h - 1 - y;
            const int toInnerLeft = field.left() - x, toInnerRight = x - field.right();
            const int toInnerTop = field.top() - y, toInnerBottom = y - field.bottom();
            const bool rail = onRail(x, y, layout.size, field);
            // Stiles sample with the axes swapped and a different seed, so their grain runs
            // vertically while the rails' runs horizontally.
            QColor colour = rail ? woodAt(x, y, seed) : woodAt(y, x, seed + 101);
            // outer is the distance to the nearest image edge. inner is the largest signed
            // distance past the field's edges, so it is negative inside the field.
            const int outer = std::min({toLeft, toRight, toTop, toBottom});
            const int inner = std::max({toInnerLeft, toInnerRight, toInnerTop, toInnerBottom});
            // Raised bevels: light falls from the top left.
            const bool litSide = outer == toLeft || outer == toTop;
            // The outer bevel is checked first, so it wins where both bevels apply. Its shading
            // fades over two pixels.
            if (outer < 2)
                colour = litSide ? colour.lighter(135 - outer * 12) : colour.darker(150 - outer * 15);
            else if (inner >= 0 && inner < 2) {
                // The inner bevel is lit on its right and bottom faces, the opposite of the outer
                // one, because those faces slope down into the field.
                const bool innerLit = inner == toInnerRight || inner == toInnerBottom;
                colour = innerLit ? colour.lighter(130 - inner * 10) : colour.darker(160 - inner * 20);
            }
            // rgb() carries full alpha, so every frame pixel is opaque.
            line[x] = colour.rgb();
        }
    }
    QPainter painter(&image);
    // The black field is painted over the wood after the pixel pass. The outline is shifted up and
    // left by one because a QRect outline drawn with a 1 px pen extends one pixel right and down.
    painter.fillRect(field, QColor(0, 0, 0));
    painter.setPen(QColor(38, 20, 8));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(field.adjusted(-1, -1, 0, 0));
    return image;
}

}  // namespace

void drawVideoArt(ArtList& out)
{
    // Panel buttons, normal picture then hover picture: 850/854 block,
    // 851/855 zoom, 852/856 snapshot, 853/857 camera off, 858/859 add
    // friend, 863/864 snapshot folder.
    const std::array<std::pair<int, Glyph>, 4> strip{{
        {850, blockGlyph}, {851, zoomGlyph}, {852, snapshotGlyph}, {853, cameraGlyph}}};
    // Each hover picture is numbered four above its normal picture.
    for (const auto& [number, glyph] : strip) {
        out.push_back(paint::numbered(number, panelIcon({16, 14}, glyph, false)));
        out.push_back(paint::numbered(number + 4, panelIcon({16, 14}, glyph, true)));
    }
    out.push_back(paint::numbered(858, panelIcon({16, 14}, friendGlyph, false)));
    out.push_back(paint::numbered(859, panelIcon({16, 14}, friendGlyph, true)));
    out.push_back(paint::numbered(863, panelIcon({16, 14}, albumGlyph, false)));
    out.push_back(paint::numbered(864, panelIcon({16, 14}, albumGlyph, true)));

    out.push_back(paint::numbered(860, windowButton(closeGlyph)));
    out.push_back(paint::numbered(861, windowButton(enlargeGlyph)));
    out.push_back(paint::numbered(862, windowButton(shrinkGlyph)));

    // The small-screen frames reuse the same twip positions scaled by 0.78125. For example,
    // 175x138 scales to 136.7x107.8, and frame 873 is 137x108.
    constexpr double smallScreen = 0.78125;
    const std::array<FrameLayout, 6> frames{
        frameLayout(870, 175, 138, 110, 230, 2400, 1800, 1.0),
        frameLayout(871, 276, 215, 150, 240, 3840, 2880, 1.0),
        frameLayout(872, 434, 341, 240, 480, 6000, 4500, 1.0),
        frameLayout(873, 137, 108, 110, 230, 2400, 1800, smallScreen),
        frameLayout(874, 216, 168, 150, 240, 3840, 2880, smallScreen),
        frameLayout(875, 339, 266, 240, 480, 6000, 4500, smallScreen),
    };
    // Frames are appended after all the buttons, in the array's order.
    for (const FrameLayout& layout : frames)
        out.push_back(paint::numbered(layout.number, videoFrame(layout)));
}
