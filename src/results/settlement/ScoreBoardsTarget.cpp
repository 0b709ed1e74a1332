/*
 * Forwards the settlement's board writes to a Boards object. The list, colour and head calls go to
 * its score board, the hero calls go to its hero board, and showing and saving records go to
 * Boards itself. Holds no state beyond that reference.
 */
#include "results/settlement/ScoreBoardsTarget.h"

#include "results/Boards.h"
#include "results/HeroBoard.h"
#include "results/ScoreBoard.h"

QStringList ScoreBoardsTarget::lines(int list) const
{
    return m_boards.score().lines(list);
}

void ScoreBoardsTarget::setLines(int list, const QStringList& lines)
{
    m_boards.score().setLines(list, lines);
}

void ScoreBoardsTarget::setListColour(int list, std::int32_t colour)
{
    m_boards.score().setListColour(list, colour);
}

void ScoreBoardsTarget::setNameColour(int position, std::int32_t colour)
{
    m_boards.score().setNameColour(position, colour);
}

void ScoreBoardsTarget::setHead(int position, const QString& name, const QString& picIndex)
{
    ScoreBoard& score = m_boards.score();
    bool ok = false;
    // The index is trimmed before parsing, and the name is set whether or not the index parsed.
    const int face = picIndex.trimmed().toInt(&ok);
    // An index the portraits do not have leaves the portrait as it is.
    if (ok)
        score.setPortrait(position, face);
    score.setName(position, name);
}

void ScoreBoardsTarget::addHeroHand(const QString& number, const std::array<QString, 4>& results)
{
    m_boards.hero().addHand(number, results);
}

void ScoreBoardsTarget::setHeroTotal(int position, const QString& text)
{
    m_boards.hero().setTotal(position, text);
}

// Showing the score is delegated to Boards::showResult.
void ScoreBoardsTarget::showScore()
{
    m_boards.showResult();
}

void ScoreBoardsTarget::SaveJuRecord(int n)
{
    m_boards.SaveJuRecord(n);
}
