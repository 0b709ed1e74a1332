#pragma once

#include <QString>

#include <array>
#include <cstdint>

// State that only the window's own code reads: start-up, the frame, the
// layout, the card and the settings dialog. Whatever the session or the
// handlers also read lives in TableState (or the session's own state), once.
// Flags are plain bools (the established names keep their b prefix); every
// value here starts as start-up leaves it before its steps.
struct AppState {
    // Start-up and window.
    bool g_bFrameButtonsNormal = true;
    bool g_bAdNavFailed = false;
    bool g_bCanChat = true;
    bool g_bP2PStarted = false;
    bool g_bVideoPerHand = true;
    std::array<bool, 5> g_bVideoStep {};  // 1..4

    // From the command line.
    bool g_bAutoMode = false;
    QString g_sAutoCaption;
    QString g_sPropUser;
    std::int16_t g_iPropInitArg = 0;
    // The game server's host, also the video relay's.
    QString g_ServerAddr;

    // Set by the table layout.
    std::array<bool, 9> g_bAnNiuHover {};

    // The plug-in's video overlay: requested since the mouse last left to the
    // table, and the screen position + 1 whose overlay is shown (0 none).
    bool g_bPropVideoShown = false;
    std::int16_t g_iPropVideoPos = 0;
};
