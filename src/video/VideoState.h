#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>

// The working state of the video chat (flags as bools; positions are screen
// positions 1..3, channels the transport's 1..3).
struct VideoState {
    // Cycle guards 1..4: own camera opened, relay login, peers connected,
    // teardown done.
    std::array<bool, 5> g_bVideoStep {};
    std::array<bool, 4> g_bRemoteShown {};
    std::array<bool, 4> g_bRemoteBlocked {};
    std::array<std::int16_t, 4> g_iPeerSendCount {};
    QByteArray g_yLocalFrame;
    // Index = position; 0 unused.
    std::array<QByteArray, 4> g_yRemoteFrame {};
    std::int16_t g_iZoomWindow = 0;
};
