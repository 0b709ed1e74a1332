#pragma once

// The boards the end of a hand goes to once the props round lets it: with
// the plug-in loaded the round shows its own results first and then hands the
// hand's result over. The table's assembly gives it the results subsystem.
class HandEndBoards {
public:
    virtual ~HandEndBoards() = default;
    // A drawn hand: the drawn-hand result on the score board.
    virtual void ShowDrawnHand() = 0;
    // A settled hand: the settlement log, then the round summary.
    virtual void ShowSettledHand() = 0;
};
