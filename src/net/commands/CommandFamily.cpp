/*
 * Stores the references each command family shares, and maps a seat to its position relative to
 * the own seat.
 */
#include "net/commands/CommandFamily.h"

#include "common/TileHelpers.h"
#include "net/SessionControl.h"

CommandFamily::CommandFamily(const TableState& table, Services services, Subsystems sub, SessionControl& session)
    : m_table(table), m_svc(services), m_sub(sub), m_session(session)
{
}

int CommandFamily::positionOf(std::uint8_t seat) const
{
    // Only the seat byte's low four bits count.
    return PositionOfSeat(ownSeat(), static_cast<std::uint8_t>(seat & 0x0F));
}
