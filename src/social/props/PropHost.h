#pragma once

#include "common/CommandSender.h"
#include "common/TableState.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "social/Chat.h"
#include "social/Props.h"
#include "ui/TableControls.h"
#include "ui/TableWindow.h"

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

// What the props bridge works with, handed over at its construction: the
// window, the chat and the session's intents, all built before it.
struct PropHost {
    const TableState& state;
    Switches& switches;        // the props state (g_iPropState, g_bPropReady)
    PropResults& propResults;  // the plug-in's results of the hand
    Clock& clock;
    RandomSource& random;
    TableControls& controls;   // Pic1 with Bank, Proponeself and the portraits
    TableWindow& window;       // the system message lines
    Chat& chat;                // the chat history
    HandResultShow& handEnd;   // the hand's result once the box round is over
    CommandSender& sender;     // frames of the plug-in go out through QueueFrame
    QWidget* mainWindow = nullptr;
    // Start-up fills these from the hall's command line.
    const QString& g_sPropUser;
    const std::int16_t& g_iPropInitArg;
    // Whether the server has taken the login (the session's g_bConnected):
    // the plug-in starts only then.
    std::function<bool()> loggedIn;
    // The window's video overlay marks (the mouse-leave hub clears them).
    bool& g_bPropVideoShown;
    std::int16_t& g_iPropVideoPos;
    // A key pressed on the table, no shift keys (Pic1_KeyDown).
    std::function<void(std::int16_t key)> pressKey;
};
