#pragma once

#include <QString>

#include <cstdint>

// What the seating, roster, leaving and chat handlers show or ask of the
// table window, the boards, the video, the chat windows and the props
// plug-in. One method per procedure or control change; positions are screen
// positions 0..3. Texts are plain text.
class RosterDisplay {
public:
    virtual ~RosterDisplay() = default;

    enum class WindowState { Normal, Minimized, Maximized };

    // Main window.
    virtual WindowState MainWindowState() const = 0;
    virtual void RestoreMainWindow() = 0;  // to its normal state
    virtual void FocusMainWindow() = 0;

    // Hand cycle and tile display.
    virtual void ClearHandView() = 0;
    virtual void DrawSeatWind(int ownSeatIndex) = 0;
    virtual void ShowZhiNan() = 0;

    // Seat controls: ready mark OK(p), portrait Tou(p), labels Nid/Cash/Level.
    virtual void ShowReadyMark(int position) = 0;  // visible and in front
    virtual void HideReadyMark(int position) = 0;
    virtual bool ReadyMarkShown(int position) const = 0;
    // Tou(p) shows portrait g_sResFace(faceIndex).
    virtual void ShowPortrait(int position, int faceIndex) = 0;
    // Tou(p) gets an empty picture.
    virtual void ClearPortrait(int position) = 0;
    // Tou(p) hidden and disabled (the plug-in draws the player), or shown again.
    virtual void SetPortraitShown(int position, bool shown) = 0;
    virtual void SetSeatLabels(int position, const QString& nid, const QString& cash, const QString& level) = 0;
    virtual QString NidCaption(int position) const = 0;

    // Boards: Score.Tou(p) tag, Score.Tou(p) picture with Score.ID(p),
    // Hero.Tou(p) picture with Hero.ID(p); both boards shown.
    virtual void SetScorePortraitTag(int position, int faceIndex) = 0;
    virtual void SetScoreColumn(int position, int faceIndex, const QString& nickName) = 0;
    virtual void SetHeroColumn(int position, int faceIndex, const QString& nickName) = 0;
    virtual void ShowBoards() = 0;

    // The continue button AnNiu(2) shows the continue picture (g_sResButton(6)).
    virtual void ShowContinuePicture() = 0;
    // Countdown Number shows the seconds; Number and Time_Img shown in front.
    virtual void ShowCountdown(int seconds) = 0;

    // Table labels: lbfont(0) dice doubling, lbfont(1..2) the wealth rules,
    // the wealth label lbwealth with its picture Imgwealth.
    virtual void SetDiceDoublingLabel(bool shown) = 0;
    virtual void ShowWealthRuleLabels() = 0;
    virtual void SetWealthCaption(const QString& text) = 0;
    virtual void PlaceWealthLabel(int fontSize, int left, int top) = 0;
    virtual void SetWealthShown(bool shown) = 0;

    // Seat-shuffle panel: TimerShuffle running or LblShuffle visible; closing
    // stops the timer and hides LblShuffle and ImgShuffle; WebBrowser2.
    virtual bool ShufflePanelActive() const = 0;
    virtual void CloseShufflePanel() = 0;
    virtual void HideShuffleAd() = 0;

    // Video.
    virtual void OpenLocalVideo() = 0;
    // Remote panel k (1..3) reset for new seating: blocked and shown flags
    // cleared, PicLocal/ImgShow/ImgKuang/vshow hidden, its window unloaded.
    virtual void ResetRemoteVideo(int position) = 0;
    // The plug-in draws player p: shown flag cleared, vshow and ImgKuang hidden.
    virtual void HideRemoteView(int position) = 0;
    // Player p left: panels hidden, flags and send count cleared, its window
    // hidden and its last frame discarded.
    virtual void ClosePlayerVideo(int position) = 0;
    // P2PSocket1.UserID(channel) and DisconnectUser(channel), channel 1..3.
    virtual QString VideoChannelUser(int channel) const = 0;
    virtual void DisconnectVideoUser(int channel) = 0;

    // Props plug-in (called only while it is loaded, except InitGameDll).
    virtual void InitGameDll() = 0;
    virtual bool SetUserinfo(const QString& nickName, const QString& account, std::uint8_t seat, int position,
        bool credit, std::uint8_t sex, const QString& nameTag, const QString& face) = 0;
    virtual void ClearUser(int position) = 0;
    virtual void RecStateVideo(bool portraitShown, int position) = 0;
    virtual void Ainit(const QString& fileName) = 0;
    virtual void UpdataMyProp(bool value) = 0;

    // Chat and speech bubbles.
    // Entry `index` (0-based) of quick-phrase list 1 or 2; empty outside the list.
    virtual QString QuickPhrase(int list, int index) const = 0;
    virtual QString FiltWords(const QString& text) const = 0;
    // InitSpeakBox, focus to the chat box, showMe with these values, visible.
    virtual void ShowSpeechBubble(int position, const QString& phrase, int peakAlpha, int fadeInStep,
        int fadeOutStep, int holdTicks) = 0;
    // AddWrappedText(Talk.Text1, line, columns), scrolled to the end.
    virtual void AddChatHistory(const QString& line, int columns) = 0;
    virtual void PlaySeatWav(const QString& path, int position) = 0;
    virtual QString VoiceDir() const = 0;

    // The exit dialog frmExit and the leave notice frmOtherExit.
    virtual void SetExitWarning(bool shown) = 0;
    virtual void RemoveExitDialogBackground() = 0;
    virtual void UnloadExitDialog() = 0;
    virtual void UnloadLeaveNotice() = 0;
};
