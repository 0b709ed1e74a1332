#include "Design.h"
#include "DesignTexture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>

namespace {

// Everything is placed on the 1024 x 768 grid and painted through a scale,
// so the small table is the same design drawn at its own pixel size.
constexpr double kWidth = 1024.0;
const QRectF kFelt(6, 112, 1012, 536);
constexpr double kFeltRadius = 26.0;

// Portraits of the three other seats along the top, the own one bottom left.
constexpr std::array<QRectF, 4> kPortraits{
    QRectF(10, 668, 85, 90), QRectF(7, 15, 70, 62), QRectF(350, 15, 70, 62), QRectF(693, 15, 70, 62)};
// Between the seats of the top rail.
constexpr std::array<double, 2> kSeatDividers{338.0, 681.0};

const QColor kGold(214, 172, 88);
const QColor kGoldDeep(140, 98, 38);

// A texture brush in device pixels whatever scale the painter works in.
QBrush deviceBrush(const QImage& texture, double scale)
{
    QBrush brush(texture);
    brush.setTransform(QTransform::fromScale(1.0 / scale, 1.0 / scale));
    return brush;
}

QPainterPath feltPath()
{
    QPainterPath path;
    path.addRoundedRect(kFelt, kFeltRadius, kFeltRadius);
    return path;
}

void paintWood(QPainter& p, QSize size, double scale)
{
    const QImage across = design::walnutTexture(size, design::Grain::Across, scale, 7);
    // The side rails run down; only their strips are worth computing.
    const QRectF left(0, kFelt.top() + 14, kFelt.left() + 4, kFelt.height() - 28);
    const QRectF right(kFelt.right() - 4, kFelt.top() + 14, kWidth - kFelt.right() + 4, kFelt.height() - 28);
    const QTransform toDevice = p.transform();
    const auto downStrip = [&](const QRectF& strip) {
        return design::walnutTexture(size, design::Grain::Down, scale, 8, toDevice.mapRect(strip).toAlignedRect());
    };
    p.fillRect(QRectF(0, 0, kWidth, 768), deviceBrush(across, scale));
    p.fillRect(left, deviceBrush(downStrip(left), scale));
    p.fillRect(right, deviceBrush(downStrip(right), scale));

    // Varnish: the top rail catches the light at its far edge, the bottom
    // console along the lip next to the felt.
    QLinearGradient top(0, 0, 0, kFelt.top());
    top.setColorAt(0.0, QColor(255, 220, 170, 34));
    top.setColorAt(0.45, QColor(255, 220, 170, 8));
    top.setColorAt(1.0, QColor(0, 0, 0, 40));
    p.fillRect(QRectF(0, 0, kWidth, kFelt.top()), top);
    QLinearGradient bottom(0, kFelt.bottom(), 0, 768);
    bottom.setColorAt(0.0, QColor(255, 220, 170, 30));
    bottom.setColorAt(0.3, QColor(255, 220, 170, 6));
    bottom.setColorAt(1.0, QColor(0, 0, 0, 55));
    p.fillRect(QRectF(0, kFelt.bottom(), kWidth, 768 - kFelt.bottom()), bottom);

    // A dark edge where the table meets the window frame.
    p.setPen(QPen(QColor(20, 9, 3, 200), 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, kWidth - 2, 766));
}

void paintFelt(QPainter& p, QSize size, double scale)
{
    const QPainterPath felt = feltPath();
    const QImage texture = design::feltTexture(size, scale, 3);
    p.fillPath(felt, deviceBrush(texture, scale));

    p.save();
    p.setClipPath(felt);
    // A lamp over the middle of the table and the felt falling into shade
    // towards the rails.
    const QPointF centre = kFelt.center();
    QRadialGradient lamp(centre, 420);
    lamp.setColorAt(0.0, QColor(255, 255, 220, 26));
    lamp.setColorAt(1.0, QColor(255, 255, 220, 0));
    p.fillRect(kFelt, lamp);
    QRadialGradient vignette(centre, 640);
    vignette.setColorAt(0.0, QColor(0, 0, 0, 0));
    vignette.setColorAt(0.55, QColor(0, 0, 0, 18));
    vignette.setColorAt(1.0, QColor(0, 0, 0, 120));
    p.setTransform(QTransform::fromTranslate(-centre.x(), -centre.y()) * QTransform::fromScale(1.0, 1.45) *
                   QTransform::fromTranslate(centre.x(), centre.y()) * p.transform());
    p.fillRect(QRectF(kFelt.left(), centre.y() - 400, kFelt.width(), 800), vignette);
    p.restore();

    // The felt lies a little below the wood: a shadow under the rails, most
    // of it on the side away from the light.
    p.save();
    p.setClipPath(felt);
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 7; ++i) {
        p.setPen(QPen(QColor(0, 0, 0, 22), i * 2.2));
        p.drawPath(felt.translated(0, 1.5));
    }
    p.restore();
}

