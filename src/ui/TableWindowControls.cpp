#include "ui/TableWindowControls.h"

#include "common/GeneralHelpers.h"
#include "common/PictureResources.h"
#include "common/TableState.h"
#include "common/TileHelpers.h"
#include "platform/DebugLog.h"
#include "ui/SeatControls.h"
#include "ui/TableControls.h"
#include "ui/TableDialogs.h"
#include "ui/TablePanel.h"


namespace {

constexpr const char* kGif = "GIF";
// The bar buttons AnNiu: three start buttons, the third one also the ready
// and continue button.
constexpr int kStartButtons = 3;
constexpr int kReadyButton = 2;
// Button-table entries: the start picture of bar button i at 2 × i, the
// ready button's start picture, the continue picture.
constexpr int kReadyStartEntry = 4;
constexpr int kContinueEntry = 6;
constexpr int kSmallDiceLabels = 2;
constexpr int kDiceDoublingLabel = 0;
// The countdown below the wealth picture, in pixels of the table picture.
constexpr double kCountdownDrop = 200;
constexpr double kNumberRight = 48;
constexpr double kNumberDrop = 5;
// The shuffle panel and its label, in pixels of the table picture.
constexpr double kShuffleLeft = 136;
constexpr double kShuffleTop = 520;
constexpr double kShuffleLabelDrop = 6;

// The wealth label's font and place on the table picture: a three-digit
// caption takes the smaller font; a small screen has its own places.
struct WealthPlace {
    int fontSize;
    int left;
    int top;
};
constexpr WealthPlace kWealthFull {18, 62, 282};
constexpr WealthPlace kWealthFullWide {13, 58, 284};
constexpr WealthPlace kWealthSmall {18, 74, 351};
constexpr WealthPlace kWealthSmallWide {13, 72, 355};

// Windows keeps its own flags in the low four bits of a system command.
constexpr std::uint32_t kSysCommandMask = 0xFFF0;

QString gif()
{
    return QString::fromLatin1(kGif);
}

template <typename Table>
bool validEntry(const Table& table, int entry)
{
    return entry >= 0 && entry < static_cast<int>(table.size());
}

}  // namespace

using seatcontrols::ValidPosition;

TableWindowControls::TableWindowControls(QWidget& mainWindow, TableControls& controls, TableDialogs& dialogs,
    PictureResources& pictures, const TableState& table, Panels panels)
    : m_main(&mainWindow)
    , m_c(controls)
    , m_dialogs(dialogs)
    , m_pictures(pictures)
    , m_table(table)
    , m_panels(panels)
{
}

void TableWindowControls::loadButton(int button, int entry)
{
    if (m_c.AnNiu[button] == nullptr)
        return;
    m_pictures.LoadResPicture(m_pictures.g_sResButton[static_cast<std::size_t>(entry)], gif(), *m_c.AnNiu[button]);
}

TableWindow::WindowState TableWindowControls::MainWindowState() const
{
    if (!m_main || m_main->isMinimized())
        return WindowState::Minimized;
    return m_main->isMaximized() ? WindowState::Maximized : WindowState::Normal;
}

void TableWindowControls::RestoreMainWindow()
{
    if (!m_main)
        return;
    m_main->showNormal();
    FocusMainWindow();
}

void TableWindowControls::FocusMainWindow()
{
    if (!m_main)
        return;
    m_main->raise();
    m_main->activateWindow();
}

void TableWindowControls::MinimizeMain()
{
    if (m_main)
        m_main->showMinimized();
}

void TableWindowControls::UnloadMainWindow()
{
    // Closing runs the window's unload, the client's shut-down.
    if (m_main)
        m_main->close();
}

void TableWindowControls::PassOnHallMessage(const HallMessage& message)
{
    // What the window itself does with a message nobody else handles: the
    // system commands that restore and minimise it.
    if (!m_main)
        return;
    if (message.msg == WM_SYSCOMMAND && (message.wParam & kSysCommandMask) == SC_RESTORE) {
        m_main->showNormal();
        m_main->raise();
    } else if (message.msg == WM_SYSCOMMAND && (message.wParam & kSysCommandMask) == SC_MINIMIZE) {
        m_main->showMinimized();
    } else {
        debuglog::line(QStringLiteral("hall message 0x%1 not handled by the window").arg(message.msg, 0, 16));
    }
}

void TableWindowControls::SetReadyMark(int position, bool shown)
{
    seatcontrols::SetReadyMark(m_c, position, shown);
}

bool TableWindowControls::ReadyMarkShown(int position) const
{
    return seatcontrols::ReadyMarkShown(m_c, position);
}

void TableWindowControls::ShowPortrait(int position, int faceIndex)
{
    if (!ValidPosition(position))
        return;
    if (faceIndex < 0)
        m_c.Tou[position]->clearPicture();
    else if (validEntry(m_pictures.g_sResFace, faceIndex))
        m_pictures.LoadResPicture(m_pictures.g_sResFace[static_cast<std::size_t>(faceIndex)], gif(), *m_c.Tou[position]);
}

