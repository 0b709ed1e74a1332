/*
 * Gives each display interface of a session an implementation whose void methods do nothing and
 * whose queries return fixed answers, so a session can be built with no window, sound, plug-in or
 * video behind it. The classes hold no state, and each answer is a constant or, for FiltWords, the
 * argument itself, so the order of calls has no effect and a repeated call gives the same result.
 * Where a query steers what the caller does next, the fixed answer is the empty case: a minimised
 * window, no ready mark, no sysmsg entry, a refused user, a failed capture.
 */
#pragma once

#include "claims/Claims.h"
#include "common/SoundPlayer.h"
#include "results/Results.h"
#include "social/Chat.h"
#include "social/Props.h"
#include "spectator/Spectator.h"
#include "table/HandCycle.h"
#include "table/TableBoards.h"
#include "ui/TableWindow.h"
#include "video/Video.h"

#include <QString>

#include <cstdint>
#include <span>

// The subsystems of a session run without a table, chat, props or video: each
// call changes nothing and answers as an empty table would. The benchmarks and
// the tests that drive one subsystem alone take them; the product wires none.

// Offers no buttons and plays nothing: for a session run without a table.
class NullClaims final : public Claims {
public:
    void ResetClaimButtons() override {}
    void ResetMousePointer() override {}
    void OfferClaimButton(int) override {}
    void ShowClaimButtons() override {}
    void ShowReadyHandMark(int) override {}
    // The extra value is left as the caller passed it, while RecordingClaims overwrites it with
    // actionExtraOut, so code that reads it back after the call sees its own input here.
    void ShowAction(std::int16_t, std::uint8_t, const ClaimTiles&, std::int16_t&) override {}
    void BubbleTick() override {}
    void AutoPlay() override {}
    void AutoDiscard() override {}
    void AnswerReadyHand() override {}
    void OwnDiscardPlayed(std::int16_t) override {}
    void AnNiu_Click(int) override {}
};

class NullSoundPlayer final : public SoundPlayer {
public:
    void InitSoundFiles() override {}
    void InitDSound() override {}
    void PlayWav(const QString&, bool) override {}
    void StopWav() override {}
    void SetWavVolume(int) override {}
    void PlaySeatWav(const QString&, int) override {}
    // Both answer an empty QString for any argument, where RecordingSound gives "sound<n>.wav" and
    // its voiceDir field.
    QString soundFile(int) const override { return {}; }
    QString VoiceDir() const override { return {}; }
};

// No phrases, no history, no bubbles; text passes unfiltered: for a session
// run without chat.
class NullChat final : public Chat {
public:
    // Empty for every list and index, so there is never a phrase to show.
    QString QuickPhrase(int, int) const override { return {}; }
    // Behaves as a filter with no words: the text comes back unchanged, including any text a
    // recorder's word list would strip.
    QString FiltWords(const QString& text) const override { return text; }
    void AddChatHistory(const QString&, int) override {}
    void ClearChatHistory() override {}
    void ShowSpeechBubble(int, const QString&, int, int, int, int) override {}
    void HideSpeechBubbles() override {}
    void StopSpeechBubbles() override {}
    void UnloadSpeechBubbles() override {}

    void SendChatLine() override {}
    void ToggleChatHistory() override {}
};

