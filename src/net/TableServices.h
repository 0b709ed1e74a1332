#pragma once

#include "common/TableState.h"

#include <array>
#include <cstdint>

// What the session calls in the other subsystems: the table services, the
// props plug-in bridge, the video, and the bodies of the main-tick steps that
// act on their displays. The session decides when; these decide what is shown.
class TableServices {
public:
    virtual ~TableServices() = default;

    // Hand cycle and tile display.
    virtual void RevealHand(std::uint8_t seat, const std::array<std::int16_t, 4>& tiles) = 0;
    virtual void ResetSeatData() = 0;
    virtual void ClearTable() = 0;

    // Props plug-in; the session calls these only while the plug-in is loaded.
    virtual void PropRecMsg(Frame& frame) = 0;
    virtual void PropLinkState(bool up) = 0;
    virtual void ExitGameDll(int code) = 0;

    // Video.
    virtual void SwitchLocalVideo() = 0;

    // Leaving: the video part of leaving; what leaving does after the leave
    // frame (speech bubbles, shuffle panel); the display part of the table
    // reset; the per-session fields of other subsystems that every login
    // reply clears.
    virtual void StopVideoForLeave() = 0;
    virtual void FinishLeave() = 0;
    virtual void ResetTableDisplay() = 0;
    virtual void ResetForLogin() = 0;

    // Bodies of main-tick steps, run when the tick finds them due.
    virtual void BlinkStep() = 0;
    virtual void TurnCountdownStep() = 0;
    virtual void ReadyCountdownStep() = 0;
    virtual void HideClaimBubble() = 0;
    // Returns false to end the pass early.
    virtual bool PropStep() = 0;
};
