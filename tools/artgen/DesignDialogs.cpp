/*
 * Paints the dialog and board pictures that the window lays its own text and controls over, and
 * pairs each one with its designart entry through designPicture. parchment builds a seeded noise
 * texture. infoCard fills its rounded card with it, and heroBack uses it for a small plate.
 * doubleBorder and flourish add the card's edge and its ornament. settingsBack lays down walnut, a
 * darkening wash, five row tracks and a gold caption, while rowLabel paints each row's name as its
 * own picture. drawDesignDialogs appends the pictures in a fixed order: the hero board, the card,
 * the settings back, then the five row labels.
 */
#include "Design.h"
#include "DesignPlaque.h"
#include "DesignTexture.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <array>

namespace {

// The card's rows: black captions from x 22 and values from x 128, a row
// every 32 pixels from y 40.
constexpr int kCardRows = 9;
// Row i starts at kFirstRow + i·kRowStep, so the ninth row (i = 8) starts at 40 + 256 = 296.
constexpr double kFirstRow = 40;
constexpr double kRowStep = 32;
// The caption shading stops 14 pixels left of this column, at x 114, and the vertical rule sits at
// 113.5.
constexpr double kValueColumn = 128;

const QColor kCardGold(176, 132, 56);
const QColor kCardRed(128, 26, 20);

// Each pixel mixes two paper tones by t. t starts at 0.55 and is moved by broad fractal clouds
// about 40 pixels across and by fibres stretched four times longer across than down (x/6 against
// y/1.5). Both noises lie in 0..1, so t stays within 0.24..0.86. The same seed always gives the
// same sheet.
QImage parchment(QSize size, std::uint32_t seed)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const double cloud = design::fractal(x / 40.0, y / 40.0, seed, 3) - 0.5;
            const double fibre = design::noise(x / 6.0, y / 1.5, seed + 5) - 0.5;
            const double t = std::clamp(0.55 + cloud * 0.5 + fibre * 0.12, 0.0, 1.0);
            image.setPixelColor(x, y, paint::mix(QColor(232, 216, 176), QColor(252, 246, 228), t));
        }
    }
    return image;
}

// A small gold flourish: a diamond between two tapering rules.
void flourish(QPainter& p, const QPointF& centre, double halfWidth)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kCardGold);
    for (const double side : {-1.0, 1.0}) {
        p.drawPolygon(QPolygonF{centre + QPointF(side * 6, -1.1), centre + QPointF(side * halfWidth, 0),
                                centre + QPointF(side * 6, 1.1)});
        p.drawEllipse(centre + QPointF(side * (halfWidth + 3), 0), 1.6, 1.6);
    }
    p.setPen(QPen(QColor(110, 70, 20), 0.8));
    p.setBrush(kCardRed);
    p.drawPolygon(QPolygonF{centre + QPointF(0, -4.5), centre + QPointF(4.5, 0), centre + QPointF(0, 4.5),
                            centre + QPointF(-4.5, 0)});
}

// Pens are centred on the path. The 3-pixel outer stroke, inset 1.5, covers pixels 0..3, and the
// 1-pixel inner line at 5.5 lands on pixel centres at 5..6. This leaves a two-pixel gap between
// them.
void doubleBorder(QPainter& p, QSize size, const QColor& outer, const QColor& inner)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(outer, 3.0));
    p.drawRoundedRect(QRectF(1.5, 1.5, size.width() - 3, size.height() - 3), 7, 7);
    p.setPen(QPen(inner, 1.0));
    p.drawRoundedRect(QRectF(5.5, 5.5, size.width() - 11, size.height() - 11), 4, 4);
}

// The player information card: parchment with ruled rows for black text.
QImage infoCard()
{
    const QSize size = designart::kInfoCard.size;
    QImage image = paint::canvas(size.width(), size.height());
    QPainter p(&image);
    paint::prepare(p);
    QPainterPath card;
    card.addRoundedRect(QRectF(0, 0, size.width(), size.height()), 8, 8);
    // The parchment is made at the card's full size and used as a brush, so only the rounded shape
    // receives it.
    p.fillPath(card, QBrush(parchment(size, 51)));
    // The gradient is clear out to 60% of its radius (0.62 × height) and reaches alpha 60 at the
    // rim. Past the radius the last colour is padded, so a wide card's corners get the full brown.
    QRadialGradient age(QPointF(size.width() / 2.0, size.height() / 2.0), size.height() * 0.62);
    age.setColorAt(0.6, QColor(120, 80, 20, 0));
    age.setColorAt(1.0, QColor(120, 80, 20, 60));
    p.fillPath(card, age);

    // Even rows get an extra faint band, and every row gets its caption cell shaded from x 12 to
    // 114. Rows after the first get a rule 4.5 above their top. For example, row 1 has top 72, its
    // band runs over y 69..99, and its rule sits at 67.5.
    for (int i = 0; i < kCardRows; ++i) {
        const double top = kFirstRow + i * kRowStep;
        const QRectF band(12, top - 3, size.width() - 24, kRowStep - 2);
        if (i % 2 == 0)
            p.fillRect(band, QColor(150, 110, 40, 22));
        p.fillRect(QRectF(band.left(), band.top(), kValueColumn - 14 - band.left(), band.height()),
                   QColor(150, 110, 40, 26));
        if (i > 0) {
            p.setPen(QPen(QColor(160, 120, 60, 110), 1.0));
            p.drawLine(QPointF(band.left() + 4, top - 4.5), QPointF(band.right() - 4, top - 4.5));
        }
    }
    p.setPen(QPen(QColor(160, 120, 60, 140), 1.0));
    // The divider runs from y 38 down to 40 + 9·32 − 6 = 322.
    p.drawLine(QPointF(kValueColumn - 14.5, kFirstRow - 2), QPointF(kValueColumn - 14.5, kFirstRow + kCardRows * kRowStep - 6));

    // The border and flourish go last so they lie over the row shading. The flourish sits at y 22,
    // above the first row.
    doubleBorder(p, size, kCardRed, kCardGold);
    flourish(p, QPointF(size.width() / 2.0, 22), 58);
    return image;
}