void TableWindowControls::SetPortraitShown(int position, bool shown)
{
    if (!ValidPosition(position))
        return;
    m_c.Tou[position]->setVisible(shown);
    m_c.Tou[position]->setEnabled(shown);
}

void TableWindowControls::SetSeatLabels(int position, const QString& nid, const QString& cash, const QString& level)
{
    if (!ValidPosition(position))
        return;
    m_c.Nid[position]->setCaption(nid);
    m_c.Cash[position]->setCaption(cash);
    m_c.Level[position]->setCaption(level);
}

QString TableWindowControls::NidCaption(int position) const
{
    return ValidPosition(position) ? m_c.Nid[position]->caption() : QString();
}

void TableWindowControls::SetCash(int position, const QString& text)
{
    if (ValidPosition(position) && m_c.Cash[position] != nullptr)
        m_c.Cash[position]->setCaption(text);
}

void TableWindowControls::SetLevelTitle(int position, const QString& title)
{
    if (ValidPosition(position))
        m_c.Level[position]->setCaption(title);
}

void TableWindowControls::ClearSeatDisplay(int position)
{
    seatcontrols::ClearSeat(m_c, position);
}

void TableWindowControls::DisableStartButtons()
{
    for (int i = 0; i < kStartButtons; ++i) {
        m_c.AnNiu[i]->setEnabled(false);
        // The odd entries are the buttons' greyed pictures.
        loadButton(i, 2 * i + 1);
    }
}

void TableWindowControls::ShowContinueButton()
{
    loadButton(kReadyButton, kContinueEntry);
}

void TableWindowControls::ResetReadyButton()
{
    loadButton(kReadyButton, kReadyStartEntry);
    m_c.Time_Img->setVisible(false);
    m_c.Number->setVisible(false);
}

void TableWindowControls::ShowReadyCountdown(int seconds)
{
    seatcontrols::ShowCountdown(m_c, seconds);
}

void TableWindowControls::ShowTurnCountdown(int seconds)
{
    PlaceCountdown();
    seatcontrols::ShowCountdown(m_c, seconds);
}

void TableWindowControls::ShowCountdownSecond(int seconds)
{
    seatcontrols::ShowCountdownSecond(m_c, seconds);
}

void TableWindowControls::HideCountdown()
{
    m_c.Time_Img->setVisible(false);
    m_c.Number->setVisible(false);
}

void TableWindowControls::PressBossKey()
{
    if (m_pressBossKey)
        m_pressBossKey();
}

void TableWindowControls::PlaceCountdown()
{
    m_c.Time_Img->setLeft(m_c.Imgwealth->Left());
    m_c.Time_Img->setTop(m_c.Imgwealth->Top() + kCountdownDrop * m_table.g_fScaleY);
    m_c.Number->setLeft(m_c.Time_Img->Left() + kNumberRight * m_table.g_fScaleX);
    m_c.Number->setTop(m_c.Time_Img->Top() + kNumberDrop * m_table.g_fScaleY);
}

void TableWindowControls::ShowDiceDouble(int die0, int die1)
{
    for (TableItem* banner : m_c.lbfont)
        banner->setVisible(false);
    m_c.lblDifen->setCaption(QString::number(die0 + die1));
    m_c.lblDifen->setVisible(true);
    m_c.imgBeishu->setVisible(true);
    const int dice[kSmallDiceLabels] = {die0, die1};
    for (int i = 0; i < kSmallDiceLabels; ++i) {
        const int entry = dice[i] - 1;
        if (validEntry(m_pictures.g_sResSmallDice, entry))
            m_pictures.LoadResPicture(
                m_pictures.g_sResSmallDice[static_cast<std::size_t>(entry)], gif(), *m_c.imgsezi[i]);
        m_c.imgsezi[i]->setVisible(true);
    }
}

void TableWindowControls::HideDiceDouble()
{
    m_c.lblDifen->setVisible(false);
    m_c.imgBeishu->setVisible(false);
    for (TableItem* die : m_c.imgsezi)
        die->setVisible(false);
    for (TableItem* banner : m_c.lbfont) {
        banner->setVisible(false);
        banner->toFront();
    }
}

void TableWindowControls::SetDiceDoublingLabel(bool shown)
{
    m_c.lbfont[kDiceDoublingLabel]->setVisible(shown);
}

void TableWindowControls::ShowWealthRuleLabels()
{
    m_c.lbfont[1]->setVisible(true);
    m_c.lbfont[2]->setVisible(true);
}

QString TableWindowControls::WealthCaption() const
{
    return m_c.lbwealth->caption();
}

void TableWindowControls::ShowWealth(const QString& caption)
{
    m_c.lbwealth->setCaption(caption);
    seatcontrols::SetWealthShown(m_c, true);
}

void TableWindowControls::HideWealth()
{
    seatcontrols::SetWealthShown(m_c, false);
}

