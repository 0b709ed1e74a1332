/*
 * Handles the table window's key presses and its click. Each handler decides which keys go to the
 * props plug-in, which fire a boss key, and which open the exit dialog or the chat history. The
 * full boss key closes or hides the floating windows, zeroes the turn timer and minimises both the
 * table and the hall; the short one hides fewer windows and leaves the timer alone. Alt and C,
 * tracked across calls in g_iAltCKeys, open the chat history near the table.
 */
#include "app/KeyHandler.h"

#include "app/KeyCodes.h"
#include "app/MainForm.h"
#include "app/WindowPlaces.h"
#include "common/GeneralHelpers.h"
#include "common/Texts.h"

namespace {

// The plug-in's props store closes with this bank state.
constexpr int kCloseBank = 2;

// Where the chat history opens, as fractions of the table (normal table) or
// of the main window (small table).
constexpr double kTalkTopOfTable = 0.66;
constexpr double kTalkLeftOfTable = 0.3;
constexpr double kTalkTopOfWindow = 0.6;
constexpr double kTalkLeftOfWindow = 0.27;

}  // namespace

bool KeyHandler::pluginLoaded() const
{
    return m_ctx.state.g_iPropState > 0;
}

void KeyHandler::Chat_KeyDown(std::int16_t& keyCode, int)
{
    if (IsPluginKey(keyCode) && pluginLoaded())
        m_ctx.props.SetKeyDown(keyCode);
    if (keyCode == vbKeyF1)
        fullBossKey(false);
}

void KeyHandler::Pic1_KeyDown(std::int16_t keyCode, int)
{
    // Esc first sets the plug-in's bank state to close its store, then toggles the dialog. It
    // returns before altThenC, so it never touches the Alt-then-C flags.
    if (keyCode == vbKeyEscape) {
        if (pluginLoaded())
            m_ctx.props.setbankstate(kCloseBank);
        toggleExitDialog();
        return;
    }
    if (keyCode == vbKeyF1)
        fullBossKey(true);
    // Every key other than Esc, F1 included, feeds the Alt-then-C tracker.
    altThenC(keyCode);
}

void KeyHandler::Sysmsg_KeyDown(int, std::int16_t keyCode, int)
{
    if (keyCode == vbKeyF1)
        fullBossKey(true);
}

void KeyHandler::Form_KeyDown(std::int16_t& keyCode, int)
{
    // The focus is tested only when the chat widget exists.
    const bool chatFocus = m_ctx.form.c.Chat.widget() != nullptr && m_ctx.form.c.Chat->hasFocus();
    if (pluginLoaded() && (keyCode == vbKeyF1 || (IsPluginKey(keyCode) && !chatFocus)))
        m_ctx.props.SetKeyDown(keyCode);
    if (keyCode == vbKeyF1)
        shortBossKey();
}

void KeyHandler::Pic1_Click()
{
    // A click on the table hides the six floating windows, whether or not they are shown.
    for (const char* window : {"Talk", "huifu", "Score", "Hero", "VosSet", "frmExit"})
        m_ctx.windows.Hide(WindowName(window));
}

void KeyHandler::fullBossKey(bool handF1ToPlugin)
{
    m_ctx.switches.g_bBossKey = true;
    m_ctx.windows.Unload(WindowName("Information"));
    m_ctx.windows.Hide(WindowName("Talk"));
    m_ctx.windows.Hide(WindowName("VosSet"));
    m_ctx.windows.Unload(WindowName("frmExit"));
    m_ctx.windows.Hide(WindowName("Hero"));
    m_ctx.windows.Hide(WindowName("Score"));
    m_ctx.windows.Hide(WindowName("huifu"));
    if (handF1ToPlugin && pluginLoaded()) {
        // SetKeyDown takes the code by reference, so F1 is passed through a local copy.
        std::int16_t f1 = vbKeyF1;
        m_ctx.props.SetKeyDown(f1);
    }
    m_ctx.form.showMinimized();
    // Zeroing the turn seconds is done only by the full boss key, not by shortBossKey.
    m_ctx.switches.g_iTurnSeconds = 0;
    MinimizeHall(m_ctx.svc, m_ctx.state.g_sHallTitle);
}

void KeyHandler::shortBossKey()
{
    m_ctx.switches.g_bBossKey = true;
    m_ctx.windows.Unload(WindowName("Information"));
    m_ctx.windows.Hide(WindowName("Talk"));
    m_ctx.windows.Hide(WindowName("huifu"));
    m_ctx.form.showMinimized();
    MinimizeHall(m_ctx.svc, m_ctx.state.g_sHallTitle);
}

void KeyHandler::toggleExitDialog()
{
    const QString exit = WindowName("frmExit");
    if (m_ctx.windows.IsVisible(exit)) {
        m_ctx.windows.Hide(exit);
        return;
    }
    // The warning is set before showing, and only a player (not a spectator) gets it while the
    // session reports a game in progress.
    m_ctx.window.SetExitWarning(m_ctx.session.InGame() && !m_ctx.state.g_bWatchMode);
    const QRect main = m_ctx.form.geometry();
    const QSize dialog = m_ctx.windows.SizeOf(exit);
    // Centred on the main window. For example, a 400-wide window at left 100 with a 200-wide
    // dialog gives a left edge of 100 + 100 = 200.
    m_ctx.windows.ShowTopmostAt(exit, WholePoint(main.left() + (main.width() - dialog.width()) / 2.0,
                                               main.top() + (main.height() - dialog.height()) / 2.0));
}

void KeyHandler::altThenC(std::int16_t keyCode)
{
    // Alt and C may arrive in either order, and a repeated Alt or C keeps its flag; any other key
    // clears both.
    if (keyCode == vbKeyMenu) {
        g_iAltCKeys[0] = 1;
    } else if (keyCode == vbKeyC) {
        g_iAltCKeys[1] = 1;
    } else {
        g_iAltCKeys = {0, 0};
    }
    if (g_iAltCKeys[0] == 1 && g_iAltCKeys[1] == 1) {
        g_iAltCKeys = {0, 0};
        showChatHistory();
    }
}

void KeyHandler::showChatHistory()
{
    const QRect main = m_ctx.form.geometry();
    const QRect table = m_ctx.form.Pic1().geometry();
    QPoint at;
    // An unscaled table places the history by the table's size, a scaled one by the main window's
    // size, both offset from the table's corner. Example: an 800×600 table at (0,0) in a window at
    // (100,50) gives (340,446).
    if (m_ctx.state.g_fScaleY == 1.0f) {
        at = WholePoint(main.left() + table.left() + kTalkLeftOfTable * table.width(),
            main.top() + table.top() + kTalkTopOfTable * table.height());
    } else {
        at = WholePoint(main.left() + table.left() + kTalkLeftOfWindow * main.width(),
            main.top() + table.top() + kTalkTopOfWindow * main.height());
    }
    m_ctx.windows.ShowTopmostAt(WindowName("Talk"), at);
}
