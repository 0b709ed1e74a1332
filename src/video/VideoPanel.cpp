// The panel buttons under the videos, the icons that switch a video back
// on, the tooltip box, the snapshots and the zoom windows they open.
#include "video/TableVideo.h"

#include "common/Texts.h"
#include "video/VideoView.h"
#include "video/ZoomWindow.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QUrl>

#include <algorithm>

namespace {

// One button's look: resource picture ids for its normal and hover state, plus its tooltip text
// and width in table units, scaled by g_fScaleX when shown. ImCmd_MouseMove reads tip and tipWidth
// only for the own buttons 0..3.
struct ButtonDesign {
    int normal;
    int hover;
    const char* tip;
    double tipWidth;
};

// Buttons 0..3 belong to the own strip, in the slot order ImCmd_Click acts on: Index % 4 opens the
// photo folder, zooms, takes a snapshot or switches the camera off.
constexpr std::array<ButtonDesign, 4> kOwnButtons {{
    {863, 864, "像册", 28},
    {851, 855, "放大", 28},
    {852, 856, "拍照", 28},
    {853, 857, "视频开关", 54},
}};
// Shared by positions 1..3 (buttons 4..15): slot 0 blocks the position, slot 1 zooms, slot 2 takes
// a snapshot, and slot 3 has no action in ImCmd_Click.
constexpr std::array<ButtonDesign, 4> kRemoteButtons {{
    {850, 854, "屏蔽", 0},
    {851, 855, "放大", 0},
    {852, 856, "照相", 0},
    {858, 859, "加为好友", 0},
}};
// A snapshot name already taken gets "-2", "-3", ... up to this many tries.
constexpr int kMaxNameTries = 100;

// For example, Index 9 is position 2, slot 1, so it gets kRemoteButtons[1]. Callers keep Index in
// 0..15.
const ButtonDesign& buttonDesign(int index)
{
    return index < 4 ? kOwnButtons[static_cast<size_t>(index)] : kRemoteButtons[static_cast<size_t>(index % 4)];
}

}  // namespace

QString TableVideo::photoFolder() const
{
    return m_b.programDir + "/photo";
}

// Builds a position's zoom window on first use and reuses it while it lives. The QPointer turns
// null once unloadZoomWindow's deleteLater has run, so the next call builds a new window. The
// scale is copied at creation, while env.mainWindow reads the main window's rectangle anew, in
// twips, on every call.
ZoomWindow& TableVideo::loadZoomWindow(int position)
{
    QPointer<ZoomWindow>& w = m_zoom[static_cast<size_t>(position)];
    if (!w) {
        ZoomWindow::Env env;
        env.scaleX = m_b.table.g_fScaleX;
        env.scaleY = m_b.table.g_fScaleY;
        env.pictures = &m_b.pictures;
        QWidget* main = &m_b.mainWindow;
        env.mainWindow = [main] {
            const QRect g = main->geometry();
            const double t = ZoomWindow::kTwipsPerPixel;
            return QRectF(g.left() * t, g.top() * t, g.width() * t, g.height() * t);
        };
        // Each resize stores the window's number and restarts the single-shot zoom timer, so a run
        // of resizes ends in a single redraw by Timer_Zoom_Timer.
        env.resized = [this](int number) {
            m_s.g_iZoomWindow = static_cast<std::int16_t>(number);
            m_timerZoom.start();
        };
        w = new ZoomWindow(position, std::move(env));
    }
    return *w;
}

ZoomWindow* TableVideo::zoomWindow(int position) const
{
    return position >= 0 && position <= 3 ? m_zoom[static_cast<size_t>(position)].data() : nullptr;
}

bool TableVideo::zoomVisible(int position) const
{
    const ZoomWindow* w = zoomWindow(position);
    return w && w->isVisible();
}

void TableVideo::unloadZoomWindow(int position)
{
    // The slot is cleared before deleteLater, so lookups after this call see no window even while
    // the object waits for the event loop.
    if (ZoomWindow* w = zoomWindow(position)) {
        m_zoom[static_cast<size_t>(position)] = nullptr;
        w->hide();
        w->deleteLater();
    }
}

