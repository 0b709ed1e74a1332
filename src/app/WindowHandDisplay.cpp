#include "app/WindowHandDisplay.h"

#include "app/MainForm.h"
#include "app/SeatControls.h"
#include "app/TableDialogs.h"
#include "common/PictureResources.h"
#include "common/TableState.h"

#include <cmath>

namespace {

constexpr const char* kGif = "GIF";
constexpr int kContinueButton = 2;
// Button-table entries: the continue picture, and the start picture of bar
// button i at 2 × i.
constexpr int kContinuePictureEntry = 6;
constexpr int kStartButtons = 3;
constexpr int kClaimButtons = 5;
// Claim-button table: three pictures per button, the second one offered.
constexpr int kClaimPicturesPerButton = 3;
constexpr int kSmallDiceLabels = 2;
// The countdown below the wealth picture, in pixels of the table picture.
constexpr double kCountdownDrop = 200;
constexpr double kNumberRight = 48;
constexpr double kNumberDrop = 5;
// The shuffle panel and its label, in pixels of the table picture.
constexpr double kShuffleLeft = 136;
constexpr double kShuffleTop = 520;
constexpr double kShuffleLabelDrop = 6;

QString gif()
{
    return QString::fromLatin1(kGif);
}

}  // namespace

using seatcontrols::ValidPosition;

WindowHandDisplay::WindowHandDisplay(
    TableState& table, PictureResources& pictures, TableDialogs& dialogs, HandDisplay& rest)
    : m_table(table), m_pictures(pictures), m_dialogs(dialogs), m_rest(rest)
{
}

void WindowHandDisplay::attach(MainForm& form)
{
    m_form = &form;
}

void WindowHandDisplay::loadButton(int button, int entry)
{
    m_pictures.LoadResPicture(m_pictures.g_sResButton[static_cast<std::size_t>(entry)], gif(), *m_form->c.AnNiu[button]);
}

void WindowHandDisplay::SetReadyMark(int position, bool shown)
{
    if (m_form)
        seatcontrols::SetReadyMark(m_form->c, position, shown);
}

bool WindowHandDisplay::ReadyMarkShown(int position) const
{
    return m_form && seatcontrols::ReadyMarkShown(m_form->c, position);
}

QString WindowHandDisplay::NidCaption(int position) const
{
    if (!m_form || !ValidPosition(position))
        return {};
    return m_form->c.Nid[position]->caption();
}

void WindowHandDisplay::ShowContinueButton()
{
    if (m_form)
        loadButton(kContinueButton, kContinuePictureEntry);
}

void WindowHandDisplay::UnloadExitDialog()
{
    m_dialogs.unloadExitDialog();
}

void WindowHandDisplay::ShowDiceDouble(int die0, int die1)
{
    if (!m_form)
        return;
    TableControls& c = m_form->c;
    for (TableItem* banner : c.lbfont)
        banner->setVisible(false);
    c.lblDifen->setCaption(QString::number(die0 + die1));
    c.lblDifen->setVisible(true);
    c.imgBeishu->setVisible(true);
    const int dice[kSmallDiceLabels] = {die0, die1};
    for (int i = 0; i < kSmallDiceLabels; ++i) {
        const int entry = dice[i] - 1;
        if (entry >= 0 && entry < static_cast<int>(m_pictures.g_sResSmallDice.size()))
            m_pictures.LoadResPicture(m_pictures.g_sResSmallDice[static_cast<std::size_t>(entry)], gif(), *c.imgsezi[i]);
        c.imgsezi[i]->setVisible(true);
    }
}

void WindowHandDisplay::HideDiceDouble()
{
    if (!m_form)
        return;
    TableControls& c = m_form->c;
    c.lblDifen->setVisible(false);
    c.imgBeishu->setVisible(false);
    for (TableItem* die : c.imgsezi)
        die->setVisible(false);
    for (TableItem* banner : c.lbfont) {
        banner->setVisible(false);
        banner->toFront();
    }
}

QString WindowHandDisplay::WealthCaption() const
{
    return m_form ? m_form->c.lbwealth->caption() : QString();
}

void WindowHandDisplay::ShowWealth(const QString& caption)
{
    if (!m_form)
        return;
    m_form->c.lbwealth->setCaption(caption);
    seatcontrols::SetWealthShown(m_form->c, true);
}

void WindowHandDisplay::HideWealth()
{
    if (m_form)
        seatcontrols::SetWealthShown(m_form->c, false);
}

void WindowHandDisplay::ShowWealthMinimum(const QString& caption, int fontSize)
{
    if (!m_form)
        return;
    m_form->c.lbwealth->setFontSize(fontSize);
    ShowWealth(caption);
}

void WindowHandDisplay::ShowDealerMarks()
{
    if (!m_form)
        return;
    m_form->c.ZhiNan->setVisible(true);
    ShowHostAndZhuang();
}

void WindowHandDisplay::SetZhuangCaption(const QString& caption)
{
    if (m_form)
        m_form->c.Zhuang->setCaption(caption);
}

