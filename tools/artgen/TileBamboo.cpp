// The bamboo suit: sticks in the classic arrangements; the one of bamboo is
// a single large ornate stick.

#include "TileFace.h"
#include "TileStyle.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <vector>

namespace {

// Placement of one stick within the face box; `angle` is passed to QPainter::rotate after
// translating to the centre, so the stick turns about its own middle.
struct Stick {
    double x;  // centre, as a fraction of the face box
    double y;
    double angle;  // degrees, clockwise
    QColor ink;
};

// Per-rank geometry: every stick in a rank shares one `length` and one `width`. paintBambooFace
// scales them by the box and caps the width.
struct StickLayout {
    double length;  // fraction of the box height
    double width;   // fraction of the box width
    std::vector<Stick> sticks;
};

// Ranks 2 to 9 use two or three rows. Two-row ranks put rows at 0.25 and 0.75 with length 0.43.
// Three-row ranks 7 and 9 shorten the length to 0.29 so rows at 0.17, 0.5 and 0.83 stay apart: for
// example 0.17 - 0.145 leaves a 0.025 top margin.
StickLayout layoutFor(int rank)
{
    const QColor& g = tile::inkGreen;
    const QColor& b = tile::inkBlue;
    const QColor& r = tile::inkRed;
    switch (rank) {
    case 2:
        return {0.43, 0.2, {{0.5, 0.25, 0, g}, {0.5, 0.75, 0, b}}};
    case 3:
        return {0.43, 0.2, {{0.5, 0.25, 0, b}, {0.27, 0.75, 0, g}, {0.73, 0.75, 0, g}}};
    case 4:
        return {0.43, 0.2,
                {{0.27, 0.25, 0, b}, {0.73, 0.25, 0, g}, {0.27, 0.75, 0, g}, {0.73, 0.75, 0, b}}};
    case 5:
        return {0.43, 0.17,
                {{0.17, 0.25, 0, g}, {0.83, 0.25, 0, b}, {0.5, 0.5, 0, r}, {0.17, 0.75, 0, b},
                 {0.83, 0.75, 0, g}}};
    case 6:
        return {0.43, 0.17,
                {{0.18, 0.25, 0, b}, {0.5, 0.25, 0, b}, {0.82, 0.25, 0, b}, {0.18, 0.75, 0, g},
                 {0.5, 0.75, 0, g}, {0.82, 0.75, 0, g}}};
    case 7:
        return {0.29, 0.17,
                {{0.5, 0.17, 0, r}, {0.18, 0.5, 0, g}, {0.5, 0.5, 0, b}, {0.82, 0.5, 0, g},
                 {0.18, 0.83, 0, g}, {0.5, 0.83, 0, b}, {0.82, 0.83, 0, g}}};
    case 8:
        // The four inner sticks lean ±18 degrees, and the signs flip between rows so the bottom
        // row mirrors the top.
        return {0.43, 0.14,
                {{0.12, 0.25, 0, g}, {0.37, 0.25, 18, b}, {0.63, 0.25, -18, b}, {0.88, 0.25, 0, g},
                 {0.12, 0.75, 0, g}, {0.37, 0.75, -18, b}, {0.63, 0.75, 18, b}, {0.88, 0.75, 0, g}}};
    case 9:
        return {0.29, 0.17,
                {{0.18, 0.17, 0, g}, {0.5, 0.17, 0, r}, {0.82, 0.17, 0, b}, {0.18, 0.5, 0, g},
                 {0.5, 0.5, 0, r}, {0.82, 0.5, 0, b}, {0.18, 0.83, 0, g}, {0.5, 0.83, 0, r},
                 {0.82, 0.83, 0, b}}};
    // Any other rank, including 1, gets an empty layout, so the caller's loop draws nothing.
    default:
        return {0, 0, {}};
    }
}

// One stick standing on its centre: a rounded body, a light stripe down one
// side, and joints that split it into `segments` lengths.
void paintStick(QPainter& p, const QPointF& centre, double length, double width, double angle,
                const QColor& ink, int segments = 2)
{
    p.save();
    p.translate(centre);
    p.rotate(angle);
    // The body is centred on the origin, so rotation and translation act on the stick's midpoint.
    const QRectF body(-width / 2, -length / 2, width, length);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRoundedRect(body, width * 0.4, width * 0.4);
    // The highlight stripe is drawn only when the body is at least 3.5 painter units wide. It is
    // inset half a width from each end so it stays inside the rounded caps.
    if (width >= 3.5) {
        p.setPen(QPen(ink.lighter(165), std::max(0.8, width * 0.18), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(-width * 0.14, -length / 2 + width * 0.5),
                   QPointF(-width * 0.14, length / 2 - width * 0.5));
    }
    // Half-thickness of a joint, with a floor of 0.7 so short sticks still show one; for example,
    // length 40 gives 2.0.
    const double joint = std::max(0.7, length * 0.05);
    // Draws segments - 1 evenly spaced joints: 2 segments put one at y = 0, while 3 put them at
    // ±length/6.
    for (int i = 1; i < segments; ++i) {
        const double y = -length / 2 + length * i / segments;
        p.setPen(Qt::NoPen);
        p.setBrush(ink.darker(130));
        // A darker band 1.24 widths wide is drawn first, then a thin light strip is laid over its
        // middle.
        p.drawRoundedRect(QRectF(-width * 0.62, y - joint, width * 1.24, joint * 2), joint, joint);
        p.setBrush(tile::faceLight);
        p.drawRect(QRectF(-width / 2, y - joint * 0.3, width, joint * 0.6));
    }
    p.restore();
}

// The one of bamboo: a tall stick with red joints and a leaf on each side.
void paintGrandStick(QPainter& p, const QRectF& box)
{
    const QPointF c = box.center();
    const double length = box.height() * 0.92;
    // The width is the smaller of 26% of the box width and 24% of the stick length.
    const double width = std::min(box.width() * 0.26, length * 0.24);
    // The leaves are drawn before the stick so its body covers their roots.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(tile::inkGreen.lighter(115));
    for (const double side : {-1.0, 1.0}) {
        QPainterPath leaf;
        // `side` mirrors each leaf; its root sits just inside the body edge, slightly above
        // centre.
        const QPointF root(c.x() + side * width * 0.4, c.y() - length * 0.05);
        leaf.moveTo(root);
        leaf.quadTo(QPointF(c.x() + side * box.width() * 0.5, c.y() - length * 0.2),
                    QPointF(c.x() + side * box.width() * 0.46, c.y() - length * 0.42));
        leaf.quadTo(QPointF(c.x() + side * box.width() * 0.22, c.y() - length * 0.3), root);
        p.drawPath(leaf);
    }
    p.restore();
    paintStick(p, c, length, width, 0, tile::inkGreen, 3);
    // The red ellipses sit at the thirds where paintStick drew its 3-segment joints, covering
    // them.
    const double joint = std::max(1.0, length * 0.05);
    p.setPen(Qt::NoPen);
    p.setBrush(tile::inkRed);
    for (const int i : {1, 2}) {
        const double y = c.y() - length / 2 + length * i / 3;
        p.drawEllipse(QPointF(c.x(), y), width * 0.75, joint * 1.3);
    }
}

}  // namespace

void paintBambooFace(QPainter& p, const QRectF& box, int rank)
{
    if (rank == 1) {
        paintGrandStick(p, box);
        return;
    }
    const StickLayout layout = layoutFor(rank);
    const double length = box.height() * layout.length;
    // Capping the width at 0.42 of the length keeps sticks slender; for a 60×80 box at rank 2,
    // length is 34.4 and width is min(12, 14.45) = 12.
    const double width = std::min(box.width() * layout.width, length * 0.42);
    for (const Stick& stick : layout.sticks) {
        const QPointF centre(box.left() + stick.x * box.width(), box.top() + stick.y * box.height());
        paintStick(p, centre, length, width, stick.angle, stick.ink);
    }
}
