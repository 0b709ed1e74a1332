#include "FuzzSession.h"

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
