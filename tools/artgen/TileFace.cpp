/*
 * Sends a face to the painter for its suit. Indices 0 to 3 are honours, bamboo, characters and
 * circles; any other index paints nothing.
 */
#include "TileFace.h"

void paintTileFace(QPainter& p, const QRectF& box, int suitIndex, int rank)
{
    switch (suitIndex) {
    case 0:
        paintHonourFace(p, box, rank);
        break;
    case 1:
        paintBambooFace(p, box, rank);
        break;
    case 2:
        paintCharacterFace(p, box, rank);
        break;
    case 3:
        paintCircleFace(p, box, rank);
        break;
    default:
        break;
    }
}
