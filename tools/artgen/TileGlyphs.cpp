// Faces written with characters: the character suit (numeral over 萬) and
// the honours.

#include "TileFace.h"
#include "TileStyle.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

const QString serifFamily = QStringLiteral("Noto Serif CJK SC");
const QString numerals = QStringLiteral("一二三四五六七八九");
const QString winds = QStringLiteral("東南西北中發");
const QString wan = QStringLiteral("萬");

// A glyph's outline at 100 pixels. A missing family or glyph stops the
// generator: a fallback font would change the artwork without notice.
QPainterPath outline(const QString& text)
{
    QFont font(serifFamily);
    font.setPixelSize(100);
    font.setWeight(QFont::Bold);
    font.setStyleStrategy(QFont::NoFontMerging);
    if (QFontInfo(font).family() != serifFamily)
        qFatal("font family %s is not installed", qPrintable(serifFamily));
    const QFontMetricsF metrics(font);
    for (const QChar c : text) {
        if (!metrics.inFont(c))
            qFatal("%s has no glyph for U+%04X", qPrintable(serifFamily), c.unicode());
    }
    QPainterPath path;
    path.addText(0, 0, font, text);
    return path;
}

QRectF unitedBounds(const QString& glyphs)
{
    QRectF bounds;
    for (const QChar c : glyphs)
        bounds = bounds.united(outline(QString(c)).boundingRect());
    return bounds;
}

// Fills glyph centred in box. Every glyph of a set is scaled by the factor
// that fits the set's united bounds, so 一 stays a stroke rather than growing
// into a bar; width and height may stretch by up to maxStretch against each
// other to fill a foreshortened face.
void fillGlyph(QPainter& p, const QString& glyph, const QRectF& setBounds, const QRectF& box,
               const QColor& color, double maxStretch)
{
    const QPainterPath path = outline(glyph);
    double sx = box.width() / setBounds.width();
    double sy = box.height() / setBounds.height();
    sx = std::min(sx, sy * maxStretch);
    sy = std::min(sy, sx * maxStretch);
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(sx, sy);
    t.translate(-path.boundingRect().center().x(), -path.boundingRect().center().y());
    const QPainterPath placed = t.map(path);
    p.fillPath(placed, color);
    // Thin serif strokes fade at these sizes; an outline in the ink keeps
    // them solid.
    p.strokePath(placed, QPen(color, std::clamp(box.height() * 0.02, 0.4, 0.7)));
}

void paintWhiteDragon(QPainter& p, const QRectF& box)
{
    const double w = box.width();
    const double h = box.height();
    const double line = std::max(1.4, std::min(w, h) * 0.08);
    const QRectF outer = box.adjusted(w * 0.14, h * 0.1, -w * 0.14, -h * 0.1);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(tile::inkBlue, line, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(outer.adjusted(line / 2, line / 2, -line / 2, -line / 2));
    const double gap = line * 1.6;
    const double thin = std::max(0.8, line * 0.45);
    p.setPen(QPen(tile::inkBlue, thin, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(outer.adjusted(gap + thin / 2, gap + thin / 2, -gap - thin / 2, -gap - thin / 2));
}

}  // namespace

void paintCharacterFace(QPainter& p, const QRectF& box, int rank)
{
    static const QRectF numeralBounds = unitedBounds(numerals);
    static const QRectF wanBounds = unitedBounds(wan);
    // The numeral tells the tiles apart, so on the smallest faces it takes
    // the larger share.
    const double h = box.height();
    const double numeralShare = h < 30 ? 0.5 : 0.45;
    const QRectF top(box.left(), box.top(), box.width(), h * numeralShare);
    const QRectF bottom(box.left(), box.top() + h * (numeralShare + 0.05), box.width(),
                        h * (0.95 - numeralShare));
    fillGlyph(p, numerals.mid(rank - 1, 1), numeralBounds, top, tile::inkBlack, 1.3);
    fillGlyph(p, wan, wanBounds, bottom, tile::inkRed, 1.3);
}

void paintHonourFace(QPainter& p, const QRectF& box, int rank)
{
    static const QRectF honourBounds = unitedBounds(winds);
    if (rank == 7) {
        paintWhiteDragon(p, box);
        return;
    }
    const QColor ink = rank == 5 ? tile::inkRed : rank == 6 ? tile::inkGreen : tile::inkBlack;
    const QRectF inner = box.adjusted(box.width() * 0.04, box.height() * 0.04,
                                      -box.width() * 0.04, -box.height() * 0.04);
    fillGlyph(p, winds.mid(rank - 1, 1), honourBounds, inner, ink, 1.15);
}
