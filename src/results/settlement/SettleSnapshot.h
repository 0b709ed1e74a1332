#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// Everything the settlement log reads about the hand that just ended, copied
// out of the table state (and the two window captions it quotes) so that the
// log is a plain function of it. Arrays run by screen position 0..3.
namespace settle {

// Columns of a hu event's items that the log reads.
enum HuItem : int {
    HU_ITEM_AMOUNT = 1,
    HU_ITEM_DISCARDER = 6,
    HU_ITEM_GUI = 7,
    HU_ITEM_ZIMO = 10,
    HU_ITEM_GOLDUNIT = 13,
};

enum KongKind : int {
    KONG_DIANGANG = 1,
    KONG_ANGANG = 2,
    KONG_KAIGANG = 3,
};
// A maker's state from this value on: a hu on his next discard took the money.
constexpr int KONG_TRANSFERRED = 1000;

// One hu event of the hand, in the order the events happened.
struct HuEvent {
    // Per position: the items the log reads (signed units, discarder flag,
    // extra 归, self-draw flag).
    std::array<std::int32_t, 4> units {};
    std::array<std::int32_t, 4> discarder {};
    std::array<std::int32_t, 4> extraGui {};
    std::array<std::int32_t, 4> zimo {};
    QString typeName;                  // the event's hand-type text
    std::array<QString, 4> typeNameEach;  // per winner when one discard paid several
    std::array<std::int16_t, 4> before {};  // 1: that player had won before this event
};

// One kong of the hand, as the kong notice recorded it.
struct KongEntry {
    int kind = 0;                       // KongKind; 0 a free entry
    std::array<std::int32_t, 8> tile {};   // 0..3 the maker's tile code; 4..7 who had won by then
    int from = 0;                       // the discarder of an exposed kong
    std::array<std::int32_t, 8> state {};  // 0..3 the maker's state; 4 receiver + 1; 5..7 winners' seat bits
};

struct SettleSnapshot {
    // Header.
    std::array<QString, 4> cashCaption;  // the coins label from before this hand's result
    std::int64_t roomBaseGold = 0;
    std::array<std::int16_t, 4> isZhuang {};  // -1 the dealer

    // Winners and waiting hands.
    std::uint8_t ownSeat = 0;
    std::array<std::int16_t, 4> isHu {};
    std::array<std::uint8_t, 3> huSeat {};
    std::array<std::int32_t, 4> pig {};       // check_Pig(p, 0): > 0 a pig, its multiplier
    std::array<std::int32_t, 4> notReady {};  // check_Pig(p, 1): 1 no waiting hand
    std::array<std::array<std::int32_t, 4>, 4> jiaoTypeFlag {};

    // Hu events.
    std::vector<HuEvent> events;
    std::array<std::int16_t, 4> seatBaoJiao {};
    std::array<std::int16_t, 4> guiCount {};
    std::int64_t unitGold = 0;

    // Kongs.
    std::vector<KongEntry> kongs;
    bool qiangGang = false;
    int qiangGangPos = 0;

    // 查叫.
    std::array<std::int32_t, 4> chaJiaoSide {};    // g_iChaJiao(p, 0): 1 receives
    std::array<std::int32_t, 4> chaJiaoAmount {};  // g_iChaJiao(p, 1): units
    std::array<std::int32_t, 4> lastGui {};        // g_iCurHuItem(p, HU_ITEM_GUI)
};

}  // namespace settle
