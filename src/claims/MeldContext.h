#pragma once

#include "common/TileValues.h"
#include "table/MeldGeometry.h"
#include "table/TableBoards.h"
#include "table/HandContext.h"
#include "table/HandCycle.h"

#include <cstdint>
#include <stdexcept>

// A confirmed claim that the seat record as it stands cannot lay out (a slot
// outside the record, a tile the hand does not hold, a pile that is full).
// The display stops there; the frame that carried the claim is dropped.
class MeldFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the layouts of one confirmed claim work on: the hand cycle's context
// (state, the records the layouts write, scene, sound), the boards for the
// kong notice and the score names, the claimer's position and the three tile
// codes of the claim.
struct MeldContext {
    HandContext& hand;
    TableBoards& boards;
    int position = 0;
    ClaimTiles tiles {};
    // Frame byte 22 of the claim: kMeldNoClaimedTile keeps the claimed tile
    // away from a winner who took a discard.
    std::int16_t byte22 = 0;

    const TableState& state() const { return hand.state; }
    TileScene& scene() const { return hand.scene; }
    CustomInfo& seat() const { return seatAt(position); }
    CustomInfo& seatAt(int p) const { return hand.seats.custom[static_cast<std::size_t>(p)]; }
    HandInPlay& inPlay() const { return hand.inPlay; }
    TileDisplay& display() const { return hand.tiles; }
};

inline constexpr std::int16_t kMeldNoClaimedTile = 20;

namespace meld {

// Slot k of a seat record; a slot outside 0..17 is a MeldFault.
PaiInfo& slot(CustomInfo& seat, int k);
// The image a slot names; an index outside the scene's pool is a MeldFault.
int imageOf(const MeldContext& ctx, CustomInfo& seat, int k);
// An image index that must lie in the pool (the last discard, a set-out tile).
int checkedImage(const MeldContext& ctx, int img, const char* what);

// Lying face of a tile code as seen before position p, and the lying back.
int face(int p, int code);
int back(int p);

// Width and height of position p as the last layout set them.
int width(const TableState& s, int p);
int height(const TableState& s, int p);

// Where meld slot `slot` of position p lies beside the seat's hand, with the
// position's current tile size.
meldgeometry::Place slotPlace(const TableState& s, int p, int slot);

// Pixels of a design offset at the table's scale (not rounded).
double sx(const TableState& s, double design);
double sy(const TableState& s, double design);

// The meld sizes of every position, set when a claim is shown.
void setMeldSizes(const TableState& s, HandInPlay& inPlay);
// The own standing hand tile size, which the own layouts set before they move
// concealed tiles.
void setOwnHandSize(const TableState& s, HandInPlay& inPlay);

// Places image img at left, top with the current tile size of position p.
void placeSized(MeldContext& ctx, int img, int p, double left, double top);
// Brings img to the front, sends it to the back, or leaves its stacking.
void applyZ(MeldContext& ctx, int img, TileZ z);

}  // namespace meld
