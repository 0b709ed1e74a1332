#pragma once

#include "common/TileValues.h"
#include "table/HandContext.h"

// The kongs of a confirmed claim as a watcher sees them, for any position p
// (the watched one too: its hand stands as backs, so a kong takes the front
// concealed slots whatever they hold). No kong notice, no kong ledger.
namespace watchkong {

// Whether the seat's slots and set-out rows can take the kong; a frame that
// cannot is dropped before anything is shown.
bool Fits(const TableState& s, int action, int p, const ClaimTiles& tiles);

// Exposed (ACT_MINGGANG) or concealed (ACT_ANGANG) kong: three meld slots
// and a fourth tile standing on the middle one.
void LayKong(HandContext& ctx, int action, int p, const ClaimTiles& tiles);

// 开杠: the last concealed tile set out as a red dragon or wild tile beside
// the hand, or laid on the seat's peng of that tile.
void LayKaiGang(HandContext& ctx, int p, const ClaimTiles& tiles);

}  // namespace watchkong
