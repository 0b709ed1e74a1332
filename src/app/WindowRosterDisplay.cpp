/*
 * Implements the window side of the roster display: most calls forward to the table window
 * controls, some under another name, such as ShowCountdown to the ready countdown and
 * HideShuffleAd to HideShuffleWeb. A few calls add logic: MainWindowState translates the window's
 * state enum into the roster's, ShowZhiNan may write a default seat into the shared table state,
 * ShowPortrait drops negative indexes, and the wealth calls show the label whenever a caption is
 * set.
 */
#include "app/WindowRosterDisplay.h"

#include "common/TableState.h"
#include "ui/TableWindowControls.h"

// Holds references only; ShowZhiNan is the one method here that reads or writes the table state.
WindowRosterDisplay::WindowRosterDisplay(TableState& table, TableWindowControls& window, RosterDisplay& rest)
    : m_table(table), m_window(window), m_rest(rest)
{
}

RosterDisplay::WindowState WindowRosterDisplay::MainWindowState() const
{
    // Minimized leaves the switch and falls to the return below, so any value outside the three
    // cases also comes out as Minimized.
    switch (m_window.MainWindowState()) {
    case TableWindow::WindowState::Normal:
        return WindowState::Normal;
    case TableWindow::WindowState::Maximized:
        return WindowState::Maximized;
    case TableWindow::WindowState::Minimized:
        break;
    }
    return WindowState::Minimized;
}

void WindowRosterDisplay::RestoreMainWindow() { m_window.RestoreMainWindow(); }
void WindowRosterDisplay::FocusMainWindow() { m_window.FocusMainWindow(); }

void WindowRosterDisplay::ShowZhiNan()
{
    // Without a seat the compass shows the first seat's picture.
    if (m_table.custom[0].Seat == 0)
        m_table.custom[0].Seat = 1;
    // The default is written into the shared table state, so later readers of custom[0].Seat see 1
    // too, not 0.
    m_window.showCompass(m_table.custom[0].Seat);
}

void WindowRosterDisplay::ShowReadyMark(int position) { m_window.SetReadyMark(position, true); }
void WindowRosterDisplay::HideReadyMark(int position) { m_window.SetReadyMark(position, false); }
bool WindowRosterDisplay::ReadyMarkShown(int position) const { return m_window.ReadyMarkShown(position); }

void WindowRosterDisplay::ShowPortrait(int position, int faceIndex)
{
    // A negative index would empty the portrait; the roster never asks that here.
    if (faceIndex >= 0)
        m_window.ShowPortrait(position, faceIndex);
}

// Calls the controls with -1 directly, the index ShowPortrait filters out, so only this call
// empties a portrait.
void WindowRosterDisplay::ClearPortrait(int position) { m_window.ShowPortrait(position, -1); }
void WindowRosterDisplay::SetPortraitShown(int position, bool shown) { m_window.SetPortraitShown(position, shown); }

void WindowRosterDisplay::SetSeatLabels(int position, const QString& nid, const QString& cash, const QString& level)
{
    m_window.SetSeatLabels(position, nid, cash, level);
}

QString WindowRosterDisplay::NidCaption(int position) const { return m_window.NidCaption(position); }
void WindowRosterDisplay::ShowContinuePicture() { m_window.ShowContinueButton(); }
// The roster's countdown is the window's ready countdown.
void WindowRosterDisplay::ShowCountdown(int seconds) { m_window.ShowReadyCountdown(seconds); }
void WindowRosterDisplay::SetDiceDoublingLabel(bool shown) { m_window.SetDiceDoublingLabel(shown); }
void WindowRosterDisplay::ShowWealthRuleLabels() { m_window.ShowWealthRuleLabels(); }

void WindowRosterDisplay::SetWealthCaption(const QString& text)
{
    // The roster commands show the label right after setting its caption.
    m_window.ShowWealth(text);
}

void WindowRosterDisplay::PlaceWealthLabel(int fontSize, int left, int top)
{
    m_window.placeWealthLabelAt(fontSize, left, top);
}

void WindowRosterDisplay::SetWealthShown(bool shown)
{
    // Showing reuses the caption the controls currently hold, so no new text is needed to bring
    // the label back.
    if (shown)
        m_window.ShowWealth(m_window.WealthCaption());
    else
        m_window.HideWealth();
}

bool WindowRosterDisplay::ShufflePanelActive() const { return m_window.ShufflePanelActive(); }
void WindowRosterDisplay::CloseShufflePanel() { m_window.CloseShufflePanel(); }
void WindowRosterDisplay::HideShuffleAd() { m_window.HideShuffleWeb(); }
void WindowRosterDisplay::SetExitWarning(bool shown) { m_window.SetExitWarning(shown); }
void WindowRosterDisplay::RemoveExitDialogBackground() { m_window.RemoveExitDialogBackground(); }
void WindowRosterDisplay::UnloadExitDialog() { m_window.UnloadExitDialog(); }
void WindowRosterDisplay::UnloadLeaveNotice() { m_window.UnloadLeaveNotice(); }
