#pragma once

#include "common/WebAddress.h"
#include "platform/HallLink.h"

#include <QString>

// The table window's own controls as the session and the subsystems change
// them: the main window, the seat controls, the buttons, countdowns and
// labels of the table, the message lines, the shuffle and advert panels and
// the leave dialogs. Positions are screen positions 0..3; texts are plain text.
class TableWindow {
public:
    virtual ~TableWindow() = default;

    // Main window.
    enum class WindowState { Normal, Minimized, Maximized };
    virtual WindowState MainWindowState() const = 0;
    // Back to its normal state, with the focus.
    virtual void RestoreMainWindow() = 0;
    virtual void FocusMainWindow() = 0;
    virtual void MinimizeMain() = 0;
    virtual void UnloadMainWindow() = 0;
    // A hall message the session does not handle.
    virtual void PassOnHallMessage(const HallMessage& message) = 0;

    // Seat controls: ready mark OK(p), portrait Tou(p), labels Nid/Cash/Level.
    virtual void SetReadyMark(int position, bool shown) = 0;  // shown in front
    virtual bool ReadyMarkShown(int position) const = 0;
    // Tou(p) shows portrait g_sResFace(faceIndex); a negative index empties it.
    virtual void ShowPortrait(int position, int faceIndex) = 0;
    // Tou(p) hidden and disabled (the plug-in draws the player), or shown again.
    virtual void SetPortraitShown(int position, bool shown) = 0;
    virtual void SetSeatLabels(int position, const QString& nid, const QString& cash, const QString& level) = 0;
    virtual QString NidCaption(int position) const = 0;
    virtual void SetCash(int position, const QString& text) = 0;
    virtual void SetLevelTitle(int position, const QString& title) = 0;
    // A position emptied: ready mark, portrait, nickname, coins and level.
    virtual void ClearSeatDisplay(int position) = 0;

    // Buttons AnNiu(0..2): start pictures, the continue picture, the ready button.
    virtual void DisableStartButtons() = 0;
    virtual void ShowContinueButton() = 0;
    // The ready button released with its start picture; countdown hidden.
    virtual void ResetReadyButton() = 0;

    // Countdown Number with Time_Img: the ready countdown (green, in front),
    // the turn countdown, and its place for round over.
    virtual void ShowReadyCountdown(int seconds) = 0;
    virtual void ShowTurnCountdown(int seconds) = 0;
    virtual void PlaceCountdown() = 0;
    // One second of a running countdown: the caption, red at 5 and below.
    virtual void ShowCountdownSecond(int seconds) = 0;
    virtual void HideCountdown() = 0;

    // F1 pressed for the player, as the keyboard would.
    virtual void PressBossKey() = 0;

    // Table labels: dice doubling lbfont(0), wealth rules lbfont(1..2), the
    // wealth label lbwealth with Imgwealth, the dealer marks and label.
    virtual void ShowDiceDouble(int die0, int die1) = 0;
    virtual void HideDiceDouble() = 0;
    virtual void SetDiceDoublingLabel(bool shown) = 0;
    virtual void ShowWealthRuleLabels() = 0;
    virtual QString WealthCaption() const = 0;
    virtual void ShowWealth(const QString& caption) = 0;
    virtual void HideWealth() = 0;
    virtual void ShowWealthMinimum(const QString& caption, int fontSize) = 0;
    // The wealth label placed for a wide (three-digit) or a narrow caption.
    virtual void PlaceWealthLabel(bool wide) = 0;
    // Compass, dealer picture and dealer label (in front).
    virtual void ShowDealerMarks() = 0;
    // Dealer picture and dealer label (in front), without the compass.
    virtual void ShowHostAndZhuang() = 0;
    virtual void SetZhuangCaption(const QString& caption) = 0;

    // The two system message lines Sysmsg(0..1).
    virtual void ClearSysmsg(int line) = 0;
    virtual void AddSysmsg(int line, const QString& text) = 0;
    virtual bool SysmsgHasEntry(int line) const = 0;
    virtual QString SysmsgEntry(int line) const = 0;
    // A new line at the bottom of the two: the second moves up once both are
    // taken.
    void PushSysmsg(const QString& text)
    {
        if (SysmsgHasEntry(1)) {
            const QString previous = SysmsgEntry(1);
            ClearSysmsg(0);
            AddSysmsg(0, previous);
            ClearSysmsg(1);
            AddSysmsg(1, text);
        } else if (SysmsgHasEntry(0)) {
            ClearSysmsg(1);
            AddSysmsg(1, text);
        } else {
            AddSysmsg(0, text);
        }
    }

    // The advert panel; the address is already checked to be http or https.
    virtual void NavigateAdPanel(const QString& url) = 0;
    // Seat-shuffle panel ImgShuffle and LblShuffle with its timer, and its web panel.
    virtual void PlaceShufflePanel() = 0;
    virtual void OpenShufflePanel(const QString& text, const QString& url) = 0;
    // The panel on its caption with the game's advert page, or with no page
    // when the address is not a web address.
    void OpenShuffleWithAdPage(const QString& text, const QString& adUrl)
    {
        OpenShufflePanel(text, IsWebAddress(adUrl) ? adUrl : QString());
    }
    virtual bool ShufflePanelActive() const = 0;
    virtual void CloseShufflePanel() = 0;
    virtual void HideShuffleWeb() = 0;

    // The table emptied for the next login: seat controls cleared, the ready
    // button's start picture, both leave dialogs unloaded, the chat line
    // empty, the wealth label at zero and hidden, and the window minimised.
    virtual void ResetTableWindow() = 0;

    // The exit dialog frmExit and the leave notice frmOtherExit.
    virtual void SetExitWarning(bool shown) = 0;
    virtual void RemoveExitDialogBackground() = 0;
    virtual void UnloadExitDialog() = 0;
    virtual void SetLeaveNoticeText(const QString& text) = 0;
    // Shown topmost and centred over the main window.
    virtual void ShowLeaveNotice() = 0;
    virtual void UnloadLeaveNotice() = 0;
};
