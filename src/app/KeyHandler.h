#pragma once

#include "app/AppState.h"
#include "common/Services.h"
#include "common/TableState.h"
#include "net/SessionStarter.h"
#include "social/Props.h"
#include "ui/NamedWindows.h"
#include "ui/TableWindow.h"

#include <array>
#include <cstdint>

class MainForm;

// What the key handlers act on.
struct KeyContext {
    MainForm& form;
    AppState& app;
    const TableState& state;
    Switches& switches;  // the boss key and the turn length
    Services& svc;
    Props& props;
    NamedWindows& windows;
    TableWindow& window;
    SessionStarter& session;
};

// The keys of the table window, one handler per control that can hold the
// focus (they differ on purpose), and the click on the table that closes the
// floating windows. Key codes and shift masks as in KeyCodes.h.
class KeyHandler {
public:
    explicit KeyHandler(KeyContext ctx) : m_ctx(ctx) {}

    // The chat box: F1..F6 to the plug-in, then F1 (as the plug-in left the
    // code) is the full boss key.
    void Chat_KeyDown(std::int16_t& keyCode, int shift);
    // The table: Esc toggles the exit dialog; F1 is the full boss key; every
    // other key goes into Alt then C. The main tick calls it too.
    void Pic1_KeyDown(std::int16_t keyCode, int shift);
    // A system-message line: F1 is the full boss key.
    void Sysmsg_KeyDown(int index, std::int16_t keyCode, int shift);
    // The main window itself, and the button bar's boss-key command: F1..F6
    // to the plug-in (F2..F6 only while the chat box lacks the focus), then F1
    // is the short boss key.
    void Form_KeyDown(std::int16_t& keyCode, int shift);
    void Pic1_Click();
    // The exit dialog: hidden when shown, else shown centred with its warning
    // while a hand is in progress (Esc and the bar's exit button).
    void ToggleExitDialog() { toggleExitDialog(); }

    // Alt seen, C seen: 0 or 1 each.
    const std::array<std::int16_t, 2>& altCKeys() const { return g_iAltCKeys; }

private:
    bool pluginLoaded() const;
    void fullBossKey(bool handF1ToPlugin);
    void shortBossKey();
    void minimiseAndHideHall();
    void toggleExitDialog();
    void altThenC(std::int16_t keyCode);
    void showChatHistory();

    KeyContext m_ctx;
    std::array<std::int16_t, 2> g_iAltCKeys {};
};
