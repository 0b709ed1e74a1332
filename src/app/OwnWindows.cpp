/*
 * Sends each call on a named secondary window to the table subsystem that owns that name, matched
 * by exact string comparison. Unload, Hide and ShowTopmostAt act on the first matching owner and
 * then hand the same name to the other windows as well. IsVisible and SizeOf answer from the first
 * match and ask the other windows only when no table name matches.
 */
#include "app/OwnWindows.h"

#include "app/InfoCard.h"
#include "app/PlayerCard.h"
#include "app/SettingsDialog.h"
#include "app/SoundVideoSettings.h"
#include "net/ServerSession.h"
#include "ui/TableDialogs.h"
#include "video/TableVideo.h"

#include <optional>

namespace {

bool isCard(const QString& name)
{
    return name == QLatin1String("Information");
}

bool isSettings(const QString& name)
{
    return name == QLatin1String("VosSet");
}

bool isExitDialog(const QString& name)
{
    return name == QLatin1String("frmExit");
}

bool isBoard(const QString& name)
{
    return name == QLatin1String("Score") || name == QLatin1String("Hero");
}

bool isLeaveNotice(const QString& name)
{
    return name == QLatin1String("frmOtherExit");
}

bool isReconnector(const QString& name)
{
    return name == QLatin1String("frmReconnect");
}

// The zoom window's position: 0 the own one, 1..3 the other players'.
std::optional<int> zoomPosition(const QString& name)
{
    // The index in this table is the zoom position handed to the video: "frm_Remote2" gives 2, and
    // a name not in the table gives no position.
    static const char* const kZoomWindows[] = {"frm_Local", "frm_Remote1", "frm_Remote2", "frm_Remote3"};
    for (int k = 0; k < 4; ++k) {
        if (name == QLatin1String(kZoomWindows[k]))
            return k;
    }
    return std::nullopt;
}

}  // namespace

void OwnWindows::Unload(const QString& name)
{
    // The tests run in order, so the zoom table is searched only for names that no earlier test
    // claimed.
    if (isBoard(name))
        m_boards.Unload(name);
    else if (isExitDialog(name))
        m_dialogs.unloadExitDialog();
    else if (isCard(name))
        m_card.unload();
    else if (isSettings(name))
        m_settings.unload();
    else if (isLeaveNotice(name))
        m_dialogs.unloadLeaveNotice();
    else if (isReconnector(name))
        m_session.UnloadReconnector();
    else if (const std::optional<int> k = zoomPosition(name))
        m_video.unloadZoomWindow(*k);
    // This call is outside the else chain, so it runs whether or not a branch above matched.
    m_others.Unload(name);
}

void OwnWindows::Hide(const QString& name)
{
    if (isBoard(name))
        m_boards.Hide(name);
    else if (isExitDialog(name))
        m_dialogs.hideExitDialog();
    else if (isCard(name))
        m_card.hide();
    else if (isSettings(name))
        m_settings.hide();
    m_others.Hide(name);
}

// Unlike the void calls, this returns at the first match, so the other windows answer only for
// names that none of these tests claim.
bool OwnWindows::IsVisible(const QString& name) const
{
    if (isBoard(name))
        return m_boards.IsVisible(name);
    if (isExitDialog(name))
        return m_dialogs.exitDialogVisible();
    if (isCard(name))
        return m_card.isVisible();
    if (isSettings(name))
        return m_settings.isVisible();
    return m_others.IsVisible(name);
}

QSize OwnWindows::SizeOf(const QString& name) const
{
    if (isBoard(name))
        return m_boards.SizeOf(name);
    if (isExitDialog(name))
        return m_dialogs.exitDialogSize();
    // The card's size is a constant, so it is answered even while the card is not loaded.
    if (isCard(name))
        return InfoCard::kSize;
    if (isSettings(name))
        return SettingsDialog::kSize;
    return m_others.SizeOf(name);
}

// Only the boards, the exit dialog and the settings are placed here; the card and every other name
// are left to the other windows.
void OwnWindows::ShowTopmostAt(const QString& name, QPoint topLeft)
{
    if (isBoard(name))
        m_boards.ShowTopmostAt(name, topLeft);
    else if (isExitDialog(name))
        m_dialogs.showExitDialogAt(topLeft);
    else if (isSettings(name))
        m_settings.showAt(topLeft);
    m_others.ShowTopmostAt(name, topLeft);
}
