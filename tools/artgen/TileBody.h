#pragma once

#include <QColor>
#include <QRectF>
#include <QSize>

#include <vector>

class QPainter;

// The bodies of the tiles, seen from above and in front: the top surface,
// then the bands of the tile's thickness that face the viewer. Each body
// fills its whole picture; corners outside it stay transparent.

enum class Surface { Face, Back };

struct Band {
    int height;
    QColor color;
};

// A tile lying or standing square to the viewer. Returns the top surface,
// where a face goes.
QRectF paintSlab(QPainter& p, const QSize& size, int surfaceHeight, Surface surface,
                 const std::vector<Band>& bands);

// A standing tile of the left or right position seen edge-on: the face layer
// on the owner's side, the back towards the table's centre.
void paintEdgeOnStanding(QPainter& p, const QSize& size, bool ownerOnLeft);

// A standing tile of the top position, its back to the viewer and the top of
// its face layer showing beyond.
void paintStandingFromBehind(QPainter& p, const QSize& size);
