#pragma once

#include "common/PictureResources.h"
#include "ui/ExitDialog.h"
#include "ui/LeaveNotice.h"

#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>


// What the two leave dialogs' events run; the leave-dialog command family
// owns the rules.
struct LeaveDialogEvents {
    std::function<void()> leaveNoticeOk;
    std::function<void()> leaveNoticeCancel;
    std::function<void()> exitDialogLoad;
    std::function<void()> exitDialogOk;
    std::function<void()> exitDialogCancel;
};

// The leave notice frmOtherExit and the leave dialog frmExit over the main
// window: each is loaded on first use and unloaded (destroyed) on request.
// The notice's text is kept for its next showing. Once the main window is
// gone nothing is shown.
class TableDialogs {
public:
    TableDialogs(PictureResources& pictures, QWidget& mainWindow, LeaveDialogEvents events);
    ~TableDialogs();
    TableDialogs(const TableDialogs&) = delete;
    TableDialogs& operator=(const TableDialogs&) = delete;

    // The leave notice: its text (plain text), shown topmost and centred over
    // the main window, not modal.
    void setLeaveNoticeText(const QString& text);
    void showLeaveNotice();
    void unloadLeaveNotice();
    LeaveNotice* leaveNotice() const { return m_notice; }
    QString leaveNoticeText() const { return m_noticeText; }

    // The leave dialog. Loading it runs its load event.
    bool exitDialogVisible() const;
    QSize exitDialogSize() const;
    void showExitDialogAt(QPoint topLeft);
    void hideExitDialog();
    void unloadExitDialog();
    void setExitWarning(bool shown);
    void removeExitDialogBackground();
    ExitDialog* exitDialog() const { return m_exit; }

private:
    LeaveNotice& loadLeaveNotice();
    ExitDialog& loadExitDialog();

    PictureResources& m_pictures;
    LeaveDialogEvents m_events;
    QPointer<QWidget> m_main;
    // Children of the main window; unloading schedules their deletion, since
    // it is often asked from inside their own click.
    QPointer<LeaveNotice> m_notice;
    QPointer<ExitDialog> m_exit;
    QString m_noticeText;
};
