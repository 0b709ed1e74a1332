/*
 * Drives the exit dialog: its load shows the penalty warning during a hand for a seated player, Ok
 * leaves the table and returns to the hall, and Cancel only closes the dialog.
 */
#include "net/commands/LeaveDialog.h"

#include "common/GeneralHelpers.h"
#include "net/SessionControl.h"
#include "net/commands/PlayersLeaving.h"

namespace {
// The plug-in stores the player's props before the connection goes.
constexpr float kPropStoreWaitSeconds = 0.25f;
}

bool LeaveDialog::ExitWarningShown() const
{
    return m_session.InHand() && !m_table.g_bWatchMode;
}

void LeaveDialog::ExitDialogLoad()
{
    m_sub.window.SetExitWarning(ExitWarningShown());
    if (m_table.g_bShuffleShown)
        m_sub.window.RemoveExitDialogBackground();
}

void LeaveDialog::ExitDialogCancel()
{
    m_sub.window.UnloadExitDialog();
}

void LeaveDialog::ExitDialogOk()
{
    const TableState& t = m_table;
    // The props are stored and the wait given before the link watch stops and the table is left.
    if (t.g_iPropState > 0) {
        m_sub.props.UpdataMyProp(false);
        WaitSeconds(m_svc.clock, kPropStoreWaitSeconds);
    }
    if (m_session.IsConnected())
        m_session.StopLinkWatch();
    m_seating.g_bTablePlaying = false;
    m_session.LeaveTable();
    m_session.ReturnToIdle();
    m_sub.window.UnloadExitDialog();
    m_leaving.BackToHall();
}