// A click on a visible zoom window closes and destroys it. Otherwise the window is centred on the
// main window and then shifted by fractions of that window's size. For example, an 800x600 px main
// window at 0,0 is 12000x9000 twips, so a 3000x2250 window for k=3 gets left = (12000-3000)/2 +
// 0.25*12000 = 7500 and top = (9000-2250)/2 - 0.2*9000 = 1575.
void TableVideo::toggleZoom(int k)
{
    if (zoomVisible(k)) {
        unloadZoomWindow(k);
        return;
    }
    ZoomWindow& w = loadZoomWindow(k);
    const QRect g = m_b.mainWindow.geometry();
    const double t = ZoomWindow::kTwipsPerPixel;
    const double ML = g.left() * t, MT = g.top() * t, MW = g.width() * t, MH = g.height() * t;
    const double W = w.twips().width(), H = w.twips().height();
    static constexpr std::array<double, 4> kDx {-0.2, -0.25, 0, 0.25};
    const double top = (MH - H) / 2 + MT + (k == 0 ? 0.2 : -0.2) * MH;
    const double left = (MW - W) / 2 + ML + kDx[static_cast<size_t>(k)] * MW;
    w.moveTwips(left, top);
    w.show();
    w.raise();
    m_s.g_iZoomWindow = static_cast<std::int16_t>(k);
    m_timerZoom.start();
}

// Writes the position's last stored frame bytes unchanged into a .bmp file in the photo folder,
// named by the current time to the second. k = 0 is the own camera.
void TableVideo::takeSnapshot(int k)
{
    const QByteArray& frame = k == 0 ? m_s.g_yLocalFrame : m_s.g_yRemoteFrame[static_cast<size_t>(k)];
    const QString folder = photoFolder();
    const QString stem = now().toString("yyyyMMddhhmmss");
    bool saved = false;
    if (QDir().mkpath(folder)) {
        // A second snapshot within the same second gets stem-2, a third gets stem-3, and so on up
        // to kMaxNameTries names.
        for (int n = 1; n <= kMaxNameTries && !saved; ++n) {
            const QString name = n == 1 ? stem : QString("%1-%2").arg(stem).arg(n);
            QFile file(folder + "/" + name + ".bmp");
            // NewOnly: an existing snapshot is never overwritten.
            if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                // If the open failed because the name is taken, the next name is tried; any other
                // open failure ends the attempts.
                if (file.exists())
                    continue;
                break;
            }
            // A short write or a failed flush counts as a failure, and the partial file is
            // removed.
            saved = file.write(frame) == frame.size() && file.flush();
            file.close();
            if (!saved) {
                file.remove();
                break;
            }
        }
    }
    pushMessage(QString::fromUtf8(saved ? texts::video::kPhotoSaved : texts::video::kPhotoFailed));
}

// Acts only while the own camera runs and its preview is shown. It stops capture, hides the
// preview and button strip, and brings up ImgShow[0], whose click in ImgShow_Click switches the
// camera back on.
void TableVideo::ownCameraOff()
{
    TableControls& c = m_b.controls;
    if (!m_b.table.g_bHasVideo || !c.vcap1.isVisible())
        return;
    StopCapture();
    c.vcap1.setVisible(false);
    c.PicLocal[0].setVisible(false);
    HideTiplbl();
    for (TableItem* item : {c.ImgShow[0], c.Tou[0]}) {
        if (item) {
            item->setVisible(true);
            item->toFront();
        }
    }
    if (propLoaded()) {
        if (c.Tou[0])
            c.Tou[0]->setVisible(false);
        m_b.recStateVideo(true, 0);
    }
}

// Blocking a second time does nothing. The flag makes P2PSocket1_FrameArrival drop this position's
// frames until ImgShow_Click clears it. wasShown is read before hiding, so the portrait state is
// reported only when a video was on screen.
void TableVideo::blockPosition(int k)
{
    const auto i = static_cast<size_t>(k);
    if (m_s.g_bRemoteBlocked[i])
        return;
    m_s.g_bRemoteBlocked[i] = true;
    TableControls& c = m_b.controls;
    const bool wasShown = c.vshow[i].isVisible();
    c.PicLocal[i].setVisible(false);
    c.vshow[i].setVisible(false);
    if (c.ImgKuang[i])
        c.ImgKuang[i]->setVisible(false);
    if (wasShown)
        recVideo(true, k);
    if (zoomVisible(k))
        m_zoom[i]->hide();
    if (c.ImgShow[i])
        c.ImgShow[i]->setVisible(true);
}

