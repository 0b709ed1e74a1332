#pragma once

#include "ui/NamedWindows.h"

class PlayerCard;
class SoundVideoSettings;
class TableDialogs;

// The secondary windows by name, where the table window owns some of them
// itself: the information card Information, the settings dialog VosSet and,
// with the client's own session, the leave dialog frmExit are acted on here. Every call still reaches the other subsystems' port,
// which ignores names it does not hold, so its record of calls stays whole.
class OwnWindows final : public NamedWindows {
public:
    explicit OwnWindows(NamedWindows& others) : m_others(others) {}

    // Set once the windows exist; until then the names only reach the port.
    void attach(PlayerCard* card, SoundVideoSettings* settings);
    void attachDialogs(TableDialogs* dialogs) { m_dialogs = dialogs; }
    // The score and hero boards, "Score" and "Hero".
    void attachBoards(NamedWindows* boards) { m_boards = boards; }

    void Unload(const QString& name) override;
    void Hide(const QString& name) override;
    bool IsVisible(const QString& name) const override;
    QSize SizeOf(const QString& name) const override;
    void ShowTopmostAt(const QString& name, QPoint topLeft) override;

private:
    bool isCard(const QString& name) const;
    bool isSettings(const QString& name) const;
    bool isExitDialog(const QString& name) const;
    bool isBoard(const QString& name) const;

    NamedWindows& m_others;
    PlayerCard* m_card = nullptr;
    SoundVideoSettings* m_settings = nullptr;
    TableDialogs* m_dialogs = nullptr;
    NamedWindows* m_boards = nullptr;
};
