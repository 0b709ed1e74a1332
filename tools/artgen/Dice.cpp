#include "Art.h"
#include "Paint.h"

#include <QLinearGradient>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

struct Vec {
    double x, y, z;
};

Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator*(Vec a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Rows of a 3 x 3 rotation.
struct Rotation {
    Vec r0{1, 0, 0}, r1{0, 1, 0}, r2{0, 0, 1};
    Vec apply(Vec v) const { return {dot(r0, v), dot(r1, v), dot(r2, v)}; }
};

Rotation operator*(const Rotation& a, const Rotation& b)
{
    const Vec c0{b.r0.x, b.r1.x, b.r2.x}, c1{b.r0.y, b.r1.y, b.r2.y}, c2{b.r0.z, b.r1.z, b.r2.z};
    return {{dot(a.r0, c0), dot(a.r0, c1), dot(a.r0, c2)},
            {dot(a.r1, c0), dot(a.r1, c1), dot(a.r1, c2)},
            {dot(a.r2, c0), dot(a.r2, c1), dot(a.r2, c2)}};
}

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

Rotation aboutX(double degrees)
{
    const double c = std::cos(radians(degrees)), s = std::sin(radians(degrees));
    return {{1, 0, 0}, {0, c, -s}, {0, s, c}};
}

Rotation aboutY(double degrees)
{
    const double c = std::cos(radians(degrees)), s = std::sin(radians(degrees));
    return {{c, 0, s}, {0, 1, 0}, {-s, 0, c}};
}

Rotation aboutZ(double degrees)
{
    const double c = std::cos(radians(degrees)), s = std::sin(radians(degrees));
    return {{c, -s, 0}, {s, c, 0}, {0, 0, 1}};
}

// A face of the unit die: its pip count, outward normal and the directions
// of its right and upper edges, y pointing up, the viewer on +z.
struct DieFace {
    int pips;
    Vec normal, right, up;
};

// Opposite faces add up to seven.
constexpr std::array<DieFace, 6> kFaces{{
    {1, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    {6, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    {2, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
    {5, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {3, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {4, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
}};

// Turns the die so that the face with the given pips looks at the viewer.
Rotation facing(int pips)
{
    switch (pips) {
    case 2: return aboutX(90);
    case 3: return aboutY(-90);
    case 4: return aboutY(90);
    case 5: return aboutX(-90);
    case 6: return aboutY(180);
    default: return {};
    }
}

const QColor kIvory(250, 246, 234);
const QColor kRedPip(206, 28, 36);
const QColor kDarkPip(28, 40, 84);

std::vector<QPointF> pipCentres(int pips)
{
    constexpr double a = 0.26, m = 0.5, b = 0.74;
    switch (pips) {
    case 1: return {{m, m}};
    case 2: return {{a, a}, {b, b}};
    case 3: return {{a, a}, {m, m}, {b, b}};
    case 4: return {{a, a}, {b, a}, {a, b}, {b, b}};
    case 5: return {{a, a}, {b, a}, {m, m}, {a, b}, {b, b}};
    default: return {{a, a}, {b, a}, {a, m}, {b, m}, {a, b}, {b, b}};
    }
}

// Paints one face into the unit square of the painter's current transform;
// light is the face's brightness from 0 to 1, facing how squarely it looks at
// the viewer (pips of a face seen almost edge-on fade, they would only alias).
void paintFace(QPainter& painter, int pips, double light, double facing)
{
    const QColor base = paint::mix(QColor(120, 112, 96), kIvory, 0.35 + 0.65 * light);
    QPainterPath square;
    square.addRoundedRect(QRectF(0.035, 0.035, 0.93, 0.93), 0.17, 0.17);
    QLinearGradient sheen(0, 0, 1, 1);
    sheen.setColorAt(0.0, base.lighter(106));
    sheen.setColorAt(1.0, base.darker(106));
    painter.fillPath(square, sheen);

    // Mahjong dice carry red pips on the one and the four.
    const bool red = pips == 1 || pips == 4;
    QColor ink = paint::mix(QColor(0, 0, 0), red ? kRedPip : kDarkPip, 0.5 + 0.5 * light);
    ink = paint::mix(base, ink, std::clamp((facing - 0.2) / 0.15, 0.0, 1.0));
    const double radius = pips == 1 ? 0.17 : 0.095;
    if (facing < 0.2)
        return;
    for (const QPointF& centre : pipCentres(pips)) {
        QRadialGradient well(centre + QPointF(-radius * 0.3, -radius * 0.3), radius * 1.3);
        well.setColorAt(0.0, ink.darker(150));
        well.setColorAt(0.7, ink);
        well.setColorAt(1.0, ink.lighter(120));
        painter.setPen(Qt::NoPen);
        painter.setBrush(well);
        painter.drawEllipse(centre, radius, radius);
    }
}

QPolygonF convexHull(std::vector<QPointF> points)
{
    std::sort(points.begin(), points.end(),
              [](const QPointF& a, const QPointF& b) { return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y()); });
    auto cross = [](QPointF o, QPointF a, QPointF b) {
        return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
    };
    std::vector<QPointF> hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
        hull[k++] = points[i - 1];
    }
    hull.resize(k - 1);
    return QPolygonF(QList<QPointF>(hull.begin(), hull.end()));
}

// Renders the die turned by the rotation, as large as fits the image less a
// margin, but with an edge no longer than maxEdge pixels.
QImage renderDie(QSize size, const Rotation& turn, double maxEdge)
{
    std::vector<QPointF> corners;
    for (int i = 0; i < 8; ++i) {
        const Vec v = turn.apply({i & 1 ? 0.5 : -0.5, i & 2 ? 0.5 : -0.5, i & 4 ? 0.5 : -0.5});
        corners.emplace_back(v.x, -v.y);
    }
    const QRectF bounds = QPolygonF(QList<QPointF>(corners.begin(), corners.end())).boundingRect();
    constexpr double margin = 1.5;
    const double scale = std::min({(size.width() - 2 * margin) / bounds.width(),
                                   (size.height() - 2 * margin) / bounds.height(), maxEdge});
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    QTransform toImage;
    toImage.translate(centre.x(), centre.y());
    toImage.scale(scale, scale);
    toImage.translate(-bounds.center().x(), -bounds.center().y());

    QImage image = paint::canvas(size.width(), size.height());
    QPainter painter(&image);
    paint::prepare(painter);

    const QPolygonF outline = toImage.map(convexHull(corners));
    painter.setPen(QPen(QColor(90, 78, 60), 1.0));
    painter.setBrush(QColor(196, 186, 160));
    painter.drawPolygon(outline);

    const Vec light = Vec{-0.45, 0.65, 0.62} * (1.0 / std::sqrt(0.45 * 0.45 + 0.65 * 0.65 + 0.62 * 0.62));
    for (const DieFace& face : kFaces) {
        const Vec normal = turn.apply(face.normal);
        if (normal.z <= 0.1)
            continue;
        const Vec right = turn.apply(face.right);
        const Vec up = turn.apply(face.up);
        const Vec corner = normal * 0.5 + right * -0.5 + up * 0.5;
        const QTransform unit(right.x, -right.y, -up.x, up.y, corner.x, -corner.y);
        painter.setTransform(unit * toImage);
        paintFace(painter, face.pips, 0.35 + 0.65 * std::max(0.0, dot(normal, light)), normal.z);
    }
    return image;
}

// The resting die is seen a little from above and from the right, so that
// its top and one side show beside the face that counts.
Rotation restingView(int pips)
{
    return aboutX(20) * aboutY(-14) * facing(pips);
}

struct RollFrame {
    QSize size;
    double tiltX, tiltY, tiltZ;
};

// Ten steps of a tumble; each frame's size is the box the turned die needs.
constexpr std::array<RollFrame, 10> kRoll{{
    {{45, 44}, 15, 20, 10},
    {{48, 47}, 40, 55, 25},
    {{52, 50}, 70, 95, 35},
    {{56, 53}, 105, 130, 50},
    {{58, 56}, 140, 170, 60},
    {{55, 54}, 175, 205, 75},
    {{53, 52}, 215, 240, 95},
    {{50, 50}, 250, 280, 110},
    {{47, 48}, 290, 310, 125},
    {{46, 45}, 325, 345, 140},
}};

QImage smallFace(int pips)
{
    QImage image = paint::canvas(24, 24);
    QPainter painter(&image);
    paint::prepare(painter);
    const QRectF body(0.5, 0.5, 23, 23);
    QPainterPath rounded;
    rounded.addRoundedRect(body, 4.5, 4.5);
    painter.fillPath(rounded, QColor(150, 136, 110));
    QPainterPath inner;
    inner.addRoundedRect(body.adjusted(1, 1, -1, -1), 3.5, 3.5);
    QLinearGradient shade(0, 0, 0, 24);
    shade.setColorAt(0.0, QColor(255, 253, 246));
    shade.setColorAt(1.0, QColor(224, 216, 196));
    painter.fillPath(inner, shade);
    painter.setTransform(QTransform::fromTranslate(1.5, 1.5).scale(21, 21));
    painter.setClipRect(QRectF(0, 0, 1, 1));
    const bool red = pips == 1 || pips == 4;
    painter.setPen(Qt::NoPen);
    painter.setBrush(red ? kRedPip : kDarkPip);
    const double radius = pips == 1 ? 0.16 : 0.1;
    for (const QPointF& centre : pipCentres(pips))
        painter.drawEllipse(centre, radius, radius);
    return image;
}

}  // namespace

void drawDice(ArtList& out)
{
    constexpr double restingEdge = 38.0;
    for (int pips = 1; pips <= 6; ++pips)
        out.push_back(paint::numbered(160 + pips, renderDie({50, 56}, restingView(pips), restingEdge)));
    for (int i = 0; i < int(kRoll.size()); ++i) {
        const RollFrame& frame = kRoll[i];
        const Rotation turn = aboutZ(frame.tiltZ) * aboutX(frame.tiltX) * aboutY(frame.tiltY);
        out.push_back(paint::numbered(167 + i, renderDie(frame.size, turn, restingEdge)));
    }
    for (int pips = 1; pips <= 6; ++pips)
        out.push_back(paint::numbered(599 + pips, smallFace(pips)));
}
