#pragma once

#include "claims/ClaimRequests.h"
#include "claims/ClaimsView.h"
#include "claims/OfferSession.h"
#include "claims/OwnDiscard.h"
#include "common/SoundPlayer.h"
#include "common/TableState.h"
#include "common/TileBoard.h"

#include <array>
#include <cstdint>

// What the player does with an offer and with the own hand tiles: the claim
// buttons, the kong choice, the right-button pass on the table, lifting a
// hand tile under the pointer and discarding it by a click.
//
// The offer state g_iOfferState: the offer frame opens it (0); a claim button
// or the table pass takes it to 2 and, when the handler is done, to 1; a
// discard leaves it at 2 until the next offer; the main tick's time-out sets
// 3, and then no click is taken until the next offer. So one offer is
// answered once, whatever the mouse does (double clicks included).
struct OfferPorts {
    const TableState& state;
    OwnPlayRecords play;
    Switches& switches;      // the time-out count, cleared by an answer
    TableSeating& seating;   // the turn countdown, reset by an answer
    CommandSender& sender;
    TileBoard& board;
    OfferSession& session;
    ClaimsView& view;
    SoundPlayer& sound;
};

// Mouse buttons as the handlers take them.
inline constexpr int MOUSE_LEFT = 1;
inline constexpr int MOUSE_RIGHT = 2;

class OfferActions {
public:
    static constexpr int kKongPictures = 5;

    explicit OfferActions(OfferPorts ports);

    // A claim button OP_BAOJIAO .. OP_PASS.
    void Operation_Click(int index);
    // A kong picture 0..4.
    void Gang_Click(int index);
    // A mouse button released on the table picture: the right one passes.
    void Table_MouseUp(int button);

    // The pointer over a tile image: an own hand tile lifts by 10 pixels.
    void MJ_Image_MouseMove(int img);
    // A press on a tile image: an own hand tile is discarded when one is
    // owed; the right button on any other tile passes.
    void MJ_Image_MouseDown(int img, int button);
    // The pointer moved over the table at (x, y): a lifted tile it left drops back.
    void DropLiftedTile(double x, double y);

    // The server reports a discard of the own seat. One the player did not
    // make by a click (the server played for the seat) leaves the hand here,
    // and the offer it answered is over.
    void OwnDiscardPlayed(std::int16_t tile);

    // Kong candidates of the last kong press (their slots in g_iGangSlot).
    int kongCandidates() const { return m_candidates; }

private:
    void ChooseGang();
    void addCandidate(int slot, int action);
    void sendKong(int slot, int action);
    void hideClaimButtons();
    void plainClaimButtons();
    // The countdown of an answered offer on another seat's discard stops; with
    // a drawn tile it keeps running for the discard still owed.
    void settleCountdownUnlessDiscardOwed();
    void resetCountdown();
    void voice(int ending);
    bool holdsDrawnTile() const;
    bool enabledTile(int img) const;

    OfferPorts m_p;
    ClaimRequests m_requests;
    OwnDiscard m_discard;
    int m_candidates = 0;
    std::array<int, kKongPictures> m_candidateAction {};
};
