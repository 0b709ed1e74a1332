/*
 * Reads and sets a list's selected row and top row, ignoring rows out of range.
 */
#include "results/BoardLists.h"

#include <QListWidget>
#include <QListWidgetItem>
#include <QScrollBar>

namespace boardlists {

int topIndex(const QListWidget& list)
{
    // The vertical scroll bar's value is taken as the top row; an empty list reports 0.
    return list.count() == 0 ? 0 : list.verticalScrollBar()->value();
}

void setTopIndex(QListWidget& list, int row)
{
    if (row < 0 || row >= list.count())
        return;
    list.verticalScrollBar()->setValue(row);
}

int listIndex(const QListWidget& list)
{
    const QListWidgetItem* current = list.currentItem();
    // A current item that is not selected reports -1.
    return current != nullptr && current->isSelected() ? list.currentRow() : -1;
}

void setListIndex(QListWidget& list, int row)
{
    // -1 is accepted and clears the current row.
    if (row < -1 || row >= list.count())
        return;
    list.setCurrentRow(row);
}

void follow(const QListWidget& from, QListWidget& to)
{
    // The selection is set first, because setting the current row can scroll the list; the top row
    // is set after, so it wins.
    setListIndex(to, listIndex(from));
    setTopIndex(to, topIndex(from));
}

}  // namespace boardlists
