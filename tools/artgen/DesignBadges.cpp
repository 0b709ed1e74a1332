/*
 * Draws the design artwork's badges, seals, speech bubbles and warehouse button for the table
 * window. Most pictures start from a canvas the size of their design entry, lay down a plaque body
 * and a dark well with the plaque helpers, then add gold text or a drawn emblem. Fields the window
 * fills in at run time, such as the dealer's wind or the seconds, are left as empty wells.
 * designPicture then names each picture and checks its size.
 */
#include "Design.h"
#include "DesignPlaque.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace {

using paint::Face;

// Taking the size from the same entry that designPicture checks against keeps the canvas and the
// check in step.
QImage blank(const designart::Art& art)
{
    return paint::canvas(art.size.width(), art.size.height());
}

// 庄 in a gold ring on the left; the window prints the dealer's wind in the
// dark field on the right.
QImage dealerBadge()
{
    QImage image = blank(designart::kDealerBadge);
    QPainter p(&image);
    paint::prepare(p);
    // The well starts at x 35, leaving the left part for the ring and 庄.
    plaque::body(p, QRectF(0.5, 0.5, 70, 24), 11.5);
    plaque::well(p, QRectF(35, 3.5, 31, 18), 7);
    QRadialGradient disc(QPointF(15, 9), 13);
    disc.setColorAt(0.0, QColor(220, 60, 40));
    disc.setColorAt(1.0, QColor(120, 12, 10));
    p.setPen(QPen(QColor(250, 214, 120), 1.2));
    p.setBrush(disc);
    p.drawEllipse(QPointF(17.5, 12.5), 10, 10);
    plaque::goldText(p, QStringLiteral("庄"), paint::cjkFont(Face::Serif, 14, QFont::Black), QRectF(11.5, 6.5, 12, 12));
    return image;
}

// Draws an alarm clock of radius r centred on c. Each bell is the top half of an ellipse, drawn as
// a chord whose angles Qt measures in sixteenths of a degree, and turned 42 degrees from vertical.
// Each foot needs a thicker round-capped pen, so the thin outline pen is set again before the next
// bell and the case.
void clockFace(QPainter& p, const QPointF& c, double r)
{
    // Bells and feet first, the case over them.
    p.setPen(QPen(QColor(70, 36, 8), 0.8));
    p.setBrush(QColor(230, 184, 80));
    for (const double side : {-1.0, 1.0}) {
        p.save();
        p.translate(c);
        p.rotate(side * 42);
        p.drawChord(QRectF(-5.5, -r - 5.2, 11, 10), 0, 180 * 16);
        p.restore();
        p.setPen(QPen(QColor(200, 150, 60), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(side * r * 0.55, r * 0.8), c + QPointF(side * r * 0.85, r * 1.12));
        p.setPen(QPen(QColor(70, 36, 8), 0.8));
    }
    QRadialGradient ring(c + QPointF(-r * 0.4, -r * 0.5), r * 1.8);
    ring.setColorAt(0.0, QColor(255, 238, 170));
    ring.setColorAt(0.6, QColor(214, 160, 60));
    ring.setColorAt(1.0, QColor(130, 84, 22));
    p.setBrush(ring);
    p.drawEllipse(c, r, r);
    QRadialGradient dial(c + QPointF(-2, -2), r);
    dial.setColorAt(0.0, QColor(255, 253, 240));
    dial.setColorAt(1.0, QColor(226, 214, 182));
    p.setPen(QPen(QColor(120, 80, 24), 0.6));
    p.setBrush(dial);
    p.drawEllipse(c, r - 2.4, r - 2.4);
    p.setPen(QPen(QColor(60, 40, 20), 1.0, Qt::SolidLine, Qt::RoundCap));
    // Ticks run clockwise from twelve, with x from the sine and y from minus the cosine, and every
    // third tick is longer. At r 12.5 the long ticks run from 6.5 to 8.9 out from the centre and
    // the short ones from 7.7 to 8.9.
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 6;
        const double outer = r - 3.6, inner = i % 3 == 0 ? r - 6.0 : r - 4.8;
        p.drawLine(c + QPointF(std::sin(a) * inner, -std::cos(a) * inner),
                   c + QPointF(std::sin(a) * outer, -std::cos(a) * outer));
    }
    // One hand points to twelve and is r − 6.5 long, the other points to three and is r − 8 long:
    // 6 and 4.5 at r 12.5.
    p.setPen(QPen(QColor(30, 24, 20), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(0, -(r - 6.5)));
    p.drawLine(c, c + QPointF(r - 8.0, 0));
    p.setPen(QPen(QColor(200, 30, 24), 0.9, Qt::SolidLine, Qt::RoundCap));
    // The thin red hand starts just past the centre on the opposite side and points about 30
    // degrees left of twelve.
    p.drawLine(c + QPointF(1.5, 2.5), c + QPointF(-(r - 6.0) * 0.5, -(r - 6.0) * 0.86));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 24));
    p.drawEllipse(c, 1.4, 1.4);
}

// An alarm clock on the left; the window prints the seconds at (48, 5).
QImage clockBadge()
{
    QImage image = blank(designart::kClock);
    QPainter p(&image);
    paint::prepare(p);
    plaque::body(p, QRectF(0.5, 2.5, 80, 33), 9, plaque::Lacquer::Brown);
    plaque::well(p, QRectF(44, 5, 33, 28), 5);
    clockFace(p, QPointF(21, 20), 12.5);
    return image;
}

