#pragma once

#include "common/TileValues.h"

#include <cstdint>

// What the claim display shows beyond the tile scene: the kong notice of a
// confirmed kong, and the colour of the score board's names once a hu is laid
// down. The product forwards both to the result boards.
class TableBoards {
public:
    virtual ~TableBoards() = default;
    virtual void ShowGangNotice(int position, std::int16_t kind, const ClaimTiles& tiles) = 0;
    virtual void SetScoreNameColour(int position, std::int32_t colour) = 0;
};
