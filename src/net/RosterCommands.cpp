#include "net/RosterCommands.h"

#include "net/ServerSession.h"

RosterCommands::RosterCommands(TableState& table, Services services, RosterDisplay& display)
    : m_table(table), m_svc(services), m_display(display)
{
}

void RosterCommands::attach(ServerSession& session)
{
    m_session = &session;
}
