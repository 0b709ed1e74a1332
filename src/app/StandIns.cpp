/*
 * Recording versions of the session, sound, video, props and window ports. Each call is formatted
 * with its arguments and appended to the shared CallLog. A few calls also keep their inputs for
 * inspection, and the others return answers preset in public fields.
 */
#include "app/StandIns.h"

void RecordingSession::SetConnection(const ConnectionSettings& s)
{
    settings = s;
    // The whole settings value is stored before the call is logged.
    m_log.add(QStringLiteral("SetConnection %1:%2 mode %3").arg(s.serverHost).arg(s.serverPort).arg(s.connectMode));
}

void RecordingSession::BuildLoginFrame(const QByteArray& account, const QByteArray& loginKey)
{
    // Only the key's byte count is kept, and only the account goes into the log; the key's bytes
    // are never written.
    loginKeyLength = static_cast<int>(loginKey.size());
    m_log.add(QStringLiteral("BuildLoginFrame ") + QString::fromLatin1(account));
}

void RecordingSound::PlayWav(const QString& path, bool loop)
{
    m_log.add(QStringLiteral("PlayWav %1 %2").arg(path, loop ? QStringLiteral("loop") : QStringLiteral("once")));
}

void RecordingVideo::SetRelay(const QString& server, std::int32_t port, std::int16_t users)
{
    m_log.add(QStringLiteral("SetRelay %1:%2 %3").arg(server).arg(port).arg(users));
}

std::int16_t RecordingVideo::StartCapture()
{
    m_log.add(QStringLiteral("StartCapture"));
    return startCaptureResult;
}

void RecordingProps::SetKeyDown(std::int16_t& keyCode)
{
    m_log.add(QStringLiteral("SetKeyDown %1").arg(keyCode));
    // The caller's key is rewritten only when an answer was preset. Otherwise it comes back
    // unchanged.
    if (keyAfterSetKeyDown)
        keyCode = *keyAfterSetKeyDown;
}

bool RecordingProps::ShowKwVideo(int position, bool show, int reserved)
{
    m_log.add(QStringLiteral("ShowKwVideo %1 %2 %3").arg(position).arg(show).arg(reserved));
    return overlayShown;
}

void RecordingProps::rec_state(int kind, bool value, int position)
{
    // kNoPosition leaves out the third field. The bool prints as 1 or 0, so a call with position 2
    // logs "rec_state <kind> 1 2".
    if (position == kNoPosition)
        m_log.add(QStringLiteral("rec_state %1 %2").arg(kind).arg(value));
    else
        m_log.add(QStringLiteral("rec_state %1 %2 %3").arg(kind).arg(value).arg(position));
}

void RecordingWindows::Unload(const QString& name)
{
    // Both Unload and Hide remove the name from the visible set, so IsVisible reports false for it
    // afterwards.
    m_visible.remove(name);
    m_log.add(QStringLiteral("Unload ") + name);
}

void RecordingWindows::Hide(const QString& name)
{
    m_visible.remove(name);
    m_log.add(QStringLiteral("Hide ") + name);
}

QSize RecordingWindows::SizeOf(const QString& name) const
{
    // The exit dialog's design size, 4800 x 2700 twips.
    if (name == QLatin1String("frmExit"))
        return {320, 180};
    // Any other name gets an empty QSize.
    return {};
}

void RecordingWindows::ShowTopmostAt(const QString& name, QPoint topLeft)
{
    // This is the only call that marks a window visible.
    m_visible.insert(name);
    m_log.add(QStringLiteral("ShowTopmostAt %1 %2,%3").arg(name).arg(topLeft.x()).arg(topLeft.y()));
}
