/*
 * Looks up the hall window by title on every call and posts it messages or restore and minimise
 * commands.
 */
#include "net/HallWindow.h"

#include "common/GeneralHelpers.h"

bool HallWindow::Exists()
{
    return m_poster.windowExists(m_title);
}

bool HallWindow::Gone()
{
    return !m_title.trimmed().isEmpty() && !m_poster.windowExists(m_title);
}

void HallWindow::PostToHall(std::uint32_t msg)
{
    m_poster.post(m_title, {HallMessage {msg, 0, 0}});
}

void HallWindow::RestoreHall()
{
    sysCommand(SC_RESTORE);
}

void HallWindow::MinimizeHall()
{
    sysCommand(SC_MINIMIZE);
}

void HallWindow::sysCommand(std::uint32_t command)
{
    // A blank title means no hall is named, so nothing is posted and the client does not end.
    if (m_title.trimmed().isEmpty())
        return;
    PostHallCommand(m_poster, m_exit, m_title, command);
}
