// The per-hand session: the own camera and preview, the relay login, one
// channel to each other player, the teardown; and the calls of start-up,
// leaving and the seat changes.
#include "video/TableVideo.h"

#include "common/Texts.h"
#include "video/VideoView.h"
#include "video/ZoomWindow.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QUrl>

namespace {

// Visibility setting that tolerates the optional, possibly null table items; the overload below
// takes the windowed controls, which are held by reference.
template <typename T>
void show(T* item, bool on)
{
    if (item)
        item->setVisible(on);
}

template <typename W>
void show(WindowedControl<W>& control, bool on)
{
    control.setVisible(on);
}

}  // namespace

// now and openFolder are replaceable hooks. Both timers are single-shot, so each start gives one
// delayed redraw. Capture and transport events reach the frame-flow handlers through lambdas that
// hold this.
TableVideo::TableVideo(
    VideoBinding binding, std::unique_ptr<VideoTransport> transport, std::unique_ptr<CaptureSource> capture)
    : now([] { return QDateTime::currentDateTime(); })
    , openFolder([](const QString& folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); })
    , m_transport(std::move(transport))
    , m_capture(std::move(capture))
    , m_b(std::move(binding))
{
    m_timerZoom.setSingleShot(true);
    m_timerZoom.setInterval(kZoomDelayMs);
    QObject::connect(&m_timerZoom, &QTimer::timeout, [this] { Timer_Zoom_Timer(); });
    m_timerVshow1.setSingleShot(true);
    m_timerVshow1.setInterval(kVshow1DelayMs);
    QObject::connect(&m_timerVshow1, &QTimer::timeout, [this] { Timer_Vshow1_Timer(); });
    m_capture->FrameCaptured = [this](const QByteArray& frame) { vcap1_FrameCaptured(frame); };
    m_transport->FrameArrival = [this](int channel, const QByteArray& data) { P2PSocket1_FrameArrival(channel, data); };
    m_transport->PeerState = [this](int channel, int state) { P2PSocket1_PeerState(channel, state); };
    // The login result needs no action.
    m_transport->ServerState = [](int) {};
    TableControls& c = m_b.controls;
    for (int k = 1; k <= 3; ++k) {
        // ViewIn builds a VideoView inside an empty placeholder, so these lookups also install the
        // remote and own views.
        if (VideoView* v = ViewIn(c.vshow[static_cast<size_t>(k)].widget()))
            v->setObjectName(QString("vshow%1").arg(k));
    }
    if (VideoView* own = ViewIn(c.vcap1.widget()))
        own->setObjectName("vcap1");
    if (c.Pic1) {
        // A box of the main window, not of the table picture: the own strip
        // lies at the table's bottom edge, which would cut the box in half.
        auto* box = new QLineEdit(&m_b.mainWindow);
        box->setObjectName("Tiplbl");
        box->setReadOnly(true);
        box->setFrame(false);
        box->setAlignment(Qt::AlignCenter);
        box->setStyleSheet("background-color: rgb(255, 224, 192);");
        box->hide();
        // Without Pic1 no box exists, and HideTiplbl and ImCmd_MouseMove then skip it.
        m_tiplbl = box;
    }
}

TableVideo::~TableVideo()
{
    // The capture callback is cleared first, so a frame arriving during teardown never reaches
    // this object. The tooltip box is a child of the main window and would otherwise outlive this
    // object, so it is deleted here along with the zoom windows.
    m_capture->FrameCaptured = nullptr;
    for (QPointer<ZoomWindow>& w : m_zoom)
        delete w.data();
    delete m_tiplbl.data();
}

bool TableVideo::propLoaded() const
{
    return m_b.table.g_iPropState >= 1;
}

void TableVideo::recVideo(bool portraitShown, int position)
{
    // The portrait state is reported only once the prop is loaded.
    if (propLoaded())
        m_b.recStateVideo(portraitShown, position);
}

QString TableVideo::seatAccount(int position) const
{
    return m_b.table.custom[static_cast<size_t>(position)].Account;
}

VideoView* TableVideo::view(int position) const
{
    if (position < 1 || position > 3)
        return nullptr;
    return ViewIn(m_b.controls.vshow[static_cast<size_t>(position)].widget());
}

