#pragma once

#include "platform/HallLink.h"
#include "ui/TableWindow.h"

#include <QPointer>
#include <QWidget>

#include <functional>

// The table's main window as the session moves it: its state, restore,
// focus, minimise and unload, the hall's window commands, and the boss key.
// Once the window is gone every call does nothing.
class MainWindowControl {
public:
    // `pressBossKey` presses F1 on the table's keys, which live above the window.
    MainWindowControl(QWidget& mainWindow, std::function<void()> pressBossKey);

    TableWindow::WindowState MainWindowState() const;
    // Back to its normal state, with the focus.
    void RestoreMainWindow();
    void FocusMainWindow();
    void MinimizeMain();
    void UnloadMainWindow();
    void PassOnHallMessage(const HallMessage& message);

    void PressBossKey();

private:
    QPointer<QWidget> m_main;
    std::function<void()> m_pressBossKey;
};
