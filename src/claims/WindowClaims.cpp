#include "claims/WindowClaims.h"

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

void WindowClaims::AutoPlay()
{
    if (m_timeoutPlay != nullptr)
        m_timeoutPlay->AutoPlay();
}

void WindowClaims::AutoDiscard()
{
    if (m_timeoutPlay != nullptr)
        m_timeoutPlay->AutoDiscard();
}