VideoView* TableVideo::ownPreview() const
{
    return ViewIn(m_b.controls.vcap1.widget());
}

void TableVideo::pushMessage(const QString& text)
{
    auto& lines = m_b.controls.Sysmsg;
    QListWidget* line0 = lines[0].widget();
    QListWidget* line1 = lines[1].widget();
    if (!line0 || !line1)
        return;
    QListWidget* target = line0;
    if (line1->count() > 0) {
        const QString moved = line1->item(0)->text();
        line0->clear();
        line0->addItem(moved);
        target = line1;
    } else if (line0->count() > 0) {
        target = line1;
    }
    target->clear();
    target->addItem(text);
}

void TableVideo::SetRelay(const QString& VideoServer, std::int32_t VideoPort, std::int16_t UserCount)
{
    m_transport->SetRelay(VideoServer, VideoPort, UserCount);
}

void TableVideo::LogoutServer()
{
    m_transport->LogoutServer();
}

void TableVideo::StopCapture()
{
    m_capture->Stop();
}

void TableVideo::CloseCapture()
{
    m_capture->Stop();
}

std::int16_t TableVideo::StartCapture()
{
    // Start's result is narrowed to 16 bits; 0 means the camera runs.
    return static_cast<std::int16_t>(m_capture->Start());
}

void TableVideo::LoginServer(const QString& account)
{
    m_transport->LoginServer(account);
}

// Runs once per hand (step 1) and only with video on. The preview is hidden first, and a camera
// already running from an earlier hand stays hidden until SwitchLocalVideo. Otherwise the preview
// takes the portrait's place, 7 scaled units shorter. Proponeself frames it, starting 10 units
// left of and above it, 15 units wider and 35 units taller.
void TableVideo::OpenLocalVideo()
{
    if (!m_b.table.g_bVideoOn || m_s.g_bVideoStep[1])
        return;
    m_s.g_bVideoStep[1] = true;
    TableControls& c = m_b.controls;
    const TableState& t = m_b.table;
    show(c.PicLocal[0], false);
    show(c.vcap1, false);
    if (t.g_bHasVideo)
        return;
    if (TableItem* tou = c.Tou[0]) {
        c.vcap1.setRect(QRectF(tou->Left(), tou->Top(), tou->Width(), tou->Height() - 7 * t.g_fScaleX));
    }
    if (TableItem* label = c.Proponeself) {
        label->setRect(QRectF(c.vcap1.Left() - 10, c.vcap1.Top() - 10, c.vcap1.Width() + 15, c.vcap1.Height() + 35));
        label->setEnabled(true);
        label->toFront();
    }
    // On success the strip sits under the preview; on failure the switch is cleared and the
    // no-camera message is pushed.
    if (StartCapture() == 0) {
        m_b.switches.g_bHasVideo = true;
        c.PicLocal[0].setTop(c.vcap1.Top() + c.vcap1.Height());
        m_b.previewRefresh.RequestCameraRefresh();
    } else {
        m_b.switches.g_bHasVideo = false;
        show(c.vcap1, false);
        show(c.PicLocal[0], false);
        pushMessage(QString::fromUtf8(texts::video::kNoCamera));
    }
}

void TableVideo::SwitchLocalVideo()
{
    SwitchLocalVideo(m_b.table.g_bHasVideo, false);
}

// hide wins over captureOn; with both false nothing changes.
void TableVideo::SwitchLocalVideo(bool captureOn, bool hide)
{
    TableControls& c = m_b.controls;
    if (hide) {
        show(c.Tou[0], true);
        if (c.Tou[0])
            c.Tou[0]->toFront();
        show(c.vcap1, false);
        show(c.PicLocal[0], false);
        HideTiplbl();
        recVideo(true, 0);
    } else if (captureOn) {
        show(c.Tou[0], true);
        recVideo(false, 0);
        show(c.vcap1, true);
        show(c.PicLocal[0], true);
        if (c.vcap1.widget())
            c.vcap1->raise();
    }
}

