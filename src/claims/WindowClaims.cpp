#include "claims/WindowClaims.h"

#include "claims/ShowAction.h"
#include "ui/TableWindowControls.h"

void WindowClaims::ResetClaimButtons()
{
    m_window.resetClaimButtons();
}

void WindowClaims::ResetMousePointer()
{
    m_window.resetMousePointer();
}

void WindowClaims::OfferClaimButton(int op)
{
    m_window.offerClaimButton(op);
}

void WindowClaims::ShowClaimButtons()
{
    m_window.showClaimButtons();
}

void WindowClaims::BubbleTick()
{
    if (m_display != nullptr)
        m_display->BubbleTick();
}

void WindowClaims::ShowAction(std::int16_t action, std::uint8_t seat, const ClaimTiles& tiles, std::int16_t& extra)
{
    if (m_display != nullptr)
        m_display->ShowAction(action, seat, tiles, extra);
}
