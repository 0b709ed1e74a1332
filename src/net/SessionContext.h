#pragma once

#include "common/Services.h"
#include "common/TableState.h"
#include "net/ConnectionSettings.h"
#include "net/GameSocket.h"
#include "net/HallWindow.h"
#include "net/SessionState.h"
#include "net/SessionTimings.h"
#include "net/Subsystems.h"

#include <type_traits>

// What the parts of the session share: the state they read and the records
// they write, the services, the displays, the socket, the timings, the hall
// window and the connection fields. The session owns it and every part; a
// part reaches another only through the reference its constructor takes,
// and only to one built before it, save through the session itself, which
// Countdowns takes for its intents and which reaches parts built later.
struct SessionContext {
    const TableState& table;
    // The records the session's parts write: the own seat bit and the
    // players' records at a reset, the switches (time-outs, turn length, the
    // start button, the video mark), the seating bookkeeping and countdown,
    // the props phase, the claim offer's time-out, the ready-hand mark and
    // the stake (zeroed for the next hand).
    SeatRecords& seats;
    Switches& switches;
    TableSeating& seating;
    HandInPlay& hand;
    OwnClaimOffer& offer;
    TileDisplay& tiles;
    HandState& handState;
    static_assert(std::is_const_v<std::remove_reference_t<decltype(table)>>);
    SessionState& net;
    Services svc;
    Subsystems sub;
    GameSocket& socket;
    SessionTimings timings;
    HallWindow hall;
    // The connection fields without the login key, which lives only in the
    // login frame.
    ConnectionSettings settings;

    bool propLoaded() const { return table.g_iPropState > 0; }
};