// The sound settings dialog: dark walnut in a gold edge, its caption on top.
QImage settingsBack()
{
    const QSize size = designart::kSettingsBack.size;
    QImage image = paint::canvas(size.width(), size.height());
    QPainter p(&image);
    paint::prepare(p);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(0, 0, size.width(), size.height()), 8, 8);
    // grainScale 0.6 divides the pixel coordinates, so the grain is packed about 1.67 times
    // tighter than at scale 1.
    p.fillPath(panel, QBrush(design::walnutTexture(size, design::Grain::Across, 0.6, 61)));
    // The wash darkens downward, from alpha 40 at the top to 130 at the bottom.
    QLinearGradient shade(0, 0, 0, size.height());
    shade.setColorAt(0.0, QColor(0, 0, 0, 40));
    shade.setColorAt(0.3, QColor(0, 0, 0, 90));
    shade.setColorAt(1.0, QColor(0, 0, 0, 130));
    p.fillPath(panel, shade);
    doubleBorder(p, size, QColor(30, 12, 4), QColor(214, 172, 88));

    // The rows' inlaid tracks, behind each label and its toggle.
    for (int i = 0; i < 5; ++i) {
        // Track i spans y 21 + 48i to 62 + 48i. The fifth track (i = 4) ends at 254, just above
        // the rule at 256.5.
        const QRectF track(12, 24 + i * 48 - 3, size.width() - 24, 41);
        p.setPen(QPen(QColor(255, 220, 160, 40), 1.0));
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawRoundedRect(track, 6, 6);
    }
    p.setPen(QPen(QColor(214, 172, 88, 160), 1.0));
    p.drawLine(QPointF(20, 256.5), QPointF(size.width() - 20, 256.5));
    // The caption is fitted into an 80 × 13 box, above the first track at y 21.
    plaque::goldText(p, QStringLiteral("音效设置"), paint::cjkFont(paint::Face::Sans, 12, QFont::Bold),
                     QRectF(70, 7, 80, 13));
    return image;
}

// A row label: its name in gold, inlaid in the row's track.
QImage rowLabel(const designart::Art& art, const QString& text)
{
    QImage image = paint::canvas(art.size.width(), art.size.height());
    QPainter p(&image);
    paint::prepare(p);
    // The name is fitted into a box inset 4 pixels at the sides, 21 pixels high from y 7, on a
    // picture sized from the row's art entry.
    plaque::goldText(p, text, paint::cjkFont(paint::Face::Sans, 17, QFont::Bold), QRectF(4, 7, art.size.width() - 8, 21));
    return image;
}

// The hero board: the board's navy, lighter towards the top, and a pale
// parchment plate under the hint, whose blue letters the navy would swallow.
QImage heroBack()
{
    const QSize size = designart::kHeroBack.size;
    QImage image = paint::canvas(size.width(), size.height());
    QPainter p(&image);
    paint::prepare(p);
    QLinearGradient ground(0, 0, 0, size.height());
    ground.setColorAt(0.0, QColor(0x34, 0x46, 0x5a));
    ground.setColorAt(1.0, QColor(0x22, 0x30, 0x3e));
    p.fillRect(QRectF(0, 0, size.width(), size.height()), ground);
    // The parchment is generated at exactly the plate's 122 × 21 size.
    const QRectF plate(10, 49, 122, 21);
    QPainterPath path;
    path.addRoundedRect(plate, 4, 4);
    QBrush paper(parchment(plate.size().toSize(), 61));
    // A texture brush tiles from the painter's origin. Without this translation the plate at (10,
    // 49) would show the tiled texture at an offset, with a seam inside the plate.
    paper.setTransform(QTransform::fromTranslate(plate.left(), plate.top()));
    p.fillPath(path, paper);
    p.setPen(QPen(kCardGold, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    return image;
}

}  // namespace

void drawDesignDialogs(ArtList& out)
{
    out.push_back(designPicture(designart::kHeroBack, heroBack()));
    out.push_back(designPicture(designart::kInfoCard, infoCard()));
    out.push_back(designPicture(designart::kSettingsBack, settingsBack()));
    // Name i goes with kSettingsRows[i]. The literals are char16_t, hence fromUtf16.
    constexpr std::array<const char16_t*, 5> names{u"背景音乐", u"系统声音", u"功能声音", u"方言选择", u"视频功能"};
    for (int i = 0; i < 5; ++i)
        out.push_back(designPicture(designart::kSettingsRows[i], rowLabel(designart::kSettingsRows[i],
                                                                          QString::fromUtf16(names[i]))));
}
