#pragma once

#include "Art.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QSize>
#include <QString>

// Painting helpers shared by the drawing files of the generator.
namespace paint {

enum class Face { Sans, Serif };

// The CJK faces of fonts-noto-cjk at a pixel size, so that a picture looks
// the same whatever the screen's resolution.
QFont cjkFont(Face face, qreal pixelSize, QFont::Weight weight = QFont::Bold);

// A fully transparent premultiplied image.
QImage canvas(int width, int height);

// Antialiased painting of shapes, text and scaled pixmaps.
void prepare(QPainter& painter);

ArtPicture numbered(int number, QImage image);

// A text as a path whose ink box is centred in box and, when it is larger
// than box, shrunk to fit. Lines separated by '\n' are stacked.
QPainterPath fittedText(const QString& text, const QFont& font, const QRectF& box, qreal lineGap = 0.0);

// Draws text as a path: a shadow, a wide outline, then a lighter inner outline,
// then the fill.
struct OutlinedInk {
    QBrush fill;
    QColor outline;
    qreal outlineWidth = 3.0;
    QColor innerLine = Qt::transparent;
    qreal innerWidth = 0.0;
    QColor shadow = Qt::transparent;
    QPointF shadowOffset{1.5, 1.5};
    qreal fillStroke = 0.0;  // widens the fill to make thin strokes heavier
};
void drawOutlined(QPainter& painter, const QPainterPath& path, const OutlinedInk& ink);

enum class ButtonState { Normal, Highlighted, Pressed, Disabled };

struct ButtonStyle {
    QColor body;           // middle colour of the normal state
    QColor rim;            // outline of the normal state
    QColor ink;            // label colour of the normal state
    QColor glow;           // rim and halo of the highlighted state
    QColor litBody;        // middle colour of the highlighted state
    QColor litInk;         // label colour of the highlighted state
    qreal gloss = 1.0;     // strength of the shine on the upper half
    qreal radius = 6.0;
    Face face = Face::Sans;
    qreal fontPixels = 14.0;
    qreal lineGap = 0.0;   // between stacked lines of the label
    bool insetLine = false; // a thin line of the label colour just inside the rim
};

// A glossy rounded button filling the whole image, label centred; the label
// may hold '\n' for stacked lines.
QImage button(QSize size, const QString& label, const ButtonStyle& style, ButtonState state);

// The colours every button family shares, so the table's controls match.
ButtonStyle amberStyle();
ButtonStyle lacquerStyle();
ButtonStyle jadeStyle();

QColor mix(const QColor& a, const QColor& b, qreal t);

}  // namespace paint
