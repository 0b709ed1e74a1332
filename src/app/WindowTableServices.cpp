#include "app/WindowTableServices.h"

#include "app/MainForm.h"
#include "ui/SeatControls.h"
#include "ui/TableDialogs.h"
#include "common/PictureResources.h"
#include "net/RosterCommands.h"

namespace {
constexpr const char* kGif = "GIF";
constexpr int kReadyButton = 2;
constexpr int kStartPictureEntry = 4;
}  // namespace

WindowTableServices::WindowTableServices(
    RosterCommands& roster, PictureResources& pictures, TableDialogs& dialogs, TableServices& rest)
    : m_roster(roster), m_pictures(pictures), m_dialogs(dialogs), m_rest(rest)
{
}

void WindowTableServices::attach(MainForm& form)
{
    m_form = &form;
}

void WindowTableServices::ShowOtherExit()
{
    m_rest.ShowOtherExit();
    m_roster.ShowOtherExit();
}

void WindowTableServices::FinishLeave()
{
    m_rest.FinishLeave();
    if (!m_form)
        return;
    TableControls& c = m_form->c;
    c.LblShuffle->setVisible(false);
    c.ImgShuffle->setVisible(false);
    if (c.WebBrowser2 != nullptr)
        c.WebBrowser2->setVisible(false);
}

void WindowTableServices::ResetTableDisplay()
{
    m_rest.ResetTableDisplay();
    if (!m_form)
        return;
    TableControls& c = m_form->c;
    for (int p = 0; p < 4; ++p)
        seatcontrols::ClearSeat(c, p);
    m_pictures.LoadResPicture(
        m_pictures.g_sResButton[kStartPictureEntry], QString::fromLatin1(kGif), *c.AnNiu[kReadyButton]);
    m_form->showMinimized();
    m_dialogs.unloadLeaveNotice();
    m_dialogs.unloadExitDialog();
    if (c.Chat.widget() != nullptr)
        c.Chat->clear();
    c.lbwealth->setCaption(QStringLiteral("0"));
    seatcontrols::SetWealthShown(c, false);
}
