#pragma once

#include "results/settlement/RoundScore.h"
#include "results/settlement/SettleBoards.h"
#include "results/settlement/SettleSnapshot.h"

struct TableState;

// The end of a hand on the boards: the settlement log, the round summary and
// the drawn-hand result. Each takes its snapshot of the table, works its lines
// out and writes them; the session then settles its own end (the frame hold,
// the props phase, the ready countdown).
class Settlement {
public:
    Settlement(TableState& table, SettleBoards& boards, SettleReads reads);

    void BuildSettleLog();
    void ShowRoundScore();
    void ShowHuangZhuang();

    settle::SettleSnapshot snapshot() const;
    settle::RoundInput roundInput() const;

private:
    void apply(const settle::RoundOutput& out);

    TableState& m_table;
    SettleBoards& m_boards;
    SettleReads m_reads;
};
