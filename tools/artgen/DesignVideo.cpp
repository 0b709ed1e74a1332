/*
 * Builds the video-call pictures of the design artwork and appends them to an ArtList: eight strip
 * buttons, an "open video" camera tile, a walnut frame for the remote view and two tool strips.
 * drawDesignVideo is the entry point. Each helper in the anonymous namespace paints one image from
 * scratch, sized by its designart entry; toolStrip instead takes its size as an argument, so both
 * strips share one painter. Button faces are not painted here but fetched by number from the video
 * pictures.
 */
#include "Design.h"
#include "DesignTexture.h"

#include <QLinearGradient>

#include <algorithm>
#include <array>

namespace {

// Own strip: album, zoom, snapshot, camera; other seats: block, zoom,
// snapshot, add friend.
constexpr std::array<int, 4> kOwnIcons{863, 851, 852, 853};
// Index i of each array feeds button slot i, so both arrays must keep four entries to match the
// loop in drawDesignVideo.
constexpr std::array<int, 4> kSeatIcons{850, 851, 852, 858};

QImage toolStrip(QSize size)
{
    QImage image = paint::canvas(size.width(), size.height());
    QPainter p(&image);
    paint::prepare(p);
    const QRectF bar(0, 0, size.width(), size.height());
    QLinearGradient fill(bar.topLeft(), bar.bottomLeft());
    fill.setColorAt(0.0, QColor(66, 36, 16));
    fill.setColorAt(1.0, QColor(30, 14, 4));
    p.fillRect(bar, fill);
    p.setPen(QPen(QColor(255, 220, 160, 50), 1.0));
    // The half-pixel y centres the one-pixel pen on a pixel row, so the highlight fills row 0
    // crisply instead of smearing over two rows. The two lower lines use the same offset to fill
    // the last two rows.
    p.drawLine(QPointF(0, 0.5), QPointF(size.width(), 0.5));
    p.setPen(QPen(QColor(206, 164, 80), 1.0));
    p.drawLine(QPointF(0, size.height() - 1.5), QPointF(size.width(), size.height() - 1.5));
    p.setPen(QPen(QColor(16, 6, 0), 1.0));
    p.drawLine(QPointF(0, size.height() - 0.5), QPointF(size.width(), size.height() - 0.5));
    return image;
}

// A walnut frame five pixels wide round the remote video view.
QImage videoFrame()
{
    const QSize size = designart::kVideoFrame.size;
    constexpr int border = 5;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int toSide = std::min(x, size.width() - 1 - x);
            const int toEnd = std::min(y, size.height() - 1 - y);
            // A pixel belongs to the top or bottom rail when it is no nearer a side than an end,
            // which cuts each corner along its diagonal like a mitre.
            const bool rail = toEnd <= toSide;
            // Rails sample walnut with x along the grain and sides with y, each with its own seed,
            // so the grain runs along every bar.
            QColor c = rail ? design::walnutAt(x * 1.4, y * 1.4 + 9, 31) : design::walnutAt(y * 1.4, x * 1.4 + 3, 32);
            const int depth = std::min(toSide, toEnd);
            // lit marks pixels whose nearest edge is the left or top one. In a 100 x 60 frame,
            // pixel (0, 30) has depth 0 equal to x and is lightened, while (99, 30) has depth 0
            // but x 99 and is darkened. At depth 3 the roles swap, so the inner bevel reads as
            // sunk. Depth 4 is a dark line, and depths 1 and 2 stay plain wood.
            const bool lit = (depth == x || depth == y);
            if (depth == 0)
                c = lit ? c.lighter(150) : c.darker(170);
            else if (depth == border - 2)
                c = lit ? QColor(150, 106, 42) : QColor(226, 186, 100);
            else if (depth == border - 1)
                c = QColor(14, 6, 2);
            image.setPixelColor(x, y, c);
        }
    }
    QPainter p(&image);
    p.fillRect(QRect(border, border, size.width() - 2 * border, size.height() - 2 * border), Qt::black);
    return image;
}

// "Open video": a camera with a green light, on the same wooden tile as the
// strip buttons.
QImage openVideo()
{
    // The camera coordinates below are fixed pixels and do not scale with size. The tile is inset
    // half a pixel so its one-pixel outline lands inside the image.
    const QSize size = designart::kOpenVideo.size;
    QImage image = paint::canvas(size.width(), size.height());
    QPainter p(&image);
    paint::prepare(p);
    const QRectF tile(0.5, 0.5, size.width() - 1, size.height() - 1);
    QLinearGradient wood(tile.topLeft(), tile.bottomLeft());
    wood.setColorAt(0.0, QColor(150, 98, 52));
    wood.setColorAt(1.0, QColor(92, 56, 26));
    p.setPen(QPen(QColor(54, 30, 12), 1.0));
    p.setBrush(wood);
    p.drawRoundedRect(tile, 3, 3);
    const QColor ink(250, 232, 190);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRoundedRect(QRectF(1.8, 4, 8.2, 6.5), 1.5, 1.5);
    p.drawPolygon(QPolygonF{QPointF(9.6, 7.2), QPointF(13, 4.8), QPointF(13, 9.7)});
    p.setBrush(QColor(70, 40, 16));
    p.drawEllipse(QPointF(5.6, 7.2), 1.5, 1.5);
    p.setPen(QPen(QColor(20, 60, 20), 0.7));
    p.setBrush(QColor(90, 240, 100));
    p.drawEllipse(QPointF(12.6, 2.9), 1.9, 1.9);
    return image;
}

}  // namespace

void drawDesignVideo(ArtList& out)
{
    // The strip buttons show the pictures the video code loads for their
    // normal state.
    const NumberedPictures icons(drawVideoArt);
    for (int i = 0; i < 4; ++i) {
        out.push_back(designPicture(designart::kOwnVideoButtons[i], icons(kOwnIcons[i])));
        out.push_back(designPicture(designart::kVideoButtons[i], icons(kSeatIcons[i])));
    }
    out.push_back(designPicture(designart::kOpenVideo, openVideo()));
    out.push_back(designPicture(designart::kVideoFrame, videoFrame()));
    out.push_back(designPicture(designart::kOwnToolStrip, toolStrip(designart::kOwnToolStrip.size)));
    out.push_back(designPicture(designart::kToolStrip, toolStrip(designart::kToolStrip.size)));
}
