#include "net/RosterCommands.h"

#include "net/ServerSession.h"

RosterCommands::RosterCommands(TableState& table, Services services, RosterDisplay& display, ServerSession& session)
    : m_table(table), m_svc(services), m_display(display), m_session(&session)
{
}
