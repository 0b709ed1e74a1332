/*
 * Builds the player information card. The constructor lays out nine rows, each a caption label and
 * a value label at fixed design places, and keeps the value labels in Inf. setValue then replaces
 * a value's text and resizes its label to fit. Captions share one height taken from their font,
 * and their width runs up to the value column.
 */
#include "app/InfoCard.h"

#include "ui/TableControls.h"
#include "common/Texts.h"

#include <QFontMetricsF>

#include <cmath>

namespace {

// The caption list must match the row count, so the loop never reads past kCaptions.
static_assert(texts::card::kCaptions.size() == InfoCard::kRows);

// Design places in twips (15 to a pixel).
constexpr double kFirstCaptionLeft = 330.0 / 15;
constexpr double kCaptionLeft = 360.0 / 15;
constexpr double kValueLeft = 1920.0 / 15;
constexpr double kFirstRowTop = 600.0 / 15;
constexpr double kRowStep = 480.0 / 15;
constexpr double kCaptionPoints = 14.25;
constexpr double kValuePoints = 12;

}  // namespace

InfoCard::InfoCard(QWidget* owner, const QPixmap& background) : PictureBox(owner)
{
    setObjectName(QStringLiteral("Information"));
    // A tool window stays over the table; hovering must not take the
    // keyboard away from the chat box.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kSize);
    setBoxPicture(background, QColor(236, 226, 198), QSizeF(kSize));

    const QFont captionFont = SongFont(kCaptionPoints, true);
    const double captionWidth = kValueLeft - kCaptionLeft;
    const double rowHeight = QFontMetricsF(captionFont).height();
    for (int i = 0; i < kRows; ++i) {
        // Row i sits at 40 + 32·i pixels, so row 8 is at 296, inside the 331-pixel card.
        const double top = kFirstRowTop + i * kRowStep;
        TableItem& caption = addItem(QStringLiteral("Label(%1)").arg(i), TableItem::Kind::Label);
        caption.setFont(captionFont);
        caption.setCaption(QString::fromUtf8(texts::card::kCaptions[i]));
        caption.setRect(QRectF(i == 0 ? kFirstCaptionLeft : kCaptionLeft, top, captionWidth, rowHeight));

        TableItem& value = addItem(QStringLiteral("Inf(%1)").arg(i), TableItem::Kind::Label);
        value.setFont(SongFont(kValuePoints));
        // Value labels start with no size; setValue gives them one.
        value.setRect(QRectF(kValueLeft, top, 0, 0));
        Inf[i] = &value;
    }
}

void InfoCard::setValue(int row, const QString& text)
{
    // Rows outside 0..8 are ignored.
    if (row < 0 || row >= kRows)
        return;
    TableItem& value = *Inf[row];
    const QFontMetricsF metrics(value.font());
    value.setCaption(text);
    // Width and height are rounded up so a fractional text advance is not cut off.
    value.setRect(QRectF(value.Left(), value.Top(), std::ceil(metrics.horizontalAdvance(text)), std::ceil(metrics.height())));
}
