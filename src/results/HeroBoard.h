#pragma once

#include "ui/PictureDialog.h"

#include <QPixmap>
#include <QStringList>

#include <array>

class PictureSource;
class QListWidget;

// The hero board Hero ("英雄榜"): one line per hand, the hand number in Num
// and each player's result in Grade(0..3), and the players' totals since the
// login in sunScore(0..3). A double-click on a line asks for that hand's
// record on the score board.
class HeroBoard final : public PictureDialog {
    Q_OBJECT
public:
    static constexpr QSize kSize {655, 454};
    static constexpr int kColumns = 4;
    static constexpr int kFaces = 20;

    HeroBoard(QWidget* owner, PictureSource& pictures, const std::array<int, kFaces>& g_sResFace);

    // The board's background picture; the plain ground while it is null.
    void setBackgroundPicture(const QPixmap& picture);
    void setName(int position, const QString& name);
    QString name(int position) const;
    // Portrait index 0..19; any other index leaves the portrait as it is.
    void setPortrait(int position, int faceIndex);
    void removePortrait(int position);
    int portrait(int position) const;

    // One hand's line: its number's text in Num, each player's result in
    // Grade(p).
    void addHand(const QString& number, const std::array<QString, kColumns>& results);
    // The lists one by one, for writers that add them separately.
    void addNumLine(const QString& line);
    void addGradeLine(int position, const QString& line);
    QStringList numLines() const;
    QStringList gradeLines(int position) const;
    void setTotal(int position, const QString& text);
    QString total(int position) const;

    // Names, portraits, lines and totals emptied (the table reset).
    void clearAll();

    void showCentredOver(const QRect& mainWindow);

    QListWidget* Num = nullptr;
    std::array<QListWidget*, kColumns> Grade {};
    std::array<TableItem*, kColumns> ID {};
    std::array<TableItem*, kColumns> Tou {};
    std::array<TableItem*, kColumns> sunScore {};
    std::array<TableItem*, 2> Image1 {};

    // Num_Click and Grade_Click: the clicked list's selection and first
    // visible line go to the other four.
    void followList(QListWidget* clicked);
    // Num_DblClick and Grade_DblClick: the number shown on the clicked line
    // (0 when no line is selected or it holds no number).
    int handNumberAt(int row) const;

signals:
    // A double-click asks for hand `number` (0: none) on the score board.
    void handChosen(int number);

private:
    PictureSource& m_pictures;
    const std::array<int, kFaces>& m_faces;
    std::array<int, kColumns> m_portrait {};
    bool m_following = false;
};
