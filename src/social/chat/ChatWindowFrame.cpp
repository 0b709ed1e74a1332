/*
 * Builds the borderless base window for the chat history and the phrase window. It sets a fixed
 * size and a constant opacity, paints the background picture or a plain colour, and owns a title
 * strip child that hides the window on a left click. ChatWindowPlace works out where these windows
 * open from the main window's and the table's rectangles.
 */
#include "social/chat/ChatWindowFrame.h"

#include "common/GeneralHelpers.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr QRect kStrip {8, 0, 305, 17};
// Where the background picture is missing.
const QColor kPlainBack {36, 64, 72};

// Fractions of the normal table (of the table picture) and of the small one
// (of the main window).
constexpr double kLeftOfTable = 0.30;
constexpr double kTopOfTable = 0.66;
constexpr double kLeftOfWindow = 0.22;
constexpr double kTopOfWindow = 0.595;

// A transparent strip that hides its window when clicked.
class TitleStrip final : public QWidget {
public:
    explicit TitleStrip(QWidget& window) : QWidget(&window), m_window(window) {}

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Only the left button hides the window; other buttons do nothing.
        if (event->button() == Qt::LeftButton)
            m_window.hide();
    }

private:
    QWidget& m_window;
};

}  // namespace

ChatWindowFrame::ChatWindowFrame(const QString& caption, QSize size, Background background)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), m_background(std::move(background))
{
    setWindowTitle(caption);
    setFixedSize(size);
    // Opacity is 200/255, about 0.78.
    setWindowOpacity(kAlpha / 255.0);
    // The strip is a child widget, so it is deleted with the window.
    m_strip = new TitleStrip(*this);
    m_strip->setGeometry(kStrip);
}

void ChatWindowFrame::showAt(QPoint topLeft)
{
    move(topLeft);
    show();
    raise();
}

void ChatWindowFrame::setTopMost(bool on)
{
    // Setting a flag on a window that already exists hides it, so nothing is done when the flag
    // already matches, and a window that was shown is shown again afterwards.
    if (testAttribute(Qt::WA_WState_Created) && bool(windowFlags() & Qt::WindowStaysOnTopHint) == on)
        return;
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown)
        show();
}

void ChatWindowFrame::paintEvent(QPaintEvent*)
{
    // The background is fetched at paint time; a null picture falls back to the plain colour.
    const QPixmap& background = m_background.get();
    QPainter p(this);
    if (background.isNull())
        p.fillRect(rect(), kPlainBack);
    else
        p.drawPixmap(rect(), background);
}

QPoint ChatWindowPlace(const QRect& mainWindow, const QRect& table, float scale)
{
    double left = mainWindow.left() + table.left();
    double top = mainWindow.top() + table.top();
    // Only a scale of exactly 1.0 counts as the normal table. With the main window at (100, 50)
    // and a 600x400 table at (10, 20), the result is (290, 334).
    if (scale == 1.0f) {
        left += kLeftOfTable * table.width();
        top += kTopOfTable * table.height();
    } else {
        left += kLeftOfWindow * mainWindow.width();
        top += kTopOfWindow * mainWindow.height();
    }
    return {RoundHalfEven(left), RoundHalfEven(top)};
}
