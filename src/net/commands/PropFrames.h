#pragma once

#include "net/commands/CommandFamily.h"

// The props plug-in's frames: 44, 45, every command without a row of its
// own, and 46, the plug-in's hand results being ready. They reach the
// plug-in whole, and only while it is loaded.
class PropFrames : public CommandFamily {
public:
    // The record this family writes.
    struct Records {
        HandState& hand;
    };

    PropFrames(const TableState& table, Records records, Services services, Subsystems sub, SessionControl& session)
        : CommandFamily(table, services, sub, session), m_hand(records.hand)
    {
    }

    void OnPropFrame(const CmdRec& info, const Frame& frame);
    // Marks the score message for the end of the hand, then passes the frame on.
    void OnPropScore(const CmdRec& info, const Frame& frame);

private:
    bool plugInLoaded() const { return m_table.g_iPropState > 0; }

    // The record this family writes.
    HandState& m_hand;
};
