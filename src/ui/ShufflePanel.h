#pragma once

#include <QString>

class TablePanel;
struct TableControls;
struct TableState;

// The seat-shuffle panel: its picture ImgShuffle and label LblShuffle on
// the table, and its web panel when the client has one.
class ShufflePanel {
public:
    ShufflePanel(TableControls& controls, const TableState& table, TablePanel* web);

    void PlaceShufflePanel();
    void OpenShufflePanel(const QString& text, const QString& url);
    bool ShufflePanelActive() const;
    void CloseShufflePanel();
    void HideShuffleWeb();

private:
    TableControls& m_c;
    const TableState& m_table;
    TablePanel* m_web;
};
