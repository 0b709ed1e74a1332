#pragma once

#include "claims/ClaimRequests.h"
#include "claims/OwnDiscard.h"
#include "common/CommandSender.h"
#include "common/SoundPlayer.h"
#include "common/TableState.h"
#include "common/TileBoard.h"

#include <functional>

// The answer the client gives for the player when the turn countdown runs
// out, as the player's own answer would look: the claim buttons withdrawn,
// the voice of a claim, a won discard drawn beside the hand, a discard face
// up in the middle of the table.
//
// Automatic mode (AutoPlay): hu when offered; else a peng or a chi of the
// last discard when the offer holds it and the evaluator finds it worth
// more than the margin; else a pass; then, with a drawn tile in hand and no
// claim made, the discard the evaluator chooses. Normal mode (AutoDiscard,
// also the answer after 报叫 when no hu is offered): a pass, then the drawn
// tile back, laid at the exact centre of the table.
//
// One call answers one offer: at most one claim, at most one pass (none once
// something was sent for the offer), at most one discard. A hand that cannot
// be read (its range outside the seat record) is not played: the answer is
// dropped with a debug-log line and the hand goes on.
class TimeoutPlay {
public:
    // withdrawButtons hides the claim buttons and the choice pictures.
    TimeoutPlay(const TableState& state, OwnPlayRecords records, CommandSender& sender, TileBoard& board,
        SoundPlayer& sound, std::function<void()> withdrawButtons);

    void AutoPlay();
    void AutoDiscard();
    // After 报叫: the bare hu command when hu was offered (no voice, no
    // won tile drawn: the server's answer shows the hu), else AutoDiscard.
    void AnswerReadyHand();

private:
    bool handReadable() const;
    bool offered(int op) const;
    // A claim of the last discard is possible: offered for it, not answered
    // yet, and no drawn tile in hand (the offer is on another seat's discard).
    bool claimable() const;
    bool playHu();
    bool playPeng();
    bool playChi();
    void playVoice(int ending);
    void showWonDiscard();

    const TableState& m_state;
    OwnPlayRecords m_records;
    TileBoard& m_board;
    SoundPlayer& m_sound;
    std::function<void()> m_withdrawButtons;
    ClaimRequests m_requests;
    OwnDiscard m_discard;
};
