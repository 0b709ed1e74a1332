#include "app/WindowHandDisplay.h"

#include "ui/TableWindowControls.h"

namespace {
NullTableWindow g_noWindow;
}

WindowHandDisplay::WindowHandDisplay(HandDisplay& rest) : m_rest(rest) {}

void WindowHandDisplay::attach(TableWindowControls& window)
{
    m_window = &window;
    m_controls = &window;
}

TableWindow& WindowHandDisplay::window() const
{
    return m_window != nullptr ? *m_window : g_noWindow;
}

void WindowHandDisplay::SetReadyMark(int position, bool shown) { window().SetReadyMark(position, shown); }
bool WindowHandDisplay::ReadyMarkShown(int position) const { return window().ReadyMarkShown(position); }
QString WindowHandDisplay::NidCaption(int position) const { return window().NidCaption(position); }
void WindowHandDisplay::ShowContinueButton() { window().ShowContinueButton(); }
void WindowHandDisplay::UnloadExitDialog() { window().UnloadExitDialog(); }
void WindowHandDisplay::ShowDiceDouble(int die0, int die1) { window().ShowDiceDouble(die0, die1); }
void WindowHandDisplay::HideDiceDouble() { window().HideDiceDouble(); }
QString WindowHandDisplay::WealthCaption() const { return window().WealthCaption(); }
void WindowHandDisplay::ShowWealth(const QString& caption) { window().ShowWealth(caption); }
void WindowHandDisplay::HideWealth() { window().HideWealth(); }
void WindowHandDisplay::ShowWealthMinimum(const QString& caption, int fontSize)
{
    window().ShowWealthMinimum(caption, fontSize);
}
void WindowHandDisplay::ShowDealerMarks() { window().ShowDealerMarks(); }
void WindowHandDisplay::SetZhuangCaption(const QString& caption) { window().SetZhuangCaption(caption); }
void WindowHandDisplay::ShowHostAndZhuang() { window().ShowHostAndZhuang(); }
void WindowHandDisplay::DisableStartButtons() { window().DisableStartButtons(); }

void WindowHandDisplay::ResetClaimButtons()
{
    if (m_controls != nullptr)
        m_controls->resetClaimButtons();
}

void WindowHandDisplay::ResetMousePointer()
{
    if (m_controls != nullptr)
        m_controls->resetMousePointer();
}

void WindowHandDisplay::OfferClaimButton(int op)
{
    if (m_controls != nullptr)
        m_controls->offerClaimButton(op);
}

void WindowHandDisplay::ShowClaimButtons()
{
    if (m_controls != nullptr)
        m_controls->showClaimButtons();
}

void WindowHandDisplay::ShowTurnCountdown(int seconds) { window().ShowTurnCountdown(seconds); }
void WindowHandDisplay::SetLevelTitle(int position, const QString& title) { window().SetLevelTitle(position, title); }

void WindowHandDisplay::HideXiaYu()
{
    if (m_controls != nullptr)
        m_controls->hideXiaYu();
}

void WindowHandDisplay::ShowReadyCountdown(int seconds) { window().ShowReadyCountdown(seconds); }

bool WindowHandDisplay::MainMinimized() const
{
    return window().MainWindowState() == TableWindow::WindowState::Minimized;
}

bool WindowHandDisplay::MainNormal() const
{
    return window().MainWindowState() == TableWindow::WindowState::Normal;
}

void WindowHandDisplay::RestoreMainWindow() { window().RestoreMainWindow(); }
void WindowHandDisplay::UnloadMainWindow() { window().UnloadMainWindow(); }
void WindowHandDisplay::PlaceCountdown() { window().PlaceCountdown(); }
void WindowHandDisplay::PlaceShufflePanel() { window().PlaceShufflePanel(); }
void WindowHandDisplay::OpenShufflePanel(const QString& text, const QString& url)
{
    window().OpenShufflePanel(text, url);
}
void WindowHandDisplay::HideShufflePanel() { window().CloseShufflePanel(); }
void WindowHandDisplay::HideShuffleWeb() { window().HideShuffleWeb(); }
void WindowHandDisplay::ClearSeatDisplay(int position) { window().ClearSeatDisplay(position); }
