#pragma once

#include "table/TileScene.h"

// The speech bubbles Speak(0..2) of positions 1..3 and the action word Words
// on the one that is up, where another seat's claim shows them: the player's
// claim display and the watcher's view lay them alike.
namespace claimbubble {

// One bubble per other seat.
inline constexpr int kBubbles = 3;
// Design top of the side seats' bubbles; the top seat's bubble stands where
// each view puts it.
inline constexpr double kSideTop = 310;

// Lays the bubble of position 1..3 at its seat's left and at designTop
// (design pixels), the word on it, and shows and raises both.
void Raise(TileScene& scene, int position, double designTop, float scaleX, float scaleY);

}  // namespace claimbubble
