/*
 * Paints twenty cartoon head-and-shoulder portraits of 85 x 90 pixels from a table of Person
 * records. Each record picks the hair, collar, eyes, mouth, glasses, hat, beard, earrings and
 * colours. portrait layers the pieces back to front on one painter, so the order of the paint
 * calls decides what covers what. Every shape is a QPainterPath on a shared grid set by cx and the
 * eye and mouth constants, and hair is carved with path unions, intersections and subtractions.
 * drawPortraits numbers the first ten pictures from 191 and the last ten from 401.
 */
#include "Art.h"
#include "Paint.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <numbers>

namespace {

enum class Hair { Short, SidePart, Spiky, Bald, Curly, Slick, Long, Bob, Ponytail, Bun, TwinTails, Pixie, Wavy, Braid };
enum class Hat { None, Cap, Beanie, StrawHat, Headband, Flower };
enum class Eyes { Round, Happy, Lashes };
enum class Mouth { Smile, Open, Small };
enum class Collar { Tee, Shirt, Suit, Mandarin, Hoodie, VNeck };
enum class Glasses { None, Round, Square };
enum class Beard { None, Moustache, Full };

// The table fills these fields by position, so their order is part of the data. Fields from eyes
// onward have defaults, so a row may stop early. A transparent earrings colour means none, and
// hatColour is used only when hat is not None.
struct Person {
    bool woman;
    QColor background;
    QColor skin;
    Hair hair;
    QColor hairColour;
    Collar collar;
    QColor cloth;
    Eyes eyes = Eyes::Round;
    Mouth mouth = Mouth::Smile;
    Glasses glasses = Glasses::None;
    Hat hat = Hat::None;
    QColor hatColour = Qt::transparent;
    Beard beard = Beard::None;
    QColor earrings = Qt::transparent;
    bool aged = false;
    bool blush = false;
};

// kWidth and kHeight are the image size, and cx is its horizontal centre. The y constants are
// positions on the layout grid before portrait's 1.1 enlargement.
constexpr int kWidth = 85;
constexpr int kHeight = 90;
constexpr double cx = 42.5;
constexpr double kHeadTop = 18.0;
constexpr double kEyeY = 43.0;
constexpr double kEyeGap = 8.5;
constexpr double kMouthY = 54.5;

const QColor kLight(255, 226, 200), kFair(246, 208, 172), kMedium(228, 180, 138), kTan(198, 146, 104),
    kDeep(146, 98, 66);
const QColor kBlack(36, 32, 34), kDarkBrown(78, 50, 32), kBrown(122, 78, 44), kAuburn(150, 64, 34),
    kBlond(222, 178, 90), kGrey(168, 166, 164), kSilver(214, 212, 208);

// Builds a path holding one ellipse centred at (x, y) with radii rx and ry.
QPainterPath ellipse(double x, double y, double rx, double ry)
{
    QPainterPath path;
    path.addEllipse(QPointF(x, y), rx, ry);
    return path;
}

// Takes the four edges, not a corner and a size.
QPainterPath rect(double left, double top, double right, double bottom)
{
    QPainterPath path;
    path.addRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
    return path;
}

// Women get a head one pixel narrower on each side and a chin 1.5 pixels higher.
double headHalfWidth(const Person& p) { return p.woman ? 18.0 : 19.0; }
double chinY(const Person& p) { return p.woman ? 62.0 : 63.5; }

QPainterPath headShape(const Person& p)
{
    // jaw sets how far the chin's control points sit from the centre: for a man, 19 x 0.62 puts
    // them 11.8 pixels out, which gives a squarer jaw than 18 x 0.45 = 8.1 for a woman.
    const double w = headHalfWidth(p), chin = chinY(p), mid = kHeadTop + 22.0;
    const double jaw = p.woman ? 0.45 : 0.62;
    QPainterPath path;
    // Four cubics run from the crown down the right cheek to y 40, on to the chin, then up the
    // left side and back to the crown.
    path.moveTo(cx, kHeadTop);
    path.cubicTo(cx + w * 1.1, kHeadTop, cx + w, mid - 12, cx + w, mid);
    path.cubicTo(cx + w, mid + 12, cx + w * jaw, chin, cx, chin);
    path.cubicTo(cx - w * jaw, chin, cx - w, mid + 12, cx - w, mid);
    path.cubicTo(cx - w, mid - 12, cx - w * 1.1, kHeadTop, cx, kHeadTop);
    path.closeSubpath();
    return path;
}

// Where the face shows through the hair: the forehead line and the temples.
QPainterPath faceWindow(double left, double right, const QPointF& c1, const QPointF& c2, double fringeY,
                        const QPointF& c3, const QPointF& c4, double templeY)
{
    QPainterPath path;
    // The window starts at y 80, well below the hair, rises to templeY on the left, curves through
    // two cubics to the fringe at cx, comes down to the right temple and drops back to 80.
    // Subtracting it from a hair cap leaves hair only above the forehead line and outside the
    // temples; the control points set each style's hairline.
    path.moveTo(left, 80);
    path.lineTo(left, templeY);
    path.cubicTo(c1, c2, QPointF(cx, fringeY));
    path.cubicTo(c3, c4, QPointF(right, templeY));
    path.lineTo(right, 80);
    path.closeSubpath();
    return path;
}

// lift raises the top and grows the height by the same amount, so the bottom stays at y 50: with
// lift 1 the top moves from 16 to 14.
QPainterPath topCap(double lift = 0.0) { return ellipse(cx, 33.0 - lift, 21.5, 17.0 + lift); }

QPainterPath spikes()
{
    QPolygonF points;
    // The sixteen points, i from 0 to 15, alternate between radius 21 (even i) and 27 (odd i, the
    // tips). They run across the upper half circle from 1.05 pi to 1.95 pi, with x squeezed by
    // 0.92.
    constexpr int count = 15;
    for (int i = 0; i <= count; ++i) {
        const double angle = std::numbers::pi * (1.05 + 0.9 * i / count);
        const double radius = i % 2 ? 27.0 : 21.0;
        points << QPointF(cx + std::cos(angle) * radius * 0.92, 37.0 + std::sin(angle) * radius);
    }
    // Two base points at y 46 close the crown, and the union with an ellipse fills the space
    // between the spikes.
    points << QPointF(cx + 20, 46) << QPointF(cx - 20, 46);
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    return path.united(ellipse(cx, 34, 20.5, 15));
}

QPainterPath curls(double top, double spread, int count, double radius)
{
    QPainterPath path = ellipse(cx, top + 15, spread, 15);
    for (int i = 0; i < count; ++i) {
        // The circles are spread from pi to 2 pi over the upper half of the base ellipse, with the
        // first on the left edge and the last on the right. With count 9 the step is pi / 8.
        const double angle = std::numbers::pi * (1.0 + double(i) / (count - 1));
        path = path.united(ellipse(cx + std::cos(angle) * spread, top + 15 + std::sin(angle) * 15, radius, radius));
    }
    return path;
}

QPainterPath wavySide(double x, double top, double bottom, double width, double phase)
{
    QPainterPath path;
    path.moveTo(x, top);
    // Both edges follow the same sine, so the strip keeps a constant width. The path runs down the
    // left edge and back up the right in steps of one pixel, and phase shifts the wave so the two
    // sides of a head differ.
    for (double y = top; y <= bottom; y += 1.0)
        path.lineTo(x - width / 2 + std::sin((y + phase) * 0.45) * 2.2, y);
    for (double y = bottom; y >= top; y -= 1.0)
        path.lineTo(x + width / 2 + std::sin((y + phase) * 0.45) * 2.2, y);
    path.closeSubpath();
    return path;
}

// Hair behind the head and neck.
QPainterPath backHair(const Person& p)
{
    // Back hair is painted before the head so that the face covers it. Styles with nothing behind
    // the head return an empty path, which paintHair skips.
    switch (p.hair) {
    case Hair::Long: {
        QPainterPath path;
        path.addRoundedRect(QRectF(cx - 24, 20, 48, 60), 14, 14);
        return path.united(ellipse(cx, 34, 23, 18));
    }
    case Hair::Wavy:
        return wavySide(cx - 19, 30, 80, 11, 0).united(wavySide(cx + 19, 30, 80, 11, 3)).united(ellipse(cx, 36, 24, 20));
    case Hair::Bob: {
        QPainterPath path;
        path.addRoundedRect(QRectF(cx - 24, 20, 48, 44), 12, 12);
        return path.united(ellipse(cx, 34, 23.5, 18));
    }
    case Hair::Ponytail: {
        QTransform tilt;
        // The ponytail is an ellipse tilted 18 degrees, centred at (64, 46) to the right of the
        // head.
        tilt.translate(64, 46);
        tilt.rotate(-18);
        return tilt.map(ellipse(0, 0, 7, 18));
    }
    case Hair::Bun:
        return ellipse(cx, 16, 9, 8);
    case Hair::TwinTails: {
        QPainterPath tails;
        for (int side : {-1, 1}) {
            QTransform swing;
            // side mirrors each tail: centres 25 pixels either side of cx, tilted in opposite
            // directions.
            swing.translate(cx + side * 25, 52);
            swing.rotate(side * -12);
            tails = tails.united(swing.map(ellipse(0, 0, 6.5, 17)));
        }
        return tails;
    }
    case Hair::Braid:
        return ellipse(cx, 36, 22, 19);
    default:
        return {};
    }
}

// Hair over the forehead, the temples and, for long hair, down the sides.
QPainterPath frontHair(const Person& p)
{
    // l and r are the sides of the face window, 16.5 pixels either side of the centre. Hair
    // between these edges and the outer cap remains at the temples.
    const double l = cx - 16.5, r = cx + 16.5;
    switch (p.hair) {
    case Hair::Short:
        // Intersecting with the rectangle stops short hair at y 45 so it does not hang over the
        // cheeks. Long and Wavy skip this cut because their sides fall past the ears.
        return topCap().intersected(rect(0, 0, kWidth, 45))
            .subtracted(faceWindow(l, r, {l + 3, 28}, {cx - 6, 30}, 28.5, {cx + 7, 29.5}, {r - 2, 27}, 36));
    case Hair::SidePart:
        return topCap(0.5).intersected(rect(0, 0, kWidth, 45))
            .subtracted(faceWindow(l, r, {l + 1, 28}, {cx - 10, 26}, 29, {cx + 10, 31}, {r - 1, 33}, 40));
    case Hair::Spiky:
        return spikes().intersected(rect(0, 0, kWidth, 45))
            .subtracted(faceWindow(l, r, {l + 2, 30}, {cx - 5, 31}, 29, {cx + 5, 31}, {r - 2, 30}, 37));
    case Hair::Bald:
        // A bald head keeps only two tufts over the ears.
        return ellipse(cx - 18.5, 40, 3.6, 7).united(ellipse(cx + 18.5, 40, 3.6, 7));
    case Hair::Curly:
        return curls(15.5, 19, 9, 5.5).intersected(rect(0, 0, kWidth, 45))
            .subtracted(faceWindow(l, r, {l + 2, 29}, {cx - 6, 32}, 30, {cx + 6, 32}, {r - 2, 29}, 37));
    case Hair::Slick:
        return topCap(1.0).intersected(rect(0, 0, kWidth, 44))
            .subtracted(faceWindow(l, r, {l + 1, 27}, {cx - 8, 25}, 26, {cx + 8, 25}, {r - 1, 27}, 37));
    case Hair::Long:
    case Hair::Wavy:
        return topCap(0.5).subtracted(faceWindow(l + 1, r - 1, {l + 2, 27}, {cx - 3, 27}, 25.5, {cx + 3, 27},
                                                 {r - 2, 27}, 38));
    case Hair::Bob:
        // The added rectangle gives the bob its sides down to y 60. A fringe at 33 and temples at
        // 34 give it a nearly straight fringe.
        return topCap(0.5).united(rect(cx - 21.5, 30, cx + 21.5, 60))
            .subtracted(faceWindow(l + 1, r - 1, {l + 1, 33}, {cx - 6, 33}, 33, {cx + 6, 33}, {r - 1, 33}, 34));
    case Hair::Ponytail:
        return topCap().intersected(rect(0, 0, kWidth, 44))
            .subtracted(faceWindow(l, r, {l + 1, 26}, {cx - 10, 27}, 28, {cx + 8, 32}, {r - 1, 36}, 38));
    case Hair::Bun:
        return topCap(0.5).intersected(rect(0, 0, kWidth, 42))
            .subtracted(faceWindow(l, r, {l + 1, 27}, {cx - 6, 24.5}, 25, {cx + 6, 24.5}, {r - 1, 27}, 36));
    case Hair::TwinTails:
        return topCap(0.5).intersected(rect(0, 0, kWidth, 46))
            .subtracted(faceWindow(l, r, {l + 1, 32}, {cx - 8, 33}, 31.5, {cx + 8, 33}, {r - 1, 32}, 35));
    case Hair::Pixie:
        return topCap().intersected(rect(0, 0, kWidth, 44))
            .subtracted(faceWindow(l, r, {l + 1, 30}, {cx - 12, 27}, 28, {cx + 5, 33}, {r - 2, 36}, 38));
    case Hair::Braid: {
        QPainterPath braid;
        // The braid is six overlapping circles, each 1.4 pixels right and 6 pixels below the last.
        for (int i = 0; i < 6; ++i)
            braid = braid.united(ellipse(cx + 18 + i * 1.4, 52 + i * 6, 4.6, 4.2));
        return topCap(0.5).subtracted(faceWindow(l, r, {l + 1, 27}, {cx - 9, 26}, 27.5, {cx + 6, 30},
                                                 {r - 1, 31}, 38)).united(braid);
    }
    }
    // Reached only for a value outside the enumerators; it yields an empty path.
    return {};
}

void fillOutlined(QPainter& painter, const QPainterPath& path, const QBrush& brush, const QColor& line,
                  double width = 1.0)
{
    // The pen and brush stay set afterwards, so each later step sets its own before drawing.
    painter.setPen(QPen(line, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(brush);
    painter.drawPath(path);
}

void paintBackground(QPainter& painter, const Person& p)
{
    QLinearGradient wash(0, 0, 0, kHeight);
    wash.setColorAt(0.0, p.background.lighter(118));
    wash.setColorAt(1.0, p.background.darker(108));
    painter.fillRect(QRectF(0, 0, kWidth, kHeight), wash);
    // A white glow centred behind the head fades to clear at radius 40. It is painted before
    // portrait's enlargement, so it covers the whole picture at its real size.
    QRadialGradient light(QPointF(cx, 36), 40);
    light.setColorAt(0.0, QColor(255, 255, 255, 130));
    light.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.fillRect(QRectF(0, 0, kWidth, kHeight), light);
}

QPainterPath bodyShape(const Person& p)
{
    const double shoulder = p.woman ? 14.0 : 10.0;
    QPainterPath path;
    // The outline starts and ends one pixel below the picture, so its bottom edge never shows. The
    // shoulders curve up to a neckline at y 70 running 12 pixels either side of cx; a woman's
    // shoulder value of 14 draws them in more narrowly than 10.
    path.moveTo(2, kHeight + 1);
    path.cubicTo(3, 78, shoulder, 72, cx - 12, 70);
    path.lineTo(cx + 12, 70);
    path.cubicTo(kWidth - shoulder, 72, kWidth - 3, 78, kWidth - 2, kHeight + 1);
    path.closeSubpath();
    return path;
}

void paintBody(QPainter& painter, const Person& p)
{
    const QColor line = p.cloth.darker(170);
    QPainterPath body = bodyShape(p);
    // The opening is cut out of the cloth, so the neck painted earlier shows through it. Mandarin
    // has no opening because its band covers the neck.
    QPainterPath opening;
    switch (p.collar) {
    case Collar::Tee:
    case Collar::Hoodie:
        opening = ellipse(cx, 69, 8.5, 6.5);
        break;
    case Collar::Shirt:
    case Collar::Suit:
    case Collar::VNeck:
        opening.moveTo(cx - 8, 68);
        opening.lineTo(cx + 8, 68);
        // A V-neck points down to y 81; shirt and suit openings reach y 84.
        opening.lineTo(cx, p.collar == Collar::VNeck ? 81 : 84);
        opening.closeSubpath();
        break;
    case Collar::Mandarin:
        break;
    }
    // The hood is painted first so the body covers its lower part, leaving only a rolled edge
    // above the shoulders.
    if (p.collar == Collar::Hoodie) {
        QPainterPath hood;
        hood.addRoundedRect(QRectF(cx - 17, 65, 34, 12), 6, 6);
        fillOutlined(painter, hood, p.cloth.darker(118), line);
    }
    if (p.collar == Collar::Shirt)
        painter.fillPath(opening, p.skin.darker(106));
    QLinearGradient cloth(0, 68, 0, kHeight);
    cloth.setColorAt(0.0, p.cloth.lighter(112));
    cloth.setColorAt(1.0, p.cloth.darker(115));
    fillOutlined(painter, body.subtracted(opening), cloth, line);

    switch (p.collar) {
    case Collar::Tee:
        painter.setPen(QPen(p.cloth.darker(135), 1.6));
        painter.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree: starting at 180 and sweeping 180 draws the lower
        // half of the ellipse, a rim round the neckline.
        painter.drawArc(QRectF(cx - 9.5, 61.5, 19, 14.5), 180 * 16, 180 * 16);
        break;
    case Collar::Hoodie:
        painter.setPen(QPen(QColor(245, 245, 240), 1.3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(cx - 4, 75), QPointF(cx - 4.5, 84));
        painter.drawLine(QPointF(cx + 4, 75), QPointF(cx + 4.5, 84));
        break;
    case Collar::Shirt:
    case Collar::Suit: {
        // A suit has a white shirt and a red tie under its lapels; a shirt's collar is a lighter
        // tint of the cloth.
        const QColor shirt = p.collar == Collar::Suit ? QColor(250, 250, 250) : p.cloth.lighter(135);
        if (p.collar == Collar::Suit) {
            QPainterPath vee;
            vee.moveTo(cx - 8, 68);
            vee.lineTo(cx + 8, 68);
            vee.lineTo(cx, 84);
            vee.closeSubpath();
            painter.fillPath(vee, shirt);
            QPainterPath tie;
            tie.moveTo(cx - 2, 70);
            tie.lineTo(cx + 2, 70);
            tie.lineTo(cx + 3, 82);
            tie.lineTo(cx, 86);
            tie.lineTo(cx - 3, 82);
            tie.closeSubpath();
            fillOutlined(painter, tie, QColor(196, 36, 40), QColor(110, 16, 20), 0.8);
        }
        for (int side : {-1, 1}) {
            QPainterPath wing;
            // side mirrors one collar wing to the left and right of the centre.
            wing.moveTo(cx + side * 8.5, 66.5);
            wing.lineTo(cx + side * 0.5, 71.5);
            wing.lineTo(cx + side * 4.0, 78.5);
            wing.lineTo(cx + side * 10.5, 71.0);
            wing.closeSubpath();
            fillOutlined(painter, wing, shirt, shirt.darker(150), 0.8);
        }
        break;
    }
    case Collar::VNeck: {
        QPainterPath under;
        under.moveTo(cx - 7, 69);
        under.lineTo(cx + 7, 69);
        under.lineTo(cx, 79);
        under.closeSubpath();
        painter.fillPath(under, QColor(248, 246, 236));
        painter.setPen(QPen(p.cloth.darker(140), 1.6));
        painter.drawLine(QPointF(cx - 8, 68), QPointF(cx, 81));
        painter.drawLine(QPointF(cx + 8, 68), QPointF(cx, 81));
        break;
    }
    case Collar::Mandarin: {
        QPainterPath band;
        band.addRoundedRect(QRectF(cx - 8.5, 64, 17, 7), 2.5, 2.5);
        fillOutlined(painter, band, p.cloth.lighter(108), line);
        const QColor gold(240, 196, 80);
        painter.setPen(QPen(gold, 1.2));
        painter.drawLine(QPointF(cx - 8, 70.5), QPointF(cx + 8, 70.5));
        // The side-fastened front: a curved edge from the collar to the
        // right underarm with knotted buttons along it.
        QPainterPath placket;
        // The edge curves from the collar to the right, then runs straight down to the bottom of
        // the picture.
        placket.moveTo(cx - 1, 71);
        placket.quadTo(cx + 10, 72, cx + 14, 78);
        placket.lineTo(cx + 14, kHeight);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(placket);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gold);
        for (const QPointF& knot : {QPointF(cx + 5, 72.2), QPointF(cx + 11, 75.2), QPointF(cx + 14, 82)})
            painter.drawEllipse(knot, 1.4, 1.4);
        break;
    }
    }
}

void paintNeckAndHead(QPainter& painter, const Person& p)
{
    const QColor line = p.skin.darker(165);
    // The neck is drawn before the head so the chin covers its top. The darker ellipse under the
    // chin shows only below the jaw line.
    fillOutlined(painter, rect(cx - 6.5, 55, cx + 6.5, 76), p.skin.darker(106), line);
    painter.fillPath(ellipse(cx, 60.5, 6.5, 3.5), p.skin.darker(122));

    const double w = headHalfWidth(p);
    for (int side : {-1, 1}) {
        const QPainterPath ear = ellipse(cx + side * (w + 0.5), 45, 3.6, 5.4);
        fillOutlined(painter, ear, p.skin, line);
        painter.setPen(QPen(p.skin.darker(125), 0.9));
        // The arc sweeps 180 degrees over the outer half of each ear: from bottom to top through
        // the right side for the right ear, and through the left for the left.
        painter.drawArc(QRectF(cx + side * (w + 0.5) - 1.8, 42, 3.6, 6), side > 0 ? -90 * 16 : 90 * 16, 180 * 16);
    }
    QRadialGradient shade(QPointF(cx - 5, 36), 30);
    shade.setColorAt(0.0, p.skin.lighter(106));
    shade.setColorAt(0.75, p.skin);
    shade.setColorAt(1.0, p.skin.darker(112));
    // The head is painted after the ears, so it hides their inner halves. The radial shade is
    // lighter toward the upper left.
    fillOutlined(painter, headShape(p), shade, line);
    if (p.hair == Hair::Bald) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 90));
        painter.drawEllipse(QPointF(cx - 6, 24), 5, 2.6);
    }
}

