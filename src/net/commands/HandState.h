#pragma once

#include <QString>

#include <cstdint>

// The hand and table flags beside the shared table state that the window's
// controls and the props step read. The server session owns it; the hand
// flow, the hand results and the table state notice each write their own
// fields.
struct HandState {
    // Written by the hand start.
    std::uint32_t g_lRoomBaseGold = 0;
    QString g_sWealthMultiple;        // caption of the wealth label at the hand start

    // End of hand: the plug-in's score information is awaited (table state
    // notice); the hand ended drawn (hand results). (Its phase and a player
    // leaving meanwhile are in TableState.)
    bool g_bAwaitPropScore = false;
    bool g_bDrawnHand = false;
};
