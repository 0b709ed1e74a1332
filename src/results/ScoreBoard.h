#pragma once

#include "ui/PictureDialog.h"

#include <QStringList>

#include <array>
#include <cstdint>

class PictureSource;
class QListWidget;

// The score board Score ("战绩板"): the four players' names and portraits over
// the eight lists State(0..7), the upper four holding each player's settlement
// log of one hand, the lower four the final result lines. It shows what it is
// given and keeps its lists scrolled in step; what goes in is the results'.
class ScoreBoard final : public PictureDialog {
    Q_OBJECT
public:
    static constexpr QSize kSize {647, 472};
    static constexpr int kColumns = 4;
    static constexpr int kLists = 8;
    static constexpr int kFaces = 20;

    ScoreBoard(QWidget* owner, PictureSource& pictures, const std::array<int, kFaces>& g_sResFace);

    // Column heads, by screen position 0..3.
    void setName(int position, const QString& name);
    QString name(int position) const;
    // Colours are stored values (results/BoardColour.h).
    void setNameColour(int position, std::int32_t colour);
    std::int32_t nameColour(int position) const;
    // Portrait index 0..19; any other index leaves the portrait as it is.
    void setPortrait(int position, int faceIndex);
    void removePortrait(int position);
    // The index shown, -1 for none.
    int portrait(int position) const;
    // The portrait index the player information gave the column.
    void setPortraitTag(int position, int faceIndex) { m_portraitTag[static_cast<std::size_t>(position & 3)] = faceIndex; }
    int portraitTag(int position) const { return m_portraitTag[static_cast<std::size_t>(position & 3)]; }

    // The lists State(0..7); out-of-range lists are ignored (read as empty).
    QStringList lines(int list) const;
    void setLines(int list, const QStringList& lines);
    void addLine(int list, const QString& line);
    // Before line `row` (0..count; a row past the end appends).
    void insertLine(int list, int row, const QString& line);
    void clearList(int list);
    std::int32_t listColour(int list) const;
    void setListColour(int list, std::int32_t colour);

    // Names, portraits and all eight lists emptied (the table reset).
    void clearAll();

    // Centred over the main window, in front.
    void showCentredOver(const QRect& mainWindow);
    // Where it last stood, in front.
    void showInFront();

    QListWidget* list(int list) const;

    // State_Click and State_Scroll: list i's selection and first visible line
    // go to every list before it and, for an upper list, to the other upper
    // lists; a line a shorter list does not have is skipped.
    void followList(int list);

    std::array<TableItem*, kColumns> ID {};
    std::array<TableItem*, kColumns> Tou {};
    std::array<TableItem*, 2> Image1 {};

signals:
    // Either close picture: the board has hidden itself.
    void closeClicked();

private:
    PictureSource& m_pictures;
    const std::array<int, kFaces>& m_faces;
    std::array<QListWidget*, kLists> m_lists {};
    std::array<std::int32_t, kLists> m_listColour {};
    std::array<std::int32_t, kColumns> m_nameColour {};
    std::array<int, kColumns> m_portrait {};
    std::array<int, kColumns> m_portraitTag {};
    bool m_following = false;
};
