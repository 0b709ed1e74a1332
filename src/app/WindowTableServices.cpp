#include "app/WindowTableServices.h"

#include "net/RosterCommands.h"
#include "ui/TableWindow.h"

WindowTableServices::WindowTableServices(RosterCommands& roster, TableServices& rest) : m_roster(roster), m_rest(rest) {}

void WindowTableServices::attach(TableWindow& window)
{
    m_window = &window;
}

void WindowTableServices::ShowOtherExit()
{
    m_rest.ShowOtherExit();
    m_roster.ShowOtherExit();
}

void WindowTableServices::FinishLeave()
{
    m_rest.FinishLeave();
    if (m_window == nullptr)
        return;
    m_window->CloseShufflePanel();
    m_window->HideShuffleWeb();
}

void WindowTableServices::ResetTableDisplay()
{
    m_rest.ResetTableDisplay();
    if (m_window != nullptr)
        m_window->ResetTableWindow();
}
