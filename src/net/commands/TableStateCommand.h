#pragma once

#include "net/commands/CommandFamily.h"
#include "net/commands/HandFrames.h"

#include <cstdint>

class PlayersLeaving;

// The table-state notice: round over, players left, table entered, coins
// short.
class TableStateCommand : public CommandFamily {
public:
    // leaving: ends the game when the other players have left.
    TableStateCommand(const TableState& table, SeatRecords& seats, TableSeating& seating, HandInPlay& play,
        HandState& hand, Services services, Subsystems sub, SessionControl& session, PlayersLeaving& leaving)
        : CommandFamily(table, services, sub, session)
        , m_leaving(leaving)
        , m_seats(seats)
        , m_seating(seating)
        , m_play(play)
        , m_hand(hand)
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
