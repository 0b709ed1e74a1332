/*
 * Declares the SettleBoards implementation that writes to the real boards. It keeps only a
 * reference to a Boards object, which must outlive it.
 */
#pragma once

#include "results/settlement/SettleBoards.h"

class Boards;

// The settlement's lines on the real score and hero boards.
class ScoreBoardsTarget final : public SettleBoards {
public:
    explicit ScoreBoardsTarget(Boards& boards) : m_boards(boards) {}

    QStringList lines(int list) const override;
    void setLines(int list, const QStringList& lines) override;
    void setListColour(int list, std::int32_t colour) override;
    void setNameColour(int position, std::int32_t colour) override;
    void setHead(int position, const QString& name, const QString& picIndex) override;
    void addHeroHand(const QString& number, const std::array<QString, 4>& results) override;
    void setHeroTotal(int position, const QString& text) override;
    void showScore() override;
    void SaveJuRecord(int n) override;

private:
    // Not owned: every call reaches the board through this reference.
    Boards& m_boards;
};
