#include "Art.h"
#include "Paint.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <array>

namespace {

constexpr int kSize = 77;
constexpr double kOuter = 38.0;
constexpr double kBandOuter = 35.0;
constexpr double kBandInner = 20.5;
constexpr double kLetterRadius = 27.8;

// One star point drawn upwards from the centre, its left half lit and its
// right half in shade; the painter turns it into place.
void starPoint(QPainter& painter, double length, double halfWidth, const QColor& lit, const QColor& shade)
{
    const QPointF tip(0, -length), side(halfWidth, -halfWidth), centre(0, 0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(lit);
    painter.drawPolygon(QPolygonF{centre, QPointF(-side.x(), side.y()), tip});
    painter.setBrush(shade);
    painter.drawPolygon(QPolygonF{centre, side, tip});
}

void paintRing(QPainter& painter)
{
    QRadialGradient rim(QPointF(-12, -14), kOuter * 2.0);
    rim.setColorAt(0.0, QColor(255, 236, 160));
    rim.setColorAt(0.5, QColor(214, 160, 58));
    rim.setColorAt(1.0, QColor(120, 74, 18));
    painter.setPen(QPen(QColor(82, 48, 10), 1.0));
    painter.setBrush(rim);
    painter.drawEllipse(QPointF(0, 0), kOuter, kOuter);

    QRadialGradient band(QPointF(0, 0), kBandOuter);
    band.setColorAt(0.55, QColor(150, 26, 22));
    band.setColorAt(1.0, QColor(92, 12, 12));
    painter.setPen(QPen(QColor(70, 30, 8), 1.0));
    painter.setBrush(band);
    painter.drawEllipse(QPointF(0, 0), kBandOuter, kBandOuter);

    // Small gold studs between the winds.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(236, 196, 96));
    for (int i = 0; i < 4; ++i) {
        painter.save();
        painter.rotate(45 + 90 * i);
        painter.drawEllipse(QPointF(0, -kLetterRadius), 1.6, 1.6);
        painter.restore();
    }

    QRadialGradient disc(QPointF(-5, -6), kBandInner * 1.6);
    disc.setColorAt(0.0, QColor(255, 250, 232));
    disc.setColorAt(1.0, QColor(220, 200, 150));
    painter.setPen(QPen(QColor(200, 150, 52), 1.2));
    painter.setBrush(disc);
    painter.drawEllipse(QPointF(0, 0), kBandInner, kBandInner);
}

void paintStar(QPainter& painter)
{
    for (int i = 0; i < 4; ++i) {
        painter.save();
        painter.rotate(45 + 90 * i);
        starPoint(painter, 13.5, 3.6, QColor(214, 170, 70), QColor(150, 104, 30));
        painter.restore();
    }
    // North points red, as on any compass.
    for (int i = 0; i < 4; ++i) {
        painter.save();
        painter.rotate(90 * i);
        if (i == 0)
            starPoint(painter, 19.0, 4.6, QColor(232, 58, 46), QColor(160, 20, 20));
        else
            starPoint(painter, 19.0, 4.6, QColor(64, 84, 120), QColor(24, 36, 62));
        painter.restore();
    }
    QRadialGradient hub(QPointF(-0.8, -0.8), 3.0);
    hub.setColorAt(0.0, QColor(255, 240, 190));
    hub.setColorAt(1.0, QColor(170, 120, 40));
    painter.setPen(QPen(QColor(90, 60, 20), 0.6));
    painter.setBrush(hub);
    painter.drawEllipse(QPointF(0, 0), 2.4, 2.4);
}

// Each wind sits at its side of the rose with its foot to the rim, so it
// reads upright from the seat it faces.
void paintWinds(QPainter& painter)
{
    struct Wind {
        const char16_t* name;
        double turn;
    };
    constexpr std::array<Wind, 4> winds{{{u"南", 0}, {u"西", 90}, {u"北", 180}, {u"東", 270}}};
    const QFont font = paint::cjkFont(paint::Face::Serif, 15);
    const QRectF box(-8.5, kLetterRadius - 8.5, 17, 17);
    paint::OutlinedInk ink;
    ink.fill = QColor(255, 228, 140);
    ink.outline = QColor(60, 8, 8);
    ink.outlineWidth = 2.0;
    ink.fillStroke = 0.5;
    for (const Wind& wind : winds) {
        painter.save();
        painter.rotate(wind.turn);
        paint::drawOutlined(painter, paint::fittedText(QString::fromUtf16(wind.name), font, box), ink);
        painter.restore();
    }
}

// The rose with the own wind at the bottom: seat index 0 sits in the north,
// 1 in the west, 2 in the south, 3 in the east.
QImage compass(double turn)
{
    QImage image = paint::canvas(kSize, kSize);
    QPainter painter(&image);
    paint::prepare(painter);
    painter.translate(kSize / 2.0, kSize / 2.0);
    painter.rotate(turn);
    paintRing(painter);
    paintStar(painter);
    paintWinds(painter);
    return image;
}

}  // namespace

void drawCompass(ArtList& out)
{
    constexpr std::array<double, 4> turns{180, -90, 0, 90};
    for (int seat = 0; seat < 4; ++seat)
        out.push_back(paint::numbered(126 + seat, compass(turns[seat])));
}
