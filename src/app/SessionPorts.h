#pragma once

#include "net/ConnectionSettings.h"
#include "ui/NamedWindows.h"

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <QString>

#include <cstdint>

// What start-up and shut-down call in the other subsystems. Each subsystem
// implements its port; until then StandIns.h records the calls.

// The server session (connection, login frame, main tick, hall link).
class SessionStarter {
public:
    virtual ~SessionStarter() = default;
    // Both frame rings' indexes to 0.
    virtual void ResetNetRings() = 0;
    // Takes the connection fields (without the login key); the session owns
    // them from here on.
    virtual void SetConnection(const ConnectionSettings& settings) = 0;
    // The main tick stopped and g_bDirectData set, before the connection step.
    virtual void PrepareConnect() = 0;
    // Builds g_yLoginFrame once from the account name and the login key.
    virtual void BuildLoginFrame(const QByteArray& account, const QByteArray& loginKey) = 0;
    // Direct mode: the socket connects to the server, the main tick starts
    // with its connect step armed.
    virtual void ConnectDirect() = 0;
    // SOCKS5 mode: the proxy exchange starts; it starts the tick itself.
    virtual void ProxyConnect() = 0;
    // The hall listener answers the hall's messages from here on (MainWndProc).
    virtual void InstallHallListener(const QString& caption) = 0;
    virtual void RemoveHallListener() = 0;
    // A hand is in progress (g_bInGame).
    virtual bool InGame() const = 0;
};

// The start-up sound and its stop at shut-down (common/Sound.h behind a
// port, so the order of start-up can be checked). A device failure switches
// TableState::g_bSoundOn off.
class SoundPort {
public:
    virtual ~SoundPort() = default;
    virtual void InitSoundFiles() = 0;
    virtual void InitDSound() = 0;
    virtual void StopWav() = 0;
    virtual void PlayWav(const QString& path, bool loop) = 0;
    virtual void SetWavVolume(int v) = 0;
    // Entry n of the sound table after InitSoundFiles.
    virtual QString soundFile(int n) const = 0;
};

// The video relay and the own camera.
class VideoPort {
public:
    virtual ~VideoPort() = default;
    virtual void SetRelay(const QString& VideoServer, std::int32_t VideoPort, std::int16_t UserCount) = 0;
    virtual void LogoutServer() = 0;
    virtual void StopCapture() = 0;
    virtual void CloseCapture() = 0;
    // Minimised window: every visible video window unloaded.
    virtual void UnloadVisibleVideoWindows() = 0;
    // 0 when the camera runs.
    virtual std::int16_t StartCapture() = 0;
    virtual void LoginServer(const QString& account) = 0;
    // The own and the three remote video windows hidden where visible.
    virtual void HideVideoWindows() = 0;
    // The tooltip box Tiplbl of the own video panel.
    virtual void HideTiplbl() = 0;
};

// Kinds of PropsPort::rec_state.
inline constexpr int REC_STATE_SOUND = 1;
inline constexpr int REC_STATE_VIDEO = 2;
// rec_state without a screen position (the sound switch).
inline constexpr int kNoPosition = -1;

// The props plug-in bridge. Callers make the plug-in calls only while it is
// loaded (TableState::g_iPropState above 0).
class PropsPort {
public:
    virtual ~PropsPort() = default;
    virtual void ExitGameDll(std::int16_t code) = 0;
    virtual void ReleasePlugin() = 0;
    virtual void FixBuffPos() = 0;
    // A key F1..F6 for the plug-in, which may change the code it is handed.
    virtual void SetKeyDown(std::int16_t& keyCode) = 0;
    virtual void setbankstate(int state) = 0;
    // True when the overlay over that position's video area is shown.
    virtual bool ShowKwVideo(int position, bool show, int reserved) = 0;
    virtual void rec_state(int kind, bool value, int position) = 0;
};

// The secondary windows of the other subsystems, by their names.
class SecondaryWindows : public NamedWindows {
public:
    // The penalty warning Label2 of the exit dialog frmExit.
    virtual void SetExitWarning(bool shown) = 0;
    // Every loaded speech-bubble window ("speakbox").
    virtual void HideSpeechBubbles() = 0;
    // Fade timer off, alpha 0, hidden, topmost.
    virtual void StopSpeechBubbles() = 0;
    virtual void UnloadSpeechBubbles() = 0;
};

// The button bar's click handler of the claims subsystem.
class ButtonBar {
public:
    virtual ~ButtonBar() = default;
    virtual void AnNiu_Click(int index) = 0;
};
