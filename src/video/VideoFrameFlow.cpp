// The frame flow: own frames to the connected channels under the rate rule
// and to the own zoom window, peer frames to their position's view and zoom
// window, the ready peer's greeting, and the two redraw timers.
#include "video/TableVideo.h"

#include "video/VideoView.h"
#include "video/ZoomWindow.h"

#include "platform/DebugLog.h"

namespace {

constexpr std::int16_t kTakesEveryFrame = 15;
// A new peer gets the first kFullRateFrames frames, then one in
// kRateCycle - kFullRateFrames + 1: enough to see who is there without
// loading the relay with every frame of every camera.
constexpr std::int16_t kFullRateFrames = 3;
constexpr std::int16_t kRateCycle = 23;

}  // namespace

void TableVideo::sendByRate(int channel, const QByteArray& frame)
{
    std::int16_t& count = m_s.g_iPeerSendCount[static_cast<size_t>(channel)];
    if (count < kFullRateFrames) {
        m_transport->SendFrame(channel, frame);
        ++count;
    } else if (count < kRateCycle) {
        ++count;
    } else {
        count = kFullRateFrames;
        m_transport->SendFrame(channel, frame);
    }
}

void TableVideo::vcap1_FrameCaptured(const QByteArray& Data)
{
    m_s.g_yLocalFrame = Data;
    if (VideoView* own = ownPreview())
        own->ShowFrame(Data);
    const int count = std::min<int>(m_transport->UserCount(), 3);
    for (int n = 1; n <= count; ++n) {
        const std::optional<std::int16_t> state = m_transport->ChannelState(n);
        if (!state || *state < VideoTransport::kConnected)
            continue;
        if (*state == kTakesEveryFrame)
            m_transport->SendFrame(n, Data);
        else
            sendByRate(n, Data);
    }
    if (zoomVisible(0)) {
        VideoView* v = m_zoom[0]->vshow();
        v->ShowFrame(Data);
        v->show();
        v->raise();
    }
}

void TableVideo::P2PSocket1_PeerState(int Index, int State)
{
    if (State != 14 && State != kTakesEveryFrame)
        return;
    m_transport->SendFormat(Index, kCaptureFormat);
    m_transport->SendMode(Index, kCaptureMode);
    m_transport->SendFrame(Index, m_s.g_yLocalFrame);
}

void TableVideo::P2PSocket1_FrameArrival(int Index, const QByteArray& Data)
{
    if (Index < 1 || Index > m_transport->UserCount())
        return;
    const std::optional<QString> user = m_transport->UserID(Index);
    if (!user)
        return;
    int k = 0;
    for (int p = 1; p <= 3 && k == 0; ++p) {
        if (seatAccount(p) == *user)
            k = p;
    }
    if (k == 0)
        return;
    const auto i = static_cast<size_t>(k);
    const std::optional<std::int16_t> state = m_transport->ChannelState(Index);
    const bool closed = !state || *state < VideoTransport::kConnected;
    if (k == 1) {
        if (closed || m_s.g_bRemoteBlocked[i])
            return;
        m_s.g_yRemoteFrame[i] = Data;
    } else {
        m_s.g_yRemoteFrame[i] = Data;
        if (closed || m_s.g_bRemoteBlocked[i])
            return;
    }
    TableControls& c = m_b.controls;
    VideoView* v = view(k);
    const int drawnBefore = v ? v->framesShown() : 0;
    if (c.vshow[i].isVisible() || m_s.g_bRemoteShown[i]) {
        if (v)
            v->ShowFrame(Data);
    } else {
        recVideo(false, k);
        if (c.ImgKuang[i])
            c.ImgKuang[i]->setVisible(true);
        c.PicLocal[i].setVisible(true);
        if (k == 1)
            m_timerVshow1.start();
        c.vshow[i].setVisible(true);
        if (c.vshow[i].widget())
            c.vshow[i]->raise();
        m_s.g_bRemoteShown[i] = true;
        if (v)
            v->ShowFrame(m_s.g_yRemoteFrame[i]);
    }
    // What the end-to-end run of two clients through the relay looks for.
    if (v && v->framesShown() > drawnBefore)
        debuglog::line(QStringLiteral("video: position %1 shows a frame of %2 (%3 drawn)").arg(k).arg(*user).arg(v->framesShown()));
    if (zoomVisible(k)) {
        VideoView* z = m_zoom[i]->vshow();
        z->ShowFrame(Data);
        z->show();
        z->raise();
    }
}

void TableVideo::Timer_Zoom_Timer()
{
    m_timerZoom.stop();
    const int k = m_s.g_iZoomWindow;
    if (k < 0 || k > 3)
        return;
    const QByteArray& frame = k == 0 ? m_s.g_yLocalFrame : m_s.g_yRemoteFrame[static_cast<size_t>(k)];
    loadZoomWindow(k).vshow()->ShowFrame(frame);
}

void TableVideo::Timer_Vshow1_Timer()
{
    m_timerVshow1.stop();
    if (!m_b.controls.PicLocal[1].isVisible())
        return;
    if (VideoView* v = view(1))
        v->ShowFrame(m_s.g_yRemoteFrame[1]);
}
