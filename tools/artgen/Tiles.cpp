// The tile pictures 201-380: five views of 36 pictures each. In a view,
// index 0-6 are the honours, 7 and 8 the standing and the lying back, 9-17
// bamboo, 18-26 characters and 27-35 circles.

#include "Art.h"
#include "TileBody.h"
#include "TileFace.h"
#include "TileStyle.h"

#include <QPainter>

namespace {

constexpr int firstTilePicture = 201;
constexpr int picturesPerView = 36;
constexpr int backStanding = 7;
constexpr int backLying = 8;

enum class StandingBack { Front, OwnerLeft, FromBehind, OwnerRight };

struct ViewShape {
    QSize face;
    int surface;       // height of the face's top surface; the rest is thickness
    int ivoryBand;     // thickness: face layer, then back layer
    int greenBand;
    double margin;     // between the surface's rim and the drawing on it
    int rotation;      // degrees clockwise: how the face turns towards its owner
    QSize standingBack;
    StandingBack standingKind;
    QSize lyingBack;
    int lyingSurface;
};

// Views 0-3 are the tiles lying face up before the own, left, top and right
// positions; view 4 the own standing hand.
const ViewShape views[] = {
    {{50, 58}, 47, 6, 5, 4.0, 0, {50, 77}, StandingBack::Front, {38, 56}, 46},
    {{59, 46}, 37, 5, 4, 3.5, 90, {33, 66}, StandingBack::OwnerLeft, {50, 44}, 36},
    {{34, 37}, 30, 4, 3, 2.5, 180, {34, 50}, StandingBack::FromBehind, {33, 37}, 30},
    {{59, 46}, 37, 5, 4, 3.5, -90, {34, 66}, StandingBack::OwnerRight, {50, 44}, 36},
    {{50, 77}, 62, 5, 10, 4.0, 0, {50, 77}, StandingBack::Front, {38, 56}, 46},
};

QImage blank(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage faceTile(const ViewShape& view, int suitIndex, int rank)
{
    QImage image = blank(view.face);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF surface = paintSlab(p, view.face, view.surface, Surface::Face,
                                     {{view.ivoryBand, tile::ivorySide}, {view.greenBand, tile::backShade}});
    const QRectF box = surface.adjusted(view.margin, view.margin, -view.margin, -view.margin);

    // Draw upright in a box of the turned size, then turn it about the centre.
    const bool quarter = view.rotation % 180 != 0;
    const QSizeF upright = quarter ? box.size().transposed() : box.size();
    p.translate(box.center());
    p.rotate(view.rotation);
    paintTileFace(p, QRectF(-upright.width() / 2, -upright.height() / 2, upright.width(), upright.height()),
                  suitIndex, rank);
    return image;
}

QImage standingBackTile(const ViewShape& view)
{
    QImage image = blank(view.standingBack);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    switch (view.standingKind) {
    case StandingBack::Front: {
        // The own standing hand turned round: the shape of its faces, the
        // back layer in front and the face layer's foot below.
        const ViewShape& own = views[4];
        paintSlab(p, view.standingBack, own.surface, Surface::Back,
                  {{own.ivoryBand, tile::backSide}, {own.greenBand, tile::ivorySide}});
        break;
    }
    case StandingBack::OwnerLeft:
        paintEdgeOnStanding(p, view.standingBack, true);
        break;
    case StandingBack::OwnerRight:
        paintEdgeOnStanding(p, view.standingBack, false);
        break;
    case StandingBack::FromBehind:
        paintStandingFromBehind(p, view.standingBack);
        break;
    }
    return image;
}

QImage lyingBackTile(const ViewShape& view)
{
    QImage image = blank(view.lyingBack);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int side = view.lyingBack.height() - view.lyingSurface;
    const int green = side * 2 / 5;
    paintSlab(p, view.lyingBack, view.lyingSurface, Surface::Back,
              {{green, tile::backSide}, {side - green, tile::ivorySide}});
    return image;
}

QImage tilePicture(const ViewShape& view, int index)
{
    if (index == backStanding)
        return standingBackTile(view);
    if (index == backLying)
        return lyingBackTile(view);
    return faceTile(view, index / 9, index % 9 + 1);
}

}  // namespace

void drawTiles(ArtList& out)
{
    int number = firstTilePicture;
    for (const ViewShape& view : views) {
        for (int index = 0; index < picturesPerView; ++index)
            out.push_back({QString::number(number++), tilePicture(view, index)});
    }
}
