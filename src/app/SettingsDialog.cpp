/*
 * Builds the sound and video settings window from pictures as a fixed-size frameless tool window.
 * Five label pictures are laid out from the constants below, each with a toggle to its right, and
 * OK and Cancel sit in a row beneath them. Clicks on items come back through the picture box's
 * itemClicked and are turned into Command2_Click or Command1_Click with the row or button index.
 * The toggles get their pictures later, when the settings logic calls showToggle.
 */
#include "app/SettingsDialog.h"

#include "ui/DesignArtNames.h"
#include "common/Texts.h"

namespace {

constexpr const char* kGif = "GIF";
constexpr QSizeF kButtonSize {65, 30};
constexpr double kLabelLeft = 16;
constexpr double kFirstLabelTop = 24;
constexpr double kLabelStep = 48;
constexpr double kToggleGap = 20;  // right of the label picture
constexpr double kToggleDrop = 3;  // below the label's top
constexpr QPointF kOkAt {28, 264};
constexpr double kCancelOffset = 1.4;  // OK button widths from OK's left

}  // namespace

SettingsDialog::SettingsDialog(QWidget* owner, PictureSource& pictures, const std::array<int, 8>& g_sResDlgButton,
    const DesignArtSource& art)
    : PictureBox(owner), m_pictures(pictures), m_buttons(g_sResDlgButton)
{
    setObjectName(QStringLiteral("VosSet"));
    setWindowTitle(QString::fromUtf8(texts::settings::kCaption));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setFixedSize(kSize);
    setBoxPicture(art ? art(QLatin1String(designart::kSettingsBack.name)) : QPixmap(), QColor(60, 40, 20),
        QSizeF(kSize));

    for (int i = 0; i < kRows; ++i) {
        const designart::Art& labelArt = designart::kSettingsRows[i];
        TableItem& label = addItem(QStringLiteral("Image1(%1)").arg(i), TableItem::Kind::StretchedPicture);
        // Rows step down by 48 from 24: row 0 sits at top 24 and row 4 at 216.
        label.setRect(QRectF(QPointF(kLabelLeft, kFirstLabelTop + i * kLabelStep), QSizeF(labelArt.size)));
        if (art) {
            const QPixmap picture = art(QLatin1String(labelArt.name));
            if (!picture.isNull())
                label.setPicture(picture, 0);
        }
        TableItem& toggle = addItem(QStringLiteral("Command2(%1)").arg(i), TableItem::Kind::StretchedPicture);
        // The toggle's rect depends on the label's rect set just above, so the label must be
        // placed first; a label 100 wide puts the toggle's left at 16 + 100 + 20 = 136.
        toggle.setRect(QRectF(QPointF(label.Left() + label.Width() + kToggleGap, label.Top() + kToggleDrop),
            kButtonSize));
        toggle.setCustomPointer(true);
        Command2[i] = &toggle;
    }
    for (int i = 0; i < 2; ++i) {
        TableItem& button = addItem(QStringLiteral("Command1(%1)").arg(i), TableItem::Kind::StretchedPicture);
        // Cancel's left is OK's left plus 1.4 button widths: 28 + 1.4 × 65 = 119.
        const double left = kOkAt.x() + i * kCancelOffset * kButtonSize.width();
        button.setRect(QRectF(QPointF(left, kOkAt.y()), kButtonSize));
        button.setCustomPointer(true);
        m_pictures.LoadResPicture(m_buttons[i == 0 ? kOkPicture : kCancelPicture], QLatin1String(kGif), button);
        Command1[i] = &button;
    }

    // Each item was added separately and matches at most one stored pointer, so one click emits at
    // most one signal.
    QObject::connect(this, &PictureBox::itemClicked, this, [this](TableItem* item) {
        for (int i = 0; i < kRows; ++i)
            if (item == Command2[i])
                emit Command2_Click(i);
        for (int i = 0; i < 2; ++i)
            if (item == Command1[i])
                emit Command1_Click(i);
    });
}

void SettingsDialog::showToggle(int row, int entry)
{
    // Rows or entries out of range are ignored; entry is bounded by the eight slots of the picture
    // table.
    if (row >= 0 && row < kRows && entry >= 0 && entry < static_cast<int>(m_buttons.size()))
        m_pictures.LoadResPicture(m_buttons[entry], QLatin1String(kGif), *Command2[row]);
}

void SettingsDialog::setToggleEnabled(int row, bool enabled)
{
    if (row >= 0 && row < kRows)
        Command2[row]->setEnabled(enabled);
}

void SettingsDialog::showEvent(QShowEvent* event)
{
    // The base show handling runs first, and then listeners are told through shown.
    PictureBox::showEvent(event);
    emit shown();
}
