/*
 * Draws the claim words as numbered artwork 184 to 190. Each word is fitted into a box inside its
 * canvas, sheared forward, fitted back into the box, then painted with a vertical gradient in an
 * outlined ink. The colour set picks the look: one for 碰, one for every 杠 variant and one for 胡.
 */
#include "Art.h"
#include "Paint.h"

#include <QLinearGradient>

#include <algorithm>

namespace {

struct WordColours {
    QColor light, deep, outline;
};

const WordColours kPeng{{255, 252, 206}, {255, 178, 30}, {118, 22, 8}};
const WordColours kKong{{255, 255, 255}, {96, 188, 255}, {10, 36, 112}};
const WordColours kHu{{255, 246, 140}, {250, 70, 24}, {86, 0, 0}};

// The word as a big bold brush stroke leaning forward: a dark outline, a
// light ring inside it, then the fill running from light at the top to deep
// at the bottom.
QImage word(QSize size, const QString& text, const WordColours& colours)
{
    QImage image = paint::canvas(size.width(), size.height());
    QPainter painter(&image);
    paint::prepare(painter);

    // The outline is 11% of the height, kept within 3 to 6 pixels: a height of 56 gives 6.16, so
    // 6, and a height of 27 gives 2.97, so 3.
    const double outline = std::clamp(size.height() * 0.11, 3.0, 6.0);
    const double edge = outline / 2.0 + 1.5;
    // Insetting by half the outline plus a margin keeps the stroke inside the image; the right and
    // bottom edges lose half a pixel more.
    const QRectF box = QRectF(0, 0, size.width(), size.height()).adjusted(edge, edge, -edge - 0.5, -edge - 0.5);
    QPainterPath path = paint::fittedText(text, paint::cjkFont(paint::Face::Serif, 120), box);
    // Lean the strokes forward about the middle, then fit again, since the
    // lean widens the word.
    QTransform lean;
    lean.translate(box.center().x(), box.center().y());
    // A negative horizontal shear moves points above the centre to the right and points below it
    // to the left, so the word leans forward.
    lean.shear(-0.14, 0.0);
    lean.translate(-box.center().x(), -box.center().y());
    path = lean.map(path);
    const QRectF leaned = path.boundingRect();
    // The factor never exceeds 1, so a word is only shrunk, never enlarged, and taking the smaller
    // of the two ratios keeps its proportions.
    const double shrink = std::min({1.0, box.width() / leaned.width(), box.height() / leaned.height()});
    QTransform fit;
    fit.translate(box.center().x(), box.center().y());
    fit.scale(shrink, shrink);
    // Moving the leaned centre onto the box centre cancels the sideways drift the shear caused.
    fit.translate(-leaned.center().x(), -leaned.center().y());
    path = fit.map(path);

    const QRectF placed = path.boundingRect();
    // The gradient runs from the placed word's own top to its bottom, not the canvas's, so every
    // word shows the full range of colours.
    QLinearGradient fill(placed.topLeft(), placed.bottomLeft());
    fill.setColorAt(0.0, colours.light);
    fill.setColorAt(0.45, paint::mix(colours.light, colours.deep, 0.55));
    fill.setColorAt(1.0, colours.deep);

    paint::OutlinedInk ink;
    ink.fill = fill;
    ink.outline = colours.outline;
    ink.outlineWidth = outline;
    ink.innerLine = QColor(255, 255, 255);
    ink.innerWidth = outline * 0.42;
    ink.shadow = QColor(0, 0, 0, 110);
    ink.shadowOffset = QPointF(1.0, 1.0);
    ink.fillStroke = outline * 0.22;
    paint::drawOutlined(painter, path, ink);
    return image;
}

}  // namespace

void drawActionWords(ArtList& out)
{
    out.push_back(paint::numbered(184, word({56, 56}, QStringLiteral("碰"), kPeng)));
    out.push_back(paint::numbered(185, word({58, 58}, QStringLiteral("杠"), kKong)));
    out.push_back(paint::numbered(186, word({78, 38}, QStringLiteral("暗杠"), kKong)));
    out.push_back(paint::numbered(187, word({84, 27}, QStringLiteral("红中杠"), kKong)));
    out.push_back(paint::numbered(188, word({83, 27}, QStringLiteral("赖子杠"), kKong)));
    out.push_back(paint::numbered(189, word({78, 38}, QStringLiteral("开杠"), kKong)));
    out.push_back(paint::numbered(190, word({43, 32}, QStringLiteral("胡"), kHu)));
}
