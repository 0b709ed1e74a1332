/*
 * Builds a frameless, always-on-top tool window from a picture box, with a plain coloured
 * background, labels and picture buttons added as items. Each button from addButton is recorded,
 * and the box's itemClicked signal is filtered through that list, so buttonClicked fires only for
 * those buttons.
 */
#include "ui/PictureDialog.h"

#include "common/PictureResources.h"

namespace {
constexpr const char* kGif = "GIF";
}

PictureDialog::PictureDialog(QWidget* owner, const QString& name, const QString& caption, QSize size, QColor background)
    : PictureBox(owner), m_size(size)
{
    setObjectName(name);
    setWindowTitle(caption);
    // A tool window stays out of the task bar.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Fixed at the design size, which setBackground also uses as the fallback area.
    setFixedSize(size);
    setBackground(background);
    QObject::connect(this, &PictureBox::itemClicked, this, [this](TableItem* item) {
        // Labels, including both halves of the close pair, never reach buttonClicked because only
        // addButton records items.
        if (m_buttons.contains(item))
            emit buttonClicked(item);
    });
}

void PictureDialog::setBackground(QColor colour)
{
    // A null picture makes the colour the fallback, painted over exactly m_size from the top-left
    // corner.
    setBoxPicture(QPixmap(), colour, QSizeF(m_size));
}

TableItem& PictureDialog::addLabel(
    const QString& name, QRectF rect, const QFont& font, QColor colour, const QString& text)
{
    TableItem& label = addItem(name, TableItem::Kind::Label);
    label.setRect(rect);
    label.setFont(font);
    label.setForeColor(colour);
    label.setCaption(text);
    return label;
}

std::array<TableItem*, 2> PictureDialog::addClosePair(const std::array<QRectF, 2>& rects, const QFont& font)
{
    std::array<TableItem*, 2> pair {};
    for (std::size_t i = 0; i < pair.size(); ++i) {
        // The first of Image1(0) and Image1(1) has an empty caption, so it paints nothing but
        // still takes clicks through its rectangle.
        pair[i] = &addLabel(QStringLiteral("Image1(%1)").arg(i), rects[i], font, Qt::white,
            i == 1 ? QStringLiteral("×") : QString());
        pair[i]->setAlignment(Qt::AlignCenter);
        pair[i]->setCustomPointer(true);
    }
    return pair;
}

TableItem& PictureDialog::addButton(const QString& name, QRectF rect, PictureSource& pictures, int picture)
{
    TableItem& button = addItem(name, TableItem::Kind::StretchedPicture);
    button.setRect(rect);
    button.setCustomPointer(true);
    pictures.LoadResPicture(picture, QLatin1String(kGif), button);
    // Recording the button is what lets the itemClicked filter report it.
    m_buttons.append(&button);
    return button;
}
