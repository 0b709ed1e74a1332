#pragma once

#include "common/Frame.h"

#include <QString>

#include <cstdint>

// Kinds of Props::rec_state.
inline constexpr int REC_STATE_SOUND = 1;
inline constexpr int REC_STATE_VIDEO = 2;
// rec_state without a screen position (the sound switch).
inline constexpr int kNoPosition = -1;
// GetScoreInfo's answer when the hand's results are filled in.
inline constexpr int PROP_SCORE_READY = 1;

// The bridge to the props plug-in. Callers make the plug-in calls only while
// it is loaded (TableState::g_iPropState above 0), except InitGameDll.
class Props {
public:
    virtual ~Props() = default;

    // Loading and closing.
    virtual void InitGameDll() = 0;
    virtual void ExitGameDll(std::int16_t code) = 0;
    virtual void ReleasePlugin() = 0;

    // Players and the per-hand prop display.
    virtual bool SetUserinfo(const QString& nickName, const QString& account, std::uint8_t seat, int position,
        bool credit, std::uint8_t sex, const QString& nameTag, const QString& face) = 0;
    virtual void ClearUser(int position) = 0;
    virtual void Ainit(const QString& fileName) = 0;
    virtual void UpdataMyProp(bool value) = 0;
    virtual void ResetPropShow() = 0;
    virtual void InitShowEnd() = 0;
    // Erases the plug-in's result tables.
    virtual void ErasePropResults() = 0;

    // Frames and the link.
    virtual void PropRecMsg(Frame& frame) = 0;
    virtual void PropLinkState(bool up) = 0;

    // The main tick's plug-in step runs the item pump (while loaded), then
    // its own end-of-hand step, then the box round's choice countdown.
    virtual void PumpItems() = 0;
    virtual void BaoCountdownStep() = 0;
    // The end of a hand. GetScoreInfo: PROP_SCORE_READY when the plug-in
    // had the hand's results and they are in PropResults (the own box is then
    // to be chosen anew); any other answer changes nothing, except that a
    // plug-in that throws here, or that has answered "not yet" for longer
    // than any real round takes, is shut down for the run (g_iPropState -1).
    virtual int GetScoreInfo() = 0;
    // The treasure-box round, when the plug-in has treasure boxes and a seat
    // takes part; false when there is no round and the caller shows the
    // hand's result. A round that runs shows it at its end (HandResultShow).
    virtual bool PlayBaoXiang() = 0;
    virtual void InitShowNext(bool firstDeal) = 0;

    // Window and keys.
    virtual void FixBuffPos() = 0;
    // A key F1..F6 for the plug-in, which may change the code it is handed.
    virtual void SetKeyDown(std::int16_t& keyCode) = 0;
    virtual void setbankstate(int state) = 0;
    // True when the overlay over that position's video area is shown.
    virtual bool ShowKwVideo(int position, bool show, int reserved) = 0;
    virtual void rec_state(int kind, bool value, int position) = 0;
    virtual void RecStateVideo(bool portraitShown, int position) = 0;
};

// The hand's result once the treasure-box round is over. The main tick's
// plug-in step owns the end of a hand and implements it: the drawn-hand or
// the settled-hand board, then what the round summary settles. The round
// only says when.
class HandResultShow {
public:
    virtual ~HandResultShow() = default;
    virtual void ShowHandResult() = 0;
};
