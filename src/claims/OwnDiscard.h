#pragma once

#include "claims/ClaimRequests.h"
#include "common/CommandSender.h"
#include "common/TableState.h"
#include "common/TileBoard.h"

// The own discard, as the click on a hand tile and the time-out play make it:
// a pass first when the offer is still unanswered, the discard command
// (value(1) = 0 for the drawn tile, the last concealed slot, else 1), the
// tile face up in the middle of the table behind everything, one tile fewer.
//
// The whole step happens only while the hand holds its drawn tile
// ((HandCount - 2) mod 3 = 0); otherwise nothing is sent and nothing moves,
// so the table never shows a discard the server was not told of.
//
//   OwnDiscard discard(state, records, sender, board);
//   discard.Discard(slot);      // a click or the automatic player's choice
//   discard.DiscardDrawn();     // the normal time-out: the drawn tile back

// What the own player's play writes: the own seat's slots, the claim offer,
// the own tile size and the last discard.
struct OwnPlayRecords {
    SeatRecords& seats;
    OwnClaimOffer& offer;
    HandInPlay& inPlay;
    TileDisplay& tiles;
};

class OwnDiscard {
public:
    OwnDiscard(const TableState& state, OwnPlayRecords records, CommandSender& sender, TileBoard& board);

    // Plays the own concealed tile in `slot`: it is centred by the size it
    // had in the hand, the gap in the row closes and the hand is re-sorted.
    // False, with nothing changed, when no drawn tile is held or the slot is
    // not a concealed one.
    bool Discard(int slot);
    // Plays the drawn tile (the last concealed slot) at the exact centre of
    // the table. Its slot record stays where it is, beyond the shortened
    // hand, and the row is neither moved nor re-sorted. False as Discard.
    bool DiscardDrawn();

    // The server reports that the own seat discarded `tile`. When the hand
    // still holds its drawn tile no click made that discard (the server
    // played for the seat): the tile leaves the hand as a click would have
    // it, the drawn tile first when it is that tile, and no command is sent.
    // Without such a tile in hand nothing is left to be filed later as this
    // discard. False when the discard had already left the hand.
    bool ShowPlayedDiscard(std::int16_t tile);

    // The own hand holds its drawn tile: a discard is owed.
    static bool HoldsDrawnTile(const CustomInfo& own);

private:
    // Sends the pass the offer still owes and the discard of `slot`; false,
    // with nothing sent, when that slot cannot be played.
    bool sendDiscard(int slot);
    // The tile in `slot` to the middle, the gap closed, the hand re-sorted.
    void layOut(int slot);
    // The tile face up in the middle at the discard size; the own hand size again after.
    void showInMiddle(const PaiInfo& tile, bool exactCentre);

    const TableState& m_state;
    OwnPlayRecords m_records;
    CommandSender& m_sender;
    TileBoard& m_board;
    ClaimRequests m_requests;
};

// The own hand tile sizes: standing in the row, and lying among the discards.
void SetOwnHandTileSize(const TableState& state, HandInPlay& inPlay);
void SetOwnDiscardTileSize(const TableState& state, HandInPlay& inPlay);

// Sorts the codes of the first n own concealed slots and repaints their
// standing faces; once the deal is over only the slots whose code changed.
void SortAndShowOwnHand(const TableState& state, SeatRecords& seats, TileBoard& board, int n);
