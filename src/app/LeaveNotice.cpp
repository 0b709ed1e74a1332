/*
 * Builds a small frameless tool window that stays on top, holding a text label and two picture
 * buttons. Clicks on those buttons become the imgOK_Click and imgCancel_Click signals, and setText
 * replaces the label's caption.
 */
#include "app/LeaveNotice.h"

#include "app/TableControls.h"

namespace {

constexpr const char* kGif = "GIF";
constexpr const char* kCaption = "退出";
// Entries of the dialog-button picture table.
constexpr int kOkPicture = 0;
constexpr int kCancelPicture = 2;
// Item rects and sizes are fixed values in the window's own coordinates, with no scaling applied.
constexpr QRectF kTextRect {32, 40, 257, 60};
constexpr QSizeF kButtonSize {70, 30};
constexpr QPointF kOkAt {48, 112};
constexpr QPointF kCancelAt {168, 112};
constexpr double kTextPoints = 14.25;
const QColor kTextColour(255, 255, 192);
const QColor kBackground(60, 40, 20);

}  // namespace

LeaveNotice::LeaveNotice(QWidget* owner, PictureSource& pictures, const std::array<int, 8>& g_sResDlgButton)
    : PictureBox(owner)
{
    setObjectName(QStringLiteral("frmOtherExit"));
    setWindowTitle(QString::fromUtf8(kCaption));
    // A tool window stays out of the task bar.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(kSize);
    // An empty picture leaves the window filled with the background colour over its fixed size.
    setBoxPicture(QPixmap(), kBackground, QSizeF(kSize));

    Label1 = &addItem(QStringLiteral("Label1"), TableItem::Kind::Label);
    Label1->setRect(kTextRect);
    Label1->setFont(SongFont(kTextPoints));
    Label1->setForeColor(kTextColour);

    imgOK = &addItem(QStringLiteral("imgOK"), TableItem::Kind::StretchedPicture);
    imgOK->setRect(QRectF(kOkAt, kButtonSize));
    imgCancel = &addItem(QStringLiteral("imgCancel"), TableItem::Kind::StretchedPicture);
    imgCancel->setRect(QRectF(kCancelAt, kButtonSize));
    for (TableItem* button : {imgOK, imgCancel})
        button->setCustomPointer(true);
    // The buttons take entries 0 and 2 of the dialog-button table; entry 1 is not used here.
    pictures.LoadResPicture(g_sResDlgButton[kOkPicture], QLatin1String(kGif), *imgOK);
    pictures.LoadResPicture(g_sResDlgButton[kCancelPicture], QLatin1String(kGif), *imgCancel);

    QObject::connect(this, &PictureBox::itemClicked, this, [this](TableItem* item) {
        // A click on the label or on the window's surface matches neither button and emits
        // nothing.
        if (item == imgOK)
            emit imgOK_Click();
        else if (item == imgCancel)
            emit imgCancel_Click();
    });
}

void LeaveNotice::setText(const QString& text)
{
    Label1->setCaption(text);
}
