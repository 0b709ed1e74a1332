#pragma once

#include "net/SessionView.h"

#include <QString>

class TableDialogs;
class TableWindow;
struct TableState;

// The session's view of the table window: the system message lines, the
// advert panel, the coin labels, the ready button, the leave notice and the
// window itself, forwarded to the table window (the null window before
// attach(); the notice's text is kept all the same).
class WindowSessionView final : public SessionView {
public:
    WindowSessionView(TableState& table, TableDialogs& dialogs);
    WindowSessionView(const WindowSessionView&) = delete;
    WindowSessionView& operator=(const WindowSessionView&) = delete;

    void attach(TableWindow& window);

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
    TableWindow& window() const;

    TableState& m_table;
    TableDialogs& m_dialogs;
    TableWindow* m_window = nullptr;
};
