#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

// What the settlement writes on the score and hero boards, and what it reads
// off the table window and the hand: the boards implement the first, the
// client wires the second.
class SettleBoards {
public:
    virtual ~SettleBoards() = default;

    // The score board's lists State(0..7).
    virtual QStringList lines(int list) const = 0;
    virtual void setLines(int list, const QStringList& lines) = 0;
    // Colours are 0x00BBGGRR.
    virtual void setListColour(int list, std::int32_t colour) = 0;
    virtual void setNameColour(int position, std::int32_t colour) = 0;
    // A column's head: the player's name and portrait index (as text).
    virtual void setHead(int position, const QString& name, const QString& picIndex) = 0;
    // One hand's line on the hero board, and the players' totals.
    virtual void addHeroHand(const QString& number, const std::array<QString, 4>& results) = 0;
    virtual void setHeroTotal(int position, const QString& text) = 0;
    // Shown over the table unless the player cannot see the table.
    virtual void showScore() = 0;
    virtual void SaveJuRecord(int n) = 0;
};

struct SettleReads {
    // The coins label Cash(p) and its setter.
    std::function<QString(int)> cashCaption;
    std::function<void(int, const QString&)> setCash;
    // The dice sum and the wealth multiple as the table shows them.
    std::function<QString()> diceCaption;
    std::function<QString()> wealthCaption;
    // The room's base stake in coins.
    std::function<std::int64_t()> roomBase;
};
