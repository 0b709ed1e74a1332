#pragma once

struct TableControls;
struct TableState;

// The countdown: the number Number over its picture Time_Img, placed below
// the wealth picture for the turn.
class TableCountdown {
public:
    TableCountdown(TableControls& controls, const TableState& table);

    // The seconds in green, shown in front where the countdown stands.
    void ShowReadyCountdown(int seconds);
    // The same, first placed below the wealth picture.
    void ShowTurnCountdown(int seconds);
    void PlaceCountdown();
    // One second of a running countdown: red at 5 and below.
    void ShowCountdownSecond(int seconds);
    void HideCountdown();

private:
    TableControls& m_c;
    const TableState& m_table;
};
