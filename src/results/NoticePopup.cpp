/*
 * Drives the kong and hu popup held in the table controls. prepare lays out the box, its headline
 * and its close item the first time. fill writes a notice's headline and lines, and popUp places
 * and shows the box and starts the one-second timer. Each tick counts up until hide closes the
 * popup and resets the count.
 */
#include "results/NoticePopup.h"

#include "results/BoardColour.h"
#include "ui/PictureBox.h"
#include "ui/TableControls.h"

#include <QFont>

namespace {

constexpr int kTimerMs = 1000;
// The popup is translucent over the table.
constexpr double kOpacity = 200.0 / 255.0;
// Its middle stands a fifth of its height above the main window's middle.
constexpr double kHeightShare = 1.4;
constexpr double kHeadlinePoints = 18;
constexpr std::int32_t kDarkRed = 0x000080;
const QRectF kHeadlineAt {112, 32, 60, 28};
const QRectF kCloseAt {246, 4, 21, 19};

QFont headlineFont()
{
    QFont f;
    f.setFamilies({QString::fromUtf8("黑体"), QStringLiteral("Noto Sans CJK SC")});
    f.setPointSizeF(kHeadlinePoints);
    f.setBold(true);
    return f;
}

}  // namespace

NoticePopup::NoticePopup(QWidget& mainWindow, TableControls& controls) : m_main(&mainWindow), m_c(controls)
{
    m_timer.setInterval(kTimerMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Timer1_Timer(); });
}

bool NoticePopup::prepare()
{
    PictureBox* box = m_c.XiaYu;
    if (box == nullptr)
        return false;
    // m_label1 doubles as the made flag, so the box is laid out and its click handler connected
    // only once.
    if (m_label1 != nullptr)
        return true;
    box->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    box->setFixedSize(kSize);
    box->setBoxPicture(QPixmap(), Qt::white, QSizeF(kSize));
    box->setWindowOpacity(kOpacity);
    m_label1 = &box->addItem(QStringLiteral("Label1"), TableItem::Kind::Label);
    m_label1->setRect(kHeadlineAt);
    m_label1->setFont(headlineFont());
    m_label1->setForeColor(boardcolour::ToQColor(kDarkRed));
    m_image1 = &box->addItem(QStringLiteral("Image1"), TableItem::Kind::Label);
    m_image1->setRect(kCloseAt);
    m_image1->setCaption(QStringLiteral("×"));
    m_image1->setAlignment(Qt::AlignCenter);
    m_image1->setCustomPointer(true);
    QObject::connect(box, &PictureBox::itemClicked, box, [this](TableItem* item) {
        if (item == m_image1)
            Image1_Click();
    });
    return true;
}

void NoticePopup::fill(const NoticeText& text)
{
    // The count restarts even when there is no box yet, so the next popUp counts from zero.
    m_seconds = 0;
    if (!prepare())
        return;
    m_label1->setCaption(text.headline);
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
        TableItem* line = m_c.lb_xiayu[i];
        // A line that the table layout did not make is skipped.
        if (line == nullptr)
            continue;
        line->setCaption(text.lines[i]);
        FitLabelHeight(*line);
        line->setVisible(true);
    }
}

void NoticePopup::popUp()
{
    if (!prepare() || m_main.isNull())
        return;
    PictureBox& box = *m_c.XiaYu;
    const QRect main = m_main->frameGeometry();
    // Example: an 800x600 main window at (0,0) puts the 272x252 box at x = (800-272)/2 = 264 and y
    // = (600-352.8)/2 = 123. Its middle then stands at 249, about 50 pixels above the window's
    // 300.
    box.move(main.left() + (main.width() - kSize.width()) / 2,
        main.top() + static_cast<int>((main.height() - kHeightShare * kSize.height()) / 2));
    m_timer.start();
    box.show();
    box.raise();
}

void NoticePopup::hide()
{
    if (m_c.XiaYu != nullptr)
        m_c.XiaYu->hide();
    m_timer.stop();
    m_seconds = 0;
}

bool NoticePopup::isVisible() const
{
    return m_c.XiaYu != nullptr && m_c.XiaYu->isVisible();
}

void NoticePopup::Timer1_Timer()
{
    // The count starts at 0 after fill or hide, and the fifth tick hides the popup; a fill in
    // between resets the count, so each notice gets its full five seconds.
    if (++m_seconds >= kShownSeconds)
        hide();
}

void NoticePopup::Image1_Click()
{
    hide();
}
