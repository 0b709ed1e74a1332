/*
 * Keeps the leave notice and the exit dialog as lazily created children of the main window and
 * wires their button signals to the LeaveDialogEvents callbacks. Loading creates a window once,
 * connects it and, for the exit dialog, runs the load event. Showing places and raises the window.
 * Unloading hides it and schedules its deletion, so the next use builds a fresh one. Because the
 * main window is held through a QPointer, showing, warning and background calls do nothing once it
 * is destroyed.
 */
#include "ui/TableDialogs.h"

#include "ui/ExitDialog.h"
#include "ui/LeaveNotice.h"

namespace {

QPoint centredOver(const QWidget& main, QSize size)
{
    const QRect m = main.frameGeometry();
    // Integer halves of the spare room: a 400x200 dialog over an 800x600 frame at (100, 50) lands
    // at (300, 250).
    return {m.left() + (m.width() - size.width()) / 2, m.top() + (m.height() - size.height()) / 2};
}

void run(const std::function<void()>& event)
{
    // An event left empty is skipped, not called.
    if (event)
        event();
}

template <typename Window>
void unload(QPointer<Window>& window)
{
    if (!window)
        return;
    window->hide();
    window->deleteLater();
    // Cleared at once rather than when the deletion happens, so a load right after an unload
    // builds a new window instead of returning the doomed one.
    window = nullptr;
}

}  // namespace

TableDialogs::TableDialogs(PictureResources& pictures, QWidget& mainWindow, LeaveDialogEvents events)
    : m_pictures(pictures), m_events(std::move(events)), m_main(&mainWindow)
{
}

TableDialogs::~TableDialogs()
{
    // Their events call back here.
    delete m_notice;
    delete m_exit;
}

void TableDialogs::setLeaveNoticeText(const QString& text)
{
    m_noticeText = text;
    if (m_notice)
        m_notice->setText(text);
}

LeaveNotice& TableDialogs::loadLeaveNotice()
{
    if (!m_notice) {
        m_notice = new LeaveNotice(m_main, m_pictures, m_pictures.g_sResDlgButton);
        // The notice is the connection context, so the connections end with it; the lambdas reach
        // the current events through this.
        QObject::connect(m_notice, &LeaveNotice::imgOK_Click, m_notice, [this] { run(m_events.leaveNoticeOk); });
        QObject::connect(
            m_notice, &LeaveNotice::imgCancel_Click, m_notice, [this] { run(m_events.leaveNoticeCancel); });
    }
    // Reapplied on each load, so the text kept by setLeaveNoticeText appears on a freshly created
    // notice.
    m_notice->setText(m_noticeText);
    return *m_notice;
}

void TableDialogs::showLeaveNotice()
{
    if (!m_main)
        return;
    LeaveNotice& notice = loadLeaveNotice();
    notice.move(centredOver(*m_main, LeaveNotice::kSize));
    notice.show();
    notice.raise();
}

void TableDialogs::unloadLeaveNotice()
{
    unload(m_notice);
}

ExitDialog& TableDialogs::loadExitDialog()
{
    if (!m_exit) {
        m_exit = new ExitDialog(m_main, m_pictures, m_pictures.g_sResDlgButton);
        QObject::connect(m_exit, &ExitDialog::pbCloseMe_Click, m_exit, [this] { run(m_events.exitDialogOk); });
        QObject::connect(m_exit, &ExitDialog::pbCancel_Click, m_exit, [this] { run(m_events.exitDialogCancel); });
        // The load event may ask for the dialog again; it exists by then.
        run(m_events.exitDialogLoad);
    }
    return *m_exit;
}

bool TableDialogs::exitDialogVisible() const
{
    return m_exit && m_exit->isVisible();
}

QSize TableDialogs::exitDialogSize() const
{
    // Answered from the class, without loading the dialog or running its load event.
    return ExitDialog::kSize;
}

void TableDialogs::showExitDialogAt(QPoint topLeft)
{
    if (!m_main)
        return;
    ExitDialog& dialog = loadExitDialog();
    dialog.move(topLeft);
    dialog.show();
    dialog.raise();
}

void TableDialogs::hideExitDialog()
{
    if (m_exit)
        m_exit->hide();
}

void TableDialogs::unloadExitDialog()
{
    unload(m_exit);
}

void TableDialogs::setExitWarning(bool shown)
{
    // Loads the dialog on first use, which runs its load event, but does not show it.
    if (m_main)
        loadExitDialog().setWarningShown(shown);
}

void TableDialogs::removeExitDialogBackground()
{
    if (m_main)
        loadExitDialog().removeBackground();
}
