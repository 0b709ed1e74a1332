#pragma once

#include "common/Constants.h"

#include <QString>

#include <array>
#include <cstdint>

// The shared table state: the records every subsystem reads and the switches
// read everywhere. Fields keep their established names. Subsystems keep their
// own working state in their own folders; what several of them share lives here.

// One tile slot of a seat.
struct PaiInfo {
    std::int16_t Kind = 0;  // 0 empty, 1 concealed, 2 chi, 3 peng, 4 exposed kong, 5 concealed kong, 6 set out
    std::int16_t Code = 0;  // tile code, 0 none
    std::int16_t Img = -1;  // tile image showing the slot, -1 none
    bool operator==(const PaiInfo&) const = default;
};

// One seat record, indexed by screen position.
struct CustomInfo {
    QString Account;
    std::int16_t HandWin = 0;
    std::uint8_t Seat = 0;  // one-hot seat bit
    std::int16_t IsZhuang = 0;
    std::int16_t DiscardX = 0;
    std::int16_t DiscardY = 0;
    std::int16_t DiscardRowX = 0;
    std::int16_t DiscardRowY = 0;
    std::int16_t HandX = 0;
    std::int16_t HandY = 0;
    std::array<PaiInfo, SEAT_SLOTS> Pai {};
    std::int16_t MeldEnd = 0;
    std::int16_t HandStart = 0;
    std::int16_t HandCount = 0;
    std::int16_t HongZhongOut = 0;
    std::int16_t WildTileOut = 0;
    bool operator==(const CustomInfo&) const = default;
};

// One player record, indexed by screen position.
struct UserInfo {
    QString NickName;
    QString Face;
    std::uint8_t Sex = 0;  // 1 male, 0 female
    QString Place;
    double Points = 0;
    double Credit = 0;
    double Gold = 0;
    double Extra1 = 0;
    QString LevelTitle;
    double Extra2 = 0;
    double Extra3 = 0;
    double Extra4 = 0;
    std::int32_t LoginCount = 0;
    std::int32_t DropCount = 0;
    std::int32_t WinCount = 0;
    std::int32_t LoseCount = 0;
    QString Account;
    QString NameTag;
    QString VoiceLang;
    QString VoiceKind;
    std::uint8_t VoiceSet = 0;
    std::int16_t ShowHand = 0;
    double UserNo = 0;
    bool operator==(const UserInfo&) const = default;
};

// A command record: the header of a frame being handled, or an outgoing command.
struct CmdRec {
    std::int16_t Cmd = 0;
    std::uint8_t ParamA = 0;
    std::uint8_t Seat = 0;
    std::uint8_t ParamB = 0;
    std::array<std::int16_t, 4> value {};
    bool operator==(const CmdRec&) const = default;
};

using Frame = std::array<std::uint8_t, FRAME_SIZE>;

struct TableState {
    std::array<CustomInfo, 4> custom {};
    std::array<UserInfo, 4> g_UserInfo {};

    CmdRec info {};
    Frame g_yCurFrame {};

    // Layout scale, fixed once at start-up.
    float g_fScaleX = 1.0f;
    float g_fScaleY = 1.0f;

    // Switches read everywhere.
    bool g_bWatchMode = false;
    bool g_bAutoPlay = false;
    bool g_bSoundOn = true;
    bool g_bMusicOn = true;
    bool g_bSystemSoundOn = true;
    bool g_bHasVideo = false;
    std::int16_t g_iPropState = -1;  // -1 unavailable, 0 off, 1 loaded, 2 loaded with treasure boxes

    // The wild tile of the hand; -1 while the hand is dealt.
    std::int16_t g_iWildTile = -1;

    // From the hall's command line.
    QString g_sHallTitle;

    // Wealth multiple of each seated player, 0 for none.
    std::array<std::int32_t, 4> g_lSeatWealthMultiple {};
};
