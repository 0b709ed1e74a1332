#include "Design.h"
#include "DesignPlaque.h"
#include "TileBody.h"
#include "TileStyle.h"

#include <QLinearGradient>

namespace {

// The rose with East towards the own seat, centred on the slightly larger
// design picture.
QImage compass()
{
    const QImage rose = NumberedPictures(drawCompass)(129);
    QImage image = paint::canvas(designart::kCompass.size.width(), designart::kCompass.size.height());
    QPainter p(&image);
    p.drawImage(QPointF((image.width() - rose.width()) / 2.0, (image.height() - rose.height()) / 2.0), rose);
    return image;
}

// A face-down tile, standing in for the pool until the hand shows its tiles.
QImage tilePlaceholder()
{
    const QSize size = designart::kTilePlaceholder.size;
    QImage image = paint::canvas(size.width(), size.height());
    QPainter p(&image);
    paint::prepare(p);
    paintSlab(p, size, 48, Surface::Back, {{4, tile::backSide}, {5, tile::ivorySide}});
    return image;
}

// Shown until the advert page arrives: two tiles and the game's name on a
// lacquer card.
QImage advert()
{
    const QSize size = designart::kAdvert.size;
    QImage image = paint::canvas(size.width(), size.height());
    QPainter p(&image);
    paint::prepare(p);
    plaque::body(p, QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 7, plaque::Lacquer::Brown);
    p.setPen(QPen(QColor(255, 220, 130, 150), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(4, 4, size.width() - 8, size.height() - 8), 4, 4);

    const NumberedPictures tiles(drawTiles);
    const QSizeF tileSize(25, 29);
    struct Placed {
        int number;
        QPointF centre;
        double turn;
    };
    for (const Placed& t : {Placed{206, {30, 30}, -12}, Placed{205, {52, 29}, 10}}) {
        p.save();
        p.translate(t.centre);
        p.rotate(t.turn);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 80));
        p.drawRoundedRect(QRectF(-tileSize.width() / 2 + 1.5, -tileSize.height() / 2 + 2, tileSize.width(),
                                 tileSize.height()), 3, 3);
        p.drawImage(QRectF(QPointF(-tileSize.width() / 2, -tileSize.height() / 2), tileSize), tiles(t.number));
        p.restore();
    }
    plaque::goldText(p, QStringLiteral("墨禾麻将"), paint::cjkFont(paint::Face::Serif, 15, QFont::Black),
                     QRectF(7, 52, size.width() - 14, 19));
    return image;
}

// The nameplate behind the quick-phrase buttons, the warehouse button and
// the area name, which the window prints in green from (128, 14).
QImage locationBack()
{
    const QSize size = designart::kLocationBack.size;
    QImage image = paint::canvas(size.width(), size.height());
    QPainter p(&image);
    paint::prepare(p);
    const QRectF plate(0.5, 0.5, size.width() - 1, size.height() - 1);
    QLinearGradient fill(plate.topLeft(), plate.bottomLeft());
    fill.setColorAt(0.0, QColor(34, 16, 6, 215));
    fill.setColorAt(1.0, QColor(18, 8, 2, 235));
    p.setPen(QPen(QColor(200, 158, 76), 1.0));
    p.setBrush(fill);
    p.drawRoundedRect(plate, 8, 8);
    p.setPen(QPen(QColor(255, 230, 170, 40), 1.0));
    p.drawLine(QPointF(9, 1.8), QPointF(size.width() - 9, 1.8));

    // An engraved rule between the buttons and the area name.
    p.setPen(QPen(QColor(0, 0, 0, 190), 1.0));
    p.drawLine(QPointF(124.5, 7), QPointF(124.5, 32));
    p.setPen(QPen(QColor(214, 172, 88, 150), 1.0));
    p.drawLine(QPointF(125.5, 7), QPointF(125.5, 32));
    return image;
}

}  // namespace

void drawDesignPlayArea(ArtList& out)
{
    out.push_back(designPicture(designart::kCompass, compass()));
    out.push_back(designPicture(designart::kTilePlaceholder, tilePlaceholder()));
    out.push_back(designPicture(designart::kAdvert, advert()));
    out.push_back(designPicture(designart::kSmallDice, NumberedPictures(drawDice)(600)));
    out.push_back(designPicture(designart::kLocationBack, locationBack()));
}
