/*
 * Shows one player's video in a borderless, always-on-top window with background art and three
 * buttons that close it or step it among three sizes. The window, view and button rectangles are
 * held in twips, and placeChildren turns them into pixel geometry after each change. A button
 * click reaches ImgCmd_Click, which hands the next step to goTo. goTo requests that step's art,
 * which arrives through setPicture.
 */
#include "video/ZoomWindow.h"

#include "video/VideoView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <cmath>

namespace {

// One size step's design in unscaled twips: the window's size, the video view's rectangle inside
// it, and which of the three art pictures it shows.
struct StepDesign {
    double width, height, viewLeft, viewTop, viewWidth, viewHeight;
    int artIndex;
};

// Indexed by the Step value, so the rows must stay in the enum's order Small, Normal, Large.
constexpr std::array<StepDesign, 3> kSteps {{
    {2625, 2070, 110, 230, 2400, 1800, 0},
    {4140, 3225, 150, 240, 3840, 2880, 1},
    {6510, 5115, 240, 480, 6000, 4500, 2},
}};
constexpr int kFirstArt = 870;
constexpr double kButtonWidth = 225;
constexpr double kButtonHeight = 240;
constexpr std::array<double, 3> kNormalButtonLefts {3750, 3380, 3000};
constexpr std::array<const char*, 3> kLocalTips {"关闭", "放大", "缩小"};

const StepDesign& design(ZoomWindow::Step s)
{
    return kSteps[static_cast<size_t>(s)];
}

// Rounds to the nearest pixel at 15 twips each, e.g. 2625 twips gives 175 pixels.
int pixels(double twips)
{
    return static_cast<int>(std::nearbyint(twips / ZoomWindow::kTwipsPerPixel));
}

// The buttons' pictures: a dark mark on a brown tile.
QPixmap buttonPicture(int i)
{
    QPixmap p(17, 16);
    p.fill(QColor(150, 100, 50));
    QPainter g(&p);
    g.setPen(QPen(QColor(40, 25, 10), 2));
    if (i == 0) {
        g.drawLine(4, 4, 12, 11);
        g.drawLine(12, 4, 4, 11);
    } else if (i == 1) {
        g.drawRect(3, 3, 7, 6);
        g.drawRect(7, 6, 7, 6);
    } else {
        g.drawLine(4, 8, 12, 8);
    }
    return p;
}

class ZoomButton final : public QWidget {
public:
    ZoomButton(QWidget* parent, int index, std::function<void()> click)
        : QWidget(parent), m_picture(buttonPicture(index)), m_click(std::move(click))
    {
        setObjectName(QString("ImgCmd%1").arg(index));
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(rect(), m_picture); }
    // Only a left release still over the button counts, so a press dragged off it does nothing.
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            m_click();
    }

private:
    QPixmap m_picture;
    std::function<void()> m_click;
};

}  // namespace

ZoomWindow::ZoomWindow(int number, Env env) : QWidget(nullptr), m_number(number), m_env(std::move(env))
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(number == 0 ? "Local" : number == 1 ? "Remote" : "Form1");
    setAttribute(Qt::WA_DeleteOnClose);
    m_view = new VideoView(this);
    for (int i = 0; i < 3; ++i) {
        m_buttonWidgets[static_cast<size_t>(i)] = new ZoomButton(this, i, [this, i] { ImgCmd_Click(i); });
        if (number == 0)
            m_buttonWidgets[static_cast<size_t>(i)]->setToolTip(QString::fromUtf8(kLocalTips[static_cast<size_t>(i)]));
    }
    // The load: the normal size and art, the buttons right-aligned on top.
    m_artOffset = m_env.scaleX < 1.0f ? 3 : 0;
    loadArt(1);
    const StepDesign& n = design(Step::Normal);
    m_rect = QRectF(0, 0, sx(n.width), sy(n.height));
    m_viewRect = QRectF(sx(n.viewLeft), sy(n.viewTop), sx(n.viewWidth), sy(n.viewHeight));
    for (int i = 0; i < 3; ++i) {
        // Buttons are right-aligned inside the view's left margin, with half a button width
        // between them; at scale 1 button 0 sits at 2625 - 110 - 225 = 2290, then 1952.5 and 1615.
        const double left = m_rect.width() - m_viewRect.left() - (i + 1) * kButtonWidth - i * 0.5 * kButtonWidth;
        m_buttons[static_cast<size_t>(i)] = QRectF(left, 0, kButtonWidth, kButtonHeight);
    }
    placeChildren();
}

double ZoomWindow::sx(double v) const
{
    return std::nearbyint(v * m_env.scaleX);
}

double ZoomWindow::sy(double v) const
{
    return std::nearbyint(v * m_env.scaleY);
}

void ZoomWindow::setTwips(const QRectF& r)
{
    m_rect = r;
    placeChildren();
}

void ZoomWindow::moveTwips(double left, double top)
{
    m_rect.moveTo(left, top);
    placeChildren();
}

void ZoomWindow::setPicture(const QPixmap& picture, int resourceNumber)
{
    m_artPicture = picture;
    m_art = resourceNumber;
    update();
}

