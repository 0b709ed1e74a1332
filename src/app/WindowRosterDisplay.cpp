#include "app/WindowRosterDisplay.h"

#include "common/TableState.h"
#include "ui/TableWindowControls.h"

namespace {
NullTableWindow g_noWindow;
}

WindowRosterDisplay::WindowRosterDisplay(TableState& table, RosterDisplay& rest) : m_table(table), m_rest(rest) {}

void WindowRosterDisplay::attach(TableWindowControls& window)
{
    m_window = &window;
    m_controls = &window;
}

TableWindow& WindowRosterDisplay::window() const
{
    return m_window != nullptr ? *m_window : g_noWindow;
}

RosterDisplay::WindowState WindowRosterDisplay::MainWindowState() const
{
    switch (window().MainWindowState()) {
    case TableWindow::WindowState::Normal:
        return WindowState::Normal;
    case TableWindow::WindowState::Maximized:
        return WindowState::Maximized;
    case TableWindow::WindowState::Minimized:
        break;
    }
    return WindowState::Minimized;
}

void WindowRosterDisplay::RestoreMainWindow() { window().RestoreMainWindow(); }
void WindowRosterDisplay::FocusMainWindow() { window().FocusMainWindow(); }

void WindowRosterDisplay::ShowZhiNan()
{
    // Without a seat the compass shows the first seat's picture.
    if (m_table.custom[0].Seat == 0)
        m_table.custom[0].Seat = 1;
    if (m_controls != nullptr)
        m_controls->showCompass(m_table.custom[0].Seat);
}

void WindowRosterDisplay::ShowReadyMark(int position) { window().SetReadyMark(position, true); }
void WindowRosterDisplay::HideReadyMark(int position) { window().SetReadyMark(position, false); }
bool WindowRosterDisplay::ReadyMarkShown(int position) const { return window().ReadyMarkShown(position); }

void WindowRosterDisplay::ShowPortrait(int position, int faceIndex)
{
    // A negative index would empty the portrait; the roster never asks that here.
    if (faceIndex >= 0)
        window().ShowPortrait(position, faceIndex);
}

void WindowRosterDisplay::ClearPortrait(int position) { window().ShowPortrait(position, -1); }
void WindowRosterDisplay::SetPortraitShown(int position, bool shown) { window().SetPortraitShown(position, shown); }

void WindowRosterDisplay::SetSeatLabels(int position, const QString& nid, const QString& cash, const QString& level)
{
    window().SetSeatLabels(position, nid, cash, level);
}

QString WindowRosterDisplay::NidCaption(int position) const { return window().NidCaption(position); }
void WindowRosterDisplay::ShowContinuePicture() { window().ShowContinueButton(); }
void WindowRosterDisplay::ShowCountdown(int seconds) { window().ShowReadyCountdown(seconds); }
void WindowRosterDisplay::SetDiceDoublingLabel(bool shown) { window().SetDiceDoublingLabel(shown); }
void WindowRosterDisplay::ShowWealthRuleLabels() { window().ShowWealthRuleLabels(); }

void WindowRosterDisplay::SetWealthCaption(const QString& text)
{
    // The roster commands show the label right after setting its caption.
    window().ShowWealth(text);
}

void WindowRosterDisplay::PlaceWealthLabel(int fontSize, int left, int top)
{
    if (m_controls != nullptr)
        m_controls->placeWealthLabelAt(fontSize, left, top);
}

void WindowRosterDisplay::SetWealthShown(bool shown)
{
    if (shown)
        window().ShowWealth(window().WealthCaption());
    else
        window().HideWealth();
}

bool WindowRosterDisplay::ShufflePanelActive() const { return window().ShufflePanelActive(); }
void WindowRosterDisplay::CloseShufflePanel() { window().CloseShufflePanel(); }
void WindowRosterDisplay::HideShuffleAd() { window().HideShuffleWeb(); }
void WindowRosterDisplay::SetExitWarning(bool shown) { window().SetExitWarning(shown); }
void WindowRosterDisplay::RemoveExitDialogBackground() { window().RemoveExitDialogBackground(); }
void WindowRosterDisplay::UnloadExitDialog() { window().UnloadExitDialog(); }
void WindowRosterDisplay::UnloadLeaveNotice() { window().UnloadLeaveNotice(); }
