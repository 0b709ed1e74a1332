#pragma once

#include "common/TileValues.h"
#include "table/TableBoards.h"
#include "table/HandContext.h"

#include <cstdint>

// A confirmed claim as a watcher sees it. Once the table has been restored, a
// claim of another seat shows its speech bubble with the action word and
// plays the claimer's voice (the words and voices a player hears), for two
// seconds in which nothing else runs. Then chi and peng are laid from the
// claimer's hand images and the claimed discard, the kongs as watchkong lays
// them, a first hu marks the winner and colours the score board's names
// (all green, the winner's red); the side hands are restacked. A claim
// the seat's slots cannot take is dropped before anything shows.
void SideShowAction(HandContext& ctx, TableBoards& boards, std::int16_t action, std::uint8_t seat, const ClaimTiles& tiles);
