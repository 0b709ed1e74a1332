/*
 * Forwards each window-side hand display call to the table window controls with its arguments
 * unchanged, and returns the controls' answer for the queries. Some names differ on the two sides:
 * HideShufflePanel calls CloseShufflePanel, and the claim-button, mouse-pointer and HideXiaYu
 * calls go to the controls' lower-case methods. MainMinimized and MainNormal each compare the
 * window's state with a single value, so a maximized window gives false from both.
 */
#include "app/WindowHandDisplay.h"

#include "ui/TableWindowControls.h"

// Only references are kept, so the controls and the rest display must outlive this object.
WindowHandDisplay::WindowHandDisplay(TableWindowControls& window, HandDisplay& rest) : m_window(window), m_rest(rest)
{
}

void WindowHandDisplay::SetReadyMark(int position, bool shown) { m_window.SetReadyMark(position, shown); }
bool WindowHandDisplay::ReadyMarkShown(int position) const { return m_window.ReadyMarkShown(position); }
QString WindowHandDisplay::NidCaption(int position) const { return m_window.NidCaption(position); }
void WindowHandDisplay::ShowContinueButton() { m_window.ShowContinueButton(); }
void WindowHandDisplay::UnloadExitDialog() { m_window.UnloadExitDialog(); }
void WindowHandDisplay::ShowDiceDouble(int die0, int die1) { m_window.ShowDiceDouble(die0, die1); }
void WindowHandDisplay::HideDiceDouble() { m_window.HideDiceDouble(); }
QString WindowHandDisplay::WealthCaption() const { return m_window.WealthCaption(); }
void WindowHandDisplay::ShowWealth(const QString& caption) { m_window.ShowWealth(caption); }
void WindowHandDisplay::HideWealth() { m_window.HideWealth(); }
// The font size goes to the controls as given; no range is checked here.
void WindowHandDisplay::ShowWealthMinimum(const QString& caption, int fontSize)
{
    m_window.ShowWealthMinimum(caption, fontSize);
}
void WindowHandDisplay::ShowDealerMarks() { m_window.ShowDealerMarks(); }
void WindowHandDisplay::SetZhuangCaption(const QString& caption) { m_window.SetZhuangCaption(caption); }
void WindowHandDisplay::ShowHostAndZhuang() { m_window.ShowHostAndZhuang(); }
void WindowHandDisplay::DisableStartButtons() { m_window.DisableStartButtons(); }

void WindowHandDisplay::ResetClaimButtons()
{
    m_window.resetClaimButtons();
}

void WindowHandDisplay::ResetMousePointer()
{
    m_window.resetMousePointer();
}

void WindowHandDisplay::OfferClaimButton(int op)
{
    m_window.offerClaimButton(op);
}

void WindowHandDisplay::ShowClaimButtons()
{
    m_window.showClaimButtons();
}

void WindowHandDisplay::ShowTurnCountdown(int seconds) { m_window.ShowTurnCountdown(seconds); }
void WindowHandDisplay::SetLevelTitle(int position, const QString& title) { m_window.SetLevelTitle(position, title); }

void WindowHandDisplay::HideXiaYu()
{
    m_window.hideXiaYu();
}

void WindowHandDisplay::ShowReadyCountdown(int seconds) { m_window.ShowReadyCountdown(seconds); }

bool WindowHandDisplay::MainMinimized() const
{
    // True only for Minimized; Normal and Maximized both give false.
    return m_window.MainWindowState() == TableWindow::WindowState::Minimized;
}

bool WindowHandDisplay::MainNormal() const
{
    // True only for Normal, so MainMinimized and MainNormal are never both true.
    return m_window.MainWindowState() == TableWindow::WindowState::Normal;
}

void WindowHandDisplay::RestoreMainWindow() { m_window.RestoreMainWindow(); }
void WindowHandDisplay::UnloadMainWindow() { m_window.UnloadMainWindow(); }
void WindowHandDisplay::PlaceCountdown() { m_window.PlaceCountdown(); }
void WindowHandDisplay::PlaceShufflePanel() { m_window.PlaceShufflePanel(); }
void WindowHandDisplay::OpenShufflePanel(const QString& text, const QString& url)
{
    m_window.OpenShufflePanel(text, url);
}
// Closes the controls' shuffle panel; the web part has its own call, HideShuffleWeb.
void WindowHandDisplay::HideShufflePanel() { m_window.CloseShufflePanel(); }
void WindowHandDisplay::HideShuffleWeb() { m_window.HideShuffleWeb(); }
void WindowHandDisplay::ClearSeatDisplay(int position) { m_window.ClearSeatDisplay(position); }