void TableWindowControls::ShowWealthMinimum(const QString& caption, int fontSize)
{
    m_c.lbwealth->setFontSize(fontSize);
    ShowWealth(caption);
}

void TableWindowControls::PlaceWealthLabel(bool wide)
{
    const bool full = m_table.g_fScaleX >= 1.0f;
    const WealthPlace& w = full ? (wide ? kWealthFullWide : kWealthFull) : (wide ? kWealthSmallWide : kWealthSmall);
    placeWealthLabelAt(w.fontSize, ScaledPixels(w.left, m_table.g_fScaleX), ScaledPixels(w.top, m_table.g_fScaleY));
}

void TableWindowControls::placeWealthLabelAt(int fontSize, int left, int top)
{
    TableItem& label = *m_c.lbwealth;
    label.setFontSize(fontSize);
    label.setLeft(left);
    label.setTop(top);
}

void TableWindowControls::ShowDealerMarks()
{
    m_c.ZhiNan->setVisible(true);
    ShowHostAndZhuang();
}

void TableWindowControls::ShowHostAndZhuang()
{
    for (TableItem* mark : {m_c.Host, m_c.Zhuang}) {
        mark->setVisible(true);
        mark->toFront();
    }
}

void TableWindowControls::SetZhuangCaption(const QString& caption)
{
    m_c.Zhuang->setCaption(caption);
}

void TableWindowControls::ClearSysmsg(int line)
{
    if (validEntry(m_c.Sysmsg, line))
        m_c.Sysmsg[line]->clear();
}

void TableWindowControls::AddSysmsg(int line, const QString& text)
{
    if (validEntry(m_c.Sysmsg, line))
        m_c.Sysmsg[line]->addItem(text);
}

bool TableWindowControls::SysmsgHasEntry(int line) const
{
    return validEntry(m_c.Sysmsg, line) && m_c.Sysmsg[line]->count() > 0;
}

QString TableWindowControls::SysmsgEntry(int line) const
{
    return SysmsgHasEntry(line) ? m_c.Sysmsg[line]->item(0)->text() : QString();
}

void TableWindowControls::NavigateAdPanel(const QString& url)
{
    if (m_panels.ad != nullptr)
        m_panels.ad->Navigate(url);
}

void TableWindowControls::PlaceShufflePanel()
{
    m_c.ImgShuffle->setLeft(kShuffleLeft * m_table.g_fScaleX);
    m_c.ImgShuffle->setTop(kShuffleTop * m_table.g_fScaleY);
    m_c.LblShuffle->setLeft(m_c.ImgShuffle->Left());
    m_c.LblShuffle->setTop(m_c.ImgShuffle->Top() + kShuffleLabelDrop * m_table.g_fScaleY);
}

void TableWindowControls::OpenShufflePanel(const QString& text, const QString& url)
{
    for (TableItem* part : {m_c.ImgShuffle, m_c.LblShuffle}) {
        part->setVisible(true);
        part->toFront();
    }
    m_c.LblShuffle->setCaption(text);
    if (m_panels.shuffle != nullptr) {
        m_panels.shuffle->Navigate(url);
        m_panels.shuffle->raise();
        m_panels.shuffle->setVisible(true);
    }
}

bool TableWindowControls::ShufflePanelActive() const
{
    return m_c.LblShuffle->isVisible();
}

void TableWindowControls::CloseShufflePanel()
{
    m_c.LblShuffle->setVisible(false);
    m_c.ImgShuffle->setVisible(false);
}

void TableWindowControls::HideShuffleWeb()
{
    if (m_panels.shuffle != nullptr)
        m_panels.shuffle->setVisible(false);
}

void TableWindowControls::ResetTableWindow()
{
    for (int p = 0; p < 4; ++p)
        seatcontrols::ClearSeat(m_c, p);
    loadButton(kReadyButton, kReadyStartEntry);
    MinimizeMain();
    m_dialogs.unloadLeaveNotice();
    m_dialogs.unloadExitDialog();
    if (m_c.Chat.widget() != nullptr)
        m_c.Chat->clear();
    m_c.lbwealth->setCaption(QStringLiteral("0"));
    seatcontrols::SetWealthShown(m_c, false);
}

void TableWindowControls::SetExitWarning(bool shown)
{
    m_dialogs.setExitWarning(shown);
}

void TableWindowControls::RemoveExitDialogBackground()
{
    m_dialogs.removeExitDialogBackground();
}

void TableWindowControls::UnloadExitDialog()
{
    m_dialogs.unloadExitDialog();
}

void TableWindowControls::SetLeaveNoticeText(const QString& text)
{
    m_dialogs.setLeaveNoticeText(text);
}

void TableWindowControls::ShowLeaveNotice()
{
    m_dialogs.showLeaveNotice();
}

void TableWindowControls::UnloadLeaveNotice()
{
    m_dialogs.unloadLeaveNotice();
}