// The plug-in is never loaded: for a session run without props.
class NullProps final : public Props {
public:
    void InitGameDll() override {}
    void ExitGameDll(std::int16_t) override {}
    void ReleasePlugin() override {}
    bool SetUserinfo(const QString&, const QString&, std::uint8_t, int, bool, std::uint8_t, const QString&,
        const QString&) override
    {
        // Refuses every user, where RecordingProps answers true by default; callers branching on
        // the result always take the false branch here.
        return false;
    }
    void ClearUser(int) override {}
    void Ainit(const QString&) override {}
    void UpdataMyProp(bool) override {}
    void ResetPropShow() override {}
    void InitShowEnd() override {}
    void ErasePropResults() override {}
    void PropRecMsg(Frame&) override {}
    void PropLinkState(bool) override {}
    void PumpItems() override {}
    void BaoCountdownStep() override {}
    // Answers 0, not PROP_SCORE_READY, which is the recorder's default answer.
    int GetScoreInfo() override { return 0; }
    // Never reports a box round to play.
    bool PlayBaoXiang() override { return false; }
    void InitShowNext(bool) override {}
    void FixBuffPos() override {}
    // The key code passed by reference comes back unchanged.
    void SetKeyDown(std::int16_t&) override {}
    void setbankstate(int) override {}
    // Reports the overlay as not shown for every position and flag; the recorder's default is
    // true.
    bool ShowKwVideo(int, bool, int) override { return false; }
    void rec_state(int, bool, int) override {}
    void RecStateVideo(bool, int) override {}
};

// Shows nothing of a watched hand: for a session run without a table.
class NullSpectator final : public Spectator {
public:
    void SideFaPai(std::uint8_t, int, const TileValues&) override {}
    void SideDaPai(std::uint8_t, std::int16_t, std::int16_t) override {}
    void SideShowAction(std::int16_t, std::uint8_t, const ClaimTiles&) override {}
    // Leaves the codes in the order given, where RecordingSpectator sorts them by suit and rank.
    void SortPai(std::span<std::int16_t>) override {}
    void SideShowIndicator(std::int16_t&) override {}
    void SideShowDiscards() override {}
    void LayRestoredSeat(int, std::span<const RestoredTile>) override {}
    void ShowRestoredWall(int) override {}
};

// Shows nothing: for a session run without a table.
class NullHandCycle final : public HandCycle {
public:
    void ClearHandView() override {}
    void ClearTable() override {}
    void ResetSeatData() override {}
    void ClearForNextHand() override {}
    void BuildWall() override {}
    // The values come back exactly as passed, zeros included; the recorder turns each 0 into 1.
    void RollDice(int, TileValues&) override {}
    void DrawSeatWind(int) override {}
    void ShowZhiNan() override {}
    void DealToSeat(std::uint8_t, int, const TileValues&) override {}
    void ShowDiscard(std::uint8_t, std::int16_t, std::int16_t) override {}
    void RevealHand(std::uint8_t, const TileValues&) override {}
    void BlinkStep() override {}
};

// Without boards: nothing is shown.
class NullTableBoards final : public TableBoards {
public:
    void ShowGangNotice(int, std::int16_t, const ClaimTiles&) override {}
    void SetScoreNameColour(int, std::int32_t) override {}
};

