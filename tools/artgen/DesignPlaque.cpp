/*
 * Painters shared by the badge art: lacquer plaques with a gold rim, sunken dark fields for
 * numbers the window draws, and outlined gold lettering. body and well each set the pen and brush
 * and leave them changed, so a caller sets its own afterwards.
 */
#include "DesignPlaque.h"

#include "Paint.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>

namespace plaque {

// The gold rim is drawn at full size first. The face, inset 1.6, then leaves a gold band. The face
// radius never drops below 1, so radius 2 gives 1 rather than 0.4. A gloss covering the top 45% of
// the face fades from alpha 90 to 8.
void body(QPainter& p, const QRectF& rect, double radius, Lacquer lacquer)
{
    const bool red = lacquer == Lacquer::Red;
    QLinearGradient rim(rect.topLeft(), rect.bottomLeft());
    rim.setColorAt(0.0, QColor(255, 232, 160));
    rim.setColorAt(0.5, QColor(204, 156, 66));
    rim.setColorAt(1.0, QColor(128, 84, 26));
    p.setPen(QPen(QColor(52, 22, 6), 1.0));
    p.setBrush(rim);
    p.drawRoundedRect(rect, radius, radius);

    const QRectF face = rect.adjusted(1.6, 1.6, -1.6, -1.6);
    const double faceRadius = std::max(1.0, radius - 1.6);
    QLinearGradient fill(face.topLeft(), face.bottomLeft());
    fill.setColorAt(0.0, red ? QColor(196, 46, 34) : QColor(120, 66, 30));
    fill.setColorAt(0.55, red ? QColor(146, 20, 18) : QColor(84, 42, 16));
    fill.setColorAt(1.0, red ? QColor(98, 10, 10) : QColor(54, 24, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(face, faceRadius, faceRadius);

    QPainterPath gloss;
    gloss.addRoundedRect(QRectF(face.left() + 1, face.top() + 0.6, face.width() - 2, face.height() * 0.45),
                         faceRadius, faceRadius);
    QLinearGradient shine(face.topLeft(), QPointF(face.left(), face.top() + face.height() * 0.45));
    shine.setColorAt(0.0, QColor(255, 255, 255, 90));
    shine.setColorAt(1.0, QColor(255, 255, 255, 8));
    p.fillPath(gloss, shine);
}

void well(QPainter& p, const QRectF& rect, double radius)
{
    p.setPen(QPen(QColor(255, 226, 150, 170), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(rect.adjusted(-0.5, -0.5, 0.5, 0.5), radius + 0.5, radius + 0.5);
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0.0, QColor(4, 8, 4));
    fill.setColorAt(1.0, QColor(22, 30, 20));
    p.setPen(QPen(QColor(30, 10, 4), 1.0));
    p.setBrush(fill);
    p.drawRoundedRect(rect, radius, radius);
    p.setPen(QPen(QColor(0, 0, 0, 160), 1.2));
    p.drawLine(QPointF(rect.left() + radius, rect.top() + 1.2), QPointF(rect.right() - radius, rect.top() + 1.2));
}

// The path comes from paint::fittedText with lineGap. The gold gradient spans the box rather than
// the glyphs, so it runs from pale to deep over the box height whatever size the text fits at.
void goldText(QPainter& p, const QString& text, const QFont& font, const QRectF& box, double lineGap)
{
    const QPainterPath path = paint::fittedText(text, font, box, lineGap);
    paint::OutlinedInk ink;
    QLinearGradient gold(box.topLeft(), box.bottomLeft());
    gold.setColorAt(0.0, QColor(255, 248, 200));
    gold.setColorAt(0.5, QColor(255, 214, 100));
    gold.setColorAt(1.0, QColor(226, 160, 50));
    ink.fill = gold;
    ink.outline = QColor(70, 14, 6);
    ink.outlineWidth = 2.0;
    ink.shadow = QColor(0, 0, 0, 110);
    ink.shadowOffset = QPointF(0.8, 1.0);
    paint::drawOutlined(p, path, ink);
}

}  // namespace plaque
