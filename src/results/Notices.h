#pragma once

#include "common/TableState.h"
#include "common/TileValues.h"

#include <QString>

#include <array>
#include <cstdint>

// What the kong and hu popup XiaYu shows: the headline word Label1 and the
// six lines lb_xiayu(0..5) (0 the event, 1 the hand type, 2 + p position p).
struct NoticeText {
    QString headline;
    std::array<QString, 6> lines {};
    bool operator==(const NoticeText&) const = default;
};

// The text, then `width` minus its display width in spaces (a double-byte
// character counts 2, the count stops at a NUL); never cut.
QString PadToWidth(const QString& text, int width);

// What a notice writes besides its text: the hand's tallies and the
// players who have won (g_iIsHu).
struct NoticeBooks {
    HandTallies& tallies;
    std::array<std::int16_t, 4>& isHu;
};

// The kong notice of a confirmed kong (action ACT_MINGGANG, ACT_ANGANG or
// ACT_KAIGANG) by position `maker`; tiles(2) is the kong's tile and
// g_iActionExtra the seat whose discard was konged. Records the kong in the
// ledger; the amounts are in `base` coins. False, with nothing changed, for
// any other action or position.
bool KongNotice(const TableState& s, NoticeBooks books, int maker, std::int16_t action, const ClaimTiles& tiles,
    std::int64_t base, NoticeText& out);

// The hu notice of the hu event in the hu tables; keeps the hu bookkeeping
// for the settlement log. Its text names a hand type only when someone won.
NoticeText HuNotice(const TableState& s, NoticeBooks books);
