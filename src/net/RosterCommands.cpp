/*
 * Keeps the table, services and subsystems, and a pointer to the owning session.
 */
#include "net/RosterCommands.h"

#include "net/ServerSession.h"

RosterCommands::RosterCommands(TableState& table, Services services, Subsystems sub, ServerSession& session)
    : m_table(table), m_svc(services), m_sub(sub), m_session(&session)
{
}
