#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QObject>
#include <QtPlugin>

#include <array>
#include <cstdint>
#include <vector>

class QWidget;

// The props plug-in as this client defines it: a Qt plug-in in plugin/tools/
// under the program folder that implements PropPlugin. Every member may throw;
// the host counts a member that throws as one that answered nothing.

// What Initdll is handed: the own account, an empty text, "DLL", the main
// window, "vizeze", the layout scale (1 full size, 2 scaled) and the hall's
// value for the plug-in.
struct PropInitArgs {
    QString userName;
    QString emptyText;
    QString mode;
    QWidget* mainWindow = nullptr;
    QString key;
    int scale = 1;
    std::int16_t initArg = 0;
};

// The treasure-box layout GetBaoInfo fills (table pixels). The host checks
// every shape before it runs a round with it.
struct PropBaoInfo {
    std::vector<std::array<std::int32_t, 2>> pos;      // box k at left, top; 15 boxes
    std::vector<std::int32_t> center;                   // 2: the point a box opens at
    std::vector<std::array<std::int32_t, 2>> seatPos;   // 4: where a prize slides to, by screen position
    std::vector<std::int32_t> labelPos;                 // 2: centre x and top of the label
    std::vector<std::int16_t> anim;                     // 2: coin count interval (ms) and steps
    QImage boxPicture;
    std::vector<std::int32_t> boxSize;                  // 2
    QImage giftPicture;
    std::vector<std::int32_t> giftSize;                 // 2
};

// One item GetSendBuff hands back. kind is preset to -1 by the host.
struct PropSendItem {
    QImage picture;
    QString text;
    QByteArray frame;
    std::int16_t kind = -1;
    std::vector<std::int32_t> rect;   // width, height, left, top
    std::vector<std::int32_t> style;  // interval ms, ticks, font points, colour 0xBBGGRR, alignment
};

// The end-of-hand results GetScoreInfo fills, by screen position.
struct PropScoreInfo {
    std::array<QString, 4> result;                    // result lines, "|"-separated
    std::array<double, 4> coins {};                   // prop coins won (+) or lost (-)
    std::array<std::array<QString, 4>, 2> baoInfo;    // (0, p) name, (1, p) box lines "|"-separated
};

class PropPlugin {
public:
    virtual ~PropPlugin() = default;

    virtual bool Initdll(const PropInitArgs& args) = 0;
    // True: the plug-in runs treasure boxes.
    virtual bool GetBaoInfo(PropBaoInfo& out) = 0;
    // False: the plug-in refuses the player and is shut down.
    virtual bool SetUserinfo(const QString& nickName, const QString& account, std::uint8_t seat, int position,
        bool credit, std::uint8_t sex, const QString& nameTag, const QString& face) = 0;
    virtual void ClearUser(int position) = 0;
    virtual void Ainit(const QString& fileName) = 0;
    virtual void InitShowEnd() = 0;
    virtual void InitShowNext(bool firstDeal) = 0;
    virtual void ShowGif(int kind, bool opening) = 0;
    virtual void InitExit(std::int16_t& code) = 0;
    virtual int CheckSendBuff() = 0;
    virtual void GetSendBuff(PropSendItem& item) = 0;
    // 1: the results are filled.
    virtual int GetScoreInfo(PropScoreInfo& out) = 0;
    virtual void Rec_MSG(QByteArray& frame) = 0;
    virtual void rec_state(int kind, int value, int position) = 0;
    virtual void SetKeyDown(std::int16_t& keyCode) = 0;
    virtual void setbankstate(int state) = 0;
    virtual void FixBuffPos() = 0;
    virtual bool ShowKwVideo(int position, bool show, int reserved) = 0;
    virtual void UpdataMyProp(bool value) = 0;
};

#define MoheProps_PropPlugin_iid "org.mohe.table.PropPlugin/1"
Q_DECLARE_INTERFACE(PropPlugin, MoheProps_PropPlugin_iid)

// Item kinds of GetSendBuff.
inline constexpr std::int16_t PROP_ITEM_TEXT = 0;
inline constexpr std::int16_t PROP_ITEM_LABEL = 1;
inline constexpr std::int16_t PROP_ITEM_FRAME = 2;
inline constexpr std::int16_t PROP_ITEM_CLICK_SEAT = 3;
inline constexpr std::int16_t PROP_ITEM_KEY = 4;
inline constexpr std::int16_t PROP_ITEM_HOVER_SEAT = 5;

// Kinds of rec_state.
inline constexpr int REC_STATE_LINK = 3;
