#pragma once

#include "net/SessionView.h"

#include <QPointer>
#include <QString>

class MainForm;
class PictureResources;
class TableDialogs;
struct TableState;

// The session's view of the table window: the system message lines, the
// advert panel, the coin labels, the ready button, the leave notice and the
// window itself. The session exists before the window, so calls before
// attach() change nothing (the notice's text is kept).
class WindowSessionView final : public SessionView {
public:
    WindowSessionView(TableState& table, PictureResources& pictures, TableDialogs& dialogs);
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

private:
    TableState& m_table;
    PictureResources& m_pictures;
    TableDialogs& m_dialogs;
    // The form belongs to the client and goes before the session does.
    QPointer<MainForm> m_form;
};
