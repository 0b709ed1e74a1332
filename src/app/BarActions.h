#pragma once

#include "app/AppState.h"
#include "claims/ButtonBar.h"
#include "common/TableState.h"
#include "platform/MessageBoxes.h"
#include "social/Chat.h"
#include "social/Props.h"
#include "ui/NamedWindows.h"

#include <QUrl>

#include <functional>

class KeyHandler;
class MainForm;

// What the bar's buttons do beyond the claims and the ready step, over the
// client's windows and keys, the chat and the props.
struct BarContext {
    MainForm& form;
    AppState& app;
    const TableState& state;
    NamedWindows& windows;
    KeyHandler& keys;
    Props& props;
    Chat& chat;
    // Tells the player when the rules page cannot be opened.
    MessageBoxes& boxes;
};

// Opens a web address with the desktop's default handler.
using UrlOpener = std::function<bool(const QUrl&)>;

class BarActions final : public BarPort {
public:
    explicit BarActions(BarContext ctx);

    // Tests open nothing.
    void setUrlOpener(UrlOpener open) { m_open = std::move(open); }
    // The rules page on the platform's web site: the MOHE_RULES_SITE setting,
    // else the game server's host over http.
    QUrl rulesPage() const;

    void SendChatLine() override;
    void ToggleChatWindow() override;
    void ToggleSettings() override;
    void BossKey() override;
    void ToggleScoreBoard() override;
    void ToggleHeroBoard() override;
    void OpenRulesPage() override;
    void ToggleExitDialog() override;
    void CloseBank() override;

private:
    // Shown and made topmost, centred over the main window.
    void showCentred(const QString& name);

    BarContext m_ctx;
    UrlOpener m_open;
};