// The window of a client that shows no table: changes nothing and answers as
// for an empty, minimised table.
class NullTableWindow final : public TableWindow {
public:
    // A constant: RestoreMainWindow does not change it, so a caller checking the state right after
    // restoring still reads Minimized.
    WindowState MainWindowState() const override { return WindowState::Minimized; }
    void RestoreMainWindow() override {}
    void FocusMainWindow() override {}
    void MinimizeMain() override {}
    void UnloadMainWindow() override {}
    void PassOnHallMessage(const HallMessage&) override {}
    void SetReadyMark(int, bool) override {}
    // False even after SetReadyMark(position, true), since no mark is stored.
    bool ReadyMarkShown(int) const override { return false; }
    void ShowPortrait(int, int) override {}
    void SetPortraitShown(int, bool) override {}
    void SetSeatLabels(int, const QString&, const QString&, const QString&) override {}
    // Empty for every position, whatever SetSeatLabels was given.
    QString NidCaption(int) const override { return {}; }
    void SetCash(int, const QString&) override {}
    void SetLevelTitle(int, const QString&) override {}
    void ClearSeatDisplay(int) override {}
    void DisableStartButtons() override {}
    void ShowContinueButton() override {}
    void ResetReadyButton() override {}
    void ShowReadyCountdown(int) override {}
    void ShowTurnCountdown(int) override {}
    void PlaceCountdown() override {}
    void ShowCountdownSecond(int) override {}
    void HideCountdown() override {}
    void PressBossKey() override {}
    void ShowDiceDouble(int, int) override {}
    void HideDiceDouble() override {}
    void SetDiceDoublingLabel(bool) override {}
    void ShowWealthRuleLabels() override {}
    // Empty whatever ShowWealth was given last.
    QString WealthCaption() const override { return {}; }
    void ShowWealth(const QString&) override {}
    void HideWealth() override {}
    void ShowWealthMinimum(const QString&, int) override {}
    void PlaceWealthLabel(bool) override {}
    void ShowDealerMarks() override {}
    void ShowHostAndZhuang() override {}
    void SetZhuangCaption(const QString&) override {}
    void ClearSysmsg(int) override {}
    void AddSysmsg(int, const QString&) override {}
    // AddSysmsg keeps nothing, so each line reports no entry and SysmsgEntry below answers an
    // empty string.
    bool SysmsgHasEntry(int) const override { return false; }
    QString SysmsgEntry(int) const override { return {}; }
    void NavigateAdPanel(const QString&) override {}
    void PlaceShufflePanel() override {}
    void OpenShufflePanel(const QString&, const QString&) override {}
    // The shuffle panel is never reported active, even after OpenShufflePanel.
    bool ShufflePanelActive() const override { return false; }
    void CloseShufflePanel() override {}
    void HideShuffleWeb() override {}
    void ResetTableWindow() override {}
    void SetExitWarning(bool) override {}
    void RemoveExitDialogBackground() override {}
    void UnloadExitDialog() override {}
    void SetLeaveNoticeText(const QString&) override {}
    void ShowLeaveNotice() override {}
    void UnloadLeaveNotice() override {}
};

// No camera, no relay (StartCapture fails): for a session run without video.
class NullVideo final : public Video {
public:
    void SetRelay(const QString&, std::int32_t, std::int16_t) override {}
    void LogoutServer() override {}
    void StopCapture() override {}
    void CloseCapture() override {}
    // Reports failure on each call; RecordingVideo returns 0 unless a test sets
    // startCaptureResult.
    std::int16_t StartCapture() override { return -1; }
    void LoginServer(const QString&) override {}
    void OpenLocalVideo() override {}
    void SwitchLocalVideo() override {}
    void LoginVideoServer() override {}
    void ConnectVideoPeers() override {}
    void QuitVideo() override {}
    void StopVideoForLeave() override {}
    void ClearSeatVideo(int) override {}
    void ResetRemoteVideo(int) override {}
    void HideRemoteView(int) override {}
    void ClosePlayerVideo(int) override {}
    // No channel ever has a user.
    QString VideoChannelUser(int) const override { return {}; }
    void DisconnectVideoUser(int) override {}
    void UnloadVisibleVideoWindows() override {}
    void HideVideoWindows() override {}
    void HideTiplbl() override {}
};

// Shows no board: for a session run without a table.
class NullResults final : public Results {
public:
    void ShowGangNotice(int, std::int16_t, const ClaimTiles&) override {}
    void ShowHuNotice() override {}
    void BuildSettleLog() override {}
    void ShowRoundScore() override {}
    void ShowHuangZhuang() override {}
    void HideXiaYu() override {}
    void ClearScoreList(int) override {}
    void ShowScorePortrait(int, int) override {}
    void SetScoreName(int, const QString&) override {}
    void SetScorePortraitTag(int, int) override {}
    void SetScoreColumn(int, int, const QString&) override {}
    void SetHeroColumn(int, int, const QString&) override {}
    void ShowScoreBoard() override {}
    void CentreScoreBoard() override {}
    void ShowBoards() override {}
    void SetScoreNameColour(int, std::int32_t) override {}
    void ResetResults() override {}
};
