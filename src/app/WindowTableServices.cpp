/*
 * Lets the rest services act first, then does the table window's share of leaving and of the table
 * reset.
 */
#include "app/WindowTableServices.h"

#include "ui/TableWindow.h"

WindowTableServices::WindowTableServices(TableWindow& window, TableServices& rest) : m_window(window), m_rest(rest)
{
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
