#include "Design.h"

#include <QLinearGradient>
#include <QPolygon>

#include <array>

namespace {

// The bubbles' background, cut away by the window's shape. Painted without
// antialiasing, so no edge pixel mixes with it.
const QColor kKey(255, 0, 255);
const QColor kShadow(128, 128, 128);
const QColor kBubbleEdge(96, 96, 96);
constexpr QPoint kShadowOffset(3, 3);

struct BubbleShape {
    QRect box;
    QPolygon tail;
};

// Box and tail of each position: 0 tail at the lower left pointing down,
// 1 on the left pointing left, 2 at the upper left pointing up, 3 on the
// right pointing right. Everything stays clear of the right-most column.
std::array<BubbleShape, 4> shapes()
{
    return {{
        {QRect(2, 2, 166, 68), QPolygon({QPoint(22, 66), QPoint(44, 66), QPoint(14, 86)})},
        {QRect(22, 2, 170, 82), QPolygon({QPoint(26, 28), QPoint(26, 52), QPoint(2, 44)})},
        {QRect(2, 22, 200, 76), QPolygon({QPoint(22, 26), QPoint(46, 26), QPoint(14, 2)})},
        {QRect(2, 2, 178, 96), QPolygon({QPoint(176, 36), QPoint(176, 60), QPoint(204, 50)})},
    }};
}

void fillShape(QPainter& p, const BubbleShape& s, const QColor& colour, QPoint offset)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(s.box.translated(offset), 10, 10);
    p.drawPolygon(s.tail.translated(offset));
}

QImage bubble(const designart::Art& art, const BubbleShape& s)
{
    QImage image(art.size, QImage::Format_RGB32);
    image.fill(kKey);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    fillShape(p, s, kShadow, kShadowOffset);
    fillShape(p, s, kBubbleEdge, QPoint());
    BubbleShape inner {s.box.adjusted(1, 1, -1, -1), s.tail};
    fillShape(p, inner, Qt::white, QPoint());
    return image;
}

// A dark lacquer panel with a thin gold rule and a title band across the top.
QImage panel(const designart::Art& art)
{
    QImage image(art.size, QImage::Format_RGB32);
    QPainter p(&image);
    paint::prepare(p);
    QLinearGradient back(0, 0, 0, art.size.height());
    back.setColorAt(0, QColor(58, 36, 26));
    back.setColorAt(1, QColor(30, 18, 14));
    p.fillRect(image.rect(), back);
    p.fillRect(QRect(0, 0, art.size.width(), 16), QColor(120, 76, 40));
    p.setPen(QPen(QColor(200, 160, 90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, art.size.width() - 1, art.size.height() - 1));
    return image;
}

}  // namespace

void drawDesignChat(ArtList& out)
{
    out.push_back(designPicture(designart::kTalkBack, panel(designart::kTalkBack)));
    out.push_back(designPicture(designart::kPhraseBack, panel(designart::kPhraseBack)));
    const auto all = shapes();
    for (size_t i = 0; i < all.size(); ++i)
        out.push_back(designPicture(designart::kSpeakBoxes[i], bubble(designart::kSpeakBoxes[i], all[i])));
}
