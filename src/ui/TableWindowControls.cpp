/*
 * Builds the table window's parts over one shared set of controls and carries out the few
 * operations that reach across parts: the ready button with the countdown, clearing the whole
 * table, and the advertising panel when there is one. Every dialog operation goes on to the
 * TableDialogs passed in, which this object only refers to.
 */
#include "ui/TableWindowControls.h"

#include "ui/TableControls.h"
#include "ui/TableDialogs.h"
#include "ui/TablePanel.h"

// Each part gets only what it uses. The initializers follow the declaration order, which is the
// order C++ builds the members in.
TableWindowControls::TableWindowControls(QWidget& mainWindow, TableControls& controls, TableDialogs& dialogs,
    PictureResources& pictures, const TableState& table, Panels panels, std::function<void()> pressBossKey)
    : m_c(controls)
    , m_dialogs(dialogs)
    , m_adPanel(panels.ad)
    , m_main(mainWindow, std::move(pressBossKey))
    , m_seats(controls, pictures)
    , m_startButtons(controls, pictures)
    , m_countdown(controls, table)
    , m_doubling(controls, pictures)
    , m_wealth(controls, table)
    , m_dealer(controls)
    , m_lines(controls)
    , m_shuffle(controls, table, panels.shuffle)
{
}

void TableWindowControls::ResetReadyButton()
{
    m_startButtons.ShowReadyStart();
    m_countdown.HideCountdown();
}

void TableWindowControls::NavigateAdPanel(const QString& url)
{
    // A window built without an advertising panel ignores the address.
    if (m_adPanel != nullptr)
        m_adPanel->Navigate(url);
}

void TableWindowControls::ResetTableWindow()
{
    // Seats 0 to 3 are cleared one by one, through the same call ClearSeatDisplay makes for a
    // single seat.
    for (int p = 0; p < 4; ++p)
        m_seats.ClearSeat(p);
    m_startButtons.ShowReadyStart();
    m_main.MinimizeMain();
    m_dialogs.unloadLeaveNotice();
    m_dialogs.unloadExitDialog();
    if (m_c.Chat.widget() != nullptr)
        m_c.Chat->clear();
    m_wealth.ResetWealth();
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
