#pragma once

#include <QRectF>

class QPainter;

// The face of one tile drawn upright into box; a turned view turns the
// painter first. suitIndex 0 honours (ranks 1-7: east, south, west, north,
// red, green, white), 1 bamboo, 2 characters, 3 circles; ranks 1-9.
void paintTileFace(QPainter& p, const QRectF& box, int suitIndex, int rank);

void paintCharacterFace(QPainter& p, const QRectF& box, int rank);
void paintHonourFace(QPainter& p, const QRectF& box, int rank);
void paintCircleFace(QPainter& p, const QRectF& box, int rank);
void paintBambooFace(QPainter& p, const QRectF& box, int rank);
