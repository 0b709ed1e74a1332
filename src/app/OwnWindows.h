#pragma once

#include "ui/NamedWindows.h"

class PlayerCard;
class ServerSession;
class SoundVideoSettings;
class TableDialogs;
class TableVideo;

// The secondary windows by name. The table's own ones are acted on here: the
// information card Information, the settings dialog VosSet, the leave dialog
// frmExit and the score and hero boards Score and Hero. The video's zoom
// windows frm_Local and frm_Remote1..3, the leave notice frmOtherExit and the
// session's hidden reconnect controller frmReconnect are only unloaded by
// name. Every call still reaches the chat's windows too, which ignore names
// they do not hold.
class OwnWindows final : public NamedWindows {
public:
    OwnWindows(NamedWindows& others, TableDialogs& dialogs, NamedWindows& boards, PlayerCard& card,
        SoundVideoSettings& settings, TableVideo& video, ServerSession& session)
        : m_others(others), m_dialogs(dialogs), m_boards(boards), m_card(card), m_settings(settings), m_video(video),
          m_session(session)
    {
    }

    void Unload(const QString& name) override;
    void Hide(const QString& name) override;
    bool IsVisible(const QString& name) const override;
    QSize SizeOf(const QString& name) const override;
    void ShowTopmostAt(const QString& name, QPoint topLeft) override;

private:
    NamedWindows& m_others;
    TableDialogs& m_dialogs;
    NamedWindows& m_boards;
    PlayerCard& m_card;
    SoundVideoSettings& m_settings;
    TableVideo& m_video;
    ServerSession& m_session;
};
