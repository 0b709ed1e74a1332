#pragma once

#include "table/HandContext.h"

// Moves the last discard from the middle of the table into its discarder's
// pile, unless it is marked kept: a kong or hu kept it there, or it is a
// restored pile tile that no discard has replaced yet. False when the hand
// ended during the pause before the move.
bool FileLastDiscard(HandContext& ctx, bool singleTile);

// Puts image `img` in front of or behind the other images as position p's
// pile stacks its newest tile: in front on the left and top piles, behind
// on the own and right ones.
void OrderAsOnPile(TileScene& scene, int p, int img);

// Puts image `img`, just laid on position p's pile, in the pile's stacking
// order (OrderAsOnPile), the right pile restacked.
void StackOnPile(HandContext& ctx, int p, int img);

// Restacks the right-hand pile after image `img` joined it at the back:
// within a row the earlier tile lies in front, and every newer row lies in
// front of the older ones.
void RestackRightPile(HandContext& ctx, int img);
