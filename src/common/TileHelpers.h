#pragma once

#include "common/Constants.h"
#include "common/PictureResources.h"
#include "common/PictureTarget.h"
#include "common/TableState.h"

#include <QString>

#include <array>
#include <cstdint>

// Tiles, seats and the concealed hand: bits to indexes and back, tile names,
// tile faces on the 72 tile images. None of these keeps state; an index outside
// its table (image, picture, position, slot) makes a call do nothing.

using TileImages = std::array<PictureControl*, TILE_IMAGES>;
using TilePictureNumbers = std::array<int, TILE_PICTURES>;

// What painting a tile face needs: the image pool of the main window, the
// picture loader and the resource number of each tile picture index.
struct TileCanvas {
    TileImages& MJ_Image;
    PictureSource& pictures;
    const TilePictureNumbers& g_sResPai;
};

// How many times v can be halved before it is at most 1: the bit number of a
// one-hot seat or suit bit.
std::uint8_t BitIndex(std::uint8_t v);
// 2 to the power n for n 0..7; 0 for a larger n, which has no bit in a byte.
std::uint8_t BitMask(std::uint8_t n);

// The rank followed by 条, 万 or 筒; an honour or an unknown suit has no name.
QString TileName(int rank, int suit);

// Screen position (0..3) of a seat bit, seen from the own seat bit.
int PositionOfSeat(std::uint8_t ownSeat, std::uint8_t seat);
// Seat bit shown at a screen position, seen from the own seat bit.
std::uint8_t SeatOfPosition(std::uint8_t ownSeat, int position);

// Whether code names a tile: one suit bit in the high nibble of the low byte,
// rank 1..9 (honours 1..7). 0, 0x18..0x1F and unknown suits are not tiles.
bool IsTileCode(int code);

// Tile picture index of a tile code in a view (VIEW_BOTTOM .. VIEW_OWN_HAND);
// -1, which ShowTileImage refuses, for a code that is not a tile or a view
// outside 0..4.
int TilePicture(int view, int code);

// Hides image img, loads tile picture `picture` into it and shows it again; a
// failed load leaves the previous face showing.
void ShowTileImage(const TileCanvas& canvas, int img, int picture);

// Whether img shows one of the own concealed tiles.
bool IsHandImage(const TableState& state, int img);
// The lowest own concealed slot shown by img, or -1.
int FindHandSlot(const TableState& state, int img);

// Whether `code` stands right of `other` in a sorted hand (筒, 万, 条,
// honours, each by rank; an empty slot last).
bool SortsAfter(int code, int other);

// Sorts the codes of the n slots from HandStart of position `side` (筒, 万,
// 条, honours, each by rank; empty slots last) and repaints them. Images keep
// their places; only their faces change. After the deal the own hand repaints
// only the slots whose code changed. Writes the seat's tile slots.
void SortAndShowHand(const TableState& state, SeatRecords& seats, const TileCanvas& canvas, int side, int n);
