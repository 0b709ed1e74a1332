/*
 * Painting helpers shared by the art generator: pixel-sized CJK fonts, transparent canvases,
 * painter hints, colour mixing, multi-line text turned into a path and fitted to a box, outlined
 * text, and glossy buttons with three colour presets. Pictures start from canvas and prepare.
 * button is the longest path: tonesFor picks six colours from the style and state, then the rim,
 * body gradient, gloss or sunk shadow, halo, inset line and a label built with cjkFont and
 * fittedText are layered in that order.
 */
#include "Paint.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QStringList>

#include <algorithm>

namespace paint {

QFont cjkFont(Face face, qreal pixelSize, QFont::Weight weight)
{
    QFont font(face == Face::Serif ? QStringLiteral("Noto Serif CJK SC") : QStringLiteral("Noto Sans CJK SC"));
    // The size is rounded to whole pixels and kept at least 1, so a requested 0.4 becomes 1 rather
    // than an invalid 0.
    font.setPixelSize(std::max(1, qRound(pixelSize)));
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A freshly constructed QImage holds uninitialised memory, so the fill is needed for the
    // untouched areas to stay transparent.
    image.fill(Qt::transparent);
    return image;
}

void prepare(QPainter& painter)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

ArtPicture numbered(int number, QImage image)
{
    // The picture's name is the decimal number, so 161 yields the name "161".
    return ArtPicture{QString::number(number), std::move(image)};
}

QColor mix(const QColor& a, const QColor& b, qreal t)
{
    const qreal s = 1.0 - t;
    // Each channel, alpha included, is interpolated linearly: t = 0 gives a and t = 1 gives b. For
    // example, mixing black with (200, 100, 0) at 0.25 gives (50, 25, 0).
    return QColor::fromRgbF(float(a.redF() * s + b.redF() * t), float(a.greenF() * s + b.greenF() * t),
                            float(a.blueF() * s + b.blueF() * t), float(a.alphaF() * s + b.alphaF() * t));
}

QPainterPath fittedText(const QString& text, const QFont& font, const QRectF& box, qreal lineGap)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QFontMetricsF metrics(font);
    // Every line gets the height of a full CJK square so that stacked lines
    // sit on an even pitch whatever their own strokes are.
    const QRectF square = metrics.tightBoundingRect(QStringLiteral("国"));
    QPainterPath path;
    qreal top = 0.0;
    for (const QString& line : lines) {
        QPainterPath linePath;
        linePath.addText(0.0, 0.0, font, line);
        const QRectF ink = linePath.boundingRect();
        const qreal baselineShift = top - square.top();
        linePath.translate(-ink.center().x(), baselineShift);
        path.addPath(linePath);
        top += square.height() + lineGap;
    }
    const QRectF ink = path.boundingRect();
    // The limit 1.0 means text is only ever shrunk, never enlarged. The ink box of all lines is
    // then centred on the box's centre.
    const qreal scale = std::min({1.0, box.width() / ink.width(), box.height() / ink.height()});
    QTransform fit;
    fit.translate(box.center().x(), box.center().y());
    fit.scale(scale, scale);
    fit.translate(-ink.center().x(), -ink.center().y());
    return fit.map(path);
}

