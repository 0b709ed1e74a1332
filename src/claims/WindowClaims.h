#pragma once

#include "claims/Claims.h"

class TableWindowControls;

// The claims as far as they are built: the claim buttons of an offer on the
// table window. The claim display, the button bar and automatic play do
// nothing yet.
class WindowClaims final : public Claims {
public:
    explicit WindowClaims(TableWindowControls& window) : m_window(window) {}

    void ResetClaimButtons() override;
    void ResetMousePointer() override;
    void OfferClaimButton(int op) override;
    void ShowClaimButtons() override;
    void ShowReadyHandMark(int) override {}
    void ShowAction(std::int16_t, std::uint8_t, const ClaimTiles&, std::int16_t&) override {}
    void AutoPlay() override {}
    void AutoDiscard() override {}
    void AnNiu_Click(int) override {}

private:
    TableWindowControls& m_window;
};
