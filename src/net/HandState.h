#pragma once

#include <QString>

#include <array>
#include <cstdint>

// What the hand commands keep beside the shared table state: the hand and
// table flags that the window's controls and the props step read. Owned by
// HandCommands.
struct HandState {
    std::uint32_t g_lRoomBaseGold = 0;
    QString g_sWealthMultiple;        // caption of the wealth label at the hand start

    // End of hand: the plug-in's score information is awaited; the hand
    // ended drawn. (Its phase and a player leaving meanwhile are in TableState.)
    bool g_bAwaitPropScore = false;
    bool g_bDrawnHand = false;

    // The group that g_iResultFrames counts: its command and the positions
    // already counted. A frame of the other command, or a second frame of a
    // position, starts a new group, so a lost frame costs only its own group.
    int resultGroupCmd = 0;
    std::uint8_t resultGroupSeen = 0;

    // A restore header opened a group of seat frames; the frames counted.
    bool restoreOpen = false;
    int restoreFrames = 0;
};
