#pragma once

#include "common/TileValues.h"

#include <cstdint>

// Claims, melds and the player's actions: the claim buttons of an offer, the
// display of every confirmed claim, the button bar and automatic play.
class Claims {
public:
    virtual ~Claims() = default;

    // The claim buttons of an offer (op is an OP_ index).
    virtual void ResetClaimButtons() = 0;
    virtual void ResetMousePointer() = 0;
    virtual void OfferClaimButton(int op) = 0;
    virtual void ShowClaimButtons() = 0;
    virtual void ShowReadyHandMark(int position) = 0;

    // A claim the server confirmed; extra carries what the display leaves for the caller.
    virtual void ShowAction(std::int16_t action, std::uint8_t seat, const ClaimTiles& tiles, std::int16_t& extra) = 0;

    // One pass of the main tick: a claim bubble goes down after its two seconds.
    virtual void BubbleTick() = 0;

    // Time-out play of the turn countdown: the whole move in automatic mode,
    // otherwise a discard.
    virtual void AutoPlay() = 0;
    virtual void AutoDiscard() = 0;
    // Time-out answer under a declared ready hand, fixed whatever the mode:
    // hu when it was offered, else pass and throw the drawn tile back.
    virtual void AnswerReadyHand() = 0;
    // The server reports a discard of the own seat; one that no click made
    // leaves the hand as a click would have it.
    virtual void OwnDiscardPlayed(std::int16_t tile) = 0;

    // A button of the button bar AnNiu(index).
    virtual void AnNiu_Click(int index) = 0;
};
