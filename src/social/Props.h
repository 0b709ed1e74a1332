#pragma once

#include "common/Frame.h"

#include <QString>

#include <cstdint>

// Kinds of Props::rec_state.
inline constexpr int REC_STATE_SOUND = 1;
inline constexpr int REC_STATE_VIDEO = 2;
// rec_state without a screen position (the sound switch).
inline constexpr int kNoPosition = -1;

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
    // The main tick's plug-in step; false ends the pass early.
    virtual bool PropStep() = 0;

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
