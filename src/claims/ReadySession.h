#pragma once

#include <QString>

// What the ready button asks of the session: its ready countdown, whether the
// table was already cleared for the coming hand and the clearing itself, the
// game's advert page for the seat-shuffle panel, and the leave for the hall
// once the game is over. The server session implements it.
class ReadySession {
public:
    virtual ~ReadySession() = default;
    virtual void StopReadyCountdown() = 0;
    // Whether the table was cleared for the coming hand; clearing marks it.
    virtual bool TableCleared() const = 0;
    // Clears the table for the coming hand, the stake back at zero.
    virtual void ClearTableForReady() = 0;
    virtual QString GameAdUrl() const = 0;
    // As the leave notice's OK: the table goes idle and the hall comes
    // forward (the program ends without a hall window).
    virtual void LeaveForHall() = 0;
};