void paintEyes(QPainter& painter, const Person& p)
{
    const QColor ink(40, 30, 30);
    // Brows are darkened more for bald or aged people, whose hair colours are the light greys.
    const QColor brow = p.hair == Hair::Bald || p.aged ? p.hairColour.darker(130) : p.hairColour.darker(115);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(brow, p.woman ? 1.3 : 2.0, Qt::SolidLine, Qt::RoundCap));
    for (int side : {-1, 1}) {
        const double x = cx + side * kEyeGap;
        QPainterPath arch;
        // side mirrors the arch, so each brow starts near the nose at kEyeY - 5.5 and ends
        // slightly higher at the outer corner.
        arch.moveTo(x - side * 4, kEyeY - 5.5);
        arch.quadTo(x, kEyeY - 8.5, x + side * 4.5, kEyeY - 6);
        painter.drawPath(arch);
    }
    for (int side : {-1, 1}) {
        const double x = cx + side * kEyeGap;
        if (p.eyes == Eyes::Happy) {
            painter.setPen(QPen(ink, 1.7, Qt::SolidLine, Qt::RoundCap));
            painter.setBrush(Qt::NoBrush);
            QPainterPath arc;
            arc.moveTo(x - 3.2, kEyeY + 1);
            arc.quadTo(x, kEyeY - 3.2, x + 3.2, kEyeY + 1);
            painter.drawPath(arc);
            // A happy eye is only a closed arc, so the round eye below is skipped.
            continue;
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        // Three layers make the eye: a white, a dark pupil nudged down and right, and a small
        // highlight up and left.
        painter.drawEllipse(QPointF(x, kEyeY), 3.6, 3.4);
        painter.setBrush(ink);
        painter.drawEllipse(QPointF(x + 0.3, kEyeY + 0.3), 2.5, 2.9);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(x - 0.6, kEyeY - 0.8), 0.95, 0.95);
        if (p.eyes == Eyes::Lashes) {
            painter.setPen(QPen(ink, 1.1, Qt::SolidLine, Qt::RoundCap));
            // side puts both lashes at the outer corner of each eye.
            painter.drawLine(QPointF(x + side * 3.2, kEyeY - 2.2), QPointF(x + side * 5.0, kEyeY - 3.6));
            painter.drawLine(QPointF(x + side * 2.0, kEyeY - 3.2), QPointF(x + side * 3.2, kEyeY - 4.8));
        }
    }
}

