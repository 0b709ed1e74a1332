#pragma once

#include "app/SessionPorts.h"
#include "net/BoundedRecord.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// Stand-ins for the subsystems that are not wired in yet: each records its
// calls, in order, into one shared list (never a secret), bounded as
// BoundedRecord.h says.
struct CallLog {
    // Grows only through AppendBounded, so its length is kept within the bound that file sets.
    QStringList calls;
    void add(const QString& call) { AppendBounded(calls, call); }
};

class RecordingSession final : public SessionStarter {
public:
    explicit RecordingSession(CallLog& log) : m_log(log) {}
    void ResetNetRings() override { m_log.add(QStringLiteral("ResetNetRings")); }
    void SetConnection(const ConnectionSettings& s) override;
    void PrepareConnect() override { m_log.add(QStringLiteral("PrepareConnect")); }
    void BuildLoginFrame(const QByteArray& account, const QByteArray& loginKey) override;
    void ConnectDirect() override { m_log.add(QStringLiteral("ConnectDirect")); }
    void ProxyConnect() override { m_log.add(QStringLiteral("ProxyConnect")); }
    void InstallHallListener(const QString& caption) override { m_log.add(QStringLiteral("InstallHallListener ") + caption); }
    void RemoveHallListener() override { m_log.add(QStringLiteral("RemoveHallListener")); }
    // Answers with the preset field, false until someone sets it.
    bool InGame() const override { return inGame; }

    // Holds the last value passed to SetConnection, or a default-built one before any call.
    ConnectionSettings settings;
    bool inGame = false;
    // Stays -1 until BuildLoginFrame runs, then holds the login key's byte count.
    int loginKeyLength = -1;

private:
    CallLog& m_log;
};

class RecordingSound final : public SoundPort {
public:
    explicit RecordingSound(CallLog& log) : m_log(log) {}
    void InitSoundFiles() override { m_log.add(QStringLiteral("InitSoundFiles")); }
    void InitDSound() override { m_log.add(QStringLiteral("InitDSound")); }
    void StopWav() override { m_log.add(QStringLiteral("StopWav")); }
    void PlayWav(const QString& path, bool loop) override;
    void SetWavVolume(int v) override { m_log.add(QStringLiteral("SetWavVolume %1").arg(v)); }
    // Returns a bare file name with no folder, for example soundFile(3) gives "sound3.wav".
    QString soundFile(int n) const override { return QStringLiteral("sound%1.wav").arg(n); }

private:
    CallLog& m_log;
};

class RecordingVideo final : public VideoPort {
public:
    explicit RecordingVideo(CallLog& log) : m_log(log) {}
    void SetRelay(const QString& server, std::int32_t port, std::int16_t users) override;
    void LogoutServer() override { m_log.add(QStringLiteral("LogoutServer")); }
    void StopCapture() override { m_log.add(QStringLiteral("StopCapture")); }
    void CloseCapture() override { m_log.add(QStringLiteral("CloseCapture")); }
    void UnloadVisibleVideoWindows() override { m_log.add(QStringLiteral("UnloadVisibleVideoWindows")); }
    std::int16_t StartCapture() override;
    void LoginServer(const QString& account) override { m_log.add(QStringLiteral("LoginServer ") + account); }
    void HideVideoWindows() override { m_log.add(QStringLiteral("HideVideoWindows")); }
    void HideTiplbl() override { m_log.add(QStringLiteral("HideTiplbl")); }

    // Returned by every StartCapture call; 0 unless a caller sets it.
    std::int16_t startCaptureResult = 0;

private:
    CallLog& m_log;
};

class RecordingProps final : public PropsPort {
public:
    explicit RecordingProps(CallLog& log) : m_log(log) {}
    void ExitGameDll(std::int16_t code) override { m_log.add(QStringLiteral("ExitGameDll %1").arg(code)); }
    void ReleasePlugin() override { m_log.add(QStringLiteral("ReleasePlugin")); }
    void FixBuffPos() override { m_log.add(QStringLiteral("FixBuffPos")); }
    void SetKeyDown(std::int16_t& keyCode) override;
    void setbankstate(int state) override { m_log.add(QStringLiteral("setbankstate %1").arg(state)); }
    bool ShowKwVideo(int position, bool show, int reserved) override;
    void rec_state(int kind, bool value, int position) override;

    // The code SetKeyDown hands back; the key is left alone when empty.
    std::optional<std::int16_t> keyAfterSetKeyDown;
    // Returned by every ShowKwVideo call, whatever its arguments.
    bool overlayShown = true;

private:
    CallLog& m_log;
};

class RecordingWindows final : public SecondaryWindows {
public:
    explicit RecordingWindows(CallLog& log) : m_log(log) {}
    void Unload(const QString& name) override;
    void Hide(const QString& name) override;
    void HideSpeechBubbles() override { m_log.add(QStringLiteral("HideSpeechBubbles")); }
    void StopSpeechBubbles() override { m_log.add(QStringLiteral("StopSpeechBubbles")); }
    void UnloadSpeechBubbles() override { m_log.add(QStringLiteral("UnloadSpeechBubbles")); }
    bool IsVisible(const QString& name) const override { return m_visible.contains(name); }
    QSize SizeOf(const QString& name) const override;
    void ShowTopmostAt(const QString& name, QPoint topLeft) override;
    void SetExitWarning(bool shown) override { m_log.add(QStringLiteral("SetExitWarning %1").arg(shown)); }

private:
    CallLog& m_log;
    // Holds the names shown by ShowTopmostAt and not hidden or unloaded since.
    QSet<QString> m_visible;
};

class RecordingButtonBar final : public ButtonBar {
public:
    explicit RecordingButtonBar(CallLog& log) : m_log(log) {}
    // Only records the button index; nothing else is done with the click.
    void AnNiu_Click(int index) override { m_log.add(QStringLiteral("AnNiu_Click %1").arg(index)); }

private:
    CallLog& m_log;
};
