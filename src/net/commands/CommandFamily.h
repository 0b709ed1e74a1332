#pragma once

#include "common/Services.h"
#include "common/TableState.h"
#include "net/Subsystems.h"

#include <cstdint>

class ServerSession;
struct SessionState;

// What every command family works on: the shared table state, the services,
// the displays, and the session the handlers leave the table through, queue
// frames on and whose tick flags they set. Each family decodes its frames
// once (HandFrames, PlayerBlock) and then writes the table state and calls
// the displays.
//
// The server session owns the families.
class CommandFamily {
protected:
    CommandFamily(TableState& table, Services services, Subsystems sub, ServerSession& session);

    SessionState& net();
    std::uint8_t ownSeat() const { return m_table.custom[0].Seat; }
    int positionOf(std::uint8_t seat) const;

    TableState& m_table;
    Services m_svc;
    Subsystems m_sub;
    ServerSession* m_session;
};
