#pragma once

#include "results/RoundRecord.h"
#include "ui/NamedWindows.h"

#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <array>

class PictureSource;
class HeroBoard;
class ScoreBoard;
class TableWindow;
struct TableControls;
struct TableState;

// The score board and the hero board: each made at its first use and kept
// until the program closes, the round record file behind the score board,
// and the boards as secondary windows "Score" and "Hero" (the bar's buttons,
// the boss key and a click on the table reach them by name).
//
// Filling the boards: score() and hero() give the windows; a writer sets each
// column's lines and colours there (ScoreBoard::setLines / addLine /
// insertLine / setListColour, HeroBoard::addHand / setTotal) and then asks for
// the board to be shown (showScore) and the hand saved (SaveJuRecord).
class Boards final : public NamedWindows {
public:
    // controls: whose table picture Pic1 a hand's result is centred over
    // (the main window while there is none); heroBackground: given to the
    // hero board when it is made.
    Boards(QWidget& mainWindow, const TableWindow& window, const TableControls& controls, PictureSource& pictures,
        QPixmap heroBackground, const std::array<int, 20>& g_sResFace, const TableState& table,
        const QString& programDir);
    ~Boards() override;
    Boards(const Boards&) = delete;
    Boards& operator=(const Boards&) = delete;

    ScoreBoard& score();
    HeroBoard& hero();
    // Whether a board has been made yet (tests and shut-down look, never make).
    bool scoreMade() const { return !m_score.isNull(); }
    bool heroMade() const { return !m_hero.isNull(); }

    // The board's current content under hand n (the heads from the player
    // information, the lists and colours from the board).
    void SaveJuRecord(int n);
    // Hand n's record into the board; nothing for n below 1. Portraits whose
    // saved index is not 0..19 stay as they are.
    void LoadJuRecord(int n);
    const RoundRecord& record() const { return m_record; }

    // A board pops up only over a table the player sees: never while the
    // main window is minimised or hidden, or the boss key is in force.
    bool mayPopUp() const;
    // The score board in front, centred over the main window the first time.
    void showScore();
    void centreScore();
    // A hand's result: the score board centred over the table picture each
    // time, wherever it was moved since.
    void showResult();
    // The hero board, then the score board.
    void showBoth();
    // The table reset: both boards emptied and hidden, the record file gone.
    void reset();

    // NamedWindows, for "Score" and "Hero"; other names are ignored. Shown
    // by name (the bar's button), the score board loads lastFinishedHand().
    void Unload(const QString& name) override;
    void Hide(const QString& name) override;
    bool IsVisible(const QString& name) const override;
    QSize SizeOf(const QString& name) const override;
    void ShowTopmostAt(const QString& name, QPoint topLeft) override;

private:
    // The one before the hand in play, else the current one.
    int lastFinishedHand() const;
    QRect mainRect() const;
    void applyRecord(const BoardRecord& record);
    void handChosen(int number);

    QPointer<QWidget> m_main;
    const TableWindow& m_window;
    PictureSource& m_pictures;
    const std::array<int, 20>& m_faces;
    const TableState& m_table;
    RoundRecord m_record;
    const TableControls& m_controls;
    QPixmap m_heroBack;
    QPointer<ScoreBoard> m_score;
    QPointer<HeroBoard> m_hero;
    bool m_scorePlaced = false;
};
