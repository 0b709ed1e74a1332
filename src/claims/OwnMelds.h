#pragma once

#include "claims/MeldContext.h"

// The own meld row at the left of the standing hand. The meld's tiles are
// already in slots MeldEnd - 2 .. MeldEnd of the own seat (OwnMeldSource);
// each layout puts them in the row and closes the gaps they left in the
// concealed row. The caller moves MeldEnd, HandStart and HandCount afterwards.
namespace ownmeld {

// first < second: the own hand slots of the chi's two tiles.
void LayOwnChi(MeldContext& ctx, int first, int second);
void LayOwnPeng(MeldContext& ctx);
// first: the hand slot of the first of three equal tiles; the fourth is the last discard.
void LayOwnMingGang(MeldContext& ctx, int first);
// first: the hand slot of the first of four equal tiles.
void LayOwnAnGang(MeldContext& ctx, int first);
// slot: the hand slot of the tile set out; its copy waits in MeldEnd - 2.
void LayOwnKaiGang(MeldContext& ctx, int slot);

// Left edge of meld slot k in the own row: the meld tiles overlap by two design pixels.
double meldLeft(const TableState& s, int k);

}  // namespace ownmeld