void paintRails(QPainter& p)
{
    const QPainterPath felt = feltPath();
    // A rounded lip of lighter wood at the felt's edge.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 214, 160, 60), 2.0));
    p.drawRoundedRect(kFelt.adjusted(-1.5, -1.5, 1.5, 1.5), kFeltRadius + 1.5, kFeltRadius + 1.5);
    p.setPen(QPen(QColor(20, 8, 2, 170), 1.2));
    p.drawPath(felt);

    // The gold inlay around the felt, with its own shadow in the groove.
    const QRectF inlay = kFelt.adjusted(-4.5, -4.5, 4.5, 4.5);
    const double radius = kFeltRadius + 4.5;
    p.setPen(QPen(QColor(18, 8, 2, 150), 1.6));
    p.drawRoundedRect(inlay.translated(0.6, 0.8), radius, radius);
    QLinearGradient gold(0, inlay.top(), 0, inlay.bottom());
    gold.setColorAt(0.0, QColor(246, 214, 140));
    gold.setColorAt(0.5, kGold);
    gold.setColorAt(1.0, QColor(230, 190, 110));
    p.setPen(QPen(QBrush(gold), 1.3));
    p.drawRoundedRect(inlay, radius, radius);
}

// A recess behind each portrait, so an empty seat still has its place.
void paintPortraitMounts(QPainter& p)
{
    for (const QRectF& portrait : kPortraits) {
        const QRectF mount = portrait.adjusted(-3, -3, 3, 3);
        QPainterPath path;
        path.addRoundedRect(mount, 5, 5);
        QLinearGradient well(mount.topLeft(), mount.bottomLeft());
        well.setColorAt(0.0, QColor(10, 4, 0, 150));
        well.setColorAt(1.0, QColor(10, 4, 0, 95));
        p.fillPath(path, well);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 220, 170, 50), 1.0));
        p.drawRoundedRect(mount.adjusted(-1, -1, 1, 1).translated(0.5, 0.8), 6, 6);
        p.setPen(QPen(kGoldDeep, 1.0));
        p.drawPath(path);
    }
}

void paintSeatDividers(QPainter& p)
{
    for (const double x : kSeatDividers) {
        p.setPen(QPen(QColor(12, 5, 1, 170), 1.2));
        p.drawLine(QPointF(x - 0.6, 14), QPointF(x - 0.6, 96));
        p.setPen(QPen(QColor(214, 172, 88, 150), 1.0));
        p.drawLine(QPointF(x + 0.6, 14), QPointF(x + 0.6, 96));
        QPolygonF diamond{QPointF(x, 49), QPointF(x + 4, 55), QPointF(x, 61), QPointF(x - 4, 55)};
        p.setPen(QPen(QColor(60, 32, 10), 0.8));
        p.setBrush(kGold);
        p.drawPolygon(diamond);
    }
}

// A faint double ring in the middle of the felt, pressed into the nap.
void paintMedallion(QPainter& p)
{
    const QPointF centre(kFelt.center().x(), 366);
    p.setBrush(Qt::NoBrush);
    for (const double r : {128.0, 120.0}) {
        p.setPen(QPen(QColor(0, 0, 0, 26), 2.4));
        p.drawEllipse(centre + QPointF(0, 1), r, r * 0.92);
        p.setPen(QPen(QColor(190, 255, 200, 16), 1.2));
        p.drawEllipse(centre, r, r * 0.92);
    }
}

QImage tablePicture(QSize size)
{
    const double scale = size.width() / kWidth;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter p(&image);
    paint::prepare(p);
    p.scale(scale, double(size.height()) / 768.0);
    paintWood(p, size, scale);
    paintFelt(p, size, scale);
    paintRails(p);
    paintMedallion(p);
    paintPortraitMounts(p);
    paintSeatDividers(p);
    return image;
}

}  // namespace

void drawDesignTable(ArtList& out)
{
    out.push_back(designPicture(designart::kTable, tablePicture(designart::kTable.size)));
    out.push_back(designPicture(designart::kTableSmall, tablePicture(designart::kTableSmall.size)));
}
