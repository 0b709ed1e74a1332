/*
 * Declares the table window that puts the separate control groups behind the TableWindow
 * interface. Most overrides are written inline as one call to the matching part, so changing what
 * such an operation does means changing that part. The parts are held by value and built from the
 * same TableControls. The controls, dialogs and advertising panel are held by reference or raw
 * pointer, so they must outlive this object.
 */
#pragma once

#include "ui/DealerMarks.h"
#include "ui/DoublingLabels.h"
#include "ui/MainWindowControl.h"
#include "ui/SeatPanel.h"
#include "ui/ShufflePanel.h"
#include "ui/StartButtons.h"
#include "ui/SystemLines.h"
#include "ui/TableCountdown.h"
#include "ui/TableWindow.h"
#include "ui/WealthLabel.h"

#include <QWidget>

#include <functional>

class PictureResources;
class TableDialogs;
class TablePanel;
struct TableControls;
struct TableState;

// The table window over its controls: each group of controls is a part of
// its own, and this class hands every operation of the window to its part.
// The only steps of its own are those that span parts (a reset of the table).
class TableWindowControls final : public TableWindow {
public:
    // The ad panel may stay null, which NavigateAdPanel tolerates. The shuffle panel is handed to
    // the shuffle part unchanged.
    struct Panels {
        TablePanel* ad = nullptr;
        TablePanel* shuffle = nullptr;
    };

    // pressBossKey defaults to an empty function and goes to the main window part along with
    // mainWindow. table is read by the countdown, wealth and shuffle parts, and pictures by the
    // seat, start button and doubling parts.
    TableWindowControls(QWidget& mainWindow, TableControls& controls, TableDialogs& dialogs,
        PictureResources& pictures, const TableState& table, Panels panels, std::function<void()> pressBossKey = {});

    WindowState MainWindowState() const override { return m_main.MainWindowState(); }
    void RestoreMainWindow() override { m_main.RestoreMainWindow(); }
    void FocusMainWindow() override { m_main.FocusMainWindow(); }
    void MinimizeMain() override { m_main.MinimizeMain(); }
    void UnloadMainWindow() override { m_main.UnloadMainWindow(); }
    void PassOnHallMessage(const HallMessage& message) override { m_main.PassOnHallMessage(message); }
    void PressBossKey() override { m_main.PressBossKey(); }

    void SetReadyMark(int position, bool shown) override { m_seats.SetReadyMark(position, shown); }
    bool ReadyMarkShown(int position) const override { return m_seats.ReadyMarkShown(position); }
    void ShowPortrait(int position, int faceIndex) override { m_seats.ShowPortrait(position, faceIndex); }
    void SetPortraitShown(int position, bool shown) override { m_seats.SetPortraitShown(position, shown); }
    void SetSeatLabels(int position, const QString& nid, const QString& cash, const QString& level) override
    {
        m_seats.SetSeatLabels(position, nid, cash, level);
    }
    QString NidCaption(int position) const override { return m_seats.NidCaption(position); }
    void SetCash(int position, const QString& text) override { m_seats.SetCash(position, text); }
    void SetLevelTitle(int position, const QString& title) override { m_seats.SetLevelTitle(position, title); }
    // Clears one seat through the same call ResetTableWindow makes for all four.
    void ClearSeatDisplay(int position) override { m_seats.ClearSeat(position); }

    void DisableStartButtons() override { m_startButtons.DisableStartButtons(); }
    void ShowContinueButton() override { m_startButtons.ShowContinueButton(); }
    // Defined in the source file because it touches two parts: the start buttons go back to Ready
    // and the countdown is hidden.
    void ResetReadyButton() override;

    void ShowReadyCountdown(int seconds) override { m_countdown.ShowReadyCountdown(seconds); }
    void ShowTurnCountdown(int seconds) override { m_countdown.ShowTurnCountdown(seconds); }
    void PlaceCountdown() override { m_countdown.PlaceCountdown(); }
    void ShowCountdownSecond(int seconds) override { m_countdown.ShowCountdownSecond(seconds); }
    void HideCountdown() override { m_countdown.HideCountdown(); }

    void ShowDiceDouble(int die0, int die1) override { m_doubling.ShowDiceDouble(die0, die1); }
    void HideDiceDouble() override { m_doubling.HideDiceDouble(); }
    void SetDiceDoublingLabel(bool shown) override { m_doubling.SetDiceDoublingLabel(shown); }
    // Goes to the doubling labels, not to the wealth label.
    void ShowWealthRuleLabels() override { m_doubling.ShowWealthRuleLabels(); }
    QString WealthCaption() const override { return m_wealth.WealthCaption(); }
    void ShowWealth(const QString& caption) override { m_wealth.ShowWealth(caption); }
    void HideWealth() override { m_wealth.HideWealth(); }
    void ShowWealthMinimum(const QString& caption, int fontSize) override
    {
        m_wealth.ShowWealthMinimum(caption, fontSize);
    }
    void PlaceWealthLabel(bool wide) override { m_wealth.PlaceWealthLabel(wide); }
    void ShowDealerMarks() override { m_dealer.ShowDealerMarks(); }
    void ShowHostAndZhuang() override { m_dealer.ShowHostAndZhuang(); }
    void SetZhuangCaption(const QString& caption) override { m_dealer.SetZhuangCaption(caption); }

    void ClearSysmsg(int line) override { m_lines.ClearSysmsg(line); }
    void AddSysmsg(int line, const QString& text) override { m_lines.AddSysmsg(line, text); }
    bool SysmsgHasEntry(int line) const override { return m_lines.SysmsgHasEntry(line); }
    QString SysmsgEntry(int line) const override { return m_lines.SysmsgEntry(line); }

    // Defined in the source file so that it can check for a missing advertising panel first.
    void NavigateAdPanel(const QString& url) override;
    void PlaceShufflePanel() override { m_shuffle.PlaceShufflePanel(); }
    void OpenShufflePanel(const QString& text, const QString& url) override { m_shuffle.OpenShufflePanel(text, url); }
    bool ShufflePanelActive() const override { return m_shuffle.ShufflePanelActive(); }
    void CloseShufflePanel() override { m_shuffle.CloseShufflePanel(); }
    void HideShuffleWeb() override { m_shuffle.HideShuffleWeb(); }

    // Reaches across seats, start buttons, main window, dialogs, chat and wealth, so it is defined
    // in the source file.
    void ResetTableWindow() override;

    // These six dialog operations are defined in the source file and only forward to TableDialogs.
    void SetExitWarning(bool shown) override;
    void RemoveExitDialogBackground() override;
    void UnloadExitDialog() override;
    void SetLeaveNoticeText(const QString& text) override;
    void ShowLeaveNotice() override;
    void UnloadLeaveNotice() override;

private:
    // Used directly only for the chat box in ResetTableWindow; every other use of the controls
    // goes through a part.
    TableControls& m_c;
    TableDialogs& m_dialogs;
    // Not owned, and null when the window has no advertising panel.
    TablePanel* m_adPanel;
    // The parts below are owned by value and were each built from the shared controls.
    MainWindowControl m_main;
    SeatPanel m_seats;
    StartButtons m_startButtons;
    TableCountdown m_countdown;
    DoublingLabels m_doubling;
    WealthLabel m_wealth;
    DealerMarks m_dealer;
    SystemLines m_lines;
    ShufflePanel m_shuffle;
};
