/*
 * Builds the leave notice on a picture dialog: one text label, filled later by setText, and OK and
 * cancel picture buttons taken from entries 0 and 2 of the button picture table. Their clicks
 * become two separate signals.
 */
#include "ui/LeaveNotice.h"

#include "common/Texts.h"
#include "ui/TableControls.h"

namespace {

// Entries of the dialog-button picture table.
constexpr int kOkPicture = 0;
constexpr int kCancelPicture = 2;
constexpr QRectF kTextRect {32, 40, 257, 60};
constexpr QSizeF kButtonSize {70, 30};
constexpr QPointF kOkAt {48, 112};
constexpr QPointF kCancelAt {168, 112};
constexpr double kTextPoints = 14.25;
const QColor kTextColour(255, 255, 192);
const QColor kBackground(60, 40, 20);

}  // namespace

LeaveNotice::LeaveNotice(QWidget* owner, PictureSource& pictures, const std::array<int, 8>& g_sResDlgButton)
    : PictureDialog(
          owner, QStringLiteral("frmOtherExit"), QString::fromUtf8(texts::leave::kCaption), kSize, kBackground)
{
    // The label starts empty until setText gives it a caption.
    Label1 = &addLabel(QStringLiteral("Label1"), kTextRect, SongFont(kTextPoints), kTextColour, QString());
    imgOK = &addButton(QStringLiteral("imgOK"), QRectF(kOkAt, kButtonSize), pictures, g_sResDlgButton[kOkPicture]);
    imgCancel = &addButton(
        QStringLiteral("imgCancel"), QRectF(kCancelAt, kButtonSize), pictures, g_sResDlgButton[kCancelPicture]);

    // Every click other than one on imgOK is reported as cancel.
    QObject::connect(this, &PictureDialog::buttonClicked, this, [this](TableItem* button) {
        if (button == imgOK)
            emit imgOK_Click();
        else
            emit imgCancel_Click();
    });
}

void LeaveNotice::setText(const QString& text)
{
    Label1->setCaption(text);
}
