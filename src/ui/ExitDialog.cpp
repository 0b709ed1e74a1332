/*
 * Builds the leave dialog on a picture dialog: two horizontally centred labels in a bold Song font
 * (the question shown, the penalty warning hidden) and two picture buttons whose clicks become two
 * separate signals. The warning can be shown later, and the dialog's background colour can be
 * replaced with the colour (0, 0, 0).
 */
#include "ui/ExitDialog.h"

#include "common/Texts.h"
#include "ui/TableControls.h"

namespace {

// Entries of the dialog-button picture table.
constexpr int kOkPicture = 0;
// OK and cancel use entries 0 and 2 of the eight-entry table passed to the constructor.
constexpr int kCancelPicture = 2;
constexpr QRectF kQuestionRect {48, 64, 233, 22};
constexpr QRectF kWarningRect {32, 32, 265, 22};
constexpr QSizeF kButtonSize {65, 30};
constexpr QPointF kOkAt {48, 112};
constexpr QPointF kCancelAt {184, 112};
constexpr double kTextPoints = 14.25;
const QColor kTextColour(255, 255, 192);
const QColor kBackground(60, 40, 20);
const QColor kNoBackground(0, 0, 0);

}  // namespace

ExitDialog::ExitDialog(QWidget* owner, PictureSource& pictures, const std::array<int, 8>& g_sResDlgButton)
    : PictureDialog(owner, QStringLiteral("frmExit"), QString::fromUtf8(texts::leave::kCaption), kSize, kBackground)
{
    const QFont font = SongFont(kTextPoints, true);
    Label1 = &addLabel(QStringLiteral("Label1"), kQuestionRect, font, kTextColour,
        QString::fromUtf8(texts::leave::kQuestion));
    Label2 = &addLabel(QStringLiteral("Label2"), kWarningRect, font, kTextColour,
        QString::fromUtf8(texts::leave::kPenaltyWarning));
    for (TableItem* label : {Label1, Label2})
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The warning starts hidden, and setWarningShown decides it each time.
    Label2->setVisible(false);

    pbCloseMe = &addButton(
        QStringLiteral("pbCloseMe"), QRectF(kOkAt, kButtonSize), pictures, g_sResDlgButton[kOkPicture]);
    pbCancel = &addButton(
        QStringLiteral("pbCancel"), QRectF(kCancelAt, kButtonSize), pictures, g_sResDlgButton[kCancelPicture]);

    // Any click that is not on pbCloseMe is reported as cancel, so a further button added here
    // would also emit pbCancel_Click.
    QObject::connect(this, &PictureDialog::buttonClicked, this, [this](TableItem* button) {
        if (button == pbCloseMe)
            emit pbCloseMe_Click();
        else
            emit pbCancel_Click();
    });
}

void ExitDialog::setWarningShown(bool shown)
{
    Label2->setVisible(shown);
}

void ExitDialog::removeBackground()
{
    setBackground(kNoBackground);
}