void paintMouthAndNose(QPainter& painter, const Person& p)
{
    const QColor line = p.skin.darker(150);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(line, 1.2, Qt::SolidLine, Qt::RoundCap));
    QPainterPath nose;
    nose.moveTo(cx - 0.5, 46.5);
    nose.quadTo(cx + 2.2, 50.2, cx - 1.5, 50.6);
    painter.drawPath(nose);

    if (p.blush) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 120, 120, 80));
        painter.drawEllipse(QPointF(cx - 12.5, 50.5), 3.8, 2.3);
        painter.drawEllipse(QPointF(cx + 12.5, 50.5), 3.8, 2.3);
    }
    if (p.aged) {
        painter.setPen(QPen(p.skin.darker(130), 0.9, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        for (int side : {-1, 1}) {
            // Two short crease lines at each outer eye corner and a curved fold from nose to mouth
            // mark an aged face.
            painter.drawLine(QPointF(cx + side * 13.2, kEyeY - 0.5), QPointF(cx + side * 15.2, kEyeY - 1.5));
            painter.drawLine(QPointF(cx + side * 13.2, kEyeY + 1.2), QPointF(cx + side * 15.2, kEyeY + 1.8));
            QPainterPath fold;
            fold.moveTo(cx + side * 6, 49);
            fold.quadTo(cx + side * 8.5, 53, cx + side * 7.5, 56.5);
            painter.drawPath(fold);
        }
    }

    const QColor lips = p.woman ? QColor(206, 70, 84) : p.skin.darker(175);
    switch (p.mouth) {
    case Mouth::Smile:
    case Mouth::Small: {
        // The control point sits half x 0.75 below the corners. For the 5.5 half-width smile, the
        // curve's middle then lies about 1.8 pixels below kMouthY.
        const double half = p.mouth == Mouth::Small ? 3.5 : 5.5;
        painter.setPen(QPen(lips, p.woman ? 1.6 : 1.5, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        QPainterPath smile;
        smile.moveTo(cx - half, kMouthY - 0.5);
        smile.quadTo(cx, kMouthY + half * 0.75, cx + half, kMouthY - 0.5);
        painter.drawPath(smile);
        break;
    }
    case Mouth::Open: {
        QPainterPath open;
        open.moveTo(cx - 6, kMouthY - 1);
        open.quadTo(cx, kMouthY, cx + 6, kMouthY - 1);
        open.quadTo(cx + 4.5, kMouthY + 7, cx, kMouthY + 7);
        open.quadTo(cx - 4.5, kMouthY + 7, cx - 6, kMouthY - 1);
        open.closeSubpath();
        fillOutlined(painter, open, QColor(150, 40, 46), QColor(110, 30, 34), 1.0);
        painter.save();
        // The clip keeps the teeth band and tongue inside the mouth, and restore removes it.
        painter.setClipPath(open);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(cx - 6, kMouthY - 2, 12, 3.2));
        painter.setBrush(QColor(240, 120, 130));
        painter.drawEllipse(QPointF(cx, kMouthY + 6.5), 4, 2.6);
        painter.restore();
        break;
    }
    }
}

void paintBeard(QPainter& painter, const Person& p)
{
    const QColor colour = p.hairColour;
    const QColor line = colour.darker(140);
    if (p.beard == Beard::Full) {
        const double w = headHalfWidth(p), chin = chinY(p);
        QPainterPath beard;
        // The beard runs from one cheek at y 44 round to three pixels below the chin and up the
        // other cheek, then returns along the upper-lip line at y 52. The ellipse cut out of it
        // leaves the mouth visible.
        beard.moveTo(cx - w, 44);
        beard.cubicTo(cx - w, 58, cx - 10, chin + 3, cx, chin + 3);
        beard.cubicTo(cx + 10, chin + 3, cx + w, 58, cx + w, 44);
        beard.cubicTo(cx + w - 3, 53, cx + 8, 52, cx, 52);
        beard.cubicTo(cx - 8, 52, cx - w + 3, 53, cx - w, 44);
        beard.closeSubpath();
        fillOutlined(painter, beard.subtracted(ellipse(cx, kMouthY + 1.5, 6.5, 3.6)), colour, line, 0.8);
    }
    // Full beards also get the moustache.
    if (p.beard != Beard::None) {
        QPainterPath moustache;
        moustache.moveTo(cx, 51.5);
        moustache.cubicTo(cx - 3, 50, cx - 7, 50.5, cx - 7.5, 54);
        moustache.cubicTo(cx - 5, 53, cx - 2, 53.5, cx, 53);
        moustache.cubicTo(cx + 2, 53.5, cx + 5, 53, cx + 7.5, 54);
        moustache.cubicTo(cx + 7, 50.5, cx + 3, 50, cx, 51.5);
        moustache.closeSubpath();
        fillOutlined(painter, moustache, colour, line, 0.8);
    }
}

void paintGlasses(QPainter& painter, const Person& p)
{
    if (p.glasses == Glasses::None)
        return;
    const QColor frame = p.glasses == Glasses::Round ? QColor(120, 80, 40) : QColor(30, 30, 40);
    painter.setPen(QPen(frame, 1.4));
    // Lenses get a faint white wash. Each arm runs from the outer edge of a lens to the side of
    // the head.
    painter.setBrush(QColor(255, 255, 255, 45));
    for (int side : {-1, 1}) {
        const QPointF centre(cx + side * kEyeGap, kEyeY + 0.3);
        if (p.glasses == Glasses::Round)
            painter.drawEllipse(centre, 5.6, 5.6);
        else
            painter.drawRoundedRect(QRectF(centre.x() - 6.3, centre.y() - 4.6, 12.6, 9.2), 2, 2);
        painter.drawLine(QPointF(cx + side * (kEyeGap + 6.0), kEyeY - 1), QPointF(cx + side * headHalfWidth(p), kEyeY - 2));
    }
    painter.setBrush(Qt::NoBrush);
    // Sweeping 0 to 180 degrees draws the upper half of a small ellipse as the bridge between the
    // lenses.
    painter.drawArc(QRectF(cx - 3, kEyeY - 2, 6, 4), 0, 180 * 16);
}

void paintEarrings(QPainter& painter, const Person& p)
{
    // An invalid or fully transparent colour means no earrings, which is the Person default.
    if (!p.earrings.isValid() || p.earrings.alpha() == 0)
        return;
    painter.setPen(QPen(p.earrings.darker(150), 0.6));
    painter.setBrush(p.earrings);
    for (int side : {-1, 1})
        painter.drawEllipse(QPointF(cx + side * (headHalfWidth(p) + 0.8), 51.5), 1.7, 1.7);
}

void paintHair(QPainter& painter, const Person& p, const QPainterPath& hair)
{
    if (hair.isEmpty())
        return;
    // The gradient spans fixed y positions 14 to 80 rather than the hair's own bounds, so every
    // style is lightest at the crown.
    QLinearGradient sheen(0, 14, 0, 80);
    sheen.setColorAt(0.0, p.hairColour.lighter(135));
    sheen.setColorAt(0.3, p.hairColour);
    sheen.setColorAt(1.0, p.hairColour.darker(125));
    fillOutlined(painter, hair, sheen, p.hairColour.darker(170));
}

void paintHairDetails(QPainter& painter, const Person& p)
{
    const QColor shine(255, 255, 255, 70);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(shine, 1.6, Qt::SolidLine, Qt::RoundCap));
    // The shine arc at the upper left of the crown is skipped for bald and curly heads.
    if (p.hair != Hair::Bald && p.hair != Hair::Curly)
        painter.drawArc(QRectF(cx - 13, 19, 14, 10), 100 * 16, 60 * 16);
    const QColor tie(220, 50, 70);
    painter.setPen(QPen(tie.darker(150), 0.7));
    painter.setBrush(tie);
    if (p.hair == Hair::Ponytail)
        painter.drawEllipse(QPointF(60.5, 31.5), 2.4, 2.4);
    if (p.hair == Hair::TwinTails) {
        for (int side : {-1, 1}) {
            QPainterPath bow;
            const double x = cx + side * 21.5;
            // Each bow is two triangles meeting at a point beside the head.
            bow.moveTo(x, 36);
            bow.lineTo(x - 4, 32.5);
            bow.lineTo(x - 4, 39.5);
            bow.closeSubpath();
            bow.moveTo(x, 36);
            bow.lineTo(x + 4, 32.5);
            bow.lineTo(x + 4, 39.5);
            bow.closeSubpath();
            painter.drawPath(bow);
        }
    }
    if (p.hair == Hair::SidePart) {
        painter.setPen(QPen(p.hairColour.darker(160), 1.0, Qt::SolidLine, Qt::RoundCap));
        // A short dark line marks the parting on the left.
        painter.drawLine(QPointF(cx - 8, 17.5), QPointF(cx - 9, 25));
    }
}

void paintHat(QPainter& painter, const Person& p)
{
    // Hats are painted last, over the hair.
    const QColor c = p.hatColour;
    const QColor line = c.darker(165);
    switch (p.hat) {
    case Hat::None:
        return;
    case Hat::Cap: {
        // The cap's crown is an ellipse cut off at y 31, where the curved brim begins.
        const QPainterPath crown = ellipse(cx, 31, 21, 16).intersected(rect(0, 0, kWidth, 31));
        fillOutlined(painter, crown, c, line);
        QPainterPath brim;
        brim.moveTo(cx - 21, 31);
        brim.cubicTo(cx - 12, 27.5, cx + 12, 27.5, cx + 21, 31);
        brim.cubicTo(cx + 16, 36, cx - 16, 36, cx - 21, 31);
        brim.closeSubpath();
        fillOutlined(painter, brim, c.darker(118), line);
        fillOutlined(painter, ellipse(cx, 15.5, 2, 1.3), c.darker(125), line, 0.6);
        painter.fillPath(ellipse(cx, 22, 6, 3.5), QColor(255, 255, 255, 200));
        return;
    }
    case Hat::Beanie: {
        const QPainterPath dome = ellipse(cx, 31, 21.5, 17.5).intersected(rect(0, 0, kWidth, 31));
        fillOutlined(painter, dome, c, line);
        QPainterPath fold;
        fold.addRoundedRect(QRectF(cx - 22, 26, 44, 7.5), 3, 3);
        fillOutlined(painter, fold, c.darker(112), line);
        painter.setPen(QPen(c.darker(135), 0.8));
        // The ribs on the beanie's fold are spaced 3.2 pixels apart across its width.
        for (double x = cx - 19; x <= cx + 19.5; x += 3.2)
            painter.drawLine(QPointF(x, 27.5), QPointF(x, 32));
        fillOutlined(painter, ellipse(cx, 14.5, 4.0, 4.0), QColor(250, 250, 246), QColor(180, 180, 176));
        return;
    }
    case Hat::StrawHat: {
        // The straw hat's brim is painted first, then the crown over it. The red band is clipped
        // to the crown so it follows its curve.
        fillOutlined(painter, ellipse(cx, 28, 33, 7.5), c, line);
        const QPainterPath crown = ellipse(cx, 28, 17, 15).intersected(rect(0, 0, kWidth, 28.5));
        fillOutlined(painter, crown, c.lighter(106), line);
        painter.fillPath(rect(cx - 16.6, 23, cx + 16.6, 27.5).intersected(crown), QColor(190, 40, 40));
        painter.setPen(QPen(c.darker(125), 0.7));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(cx, 28), 27, 5.2);
        return;
    }
    case Hat::Headband: {
        painter.setPen(QPen(c, 3.4, Qt::SolidLine, Qt::FlatCap));
        painter.setBrush(Qt::NoBrush);
        // The headband is a thick arc over the top of the head from 20 to 160 degrees, with flat
        // ends.
        painter.drawArc(QRectF(cx - 20, 18.5, 40, 26), 20 * 16, 140 * 16);
        return;
    }
    case Hat::Flower: {
        const QPointF centre(58.5, 27);
        painter.setPen(QPen(c.darker(140), 0.6));
        painter.setBrush(c);
        for (int i = 0; i < 5; ++i) {
            // Five petals are spaced 72 degrees apart, the first pointing straight up.
            const double a = 2 * std::numbers::pi * i / 5 - std::numbers::pi / 2;
            painter.drawEllipse(centre + QPointF(std::cos(a) * 3.2, std::sin(a) * 3.2), 2.6, 2.6);
        }
        painter.setBrush(QColor(255, 220, 90));
        painter.drawEllipse(centre, 1.8, 1.8);
        return;
    }
    }
}

