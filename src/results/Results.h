#pragma once

#include "common/TileValues.h"

#include <QString>

#include <cstdint>

// Hand results and records: the hu notice, the settlement log, the round
// summary, the drawn-hand result, the score and hero boards.
class Results {
public:
    virtual ~Results() = default;

    // A confirmed kong by the screen position `position` (action ACT_MINGGANG,
    // ACT_ANGANG or ACT_KAIGANG; tiles(2) is the kong's tile): recorded in the
    // kong ledger and announced with its payments.
    virtual void ShowGangNotice(int position, std::int16_t kind, const ClaimTiles& tiles) = 0;
    virtual void ShowHuNotice() = 0;
    // Always followed by ShowRoundScore.
    virtual void BuildSettleLog() = 0;
    // The summary board, the records and the prop results. The session's end
    // of it (the held player-left frames, the hand in progress, the props
    // phase, the ready countdown) is settled by the session right after this
    // returns: leave those to it.
    virtual void ShowRoundScore() = 0;
    // The drawn-hand result of the props round: the same contract as
    // ShowRoundScore, its caller settles the session's end right after it.
    virtual void ShowHuangZhuang() = 0;
    // The kong and hu popup XiaYu.
    virtual void HideXiaYu() = 0;

    // The score board Score and the hero board Hero.
    virtual void ClearScoreList(int list) = 0;
    virtual void ShowScorePortrait(int position, int faceIndex) = 0;
    virtual void SetScoreName(int position, const QString& name) = 0;
    virtual void SetScorePortraitTag(int position, int faceIndex) = 0;
    virtual void SetScoreColumn(int position, int faceIndex, const QString& nickName) = 0;
    virtual void SetHeroColumn(int position, int faceIndex, const QString& nickName) = 0;
    virtual void ShowScoreBoard() = 0;
    virtual void CentreScoreBoard() = 0;
    virtual void ShowBoards() = 0;
    // The score board's name of a column, in a colour as the record file
    // stores it (0x00BBGGRR).
    virtual void SetScoreNameColour(int position, std::int32_t colour) = 0;
    // The table reset: both boards emptied and hidden, the round record
    // file deleted.
    virtual void ResetResults() = 0;
};
