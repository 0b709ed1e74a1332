#pragma once

#include "net/commands/CommandFamily.h"

// The coin changes between hands (91 own, 92 another player's): the seat's
// coins, never below zero, and its cash label.
class CoinCommands : public CommandFamily {
public:
    // The record this family writes.
    struct Records {
        SeatRecords& seats;
    };

    CoinCommands(const TableState& table, Records records, Services services, Subsystems sub,
        SessionControl& session)
        : CommandFamily(table, services, sub, session), m_seats(records.seats)
    {
    }

    void OnOwnCoins(const CmdRec& info, const Frame& frame);
    // A name that matches no other seated player changes nothing.
    void OnOtherCoins(const CmdRec& info, const Frame& frame);

private:
    void change(int position, double amount);

    // The record this family writes.
    SeatRecords& m_seats;
};