QImage portrait(const Person& p)
{
    QImage image = paint::canvas(kWidth, kHeight);
    QPainter painter(&image);
    paint::prepare(painter);
    // The background is painted before the enlargement, so it covers the whole picture at its real
    // size.
    paintBackground(painter, p);
    // The figure is laid out on a smaller grid and enlarged about the bottom
    // middle, so the face fills the frame.
    painter.translate(cx, 86);
    painter.scale(1.1, 1.1);
    painter.translate(-cx, -86);
    paintHair(painter, p, backHair(p));
    paintNeckAndHead(painter, p);
    paintBody(painter, p);
    paintEyes(painter, p);
    paintMouthAndNose(painter, p);
    paintBeard(painter, p);
    paintHair(painter, p, frontHair(p));
    paintHairDetails(painter, p);
    paintEarrings(painter, p);
    paintGlasses(painter, p);
    paintHat(painter, p);
    return image;
}

// Ten men (portraits 0-9), then ten women (10-19).
const std::array<Person, 20>& people()
{
    // Row order fixes each portrait's picture number. Because fields are filled by position, a row
    // that sets a late field such as blush must spell out the ones before it, with {} standing for
    // a transparent colour.
    static const std::array<Person, 20> all{{
        {false, {150, 196, 236}, kLight, Hair::Short, kBlack, Collar::Tee, {52, 110, 200}},
        {false, {196, 204, 220}, kFair, Hair::SidePart, kDarkBrown, Collar::Suit, {40, 52, 96}, Eyes::Round,
         Mouth::Small, Glasses::Square},
        {false, {248, 220, 130}, kMedium, Hair::Spiky, kBlack, Collar::Hoodie, {236, 120, 40}, Eyes::Round,
         Mouth::Open},
        {false, {176, 214, 160}, kFair, Hair::Bald, kSilver, Collar::VNeck, {132, 86, 56}, Eyes::Happy, Mouth::Smile,
         Glasses::Round, Hat::None, {}, Beard::Moustache, {}, true},
        {false, {160, 210, 232}, kTan, Hair::Short, kBlack, Collar::Tee, {60, 160, 90}, Eyes::Happy, Mouth::Open,
         Glasses::None, Hat::Cap, {210, 40, 44}},
        {false, {200, 182, 226}, kDeep, Hair::Curly, kBlack, Collar::Shirt, {232, 184, 50}},
        {false, {240, 226, 190}, kLight, Hair::Slick, kBlack, Collar::Mandarin, {40, 110, 84}, Eyes::Round,
         Mouth::Smile, Glasses::None, Hat::None, {}, Beard::Full},
        {false, {238, 190, 196}, kMedium, Hair::Short, kDarkBrown, Collar::Hoodie, {120, 70, 160}, Eyes::Round,
         Mouth::Smile, Glasses::None, Hat::Beanie, {30, 150, 150}},
        {false, {246, 200, 150}, kTan, Hair::SidePart, kGrey, Collar::Shirt, {70, 130, 200}, Eyes::Happy,
         Mouth::Open, Glasses::None, Hat::StrawHat, {232, 200, 120}, Beard::None, {}, true},
        {false, {170, 226, 206}, kLight, Hair::Spiky, kBlond, Collar::Tee, {206, 48, 52}, Eyes::Round, Mouth::Open,
         Glasses::Round},

        {true, {250, 206, 186}, kLight, Hair::Long, kBlack, Collar::Tee, {236, 120, 160}, Eyes::Lashes, Mouth::Smile,
         Glasses::None, Hat::None, {}, Beard::None, {}, false, true},
        {true, {246, 224, 160}, kFair, Hair::Bob, kDarkBrown, Collar::Mandarin, {196, 30, 44}, Eyes::Lashes,
         Mouth::Small, Glasses::None, Hat::None, {}, Beard::None, {240, 196, 70}},
        {true, {170, 206, 240}, kMedium, Hair::Ponytail, kBrown, Collar::VNeck, {60, 150, 90}, Eyes::Happy,
         Mouth::Open, Glasses::None, Hat::None, {}, Beard::None, {}, false, true},
        {true, {214, 196, 232}, kFair, Hair::Bun, kSilver, Collar::VNeck, {128, 70, 140}, Eyes::Round, Mouth::Smile,
         Glasses::Round, Hat::None, {}, Beard::None, {250, 250, 244}, true, true},
        {true, {252, 232, 140}, kLight, Hair::TwinTails, kBlack, Collar::Tee, {246, 150, 50}, Eyes::Lashes,
         Mouth::Open, Glasses::None, Hat::None, {}, Beard::None, {}, false, true},
        {true, {246, 190, 214}, kTan, Hair::Pixie, kAuburn, Collar::Shirt, {40, 150, 160}, Eyes::Lashes, Mouth::Smile,
         Glasses::None, Hat::None, {}, Beard::None, {214, 214, 224}},
        {true, {184, 232, 206}, kLight, Hair::Wavy, kBlond, Collar::VNeck, {70, 110, 200}, Eyes::Lashes,
         Mouth::Smile, Glasses::None, Hat::Headband, {220, 50, 70}, Beard::None, {}, false, true},
        {true, {210, 192, 236}, kDeep, Hair::Long, kBlack, Collar::Tee, {240, 196, 60}, Eyes::Lashes, Mouth::Open,
         Glasses::None, Hat::None, {}, Beard::None, {240, 196, 70}},
        {true, {206, 212, 222}, kMedium, Hair::Bob, kBlack, Collar::Suit, {50, 60, 100}, Eyes::Round, Mouth::Small,
         Glasses::Square, Hat::Flower, {250, 130, 170}},
        {true, {200, 228, 170}, kFair, Hair::Braid, kDarkBrown, Collar::Shirt, {236, 116, 96}, Eyes::Happy,
         Mouth::Smile, Glasses::None, Hat::None, {}, Beard::None, {}, false, true},
    }};
    // The table is a function-local static, so it is built on the first call and shared after
    // that.
    return all;
}

}  // namespace

void drawPortraits(ArtList& out)
{
    const auto& all = people();
    for (int i = 0; i < int(all.size()); ++i)
        out.push_back(paint::numbered(i < 10 ? 191 + i : 391 + i, portrait(all[i])));
}