void TableVideo::ImCmd_Click(int Index)
{
    if (Index < 0 || Index > 15)
        return;
    // Index = position * 4 + slot; for example, Index 6 is position 1, slot 2, a snapshot of
    // position 1.
    const int k = Index / 4;
    switch (Index % 4) {
    case 0:
        if (k == 0) {
            QDir().mkpath(photoFolder());
            if (openFolder)
                openFolder(photoFolder());
        } else {
            blockPosition(k);
        }
        break;
    case 1:
        toggleZoom(k);
        break;
    case 2:
        takeSnapshot(k);
        break;
    case 3:
        // The add-friend buttons of the other positions do nothing.
        if (k == 0)
            ownCameraOff();
        break;
    }
}

void TableVideo::ImCmd_MouseMove(int Index)
{
    if (Index < 0 || Index > 15)
        return;
    TableItem* button = m_b.controls.ImCmd[static_cast<size_t>(Index)];
    if (!button)
        return;
    const ButtonDesign& d = buttonDesign(Index);
    // The hover picture is loaded once per hover; g_bImCmdHover stays set until PicLocal_MouseMove
    // restores the normal picture.
    if (!g_bImCmdHover[static_cast<size_t>(Index)]) {
        m_b.pictures.LoadResPicture(d.hover, "GIF", *button);
        g_bImCmdHover[static_cast<size_t>(Index)] = true;
    }
    if (Index >= 4 || !m_tiplbl)
        return;
    const float sx = m_b.table.g_fScaleX;
    const WindowedControl<PictureBox>& strip = m_b.controls.PicLocal[0];
    m_tiplbl->setText(QString::fromUtf8(d.tip));
    // Table pixels, then the box's own window; a box that would reach past
    // that window's edge is moved back inside it.
    const QSize size(static_cast<int>(std::nearbyint(d.tipWidth * sx)), static_cast<int>(std::nearbyint(strip.Height())));
    QPoint at(static_cast<int>(std::nearbyint(strip.Left() + button->Left() + button->Width())),
        static_cast<int>(std::nearbyint(strip.Top() + 10 * m_b.table.g_fScaleY)));
    // The point is in Pic1's coordinates and is mapped into the box's parent, the main window set
    // up in the constructor.
    if (QWidget* window = m_tiplbl->parentWidget(); window != nullptr && m_b.controls.Pic1 != nullptr) {
        at = m_b.controls.Pic1->mapTo(window, at);
        at.setX(std::max(0, std::min(at.x(), window->width() - size.width())));
        at.setY(std::max(0, std::min(at.y(), window->height() - size.height())));
    }
    m_tiplbl->setGeometry(QRect(at, size));
    m_tiplbl->show();
    m_tiplbl->raise();
}

void TableVideo::PicLocal_MouseMove(int)
{
    HideTiplbl();
    for (int i = 0; i < 16; ++i) {
        TableItem* button = m_b.controls.ImCmd[static_cast<size_t>(i)];
        if (!g_bImCmdHover[static_cast<size_t>(i)] || !button)
            continue;
        m_b.pictures.LoadResPicture(buttonDesign(i).normal, "GIF", *button);
        g_bImCmdHover[static_cast<size_t>(i)] = false;
    }
}

// Index 0 restarts the camera without checking the result and shows the preview over the disabled
// portrait. Positions 1..3 are unblocked and their panel shown. Position 1 also starts the vshow1
// timer to redraw its last frame; positions 2 and 3 draw on their next arriving frame.
void TableVideo::ImgShow_Click(int Index)
{
    if (Index < 0 || Index > 3)
        return;
    TableControls& c = m_b.controls;
    if (Index == 0) {
        if (!m_b.table.g_bHasVideo)
            return;
        StartCapture();
        c.vcap1.setVisible(true);
        c.PicLocal[0].setVisible(true);
        if (c.vcap1.widget())
            c.vcap1->raise();
        if (c.PicLocal[0].widget())
            c.PicLocal[0]->raise();
        if (c.ImgShow[0])
            c.ImgShow[0]->setVisible(false);
        if (c.Tou[0]) {
            c.Tou[0]->setVisible(false);
            c.Tou[0]->setEnabled(false);
        }
        recVideo(false, 0);
        return;
    }
    const auto i = static_cast<size_t>(Index);
    m_s.g_bRemoteBlocked[i] = false;
    recVideo(false, Index);
    if (c.ImgKuang[i])
        c.ImgKuang[i]->setVisible(true);
    c.PicLocal[i].setVisible(true);
    c.vshow[i].setVisible(true);
    if (c.vshow[i].widget())
        c.vshow[i]->raise();
    if (Index == 1)
        m_timerVshow1.start();
}
