#pragma once

// The claim buttons of an offer, as the claims drive them: op is an OP_
// index of the buttons Operation(0..4).
class ClaimButtons {
public:
    virtual ~ClaimButtons() = default;

    // All hidden and disabled, each with its first picture.
    virtual void resetClaimButtons() = 0;
    // One button offered: enabled, with its second picture.
    virtual void offerClaimButton(int op) = 0;
    // All shown, in front of the table.
    virtual void showClaimButtons() = 0;
    // The window's own pointer again over the whole table.
    virtual void resetMousePointer() = 0;
};
