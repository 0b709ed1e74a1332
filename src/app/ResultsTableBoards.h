#pragma once

#include "table/TableBoards.h"
#include "results/Results.h"

// The claim display's notices and score names, shown by the results.
class ResultsTableBoards final : public TableBoards {
public:
    explicit ResultsTableBoards(Results& results) : m_results(results) {}

    void ShowGangNotice(int position, std::int16_t kind, const ClaimTiles& tiles) override
    {
        m_results.ShowGangNotice(position, kind, tiles);
    }
    void SetScoreNameColour(int position, std::int32_t colour) override
    {
        m_results.SetScoreNameColour(position, colour);
    }

private:
    Results& m_results;
};