// A caption stacked on the left, then ×; the window prints the multiple in
// the dark field from x 52.
QImage multipleBadge(const designart::Art& art, const QString& caption)
{
    QImage image = blank(art);
    QPainter p(&image);
    paint::prepare(p);
    plaque::body(p, QRectF(0.5, 0.5, 79, 28), 7);
    plaque::well(p, QRectF(49, 3, 28.5, 23), 5);
    const QFont small = paint::cjkFont(Face::Sans, 11, QFont::Bold);
    plaque::goldText(p, caption, small, QRectF(4, 3, 24, 23), 1.0);
    plaque::goldText(p, QStringLiteral("×"), paint::cjkFont(Face::Sans, 15, QFont::Black), QRectF(30, 8, 14, 14));
    return image;
}

// A red seal reading 准备, set on a ready seat.
QImage readyMark()
{
    QImage image = blank(designart::kReadyMark);
    QPainter p(&image);
    paint::prepare(p);
    p.setPen(Qt::NoPen);
    // The shadow is the same rounded rectangle shifted right and down, drawn before the plaque so
    // the plaque covers it.
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(QRectF(2.5, 3, 38, 46), 6, 6);
    plaque::body(p, QRectF(0.5, 0.5, 38.5, 46), 6);
    p.setPen(QPen(QColor(255, 220, 130, 200), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(4, 4, 31.5, 39), 3.5, 3.5);
    plaque::goldText(p, QStringLiteral("准\n备"), paint::cjkFont(Face::Serif, 17, QFont::Black), QRectF(7, 6, 25, 35), 1.5);
    return image;
}

// A round red seal reading 听: the seat has declared a ready hand.
QImage readyHandMark()
{
    QImage image = blank(designart::kReadyHandMark);
    QPainter p(&image);
    paint::prepare(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawEllipse(QRectF(2, 2.5, 33, 33));
    QRadialGradient disc(QPointF(14, 13), 20);
    disc.setColorAt(0.0, QColor(226, 66, 44));
    disc.setColorAt(1.0, QColor(128, 14, 10));
    p.setPen(QPen(QColor(250, 214, 120), 1.5));
    p.setBrush(disc);
    p.drawEllipse(QRectF(1, 1, 32, 32));
    p.setPen(QPen(QColor(255, 220, 130, 200), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(4.5, 4.5, 25, 25));
    plaque::goldText(p, QStringLiteral("听"), paint::cjkFont(Face::Serif, 17, QFont::Black), QRectF(7, 7, 20, 20), 1.5);
    return image;
}

// A claim's speech bubble: a round cream body with a gold rim and a tail
// towards the seat that claims (1 the left seat, 2 the top, 3 the right).
QImage claimBubble(const designart::Art& art, int position)
{
    QImage image = blank(art);
    QPainter p(&image);
    paint::prepare(p);
    const QRectF body(4, 6, 72, 64);
    QPolygonF tail;
    // Any position other than 1 or 2 gets the right-hand tail.
    if (position == 1)
        tail << QPointF(14, 52) << QPointF(28, 62) << QPointF(3, 78);
    else if (position == 2)
        tail << QPointF(30, 16) << QPointF(48, 14) << QPointF(26, 1);
    else
        tail << QPointF(52, 62) << QPointF(66, 52) << QPointF(78, 78);
    QPainterPath shape;
    shape.addEllipse(body);
    QPainterPath pointer;
    pointer.addPolygon(tail);
    pointer.closeSubpath();
    // Uniting the ellipse and the tail gives a single outline, so the gold rim runs round both
    // with no seam where they meet.
    shape = shape.united(pointer);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    // The shadow is the whole shape shifted 1.5 right and 2 down, painted before the body.
    p.drawPath(shape.translated(1.5, 2));
    QRadialGradient fill(QPointF(32, 28), 46);
    fill.setColorAt(0.0, QColor(255, 253, 240));
    fill.setColorAt(1.0, QColor(240, 222, 176));
    p.setPen(QPen(QColor(176, 126, 44), 2));
    p.setBrush(fill);
    p.drawPath(shape);
    return image;
}

// The prop warehouse button, in the colours of the button bar.
QImage bank()
{
    paint::ButtonStyle style = paint::amberStyle();
    style.fontPixels = 15;
    // The picture comes straight from the shared button painter at the design entry's size.
    return paint::button(designart::kBank.size, QStringLiteral("仓库"), style, paint::ButtonState::Normal);
}

}  // namespace

void drawDesignBadges(ArtList& out)
{
    out.push_back(designPicture(designart::kDealerBadge, dealerBadge()));
    out.push_back(designPicture(designart::kClock, clockBadge()));
    out.push_back(designPicture(designart::kDiceBadge, multipleBadge(designart::kDiceBadge, QStringLiteral("骰子\n加倍"))));
    out.push_back(designPicture(designart::kWealthBadge, multipleBadge(designart::kWealthBadge, QStringLiteral("财富\n加倍"))));
    out.push_back(designPicture(designart::kReadyMark, readyMark()));
    out.push_back(designPicture(designart::kReadyHandMark, readyHandMark()));
    // Bubble i is drawn at position i + 1, so the three entries get the left, top and right tails
    // in that order.
    for (int i = 0; i < 3; ++i)
        out.push_back(designPicture(designart::kClaimBubbles[i], claimBubble(designart::kClaimBubbles[i], i + 1)));
    out.push_back(designPicture(designart::kBank, bank()));
}
