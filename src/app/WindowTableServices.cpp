#include "app/WindowTableServices.h"

#include "net/RosterCommands.h"
#include "ui/TableWindow.h"

WindowTableServices::WindowTableServices(RosterCommands& roster, TableWindow& window, TableServices& rest)
    : m_roster(roster), m_window(window), m_rest(rest)
{
}

void WindowTableServices::ShowOtherExit()
{
    m_rest.ShowOtherExit();
    m_roster.ShowOtherExit();
}

void WindowTableServices::FinishLeave()
{
    m_rest.FinishLeave();
    m_window.CloseShufflePanel();
    m_window.HideShuffleWeb();
}

void WindowTableServices::ResetTableDisplay()
{
    m_rest.ResetTableDisplay();
    m_window.ResetTableWindow();
}
