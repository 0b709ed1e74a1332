/*
 * Builds the frameless, always-on-top exit confirmation box. It holds a question label, a warning
 * label that starts hidden, and OK and Cancel picture buttons. Clicks on those buttons reach
 * callers only as the pbCloseMe_Click and pbCancel_Click signals. setWarningShown toggles the
 * warning, and removeBackground repaints the box in black with no picture.
 */
#include "app/ExitDialog.h"

#include "app/TableControls.h"

namespace {

constexpr const char* kGif = "GIF";
constexpr const char* kCaption = "退出";
constexpr const char* kQuestion = "您真的要退出吗？";
constexpr const char* kWarning = "游戏正在进行，逃跑会扣分！";
// Indices into the eight dialog-button resource ids: OK takes entry 0 and Cancel entry 2.
constexpr int kOkPicture = 0;
constexpr int kCancelPicture = 2;
// The rects are in the box's own coordinates. The warning spans y 32 to 54 and the question y 64
// to 86, so both fit without overlap when shown.
constexpr QRectF kQuestionRect {48, 64, 233, 22};
constexpr QRectF kWarningRect {32, 32, 265, 22};
constexpr QSizeF kButtonSize {65, 30};
constexpr QPointF kOkAt {48, 112};
constexpr QPointF kCancelAt {184, 112};
constexpr double kTextPoints = 14.25;
const QColor kTextColour(255, 255, 192);
const QColor kBackground(60, 40, 20);
const QColor kNoBackground(0, 0, 0);

// Every label gets the same Song font at kTextPoints, the pale text colour and top-centred
// alignment. Its text is read as UTF-8.
TableItem& addLabel(PictureBox& box, const char* name, QRectF rect, const char* text)
{
    TableItem& label = box.addItem(QLatin1String(name), TableItem::Kind::Label);
    label.setRect(rect);
    label.setFont(SongFont(kTextPoints, true));
    label.setForeColor(kTextColour);
    label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label.setCaption(QString::fromUtf8(text));
    return label;
}

}  // namespace

ExitDialog::ExitDialog(QWidget* owner, PictureSource& pictures, const std::array<int, 8>& g_sResDlgButton)
    : PictureBox(owner)
{
    setObjectName(QStringLiteral("frmExit"));
    setWindowTitle(QString::fromUtf8(kCaption));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(kSize);
    setBoxPicture(QPixmap(), kBackground, QSizeF(kSize));

    Label1 = &addLabel(*this, "Label1", kQuestionRect, kQuestion);
    Label2 = &addLabel(*this, "Label2", kWarningRect, kWarning);
    // Stays hidden until setWarningShown(true).
    Label2->setVisible(false);

    pbCloseMe = &addItem(QStringLiteral("pbCloseMe"), TableItem::Kind::StretchedPicture);
    pbCloseMe->setRect(QRectF(kOkAt, kButtonSize));
    pbCancel = &addItem(QStringLiteral("pbCancel"), TableItem::Kind::StretchedPicture);
    pbCancel->setRect(QRectF(kCancelAt, kButtonSize));
    for (TableItem* button : {pbCloseMe, pbCancel})
        button->setCustomPointer(true);
    pictures.LoadResPicture(g_sResDlgButton[kOkPicture], QLatin1String(kGif), *pbCloseMe);
    pictures.LoadResPicture(g_sResDlgButton[kCancelPicture], QLatin1String(kGif), *pbCancel);

    // Clicks on any other item, the labels included, emit nothing.
    QObject::connect(this, &PictureBox::itemClicked, this, [this](TableItem* item) {
        if (item == pbCloseMe)
            emit pbCloseMe_Click();
        else if (item == pbCancel)
            emit pbCancel_Click();
    });
}

void ExitDialog::setWarningShown(bool shown)
{
    Label2->setVisible(shown);
}

void ExitDialog::removeBackground()
{
    setBoxPicture(QPixmap(), kNoBackground, QSizeF(kSize));
}
