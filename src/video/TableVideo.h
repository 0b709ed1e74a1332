#pragma once

#include "common/PictureResources.h"
#include "common/TableState.h"
#include "ui/TableControls.h"
#include "video/CaptureSource.h"
#include "video/PreviewRefresh.h"
#include "video/Video.h"
#include "video/VideoState.h"
#include "video/VideoTransport.h"
#include "video/ZoomWindow.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

class VideoView;

// What the video chat acts on; the table window exists before the video.
struct VideoBinding {
    // Reads the seats' accounts, the switches and the plug-in state.
    const TableState& table;
    // Writes g_bHasVideo.
    Switches& switches;
    TableControls& controls;
    QWidget& mainWindow;
    // The props plug-in's rec_state for a video area: whether the portrait
    // shows (no video covers it) at a position.
    std::function<void(bool portraitShown, int position)> recStateVideo;
    PictureSource& pictures;
    // The game server's host, also the relay's.
    std::function<QString()> relayHost;
    // The main tick's delayed preview refresh.
    PreviewRefresh& previewRefresh;
    // photo/ lives here.
    QString programDir;
};

// The video chat over a transport and a capture source: the per-hand
// session, the frame flow, the panel buttons and the zoom windows.
class TableVideo final : public Video {
public:
    // The capture format passed on to peers (24 bits per pixel) and mode.
    static constexpr std::int32_t kCaptureFormat = 24;
    static constexpr std::int16_t kCaptureMode = 2;
    static constexpr int kZoomDelayMs = 100;
    static constexpr int kVshow1DelayMs = 30;

    TableVideo(VideoBinding binding, std::unique_ptr<VideoTransport> transport, std::unique_ptr<CaptureSource> capture);
    ~TableVideo() override;
    TableVideo(const TableVideo&) = delete;
    TableVideo& operator=(const TableVideo&) = delete;

    // Video.
    void SetRelay(const QString& VideoServer, std::int32_t VideoPort, std::int16_t UserCount) override;
    void LogoutServer() override;
    void StopCapture() override;
    void CloseCapture() override;
    std::int16_t StartCapture() override;
    void LoginServer(const QString& account) override;
    void OpenLocalVideo() override;
    void SwitchLocalVideo() override;
    void LoginVideoServer() override;
    void ConnectVideoPeers() override;
    void QuitVideo() override;
    void StopVideoForLeave() override;
    void ClearSeatVideo(int position) override;
    void ResetRemoteVideo(int position) override;
    void HideRemoteView(int position) override;
    void ClosePlayerVideo(int position) override;
    QString VideoChannelUser(int channel) const override;
    void DisconnectVideoUser(int channel) override;
    void UnloadVisibleVideoWindows() override;
    void HideVideoWindows() override;
    void HideTiplbl() override;

    void SwitchLocalVideo(bool captureOn, bool hide);

    // The frame flow: events of the capture source and the transport, and
    // the two one-shot timers.
    void vcap1_FrameCaptured(const QByteArray& Data);
    void P2PSocket1_FrameArrival(int Index, const QByteArray& Data);
    void P2PSocket1_PeerState(int Index, int State);
    void Timer_Zoom_Timer();
    void Timer_Vshow1_Timer();

    // The panel buttons and icons.
    void ImCmd_Click(int Index);
    void ImCmd_MouseMove(int Index);
    void PicLocal_MouseMove(int Index);
    void ImgShow_Click(int Index);

    // The zoom window of a position (0 the own one, 1..3 the others') goes,
    // as when the table's video of it ends; shut-down unloads them by this.
    void unloadZoomWindow(int position);

    // For the tests and the demo.
    const VideoState& state() const { return m_s; }
    VideoTransport& transport() { return *m_transport; }
    VideoView* view(int position) const;
    VideoView* ownPreview() const;
    ZoomWindow* zoomWindow(int position) const;
    QLineEdit* Tiplbl() const { return m_tiplbl.data(); }
    bool zoomTimerArmed() const { return m_timerZoom.isActive(); }
    bool vshow1TimerArmed() const { return m_timerVshow1.isActive(); }
    // The snapshot folder and the name a snapshot taken now would get.
    QString photoFolder() const;
    std::function<QDateTime()> now;
    // Opens the snapshot folder in the desktop's file manager.
    std::function<void(const QString& folder)> openFolder;

private:
    bool propLoaded() const;
    void pushMessage(const QString& text);
    void recVideo(bool portraitShown, int position);
    QString seatAccount(int position) const;
    void hideRemotePanel(int position);
    ZoomWindow& loadZoomWindow(int position);
    bool zoomVisible(int position) const;
    void sendByRate(int channel, const QByteArray& frame);
    void toggleZoom(int position);
    void takeSnapshot(int position);
    void blockPosition(int position);
    void ownCameraOff();

    std::unique_ptr<VideoTransport> m_transport;
    std::unique_ptr<CaptureSource> m_capture;
    VideoBinding m_b;
    VideoState m_s;
    std::array<bool, 16> g_bImCmdHover {};
    QTimer m_timerZoom;
    QTimer m_timerVshow1;
    std::array<QPointer<ZoomWindow>, 4> m_zoom;
    QPointer<QLineEdit> m_tiplbl;
};
