#pragma once

#include "common/TileValues.h"
#include "table/HandContext.h"

// The staging of a hand: the seat-wind draw when the table is complete, the
// compass, the wall built at every hand start, the dice.

// Four backs in the middle of the table, one of them turned to the own wind.
void DrawSeatWind(HandContext& ctx, int ownSeatIndex);
// The compass for the own seat; an own seat not yet known counts as seat 1.
void ShowZhiNan(HandContext& ctx);
// Shows the wall stack by stack, tells the hall a hand started and clears the
// per-hand tallies, the offer's hu marks and the hu tables.
void BuildWall(HandContext& ctx, OwnClaimOffer& offer, HuTables& hu, HandTallies& tallies);
// Rolls the dice; a 0 among the values becomes 1 in the caller's array.
void RollDice(HandContext& ctx, TileValues& values);

// Picture numbers of the compass and the dice, as the window's picture store
// numbers them.
inline constexpr int kZhiNanPicture = 126;   // + own seat index
inline constexpr int kDiceFacePicture = 161; // + face - 1
inline constexpr int kDiceRollPicture = 167; // + rolling frame 0..9
