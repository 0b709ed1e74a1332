#pragma once

#include "common/TileValues.h"
#include "table/HandContext.h"

#include <cstdint>

// One reveal frame of the end of a hand: up to four codes of the revealing
// seat's concealed tiles, taken from value(3) downwards. When the last of the
// other three hands is known every hand is shown face up: the others sorted
// (a winner's last tile kept last), the own hand as lying faces.
void RevealHand(HandContext& ctx, std::uint8_t seat, const TileValues& tiles);
