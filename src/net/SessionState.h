#pragma once

#include "net/FrameCodec.h"
#include "net/FrameRing.h"

#include <QString>

#include <cstdint>

// The working state of the server session: rings, token and key, the main
// tick's step switches and counters, and the login and reconnection flags.
// Other subsystems switch their steps on and off through these fields.
struct SessionState {
    FrameRing g_yRecvRing;
    // The frame being handled, as read from the receive ring, and its header.
    Frame g_yCurFrame {};
    CmdRec info {};
    FrameRing g_ySendRing;
    ServerToken g_yServerToken {};
    std::uint32_t g_lReconnectKey = 0;

    // Built once at start-up; never changed. The reconnect frame is made from
    // it before each reconnect attempt.
    Frame g_yLoginFrame {};
    Frame reconnectFrame {};
    // The next connection sends reconnectFrame instead of the login frame.
    bool reconnectFrameArmed = false;
    // The login or reconnect frame has gone out on the current connection;
    // nothing from the send ring may leave before it.
    bool sessionFrameSent = false;

    // Received bytes go to the receive ring (true) or to the SOCKS5 exchange.
    bool g_bDirectData = true;

    // Main-tick steps: on-flag and pass counter.
    bool g_vSendPending = false;
    int g_vSendTicks = 0;
    bool g_vDataArrived = false;
    int g_vRecvTicks = 0;
    bool g_vConnecting = false;
    int g_vConnectTicks = 0;
    bool g_vBlink = false;
    int g_vBlinkTicks = 0;
    bool g_vTurnTimer = false;
    bool g_vReadyTimer = false;
    bool g_vLinkWatch = false;
    int g_vLinkWatchTicks = 0;
    bool g_bCamRefresh = false;
    int g_iCamRefreshTicks = 0;
    double g_vTurnStepTime = 0;
    double g_fReadyStepTime = 0;

    // Receive steps during a hand without a dispatched frame.
    int g_lIdlePolls = 0;
    bool g_bInGame = false;
    // Moves on whenever the hand in progress ends or the table is left (also
    // on the return to idle after the link was lost). The hand cycle's
    // animations stop when it moved during a wait, and only then: the
    // seat-wind draw runs before any hand.
    std::uint32_t tableGeneration = 0;
    void EndHand()
    {
        g_bInGame = false;
        ++tableGeneration;
    }
    bool g_bConnected = false;
    bool g_bTableCleared = false;

    // Player-left frames stay at the front of the receive ring while set.
    bool g_bHoldLeaveFrames = false;
    bool g_bHoldPropFrame1 = false;
    bool g_bHoldPropFrame2 = false;
    Frame g_yHeldPropFrame1 {};
    Frame g_yHeldPropFrame2 {};

    bool g_bLoginPending = false;
    bool g_bReconnected = false;
    bool g_bCanRecon = false;
    int g_iTimeoutLimit = 0;
    int g_iReconnectTries = 0;
    int g_iReconnectCountdown = 0;
    QString g_sAdUrl;
    QString g_sGameAdUrl;
};
