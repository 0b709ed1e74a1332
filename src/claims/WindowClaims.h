#pragma once

#include "claims/Claims.h"

class ClaimDisplay;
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
    void AutoPlay() override {}
    void AutoDiscard() override {}
    void AnNiu_Click(int) override {}

    // Confirmed claims go to the claim display once the client has set it.
    void SetClaimDisplay(ClaimDisplay* display) { m_display = display; }
    void ShowAction(std::int16_t action, std::uint8_t seat, const ClaimTiles& tiles, std::int16_t& extra) override;
    void BubbleTick() override;

private:
    TableWindowControls& m_window;
    ClaimDisplay* m_display = nullptr;
};