// The resource is kFirstArt plus the step's art index, plus 3 when the layout is scaled down, so
// that layout uses its own three pictures.
void ZoomWindow::loadArt(int index)
{
    // A picture that cannot be loaded leaves the art as it was.
    if (m_env.pictures)
        m_env.pictures->LoadResPicture(kFirstArt + index + m_artOffset, "GIF", *this);
}

// Each click moves one step only, and enlarge at Large or shrink at Small does nothing, so goTo
// always gets a step other than the current one.
void ZoomWindow::ImgCmd_Click(int Index)
{
    if (Index == 0) {
        close();
    } else if (Index == 1) {
        if (m_step == Step::Small)
            goTo(Step::Normal);
        else if (m_step == Step::Normal)
            goTo(Step::Large);
    } else if (Index == 2) {
        if (m_step == Step::Normal)
            goTo(Step::Small);
        else if (m_step == Step::Large)
            goTo(Step::Normal);
    }
}

void ZoomWindow::goTo(Step to)
{
    const Step from = m_step;
    const StepDesign& d = design(to);
    loadArt(d.artIndex);
    const double w = sx(d.width);
    const double h = sy(d.height);
    const QRectF mw = m_env.mainWindow ? m_env.mainWindow() : QRectF();
    const double ML = mw.left(), MT = mw.top(), MW = mw.width(), MH = mw.height();
    double left = 0;
    double top = 0;
    // Large puts the own window (0) at the main window's lower left and number 2 at its upper
    // right, in from the edges by 5% of the width and 7% of the height.
    if (to == Step::Large) {
        if (m_number == 0) {
            left = ML + 0.05 * MW;
            top = MT + MH - h - 0.07 * MH;
        } else if (m_number == 2) {
            left = ML + MW - w - 0.05 * MW;
            top = MT + 0.07 * MH;
        } else {
            // Position 3 takes position 1's spots, as its steps always did.
            left = ML + 0.05 * MW;
            top = MT + 0.07 * MH;
        }
    } else {
        // Smaller steps centre the window on the main window, then shift it by a fifth of its
        // width and height; with MW 15000 and w 4140, left = ML + 5430 - 3000 = ML + 2430.
        const double dx = m_number == 2 ? 0.2 * MW : -0.2 * MW;
        const double dy = m_number == 0 ? 0.2 * MH : -0.2 * MH;
        left = (MW - w) / 2 + ML + dx;
        top = (MH - h) / 2 + MT + dy;
    }
    m_rect = QRectF(left, top, w, h);
    m_viewRect = QRectF(sx(d.viewLeft), sy(d.viewTop), sx(d.viewWidth), sy(d.viewHeight));
    m_step = to;
    // Runs once the rectangles and step hold the new size, but before the buttons and widgets are
    // moved.
    if (m_env.resized)
        m_env.resized(m_number);
    auto& b = m_buttons;
    // Buttons grow by half at Large and shrink to two thirds at Small, then line up from the right
    // edge with 60 twips between them.
    if (to == Step::Large) {
        for (QRectF& r : b)
            r.setSize(r.size() * 1.5);
        b[0].moveTo(m_rect.width() - b[0].width() - 150, 80);
        b[1].moveTo(b[0].left() - b[1].width() - 60, 80);
        b[2].moveTo(b[1].left() - b[2].width() - 60, 80);
    } else if (to == Step::Small) {
        for (QRectF& r : b)
            r.setSize(r.size() * (2.0 / 3.0));
        b[0].moveTo(m_rect.width() - b[0].width() - 80, 30);
        b[1].moveTo(b[0].left() - b[1].width() - 60, 30);
        b[2].moveTo(b[1].left() - b[2].width() - 60, 30);
    } else {
        // Normal is reached only from Small or Large, so this factor undoes that step's scaling:
        // 160 × 1.5 and 360 × 2/3 both give 240.
        const double factor = from == Step::Small ? 1.5 : 2.0 / 3.0;
        for (size_t i = 0; i < b.size(); ++i) {
            b[i].moveTo(kNormalButtonLefts[i], 0);
            b[i].setSize(b[i].size() * factor);
        }
    }
    placeChildren();
}

void ZoomWindow::placeChildren()
{
    setGeometry(pixels(m_rect.left()), pixels(m_rect.top()), pixels(m_rect.width()), pixels(m_rect.height()));
    auto place = [](QWidget* w, const QRectF& r) {
        w->setGeometry(pixels(r.left()), pixels(r.top()), pixels(r.width()), pixels(r.height()));
    };
    place(m_view, m_viewRect);
    for (size_t i = 0; i < m_buttons.size(); ++i)
        place(m_buttonWidgets[i], m_buttons[i]);
}

void ZoomWindow::mousePressEvent(QMouseEvent* event)
{
    // A left press that reaches the window itself lets the system drag it, since it has no title
    // bar.
    if (event->button() == Qt::LeftButton && windowHandle())
        windowHandle()->startSystemMove();
}

void ZoomWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The art is drawn unscaled from the top left, and the dark fill shows wherever the art is
    // missing or smaller than the window.
    p.fillRect(rect(), QColor(60, 35, 15));
    if (!m_artPicture.isNull())
        p.drawPixmap(0, 0, m_artPicture);
}
