/*
 * Turns the bar's and keys' actions into calls on the services in the context it is given. Each
 * toggle hides a named window when it is visible; otherwise it shows the window topmost, at a
 * point derived from the main form's and table's geometry. The rules page goes through a URL
 * opener set at construction, and a message box reports any failure.
 */
#include "app/BarActions.h"

#include "app/KeyCodes.h"
#include "app/KeyHandler.h"
#include "app/MainForm.h"
#include "app/WindowPlaces.h"
#include "common/Texts.h"
#include "common/WebAddress.h"
#include "platform/DebugLog.h"

#include <QDesktopServices>

namespace {

// The platform's page of the game's rules.
constexpr char kRulesPath[] = "/gameinfo/qoravu/gameinfotqvr.php";
// An environment variable; when it is set and non-empty, it replaces the site built from the
// server address.
constexpr char kRulesSiteSetting[] = "MOHE_RULES_SITE";
// The value passed to setbankstate to close the bank.
constexpr int kCloseBank = 2;

// The settings dialog stands over the table's lower right corner.
constexpr double kSettingsHeights = 1.35;
// The dialog's size, in these multiples, is measured back from the table's right and bottom edges.
// Example: a 300x200 dialog over a table ending at 1000,800 on screen lands at 670,530.
constexpr double kSettingsWidths = 1.1;

}  // namespace

// The default opener hands the URL to the desktop's handler; a false result makes OpenRulesPage
// show the failure box.
BarActions::BarActions(BarContext ctx)
    : m_ctx(ctx), m_open([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
}

void BarActions::SendChatLine()
{
    m_ctx.chat.SendChatLine();
}

void BarActions::ToggleChatWindow()
{
    m_ctx.chat.ToggleChatHistory();
}

void BarActions::ToggleSettings()
{
    const QString settings = WindowName("VosSet");
    if (m_ctx.windows.IsVisible(settings)) {
        m_ctx.windows.Hide(settings);
        return;
    }
    const QRect main = m_ctx.form.geometry();
    const QRect table = m_ctx.form.Pic1().geometry();
    const QSize dialog = m_ctx.windows.SizeOf(settings);
    m_ctx.windows.ShowTopmostAt(settings,
        WholePoint(main.left() + table.left() + table.width() - kSettingsWidths * dialog.width(),
            main.top() + table.top() + table.height() - kSettingsHeights * dialog.height()));
}

void BarActions::BossKey()
{
    m_ctx.form.showMinimized();
    // Hides the listed boards after minimising the form, then sends F1 through the key handler as
    // if it had been pressed.
    for (const char* window : {"Hero", "Score", "Talk", "VosSet", "huifu"})
        m_ctx.windows.Hide(WindowName(window));
    std::int16_t f1 = vbKeyF1;
    m_ctx.keys.Form_KeyDown(f1, 0);
}

void BarActions::showCentred(const QString& window)
{
    const QRect main = m_ctx.form.geometry();
    const QSize size = m_ctx.windows.SizeOf(window);
    m_ctx.windows.ShowTopmostAt(window, WholePoint(main.left() + (main.width() - size.width()) / 2.0,
                                                 main.top() + (main.height() - size.height()) / 2.0));
}

void BarActions::ToggleScoreBoard()
{
    const QString score = WindowName("Score");
    if (m_ctx.windows.IsVisible(score)) {
        m_ctx.windows.Hide(score);
        return;
    }
    showCentred(score);
}

void BarActions::ToggleHeroBoard()
{
    const QString hero = WindowName("Hero");
    if (m_ctx.windows.IsVisible(hero)) {
        m_ctx.windows.Hide(hero);
        return;
    }
    // Showing the hero board hides the score board first; showing the score board does not hide
    // the hero board.
    m_ctx.windows.Hide(WindowName("Score"));
    showCentred(hero);
}

QUrl BarActions::rulesPage() const
{
    QString site = qEnvironmentVariable(kRulesSiteSetting);
    if (site.isEmpty())
        site = QStringLiteral("http://") + m_ctx.app.g_ServerAddr;
    QUrl url(site);
    url.setPath(QLatin1String(kRulesPath));
    return url;
}

void BarActions::OpenRulesPage()
{
    const QUrl url = rulesPage();
    // Only a web address reaches the desktop's handler.
    const bool web = IsWebAddress(url);
    if (!web)
        debuglog::line(QStringLiteral("rules page: %1 is not a web address, not opened").arg(url.toString()));
    // A click that shows nothing would leave the player guessing.
    if (!web || !m_open || !m_open(url)) {
        m_ctx.boxes.show(QString::fromUtf8(texts::frame::kCaption),
            QString::fromUtf8(texts::table::kRulesPageFailed) + url.toString(), BoxButtons::Ok);
    }
}

void BarActions::ToggleExitDialog()
{
    // Whichever way the exit dialog toggles, the settings dialog ends up hidden.
    m_ctx.keys.ToggleExitDialog();
    m_ctx.windows.Hide(WindowName("VosSet"));
}

void BarActions::CloseBank()
{
    // Only while g_iPropState is positive; at zero or below, nothing is sent.
    if (m_ctx.state.g_iPropState > 0)
        m_ctx.props.setbankstate(kCloseBank);
}
