#pragma once

#include "table/HandCycle.h"

// Places of the tiles a restored hand lays, per position (POS_OWN..POS_RIGHT),
// so the restore, the meld layouts and the spectator view lay them alike. Each
// place comes as a TileLayout with place, size and stacking; img and picture
// stay 0 for the caller, who knows which image and picture it lays.
namespace restoregeometry {

struct TileSize {
    int width = 0;
    int height = 0;
    bool operator==(const TileSize&) const = default;
};

// Where a position's hand starts (its HandX, HandY).
struct HandOrigin {
    int x = 0;
    int y = 0;
};

// Open tiles and tiles set out, at the table's scale.
TileSize OpenTileSize(int position, float scaleX, float scaleY);
// Concealed tiles, at the table's scale.
TileSize HandTileSize(int position, float scaleX, float scaleY);

// The n-th red dragon (from 0) set out beside the hand.
TileLayout SetOutDragon(int position, int n, HandOrigin hand, TileSize size);
// The n-th wild tile (from 0) set out beside the hand.
TileLayout SetOutWild(int position, int n, HandOrigin hand, TileSize size);
// An open tile in a seat slot.
TileLayout OpenTile(int position, int slot, HandOrigin hand, TileSize size);
// A kong's fourth tile stands on the middle tile, laid at left, top.
TileLayout KongFourth(TileLayout open, int middleLeft, int middleTop);
// A concealed tile, a standing back, in a seat slot.
TileLayout ConcealedTile(int position, int slot, HandOrigin hand, TileSize size);

}  // namespace restoregeometry
