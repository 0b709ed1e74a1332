#include "ui/MainWindowControl.h"

#include "platform/DebugLog.h"

#include <cstdint>

namespace {

// Windows keeps its own flags in the low four bits of a system command.
constexpr std::uint32_t kSysCommandMask = 0xFFF0;

}  // namespace

MainWindowControl::MainWindowControl(QWidget& mainWindow, std::function<void()> pressBossKey)
    : m_main(&mainWindow), m_pressBossKey(std::move(pressBossKey))
{
}

TableWindow::WindowState MainWindowControl::MainWindowState() const
{
    if (!m_main || m_main->isMinimized())
        return TableWindow::WindowState::Minimized;
    return m_main->isMaximized() ? TableWindow::WindowState::Maximized : TableWindow::WindowState::Normal;
}

void MainWindowControl::RestoreMainWindow()
{
    if (!m_main)
        return;
    m_main->showNormal();
    FocusMainWindow();
}

void MainWindowControl::FocusMainWindow()
{
    if (!m_main)
        return;
    m_main->raise();
    m_main->activateWindow();
}

void MainWindowControl::MinimizeMain()
{
    if (m_main)
        m_main->showMinimized();
}

void MainWindowControl::UnloadMainWindow()
{
    // Closing runs the window's unload, the client's shut-down.
    if (m_main)
        m_main->close();
}

void MainWindowControl::PassOnHallMessage(const HallMessage& message)
{
    // What the window itself does with a message nobody else handles: the
    // system commands that restore and minimise it.
    if (!m_main)
        return;
    if (message.msg == WM_SYSCOMMAND && (message.wParam & kSysCommandMask) == SC_RESTORE) {
        m_main->showNormal();
        m_main->raise();
    } else if (message.msg == WM_SYSCOMMAND && (message.wParam & kSysCommandMask) == SC_MINIMIZE) {
        m_main->showMinimized();
    } else {
        debuglog::line(QStringLiteral("hall message 0x%1 not handled by the window").arg(message.msg, 0, 16));
    }
}

void MainWindowControl::PressBossKey()
{
    if (m_pressBossKey)
        m_pressBossKey();
}
