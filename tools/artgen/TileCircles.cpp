// The circle suit: coins in the classic arrangements.

#include "TileFace.h"
#include "TileStyle.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace {

struct Coin {
    double x;  // centre, as a fraction of the face box
    double y;
    QColor ink;
};

struct CoinLayout {
    double columns;  // the grid a coin's size is taken from
    double rows;
    std::vector<Coin> coins;
};

CoinLayout layoutFor(int rank)
{
    const QColor& b = tile::inkBlue;
    const QColor& g = tile::inkGreen;
    const QColor& r = tile::inkRed;
    switch (rank) {
    case 2:
        return {1.6, 2, {{0.5, 0.25, g}, {0.5, 0.75, b}}};
    case 3:
        return {2.6, 3, {{0.22, 0.18, b}, {0.5, 0.5, r}, {0.78, 0.82, g}}};
    case 4:
        return {2, 2, {{0.27, 0.25, b}, {0.73, 0.25, g}, {0.27, 0.75, g}, {0.73, 0.75, b}}};
    case 5:
        return {2.5, 2.7,
                {{0.24, 0.2, b}, {0.76, 0.2, g}, {0.5, 0.5, r}, {0.24, 0.8, g}, {0.76, 0.8, b}}};
    case 6:
        return {2, 3.2,
                {{0.27, 0.16, g}, {0.73, 0.16, g}, {0.27, 0.55, r}, {0.73, 0.55, r},
                 {0.27, 0.85, r}, {0.73, 0.85, r}}};
    case 7:
        return {3, 4,
                {{0.2, 0.12, g}, {0.5, 0.24, g}, {0.8, 0.36, g}, {0.28, 0.61, r}, {0.72, 0.61, r},
                 {0.28, 0.87, r}, {0.72, 0.87, r}}};
    case 8:
        return {2, 4,
                {{0.27, 0.125, b}, {0.73, 0.125, b}, {0.27, 0.375, b}, {0.73, 0.375, b},
                 {0.27, 0.625, b}, {0.73, 0.625, b}, {0.27, 0.875, b}, {0.73, 0.875, b}}};
    case 9:
        return {3, 3,
                {{0.17, 0.17, b}, {0.5, 0.17, b}, {0.83, 0.17, b}, {0.17, 0.5, r}, {0.5, 0.5, r},
                 {0.83, 0.5, r}, {0.17, 0.83, g}, {0.5, 0.83, g}, {0.83, 0.83, g}}};
    default:
        return {1, 1, {}};
    }
}

void ellipse(QPainter& p, const QPointF& centre, double rx, double ry, double scale, const QColor& fill)
{
    p.setBrush(fill);
    p.drawEllipse(centre, rx * scale, ry * scale);
}

// A coin: coloured rim, ivory ring, coloured centre with an ivory eye. Tiny
// coins keep only the rim and the eye, which still read as rings.
void paintCoin(QPainter& p, const QPointF& centre, double rx, double ry, const QColor& ink)
{
    p.setPen(Qt::NoPen);
    ellipse(p, centre, rx, ry, 1.0, ink);
    if (std::min(rx, ry) < 4.5) {
        ellipse(p, centre, rx, ry, 0.45, tile::faceLight);
        return;
    }
    ellipse(p, centre, rx, ry, 0.7, tile::faceLight);
    ellipse(p, centre, rx, ry, 0.5, ink);
    ellipse(p, centre, rx, ry, 0.2, tile::faceLight);
}

// The one of circles: a large medallion of rings around a red heart.
void paintMedallion(QPainter& p, const QRectF& box)
{
    const QPointF c = box.center();
    const double r = std::min(box.width(), box.height() * 1.15) * 0.48;
    const double rx = r;
    const double ry = std::min(r * 1.15, box.height() * 0.48);
    p.setPen(Qt::NoPen);
    ellipse(p, c, rx, ry, 1.0, tile::inkGreen);
    ellipse(p, c, rx, ry, 0.86, tile::faceLight);
    ellipse(p, c, rx, ry, 0.74, tile::inkBlue);
    // A ring of ivory dots on the blue band.
    const int dots = r > 14 ? 12 : 8;
    for (int i = 0; i < dots; ++i) {
        QTransform turn;
        turn.rotate(360.0 * i / dots);
        const QPointF d = turn.map(QPointF(0, -0.64));
        ellipse(p, QPointF(c.x() + d.x() * rx, c.y() + d.y() * ry), rx, ry, 0.06, tile::faceLight);
    }
    ellipse(p, c, rx, ry, 0.52, tile::faceLight);
    ellipse(p, c, rx, ry, 0.42, tile::inkRed);
    ellipse(p, c, rx, ry, 0.16, tile::faceLight);
}

}  // namespace

void paintCircleFace(QPainter& p, const QRectF& box, int rank)
{
    if (rank == 1) {
        paintMedallion(p, box);
        return;
    }
    const CoinLayout layout = layoutFor(rank);
    double rx = box.width() / layout.columns * 0.45;
    double ry = box.height() / layout.rows * 0.45;
    // Coins may flatten or stretch a little with a foreshortened face, no more.
    rx = std::min(rx, ry * 1.25);
    ry = std::min(ry, rx * 1.25);
    for (const Coin& coin : layout.coins) {
        const QPointF centre(box.left() + coin.x * box.width(), box.top() + coin.y * box.height());
        paintCoin(p, centre, rx, ry, coin.ink);
    }
}
