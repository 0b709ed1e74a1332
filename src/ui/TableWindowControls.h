#pragma once

#include "ui/TableWindow.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class PictureResources;
class TableDialogs;
class TablePanel;
struct TableControls;
struct TableState;

// The table window over its controls: the main window, the control
// catalogue, the two leave dialogs, the web panels and the secondary windows
// by name. Besides the window's own operations it holds the claim buttons,
// which the claims subsystem drives.
class TableWindowControls final : public TableWindow {
public:
    struct Panels {
        TablePanel* ad = nullptr;
        TablePanel* shuffle = nullptr;
    };

    TableWindowControls(QWidget& mainWindow, TableControls& controls, TableDialogs& dialogs,
        PictureResources& pictures, const TableState& table, Panels panels);

    WindowState MainWindowState() const override;
    void RestoreMainWindow() override;
    void FocusMainWindow() override;
    void MinimizeMain() override;
    void UnloadMainWindow() override;
    void PassOnHallMessage(const HallMessage& message) override;

    void SetReadyMark(int position, bool shown) override;
    bool ReadyMarkShown(int position) const override;
    void ShowPortrait(int position, int faceIndex) override;
    void SetPortraitShown(int position, bool shown) override;
    void SetSeatLabels(int position, const QString& nid, const QString& cash, const QString& level) override;
    QString NidCaption(int position) const override;
    void SetCash(int position, const QString& text) override;
    void SetLevelTitle(int position, const QString& title) override;
    void ClearSeatDisplay(int position) override;

    void DisableStartButtons() override;
    void ShowContinueButton() override;
    void ResetReadyButton() override;

    void ShowReadyCountdown(int seconds) override;
    void ShowTurnCountdown(int seconds) override;
    void PlaceCountdown() override;
    void ShowCountdownSecond(int seconds) override;
    void HideCountdown() override;

    // The key handler lives above the window; the client hands its F1 in.
    void SetBossKeyPress(std::function<void()> press) { m_pressBossKey = std::move(press); }
    void PressBossKey() override;

    void ShowDiceDouble(int die0, int die1) override;
    void HideDiceDouble() override;
    void SetDiceDoublingLabel(bool shown) override;
    void ShowWealthRuleLabels() override;
    QString WealthCaption() const override;
    void ShowWealth(const QString& caption) override;
    void HideWealth() override;
    void ShowWealthMinimum(const QString& caption, int fontSize) override;
    void PlaceWealthLabel(bool wide) override;
    void ShowDealerMarks() override;
    void ShowHostAndZhuang() override;
    void SetZhuangCaption(const QString& caption) override;

    void ClearSysmsg(int line) override;
    void AddSysmsg(int line, const QString& text) override;
    bool SysmsgHasEntry(int line) const override;
    QString SysmsgEntry(int line) const override;

    void NavigateAdPanel(const QString& url) override;
    void PlaceShufflePanel() override;
    void OpenShufflePanel(const QString& text, const QString& url) override;
    bool ShufflePanelActive() const override;
    void CloseShufflePanel() override;
    void HideShuffleWeb() override;
    void ResetTableWindow() override;

    void SetExitWarning(bool shown) override;
    void RemoveExitDialogBackground() override;
    void UnloadExitDialog() override;
    void SetLeaveNoticeText(const QString& text) override;
    void ShowLeaveNotice() override;
    void UnloadLeaveNotice() override;

private:
    void loadButton(int button, int entry);
    void placeWealthLabelAt(int fontSize, int left, int top);

    QPointer<QWidget> m_main;
    TableControls& m_c;
    TableDialogs& m_dialogs;
    PictureResources& m_pictures;
    const TableState& m_table;
    Panels m_panels;
    std::function<void()> m_pressBossKey;
};