void WindowHandDisplay::ShowHostAndZhuang()
{
    if (!m_form)
        return;
    TableControls& c = m_form->c;
    for (TableItem* mark : {c.Host, c.Zhuang}) {
        mark->setVisible(true);
        mark->toFront();
    }
}

void WindowHandDisplay::DisableStartButtons()
{
    if (!m_form)
        return;
    for (int i = 0; i < kStartButtons; ++i) {
        m_form->c.AnNiu[i]->setEnabled(false);
        loadButton(i, 2 * i);
    }
}

void WindowHandDisplay::ResetClaimButtons()
{
    if (!m_form)
        return;
    for (int i = 0; i < kClaimButtons; ++i) {
        TableItem& button = *m_form->c.Operation[i];
        button.setVisible(false);
        button.setEnabled(false);
        m_pictures.LoadResPicture(
            m_pictures.g_sResOperation[static_cast<std::size_t>(kClaimPicturesPerButton * i)], gif(), button);
    }
}

void WindowHandDisplay::ResetMousePointer()
{
    if (m_form)
        m_form->unsetCursor();
}

void WindowHandDisplay::OfferClaimButton(int op)
{
    if (!m_form || op < 0 || op >= kClaimButtons)
        return;
    TableItem& button = *m_form->c.Operation[op];
    button.setEnabled(true);
    m_pictures.LoadResPicture(
        m_pictures.g_sResOperation[static_cast<std::size_t>(kClaimPicturesPerButton * op + 1)], gif(), button);
}

void WindowHandDisplay::ShowClaimButtons()
{
    if (!m_form)
        return;
    for (TableItem* button : m_form->c.Operation) {
        button->setVisible(true);
        button->toFront();
    }
}

void WindowHandDisplay::ShowTurnCountdown(int seconds)
{
    if (!m_form)
        return;
    PlaceCountdown();
    seatcontrols::ShowCountdown(m_form->c, seconds);
}

void WindowHandDisplay::SetLevelTitle(int position, const QString& title)
{
    if (m_form && ValidPosition(position))
        m_form->c.Level[position]->setCaption(title);
}

void WindowHandDisplay::HideXiaYu()
{
    if (m_form && m_form->c.XiaYu != nullptr)
        m_form->c.XiaYu->hide();
}

void WindowHandDisplay::ShowReadyCountdown(int seconds)
{
    if (m_form)
        seatcontrols::ShowCountdown(m_form->c, seconds);
}

bool WindowHandDisplay::MainMinimized() const
{
    return !m_form || m_form->isMinimized();
}

bool WindowHandDisplay::MainNormal() const
{
    return m_form && !m_form->isMinimized() && !m_form->isMaximized();
}

void WindowHandDisplay::RestoreMainWindow()
{
    if (!m_form)
        return;
    m_form->showNormal();
    m_form->raise();
    m_form->activateWindow();
}

void WindowHandDisplay::UnloadMainWindow()
{
    // Closing runs the window's unload, the client's shut-down.
    if (m_form)
        m_form->close();
}

void WindowHandDisplay::PlaceCountdown()
{
    if (!m_form)
        return;
    TableControls& c = m_form->c;
    c.Time_Img->setLeft(c.Imgwealth->Left());
    c.Time_Img->setTop(c.Imgwealth->Top() + kCountdownDrop * m_table.g_fScaleY);
    c.Number->setLeft(c.Time_Img->Left() + kNumberRight * m_table.g_fScaleX);
    c.Number->setTop(c.Time_Img->Top() + kNumberDrop * m_table.g_fScaleY);
}

void WindowHandDisplay::PlaceShufflePanel()
{
    if (!m_form)
        return;
    TableControls& c = m_form->c;
    c.ImgShuffle->setLeft(kShuffleLeft * m_table.g_fScaleX);
    c.ImgShuffle->setTop(kShuffleTop * m_table.g_fScaleY);
    c.LblShuffle->setLeft(c.ImgShuffle->Left());
    c.LblShuffle->setTop(c.ImgShuffle->Top() + kShuffleLabelDrop * m_table.g_fScaleY);
}

void WindowHandDisplay::OpenShufflePanel(const QString& text, const QString& url)
{
    if (!m_form)
        return;
    TableControls& c = m_form->c;
    for (TableItem* part : {c.ImgShuffle, c.LblShuffle}) {
        part->setVisible(true);
        part->toFront();
    }
    c.LblShuffle->setCaption(text);
    if (c.WebBrowser2 != nullptr) {
        c.WebBrowser2->Navigate(url);
        c.WebBrowser2->raise();
        c.WebBrowser2->setVisible(true);
    }
}

void WindowHandDisplay::HideShufflePanel()
{
    if (!m_form)
        return;
    m_form->c.ImgShuffle->setVisible(false);
    m_form->c.LblShuffle->setVisible(false);
}

void WindowHandDisplay::HideShuffleWeb()
{
    if (m_form && m_form->c.WebBrowser2 != nullptr)
        m_form->c.WebBrowser2->setVisible(false);
}

void WindowHandDisplay::ClearSeatDisplay(int position)
{
    if (m_form)
        seatcontrols::ClearSeat(m_form->c, position);
}
