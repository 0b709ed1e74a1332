#pragma once

#include "net/commands/CommandFamily.h"

class PlayersLeaving;

// The exit dialog frmExit: whether its penalty warning shows, its load, and
// its two buttons.
class LeaveDialog : public CommandFamily {
public:
    // The record this family writes.
    struct Records {
        TableSeating& seating;
    };

    // leaving: takes the player back to the hall after the dialog's Ok.
    LeaveDialog(const TableState& table, Records records, Services services, Subsystems sub,
        SessionControl& session, PlayersLeaving& leaving)
        : CommandFamily(table, services, sub, session), m_leaving(leaving), m_seating(records.seating)
    {
    }

    bool ExitWarningShown() const;
    void ExitDialogLoad();
    void ExitDialogOk();
    void ExitDialogCancel();

private:
    PlayersLeaving& m_leaving;
    // The records this family writes.
    TableSeating& m_seating;
};
