#include "app/WindowRosterDisplay.h"

#include "app/MainForm.h"
#include "ui/SeatControls.h"
#include "ui/TableDialogs.h"
#include "common/PictureResources.h"
#include "common/TableState.h"
#include "common/TileHelpers.h"

namespace {

constexpr const char* kGif = "GIF";
constexpr int kContinueButton = 2;
// Entry of the button table holding the continue picture.
constexpr int kContinuePictureEntry = 6;
constexpr int kDiceDoublingLabel = 0;

QString gif()
{
    return QString::fromLatin1(kGif);
}

template <std::size_t N>
bool validEntry(const std::array<int, N>&, int entry)
{
    return entry >= 0 && entry < static_cast<int>(N);
}

}  // namespace

using seatcontrols::ValidPosition;

WindowRosterDisplay::WindowRosterDisplay(
    TableState& table, PictureResources& pictures, TableDialogs& dialogs, RosterDisplay& rest)
    : m_table(table), m_pictures(pictures), m_dialogs(dialogs), m_rest(rest)
{
}

void WindowRosterDisplay::attach(MainForm& form)
{
    m_form = &form;
}

RosterDisplay::WindowState WindowRosterDisplay::MainWindowState() const
{
    if (!m_form)
        return WindowState::Minimized;
    if (m_form->isMinimized())
        return WindowState::Minimized;
    return m_form->isMaximized() ? WindowState::Maximized : WindowState::Normal;
}

void WindowRosterDisplay::RestoreMainWindow()
{
    if (m_form)
        m_form->showNormal();
}

void WindowRosterDisplay::FocusMainWindow()
{
    if (!m_form)
        return;
    m_form->raise();
    m_form->activateWindow();
}

void WindowRosterDisplay::ShowZhiNan()
{
    // Without a seat the compass shows the first seat's picture.
    if (m_table.custom[0].Seat == 0)
        m_table.custom[0].Seat = 1;
    if (!m_form)
        return;
    const int index = BitIndex(m_table.custom[0].Seat);
    if (validEntry(m_pictures.g_sResZhiNan, index))
        m_pictures.LoadResPicture(m_pictures.g_sResZhiNan[static_cast<std::size_t>(index)], gif(), *m_form->c.ZhiNan);
}

void WindowRosterDisplay::ShowReadyMark(int position)
{
    if (m_form)
        seatcontrols::SetReadyMark(m_form->c, position, true);
}

void WindowRosterDisplay::HideReadyMark(int position)
{
    if (m_form)
        seatcontrols::SetReadyMark(m_form->c, position, false);
}

bool WindowRosterDisplay::ReadyMarkShown(int position) const
{
    return m_form && seatcontrols::ReadyMarkShown(m_form->c, position);
}

void WindowRosterDisplay::ShowPortrait(int position, int faceIndex)
{
    if (!m_form || !ValidPosition(position) || !validEntry(m_pictures.g_sResFace, faceIndex))
        return;
    m_pictures.LoadResPicture(m_pictures.g_sResFace[static_cast<std::size_t>(faceIndex)], gif(),
        *m_form->c.Tou[position]);
}

void WindowRosterDisplay::ClearPortrait(int position)
{
    if (m_form && ValidPosition(position))
        m_form->c.Tou[position]->clearPicture();
}

void WindowRosterDisplay::SetPortraitShown(int position, bool shown)
{
    if (!m_form || !ValidPosition(position))
        return;
    m_form->c.Tou[position]->setVisible(shown);
    m_form->c.Tou[position]->setEnabled(shown);
}

void WindowRosterDisplay::SetSeatLabels(int position, const QString& nid, const QString& cash, const QString& level)
{
    if (!m_form || !ValidPosition(position))
        return;
    TableControls& c = m_form->c;
    c.Nid[position]->setCaption(nid);
    c.Cash[position]->setCaption(cash);
    c.Level[position]->setCaption(level);
}

QString WindowRosterDisplay::NidCaption(int position) const
{
    if (!m_form || !ValidPosition(position))
        return {};
    return m_form->c.Nid[position]->caption();
}

void WindowRosterDisplay::ShowContinuePicture()
{
    if (m_form)
        m_pictures.LoadResPicture(
            m_pictures.g_sResButton[kContinuePictureEntry], gif(), *m_form->c.AnNiu[kContinueButton]);
}

void WindowRosterDisplay::ShowCountdown(int seconds)
{
    if (m_form)
        seatcontrols::ShowCountdown(m_form->c, seconds);
}

void WindowRosterDisplay::SetDiceDoublingLabel(bool shown)
{
    if (m_form)
        m_form->c.lbfont[kDiceDoublingLabel]->setVisible(shown);
}

void WindowRosterDisplay::ShowWealthRuleLabels()
{
    if (!m_form)
        return;
    m_form->c.lbfont[1]->setVisible(true);
    m_form->c.lbfont[2]->setVisible(true);
}

void WindowRosterDisplay::SetWealthCaption(const QString& text)
{
    if (m_form)
        m_form->c.lbwealth->setCaption(text);
}

void WindowRosterDisplay::PlaceWealthLabel(int fontSize, int left, int top)
{
    if (!m_form)
        return;
    TableItem& label = *m_form->c.lbwealth;
    label.setFontSize(fontSize);
    label.setLeft(left);
    label.setTop(top);
}

void WindowRosterDisplay::SetWealthShown(bool shown)
{
    if (m_form)
        seatcontrols::SetWealthShown(m_form->c, shown);
}

bool WindowRosterDisplay::ShufflePanelActive() const
{
    return m_form && m_form->c.LblShuffle->isVisible();
}

void WindowRosterDisplay::CloseShufflePanel()
{
    if (!m_form)
        return;
    m_form->c.LblShuffle->setVisible(false);
    m_form->c.ImgShuffle->setVisible(false);
}

void WindowRosterDisplay::HideShuffleAd()
{
    if (m_form && m_form->c.WebBrowser2 != nullptr)
        m_form->c.WebBrowser2->setVisible(false);
}

void WindowRosterDisplay::SetExitWarning(bool shown)
{
    m_dialogs.setExitWarning(shown);
}

void WindowRosterDisplay::RemoveExitDialogBackground()
{
    m_dialogs.removeExitDialogBackground();
}

void WindowRosterDisplay::UnloadExitDialog()
{
    m_dialogs.unloadExitDialog();
}

void WindowRosterDisplay::UnloadLeaveNotice()
{
    m_dialogs.unloadLeaveNotice();
}
