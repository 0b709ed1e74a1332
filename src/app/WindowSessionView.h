#pragma once

#include "net/SessionView.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QString>

struct AppState;
class MainForm;
class PictureResources;

// The session's view of the table window: the system message lines, the
// advert panel, the coin labels, the ready button and the window itself.
// The session exists before the window, so calls before attach() change
// nothing.
//
// The leave notice frmOtherExit is not built yet: until it is, a plain
// non-modal dialog with the notice text (as plain text) and a close button
// stands in for it; its OK and Cancel actions are not there.
class WindowSessionView final : public SessionView {
public:
    WindowSessionView(AppState& app, PictureResources& pictures);
    ~WindowSessionView() override;
    WindowSessionView(const WindowSessionView&) = delete;
    WindowSessionView& operator=(const WindowSessionView&) = delete;

    void attach(MainForm& form);

    void ClearSysmsg(int line) override;
    void AddSysmsg(int line, const QString& text) override;
    bool SysmsgHasEntry(int line) const override;
    QString SysmsgEntry(int line) const override;
    void NavigateAdPanel(const QString& url) override;
    void MinimizeMain() override;
    void SetLeaveNoticeText(const QString& text) override;
    void ShowLeaveNotice() override;
    void SetCash(int position, const QString& text) override;
    void ResetReadyButton() override;
    void PassOnHallMessage(const HallMessage& message) override;

    // The stand-in leave notice while it exists (tests read its text).
    QDialog* leaveNotice() const { return m_notice; }
    QString leaveNoticeText() const { return m_noticeText; }

private:
    AppState& m_app;
    PictureResources& m_pictures;
    // The form belongs to the client and goes before the session does.
    QPointer<MainForm> m_form;
    // Owned by the form (its child window).
    QPointer<QDialog> m_notice;
    QPointer<QLabel> m_noticeLabel;
    QString m_noticeText;
};
