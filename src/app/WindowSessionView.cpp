#include "app/WindowSessionView.h"

#include "common/TableState.h"
#include "ui/TableDialogs.h"
#include "ui/TableWindow.h"

namespace {
constexpr int kReadyButton = 2;
NullTableWindow g_noWindow;
}  // namespace

WindowSessionView::WindowSessionView(TableState& table, TableDialogs& dialogs) : m_table(table), m_dialogs(dialogs) {}

void WindowSessionView::attach(TableWindow& window)
{
    m_window = &window;
}

TableWindow& WindowSessionView::window() const
{
    return m_window != nullptr ? *m_window : g_noWindow;
}

void WindowSessionView::ClearSysmsg(int line) { window().ClearSysmsg(line); }
void WindowSessionView::AddSysmsg(int line, const QString& text) { window().AddSysmsg(line, text); }
bool WindowSessionView::SysmsgHasEntry(int line) const { return window().SysmsgHasEntry(line); }
QString WindowSessionView::SysmsgEntry(int line) const { return window().SysmsgEntry(line); }
void WindowSessionView::NavigateAdPanel(const QString& url) { window().NavigateAdPanel(url); }
void WindowSessionView::MinimizeMain() { window().MinimizeMain(); }

void WindowSessionView::SetLeaveNoticeText(const QString& text)
{
    // The dialogs keep the text for the notice's next showing, also before
    // the window is attached.
    m_dialogs.setLeaveNoticeText(text);
}

void WindowSessionView::ShowLeaveNotice() { window().ShowLeaveNotice(); }
void WindowSessionView::SetCash(int position, const QString& text) { window().SetCash(position, text); }

void WindowSessionView::ResetReadyButton()
{
    m_table.g_bAnNiuDown[kReadyButton] = false;
    window().ResetReadyButton();
}

void WindowSessionView::PassOnHallMessage(const HallMessage& message) { window().PassOnHallMessage(message); }
