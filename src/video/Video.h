#pragma once

#include <QString>

#include <cstdint>

// The video relay: the game server's host at this port, with one channel per
// other seat.
inline constexpr std::int32_t VIDEO_SERVER_PORT = 8888;
inline constexpr std::int16_t kVideoChannels = 3;

// Video chat: the own camera and preview, the relay log-in, the per-hand
// session with the other three seats, the remote views and their windows.
// Positions are screen positions; channels are the relay's peer channels 1..3.
class Video {
public:
    virtual ~Video() = default;

    // Start-up and shut-down.
    virtual void SetRelay(const QString& VideoServer, std::int32_t VideoPort, std::int16_t UserCount) = 0;
    virtual void LogoutServer() = 0;
    virtual void StopCapture() = 0;
    virtual void CloseCapture() = 0;
    // 0 when the camera runs.
    virtual std::int16_t StartCapture() = 0;
    virtual void LoginServer(const QString& account) = 0;

    // The per-hand session.
    virtual void OpenLocalVideo() = 0;
    virtual void SwitchLocalVideo() = 0;
    virtual void LoginVideoServer() = 0;
    virtual void ConnectVideoPeers() = 0;
    virtual void QuitVideo() = 0;
    // The video part of leaving the table.
    virtual void StopVideoForLeave() = 0;

    // Panels and windows of one position.
    virtual void ClearSeatVideo(int position) = 0;
    // Remote panel reset for new seating: blocked and shown flags cleared,
    // panels hidden, its window unloaded.
    virtual void ResetRemoteVideo(int position) = 0;
    // The plug-in draws that player: shown flag cleared, view and frame hidden.
    virtual void HideRemoteView(int position) = 0;
    // That player left: panels hidden, flags and counts cleared, window hidden.
    virtual void ClosePlayerVideo(int position) = 0;
    virtual QString VideoChannelUser(int channel) const = 0;
    virtual void DisconnectVideoUser(int channel) = 0;

    // Minimised main window: every visible video window unloaded.
    virtual void UnloadVisibleVideoWindows() = 0;
    // The own and the three remote video windows hidden where visible.
    virtual void HideVideoWindows() = 0;
    // The tooltip box Tiplbl of the video buttons.
    virtual void HideTiplbl() = 0;
};
