#pragma once

#include <QString>

struct TableControls;
struct TableState;

// The wealth label lbwealth with its picture Imgwealth: shown and hidden
// together; its font and place follow the screen and the caption's width.
class WealthLabel {
public:
    WealthLabel(TableControls& controls, const TableState& table);

    QString WealthCaption() const;
    void ShowWealth(const QString& caption);
    void HideWealth();
    void ShowWealthMinimum(const QString& caption, int fontSize);
    // Placed for a wide (three-digit) or a narrow caption.
    void PlaceWealthLabel(bool wide);
    // Back at zero and hidden, as a new login finds it.
    void ResetWealth();

private:
    void setShown(bool shown);

    TableControls& m_c;
    const TableState& m_table;
};
