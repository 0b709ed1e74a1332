#pragma once

#include "net/SessionView.h"

#include <QString>

class TableWindow;
struct TableState;

// The session's view of the table window: the system message lines, the
// advert panel, the coin labels, the ready button, the leave notice and the
// window itself, forwarded to the table window.
class WindowSessionView final : public SessionView {
public:
    WindowSessionView(TableState& table, TableWindow& window);
    WindowSessionView(const WindowSessionView&) = delete;
    WindowSessionView& operator=(const WindowSessionView&) = delete;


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
    TableWindow& m_window;
};
