#pragma once

#include "net/commands/CommandFamily.h"
#include "net/commands/HandFrames.h"

#include <cstdint>

class PlayersLeaving;

// The table-state notice: round over, players left, table entered, coins
// short.
class TableStateCommand : public CommandFamily {
public:
    // The records this family writes.
    struct Records {
        SeatRecords& seats;
        TableSeating& seating;
        HandInPlay& play;
        HandState& hand;
    };

    // leaving: ends the game when the other players have left.
    TableStateCommand(const TableState& table, Records records, Services services, Subsystems sub,
        SessionControl& session, PlayersLeaving& leaving)
        : CommandFamily(table, services, sub, session)
        , m_leaving(leaving)
        , m_seats(records.seats)
        , m_seating(records.seating)
        , m_play(records.play)
        , m_hand(records.hand)
    {
    }

    void OnTableState(const CmdRec& info, const Frame& frame);

private:
    void roundOver(const handframes::TableStateNotice& n);
    void playersLeft(const handframes::TableStateNotice& n);
    void tableEntered(const handframes::TableStateNotice& n);
    void coinsShort(const handframes::TableStateNotice& n);
    void settle();
    void showWealth(std::uint32_t wealth);
    void emptyPosition(int k);
    void endWatching();

    PlayersLeaving& m_leaving;
    // The records this family writes.
    SeatRecords& m_seats;
    TableSeating& m_seating;
    HandInPlay& m_play;
    HandState& m_hand;
};