void drawOutlined(QPainter& painter, const QPainterPath& path, const OutlinedInk& ink)
{
    // save and restore keep the caller's pen and brush unchanged.
    painter.save();
    if (ink.shadow.alpha() > 0) {
        painter.setPen(QPen(ink.shadow, ink.outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(ink.shadow);
        painter.drawPath(path.translated(ink.shadowOffset));
    }
    painter.setPen(QPen(ink.outline, ink.outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // The outline is stroked with no brush, and the fill painted last covers its inner half, so
    // only the outer half of outlineWidth shows round the glyphs.
    painter.drawPath(path);
    // The inner line is drawn only when both its width and its alpha are positive.
    if (ink.innerWidth > 0.0 && ink.innerLine.alpha() > 0) {
        painter.setPen(QPen(ink.innerLine, ink.innerWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
    }
    if (ink.fillStroke > 0.0)
        painter.setPen(QPen(ink.fill, ink.fillStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
        painter.setPen(Qt::NoPen);
    painter.setBrush(ink.fill);
    painter.drawPath(path);
    painter.restore();
}

namespace {

// The gradient stops top, middle and bottom fill the face; rim fills the outer band; ink is the
// label colour; shade is the label's edge or drop shadow.
struct Tones {
    QColor top, middle, bottom, rim, ink, shade;
};

QColor greyOf(const QColor& c)
{
    // qGray gives a weighted luminance; the alpha is kept.
    const int g = qGray(c.rgb());
    return QColor(g, g, g, c.alpha());
}

// Highlighted uses glow as the rim. Pressed darkens the body and reverses the gradient, darker on
// top and lighter below, so the face looks concave. Disabled ignores the style's other colours and
// blends the greyed body 40% toward a mid grey. Normal breaks out of the switch to the final
// return.
Tones tonesFor(const ButtonStyle& style, ButtonState state)
{
    switch (state) {
    case ButtonState::Highlighted: {
        const QColor body = style.litBody;
        return {body.lighter(135), body, body.darker(135), style.glow, style.litInk, style.rim.darker(130)};
    }
    case ButtonState::Pressed: {
        const QColor body = style.body.darker(135);
        return {body.darker(125), body, body.lighter(112), style.rim.darker(140), style.ink.darker(112),
                QColor(0, 0, 0, 200)};
    }
    case ButtonState::Disabled: {
        const QColor body = mix(greyOf(style.body), QColor(150, 150, 150), 0.4);
        return {body.lighter(130), body, body.darker(135), QColor(95, 95, 95), QColor(225, 225, 225),
                QColor(70, 70, 70)};
    }
    case ButtonState::Normal:
        break;
    }
    return {style.body.lighter(140), style.body, style.body.darker(145), style.rim, style.ink, style.rim.darker(120)};
}

}  // namespace

QImage button(QSize size, const QString& label, const ButtonStyle& style, ButtonState state)
{
    QImage image = canvas(size.width(), size.height());
    QPainter painter(&image);
    prepare(painter);
    const Tones tones = tonesFor(style, state);
    const bool pressed = state == ButtonState::Pressed;
    const bool lit = state == ButtonState::Highlighted;

    const QRectF outer(0, 0, size.width(), size.height());
    QPainterPath outerPath;
    outerPath.addRoundedRect(outer, style.radius, style.radius);
    // The whole rounded rectangle is filled with the rim colour. The body painted over it leaves
    // the rim visible only as a band rimWidth wide.
    painter.fillPath(outerPath, tones.rim);

    const qreal rimWidth = lit ? 2.0 : 1.0;
    const QRectF inner = outer.adjusted(rimWidth, rimWidth, -rimWidth, -rimWidth);
    // The inner radius shrinks by the rim width to keep the corners concentric, with a floor of 1.
    // A radius of 6 becomes 4 when highlighted and 5 otherwise.
    const qreal innerRadius = std::max(1.0, style.radius - rimWidth);
    QPainterPath innerPath;
    innerPath.addRoundedRect(inner, innerRadius, innerRadius);
    QLinearGradient body(inner.topLeft(), inner.bottomLeft());
    body.setColorAt(0.0, tones.top);
    body.setColorAt(0.5, tones.middle);
    body.setColorAt(1.0, tones.bottom);
    painter.fillPath(innerPath, body);

    painter.save();
    // The clip keeps the shadow, gloss and halo off the rim; restore lifts it before the highlight
    // outline is drawn on the inner edge.
    painter.setClipPath(innerPath);
    if (pressed) {
        // A shadow along the top and left edges makes the face look sunk.
        painter.setPen(QPen(QColor(0, 0, 0, 110), 2.0));
        painter.drawLine(QPointF(inner.left(), inner.top() + 1), QPointF(inner.right(), inner.top() + 1));
        painter.drawLine(QPointF(inner.left() + 1, inner.top()), QPointF(inner.left() + 1, inner.bottom()));
    } else {
        const QRectF glossRect(inner.left() + 1, inner.top() + 0.5, inner.width() - 2, inner.height() * 0.48);
        QPainterPath gloss;
        gloss.addRoundedRect(glossRect, innerRadius, innerRadius);
        QLinearGradient shine(glossRect.topLeft(), glossRect.bottomLeft());
        // The shine's alpha scales with style.gloss: the lacquer preset at 0.45 gives 54 at the
        // top instead of 120.
        shine.setColorAt(0.0, QColor(255, 255, 255, qRound((lit ? 150 : 120) * style.gloss)));
        shine.setColorAt(1.0, QColor(255, 255, 255, qRound(18 * style.gloss)));
        painter.fillPath(gloss, shine);
    }
    if (lit) {
        QRadialGradient halo(inner.center(), std::max(inner.width(), inner.height()) * 0.6);
        QColor centre = style.glow;
        centre.setAlpha(90);
        halo.setColorAt(0.0, centre);
        halo.setColorAt(1.0, QColor(255, 255, 255, 0));
        painter.fillPath(innerPath, halo);
    }
    painter.restore();

    if (lit) {
        painter.setPen(QPen(QColor(255, 255, 255, 170), 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(innerPath);
    }

    if (style.insetLine) {
        QColor line = tones.ink;
        line.setAlpha(pressed ? 110 : 150);
        QPainterPath inset;
        // When pressed, the inset line moves half a pixel and is fainter, following the sunk face.
        const QRectF insetRect = inner.adjusted(2.5, 2.5, -2.5, -2.5).translated(pressed ? QPointF(0.5, 0.5) : QPointF());
        inset.addRoundedRect(insetRect, std::max(1.0, innerRadius - 2.0), std::max(1.0, innerRadius - 2.0));
        painter.setPen(QPen(line, 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(inset);
    }

    // A pressed label moves one pixel down and right, matching the sunk look.
    const QPointF shift = pressed ? QPointF(1.0, 1.0) : QPointF();
    // The label box ignores the wider rim of the highlighted state, so the
    // label keeps its size and place in every state.
    const QRectF textBox = outer.adjusted(3.5, 1.5, -3.5, -1.5).translated(shift);
    const QFont font = cjkFont(style.face, style.fontPixels);
    const QPainterPath text = fittedText(label, font, textBox, style.lineGap);
    if (lit) {
        // A dark edge keeps the light label readable on the brighter face.
        const qreal edge = std::clamp(style.fontPixels * 0.11, 1.1, 2.6);
        painter.strokePath(text, QPen(tones.shade, edge, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    } else {
        painter.fillPath(text.translated(0.0, 1.0), tones.shade);
    }
    // The ink is painted last so that it lies over the shade.
    painter.fillPath(text, tones.ink);
    return image;
}

ButtonStyle amberStyle()
{
    // Fields not set here keep the ButtonStyle defaults: gloss 1, radius 6, a sans face and
    // 14-pixel text.
    ButtonStyle style;
    style.body = QColor(214, 128, 38);
    style.rim = QColor(96, 46, 10);
    style.ink = QColor(255, 246, 214);
    style.glow = QColor(255, 226, 96);
    style.litBody = QColor(246, 166, 44);
    style.litInk = QColor(255, 255, 250);
    return style;
}

ButtonStyle lacquerStyle()
{
    ButtonStyle style;
    style.body = QColor(176, 30, 28);
    style.rim = QColor(120, 82, 20);
    style.ink = QColor(255, 218, 110);
    style.glow = QColor(255, 214, 70);
    style.litBody = QColor(226, 50, 28);
    style.litInk = QColor(255, 246, 190);
    // The lower gloss and the serif face give the lacquer buttons a flatter, more formal look than
    // the other presets.
    style.gloss = 0.45;
    style.face = Face::Serif;
    return style;
}

ButtonStyle jadeStyle()
{
    ButtonStyle style;
    style.body = QColor(36, 140, 104);
    style.rim = QColor(14, 64, 46);
    style.ink = QColor(240, 255, 244);
    style.glow = QColor(150, 255, 200);
    style.litBody = QColor(40, 176, 126);
    style.litInk = QColor(255, 255, 255);
    return style;
}

}  // namespace paint
