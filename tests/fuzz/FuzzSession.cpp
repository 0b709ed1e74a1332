/*
 * Seat resets in the fuzz hand cycle also clear the table's seat records.
 */
#include "FuzzSession.h"

void FuzzHandCycle::ResetSeatData()
{
    RecordingHandCycle::ResetSeatData();
    ResetSeatRecords(m_table);
}
