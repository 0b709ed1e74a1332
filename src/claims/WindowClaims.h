#pragma once

#include "claims/Claims.h"
#include "claims/TimeoutPlay.h"

class TableWindowControls;

// The claims as far as they are built: the claim buttons of an offer on the
// table window and the time-out play. The claim display and the button bar
// do nothing yet.
class WindowClaims final : public Claims {
public:
    explicit WindowClaims(TableWindowControls& window) : m_window(window) {}

    void ResetClaimButtons() override;
    void ResetMousePointer() override;
    void OfferClaimButton(int op) override;
    void ShowClaimButtons() override;
    void ShowReadyHandMark(int) override {}
    void ShowAction(std::int16_t, std::uint8_t, const ClaimTiles&, std::int16_t&) override {}
    // Time-out play of the turn countdown, once attached.
    void AttachTimeoutPlay(TimeoutPlay& play) { m_timeoutPlay = &play; }
    void AutoPlay() override;
    void AutoDiscard() override;
    void AnNiu_Click(int) override {}

private:
    TableWindowControls& m_window;
    TimeoutPlay* m_timeoutPlay = nullptr;
};
