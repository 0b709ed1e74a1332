#pragma once

#include <QString>

#include <array>
#include <cstdint>

// Table state that start-up and the window's own handlers set, beside the
// shared TableState. Flags are plain bools (the established names keep their
// b prefix); every value here starts as start-up leaves it before its steps.
struct AppState {
    // Start-up and window.
    bool g_bFrameButtonsNormal = true;
    bool g_bAdNavFailed = false;
    bool g_bBossKey = false;
    std::int16_t g_iTurnSeconds = 8;
    std::int16_t g_iTimeouts = 0;
    bool g_bCanChat = true;
    bool g_bVideoOn = false;
    bool g_bP2PStarted = false;
    bool g_bVideoPerHand = true;
    bool g_bStartButton = true;
    bool g_bReconnected = false;
    bool g_bGameOver = false;
    bool g_bCanRecon = false;
    bool g_bLoginPending = false;
    std::int32_t g_lIdlePolls = 0;
    bool g_bHoldLeaveFrames = false;
    bool g_bBubbleShown = false;
    bool g_bShuffleAsked = false;
    bool g_bShuffleShown = false;
    std::array<QString, 4> g_sShuffleText {};
    std::array<bool, 5> g_bVideoStep {};  // 1..4
    bool g_bCamRefresh = false;
    std::int16_t g_iCamRefreshTicks = 0;
    std::int16_t g_iOthersSeated = 0;
    std::int16_t g_iHandStarted = 0;
    std::int32_t juNum = 0;
    std::int16_t g_iLastDiscardImg = -1;
    std::int16_t g_iBlinkedImg = -1;

    // From the command line.
    bool g_bAutoMode = false;
    QString g_sAutoCaption;
    QString g_sPropUser;
    std::int16_t g_iPropAllowed = 0;
    std::int16_t g_iPropInitArg = 0;
    // The game server's host, also the video relay's.
    QString g_ServerAddr;

    // Set by the table layout.
    bool g_bReadyArmed = false;
    std::array<bool, 9> g_bAnNiuDown {};
    std::array<bool, 9> g_bAnNiuHover {};
    bool g_bSeatingPending = false;
    bool g_bHandInPlay = false;
    bool g_bTablePlaying = false;
    bool g_bPropExitPending = false;
    std::int16_t g_iPropPhase = 0;

    // The dice doubling of the hand; the dice tooltips are set only while it
    // is not 0.
    std::int16_t g_bDiceDouble = 0;

    // The plug-in's video overlay: requested since the mouse last left to the
    // table, and the screen position + 1 whose overlay is shown (0 none).
    bool g_bPropVideoShown = false;
    std::int16_t g_iPropVideoPos = 0;
};
