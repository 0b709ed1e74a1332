#include "app/WindowSessionView.h"

#include "app/MainForm.h"
#include "ui/TableDialogs.h"
#include "common/PictureResources.h"
#include "common/TableState.h"
#include "platform/DebugLog.h"

namespace {

constexpr int kReadyButton = 2;
// Entry of the button table holding the ready button's start picture.
constexpr int kStartPictureEntry = 4;
constexpr const char* kGif = "GIF";

// Windows keeps its own flags in the low four bits of a system command.
constexpr std::uint32_t kSysCommandMask = 0xFFF0;

bool validLine(int line)
{
    return line >= 0 && line < static_cast<int>(std::tuple_size_v<decltype(TableControls::Sysmsg)>);
}

}  // namespace

WindowSessionView::WindowSessionView(TableState& table, PictureResources& pictures, TableDialogs& dialogs)
    : m_table(table), m_pictures(pictures), m_dialogs(dialogs)
{
}

WindowSessionView::~WindowSessionView() = default;

void WindowSessionView::attach(MainForm& form)
{
    m_form = &form;
}

void WindowSessionView::ClearSysmsg(int line)
{
    if (m_form && validLine(line))
        m_form->c.Sysmsg[line]->clear();
}

void WindowSessionView::AddSysmsg(int line, const QString& text)
{
    if (m_form && validLine(line))
        m_form->c.Sysmsg[line]->addItem(text);
}

bool WindowSessionView::SysmsgHasEntry(int line) const
{
    return m_form && validLine(line) && m_form->c.Sysmsg[line]->count() > 0;
}

QString WindowSessionView::SysmsgEntry(int line) const
{
    if (!SysmsgHasEntry(line))
        return {};
    return m_form->c.Sysmsg[line]->item(0)->text();
}

void WindowSessionView::NavigateAdPanel(const QString& url)
{
    if (m_form && m_form->c.WebBrowser1 != nullptr)
        m_form->c.WebBrowser1->Navigate(url);
}

void WindowSessionView::MinimizeMain()
{
    if (m_form)
        m_form->showMinimized();
}

void WindowSessionView::SetLeaveNoticeText(const QString& text)
{
    m_dialogs.setLeaveNoticeText(text);
}

void WindowSessionView::ShowLeaveNotice()
{
    if (m_form)
        m_dialogs.showLeaveNotice();
}

void WindowSessionView::SetCash(int position, const QString& text)
{
    if (!m_form || position < 0 || position >= static_cast<int>(m_form->c.Cash.size()))
        return;
    if (TableItem* cash = m_form->c.Cash[position])
        cash->setCaption(text);
}

void WindowSessionView::ResetReadyButton()
{
    m_table.g_bAnNiuDown[kReadyButton] = false;
    if (!m_form)
        return;
    TableControls& c = m_form->c;
    if (c.AnNiu[kReadyButton] != nullptr)
        m_pictures.LoadResPicture(m_pictures.g_sResButton[kStartPictureEntry], QString::fromLatin1(kGif),
            *c.AnNiu[kReadyButton]);
    c.Time_Img->setVisible(false);
    c.Number->setVisible(false);
}

void WindowSessionView::PassOnHallMessage(const HallMessage& message)
{
    // What the window itself does with a message nobody else handles: the
    // system commands that restore and minimise it.
    if (!m_form)
        return;
    if (message.msg == WM_SYSCOMMAND && (message.wParam & kSysCommandMask) == SC_RESTORE) {
        m_form->showNormal();
        m_form->raise();
    } else if (message.msg == WM_SYSCOMMAND && (message.wParam & kSysCommandMask) == SC_MINIMIZE) {
        m_form->showMinimized();
    } else {
        debuglog::line(QStringLiteral("hall message 0x%1 not handled by the window").arg(message.msg, 0, 16));
    }
}
