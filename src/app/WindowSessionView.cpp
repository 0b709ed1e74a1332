/*
 * Forwards the session's view calls to the table window; only ResetReadyButton also touches the
 * shared table state.
 */
#include "app/WindowSessionView.h"

#include "common/TableState.h"
#include "ui/TableWindow.h"

namespace {
// Index of the ready button's entry in g_bAnNiuDown.
constexpr int kReadyButton = 2;
}

// Both references are borrowed and must outlive this view.
WindowSessionView::WindowSessionView(TableState& table, TableWindow& window)
    : m_table(table), m_window(window)
{
}

void WindowSessionView::ClearSysmsg(int line) { m_window.ClearSysmsg(line); }
void WindowSessionView::AddSysmsg(int line, const QString& text) { m_window.AddSysmsg(line, text); }
bool WindowSessionView::SysmsgHasEntry(int line) const { return m_window.SysmsgHasEntry(line); }
QString WindowSessionView::SysmsgEntry(int line) const { return m_window.SysmsgEntry(line); }
void WindowSessionView::NavigateAdPanel(const QString& url) { m_window.NavigateAdPanel(url); }
void WindowSessionView::MinimizeMain() { m_window.MinimizeMain(); }

void WindowSessionView::SetLeaveNoticeText(const QString& text)
{
    m_window.SetLeaveNoticeText(text);
}

void WindowSessionView::ShowLeaveNotice() { m_window.ShowLeaveNotice(); }
void WindowSessionView::SetCash(int position, const QString& text) { m_window.SetCash(position, text); }

void WindowSessionView::ResetReadyButton()
{
    // The pressed flag is cleared before the window's button is reset, so the table state and the
    // button agree once the call returns.
    m_table.g_bAnNiuDown[kReadyButton] = false;
    m_window.ResetReadyButton();
}

void WindowSessionView::PassOnHallMessage(const HallMessage& message) { m_window.PassOnHallMessage(message); }