void TableVideo::LoginVideoServer()
{
    // Once per hand (step 2). It also clears step 4 so that QuitVideo can run again, and the step
    // is marked even with video off. An empty relayHost hook gives an empty host.
    if (m_s.g_bVideoStep[2])
        return;
    m_s.g_bVideoStep[2] = true;
    m_s.g_bVideoStep[4] = false;
    if (!m_b.table.g_bVideoOn)
        return;
    m_transport->SetRelay(m_b.relayHost ? m_b.relayHost() : QString(), VIDEO_SERVER_PORT, kVideoChannels);
    m_transport->LoginServer(seatAccount(0));
}

// Once per hand (step 3). Each seat gets the first channel j that holds its account or an
// unreadable user. Failing that, it gets the first j where channel i's user is unreadable, j's
// state is unreadable, or channel i holds another account while j is free. If none is found, the
// seat's own number is used. Only a channel not yet connected and within UserCount gets
// ConnectUser. For example, with seat 3's account on channel 2, channel 1 connected to another
// account and channel 3 readable, j=1 passes both tests and j=2 matches. Channel 2 is already
// connected, so it is left alone.
void TableVideo::ConnectVideoPeers()
{
    if (m_s.g_bVideoStep[3])
        return;
    m_s.g_bVideoStep[3] = true;
    m_s.g_bVideoStep[4] = false;
    if (!m_b.table.g_bVideoOn)
        return;
    for (int i = 1; i <= 3; ++i) {
        const QString account = seatAccount(i);
        int channel = i;
        for (int j = 1; j <= 3; ++j) {
            const std::optional<QString> user = m_transport->UserID(j);
            if (!user || *user == account) {
                channel = j;
                break;
            }
            const std::optional<QString> onOwn = m_transport->UserID(i);
            const std::optional<std::int16_t> state = m_transport->ChannelState(j);
            if (!onOwn || !state || (*onOwn != account && *state <= 0)) {
                channel = j;
                break;
            }
        }
        // A state that cannot be read counts as not connected.
        const std::optional<std::int16_t> state = m_transport->ChannelState(channel);
        if ((!state || *state < VideoTransport::kConnected) && channel <= m_transport->UserCount())
            m_transport->ConnectUser(channel, account);
    }
}

// Hides only; flags, stored frame and zoom window are left to the callers.
void TableVideo::hideRemotePanel(int position)
{
    TableControls& c = m_b.controls;
    const auto k = static_cast<size_t>(position);
    show(c.vshow[k], false);
    show(c.PicLocal[k], false);
    show(c.ImgKuang[k], false);
    show(c.ImgShow[k], false);
}

// Once per hand (step 4), and it reopens steps 1..3 for the next hand. Remote zoom windows are
// hidden, not destroyed. If the own camera ran, it is stopped and its portrait shown.
void TableVideo::QuitVideo()
{
    if (m_s.g_bVideoStep[4])
        return;
    m_s.g_bVideoStep[4] = true;
    m_s.g_bVideoStep[1] = m_s.g_bVideoStep[2] = m_s.g_bVideoStep[3] = false;
    if (!m_b.table.g_bVideoOn)
        return;
    TableControls& c = m_b.controls;
    const TableState& t = m_b.table;
    for (int i = 1; i <= 3; ++i) {
        const auto k = static_cast<size_t>(i);
        hideRemotePanel(i);
        show(c.Tou[k], true);
        if (c.Tou[k])
            c.Tou[k]->toFront();
        const QString account = seatAccount(i);
        if (!account.isEmpty()) {
            recVideo(true, i);
            // Each channel carrying that account, or with an unreadable user, is disconnected,
            // which also resets its send count.
            for (int j = 1; j <= 3; ++j) {
                const std::optional<QString> user = m_transport->UserID(j);
                if (!user || *user == account)
                    DisconnectVideoUser(j);
            }
        }
        m_s.g_bRemoteShown[k] = false;
        m_s.g_bRemoteBlocked[k] = false;
        if (m_zoom[k])
            m_zoom[k]->hide();
        m_s.g_yRemoteFrame[k].clear();
    }
    if (t.g_bHasVideo) {
        StopCapture();
        show(c.vcap1, false);
        show(c.PicLocal[0], false);
        HideTiplbl();
        show(c.ImgShow[0], false);
        show(c.Tou[0], true);
        if (c.Tou[0])
            c.Tou[0]->toFront();
        recVideo(true, 0);
    }
    // Logging out closes every channel, so every channel's count starts over.
    m_transport->LogoutServer();
    m_s.g_iPeerSendCount.fill(0);
    m_b.switches.g_bHasVideo = false;
}

