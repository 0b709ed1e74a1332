#pragma once

#include "common/Services.h"
#include "common/TableState.h"
#include "net/Subsystems.h"

#include <cstdint>

class SessionControl;

// What every command family works on: the shared table state, the services,
// the displays, and the session's intents (SessionControl), through which the
// handlers leave the table, queue frames and switch the tick's steps. Each
// family decodes its frames once (HandFrames, PlayerBlock) and then writes
// the table state and calls the displays.
//
// The server session owns the families.
class CommandFamily {
protected:
    CommandFamily(TableState& table, Services services, Subsystems sub, SessionControl& session);

    std::uint8_t ownSeat() const { return m_table.custom[0].Seat; }
    int positionOf(std::uint8_t seat) const;

    TableState& m_table;
    Services m_svc;
    Subsystems m_sub;
    SessionControl& m_session;
};
