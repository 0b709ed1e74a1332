#pragma once

#include "results/settlement/RoundScore.h"
#include "results/settlement/SettleBoards.h"
#include "results/settlement/SettleSnapshot.h"

#include "common/TableState.h"

// The end of a hand on the boards: the settlement log, the round summary and
// the drawn-hand result. Each takes its snapshot of the table, works its lines
// out and writes them; the session then settles its own end (the frame hold,
// the props phase, the ready countdown).
class Settlement {
public:
    // What the settlement writes: the players' totals and hand wins, the
    // session totals, the hand units, the hu marks and the hu type names, and
    // the props round's results, which a board consumes.
    struct Records {
        SeatRecords& seats;
        TableSeating& seating;
        HuTables& hu;
        TileDisplay& tiles;
        HandTallies& tallies;
        PropResults& props;
    };

    Settlement(const TableState& table, Records records, SettleBoards& boards, SettleReads reads);

    void BuildSettleLog();
    void ShowRoundScore();
    void ShowHuangZhuang();

    settle::SettleSnapshot snapshot() const;
    settle::RoundInput roundInput() const;

private:
    void apply(const settle::RoundOutput& out);
    // The prop results a board has just added are used up.
    void consumePropResults(const settle::RoundInput& in);

    const TableState& m_table;
    Records m_rec;
    SettleBoards& m_boards;
    SettleReads m_reads;
};
