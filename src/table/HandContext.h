#pragma once

#include "common/SoundPlayer.h"
#include "common/TableState.h"
#include "platform/Clock.h"
#include "platform/HallLink.h"
#include "platform/RandomSource.h"
#include "table/TileScene.h"

#include <cstdint>
#include <functional>

// The records the steps over the tile scene write.
struct HandRecords {
    SeatRecords& seats;
    TableSeating& seating;
    HandInPlay& inPlay;
    TileDisplay& tiles;
};

// What every step of the hand cycle works on: the shared table state to read,
// the records the steps write, the scene, and the seams for time, chance,
// sound and the hall. The tile displays over the scene (the claims, the
// watcher's view) share it.
struct HandContext {
    const TableState& state;
    SeatRecords& seats;      // tile slots, hand runs and anchors
    TableSeating& seating;   // the wall cursor; the resets clear the seat names
    HandInPlay& inPlay;      // tile sizes, the last discard's image, the wild tile
    TileDisplay& tiles;      // deal, piles, last discard, blink, reveal
    TileScene& scene;
    Clock& clock;
    RandomSource& random;
    SoundPlayer& sound;
    HallPoster& hall;
    // Moves on when the hand in progress ends or the table is left. A step
    // that sees it move during one of its waits gives up there, since what
    // it was showing is gone; nothing else cuts a step short. Unset, no step
    // is ever cut short.
    std::function<std::uint32_t()> tableGeneration;
};

namespace hand {

// A design value scaled and rounded to the nearest integer, halves to even,
// as the 16-bit sizes and anchors are stored.
std::int16_t nearest(double value);
std::int16_t scaled(double design, float scale);

// Sets the tile size of every position from design sizes (width, height).
void setTileSizes(const TableState& state, HandInPlay& inPlay, const int (&sizes)[4][2]);
void setTileSize(const TableState& state, HandInPlay& inPlay, int position, int width, int height);

// Screen position of a one-hot seat bit, or -1 (logged) for anything else.
int positionOfSeatBit(const TableState& state, std::uint8_t seat, const char* who);

// Plays entry `n` of the sound table when sound is on.
void playSound(HandContext& ctx, int n);

// Waits that give up on what is gone: false when the hand ended or the table
// was left meanwhile. The blocking pause paints the scene first.
bool waitMs(HandContext& ctx, int ms);
bool waitSeconds(HandContext& ctx, float seconds);
bool sleepSeconds(HandContext& ctx, float seconds);

// Lays an image at a place with a size.
void layImage(HandContext& ctx, int img, double left, double top, int width, int height);
// Shows picture on img, as the window does it: hidden, painted, shown.
void showTile(HandContext& ctx, int img, int picture);

// Sorts the codes of the n slots from HandStart of `side` (tong, wan, tiao,
// honours, each by rank; no tile last) and repaints their faces: the own
// standing view for side 0, the side's lying view otherwise.
void sortAndShowHand(HandContext& ctx, int side, int n);

}  // namespace hand
