#include "FuzzSession.h"

#include "net/RosterCommands.h"

void FuzzHandDisplay::ResetSeatData()
{
    HandDisplayStandIn::ResetSeatData();
    ResetSeatRecords(m_table);
}

void FuzzPeers::ResetSeatData()
{
    StandInPeers::ResetSeatData();
    ResetSeatRecords(m_table);
}

void FuzzPeers::ShowOtherExit()
{
    StandInPeers::ShowOtherExit();
    m_roster.ShowOtherExit();
}
