#pragma once

class QListWidget;

// The list behaviour both boards share: a list's selected line (ListIndex) and
// first visible line (TopIndex); a setting the list cannot take is ignored.
namespace boardlists {

int topIndex(const QListWidget& list);
void setTopIndex(QListWidget& list, int row);
// The selected line; -1 while none is selected (the current line a list
// takes with the focus alone is not selected).
int listIndex(const QListWidget& list);
void setListIndex(QListWidget& list, int row);
// The selection, then the first visible line, of `from` copied to `to`.
void follow(const QListWidget& from, QListWidget& to);

}  // namespace boardlists