// Unlike QuitVideo, this is not guarded by the steps. It disconnects channels 1..3 by number,
// destroys the remote zoom windows and clears all steps, so the next table starts from the
// beginning.
void TableVideo::StopVideoForLeave()
{
    TableControls& c = m_b.controls;
    const TableState& t = m_b.table;
    if (t.g_bHasVideo) {
        StopCapture();
        show(c.vcap1, false);
        show(c.PicLocal[0], false);
        HideTiplbl();
    }
    for (int k = 1; k <= 3; ++k) {
        const auto i = static_cast<size_t>(k);
        m_s.g_iPeerSendCount[i] = 0;
        m_s.g_bRemoteBlocked[i] = false;
        m_s.g_bRemoteShown[i] = false;
        show(c.PicLocal[i], false);
        show(c.ImgShow[i], false);
        show(c.ImgKuang[i], false);
        show(c.vshow[i], false);
        DisconnectVideoUser(k);
        unloadZoomWindow(k);
        m_s.g_yRemoteFrame[i].clear();
    }
    m_transport->LogoutServer();
    m_s.g_bVideoStep.fill(false);
}

void TableVideo::ClearSeatVideo(int position)
{
    ClosePlayerVideo(position);
}

// Keeps the stored frame and the send counts; the zoom window is destroyed.
void TableVideo::ResetRemoteVideo(int position)
{
    if (position < 1 || position > 3)
        return;
    const auto k = static_cast<size_t>(position);
    m_s.g_bRemoteBlocked[k] = false;
    m_s.g_bRemoteShown[k] = false;
    hideRemotePanel(position);
    unloadZoomWindow(position);
}

// Keeps the strip and the blocked flag. With the shown flag cleared and the view hidden, the next
// frame for this position takes the reopening branch of P2PSocket1_FrameArrival.
void TableVideo::HideRemoteView(int position)
{
    if (position < 1 || position > 3)
        return;
    const auto k = static_cast<size_t>(position);
    m_s.g_bRemoteShown[k] = false;
    show(m_b.controls.vshow[k], false);
    show(m_b.controls.ImgKuang[k], false);
}

void TableVideo::ClosePlayerVideo(int position)
{
    if (position < 1 || position > 3)
        return;
    const auto k = static_cast<size_t>(position);
    hideRemotePanel(position);
    m_s.g_bRemoteShown[k] = false;
    m_s.g_bRemoteBlocked[k] = false;
    // The send counts are kept by channel: the channel that carried this
    // player starts over, not the channel numbered like the position.
    const QString account = seatAccount(position);
    for (int j = 1; j <= 3; ++j) {
        // An unreadable channel never matches, because an empty optional compares unequal to any
        // QString.
        if (m_transport->UserID(j) == account)
            m_s.g_iPeerSendCount[static_cast<size_t>(j)] = 0;
    }
    m_s.g_yRemoteFrame[k].clear();
    if (m_zoom[k])
        m_zoom[k]->hide();
}

QString TableVideo::VideoChannelUser(int channel) const
{
    // Empty when the user cannot be read.
    return m_transport->UserID(channel).value_or(QString());
}

void TableVideo::DisconnectVideoUser(int channel)
{
    m_transport->DisconnectUser(channel);
    // Any channel number is passed on, but only channels 1..3 have a count to reset.
    if (channel >= 1 && channel <= 3)
        m_s.g_iPeerSendCount[static_cast<size_t>(channel)] = 0;
}

void TableVideo::UnloadVisibleVideoWindows()
{
    // Hidden windows stay loaded; only visible ones are destroyed.
    for (int k = 0; k <= 3; ++k) {
        if (zoomVisible(k))
            unloadZoomWindow(k);
    }
}

void TableVideo::HideVideoWindows()
{
    // All four windows, the own one included, stay loaded for toggleZoom to reuse.
    for (QPointer<ZoomWindow>& w : m_zoom) {
        if (w)
            w->hide();
    }
}

void TableVideo::HideTiplbl()
{
    if (m_tiplbl)
        m_tiplbl->hide();
}
