#pragma once

#include "common/Services.h"
#include "common/TableState.h"
#include "net/Subsystems.h"

#include <cstdint>
#include <type_traits>

class SessionControl;

// What every command family works on: the shared table state (read; each
// family holds references to the records it writes), the services,
// the displays, and the session's intents (SessionControl), through which the
// handlers leave the table, queue frames and switch the tick's steps. Each
// family decodes its frames once (HandFrames, PlayerBlock) and then writes
// the table state and calls the displays.
//
// The server session owns the families.
class CommandFamily {
protected:
    CommandFamily(const TableState& table, Services services, Subsystems sub, SessionControl& session);

    std::uint8_t ownSeat() const { return m_table.custom[0].Seat; }
    int positionOf(std::uint8_t seat) const;

    const TableState& m_table;
    // Writes go through the records a family holds, never through the whole state.
    static_assert(std::is_const_v<std::remove_reference_t<decltype(m_table)>>);
    Services m_svc;
    Subsystems m_sub;
    SessionControl& m_session;
};
