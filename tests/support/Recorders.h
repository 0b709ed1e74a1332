/*
 * Provides a test double for each display interface of a session that turns calls into text lines
 * in one shared CallLog, so a test can check the order of calls across subsystems in a single
 * list. Each recorder keeps a reference to that log, given at construction; the Recorders bundle
 * owns the log and one recorder of each kind and builds a Subsystems value from them. Public
 * fields on the recorders serve two ends: state a recorder keeps so its own queries answer
 * consistently, such as ready marks or sysmsg lists, and answers or write-back values a test sets
 * before the call.
 */
#pragma once

#include "support/BoundedRecord.h"

#include "table/TableBoards.h"
#include "claims/Claims.h"
#include "common/SoundPlayer.h"
#include "net/Subsystems.h"
#include "results/Results.h"
#include "social/Chat.h"
#include "social/Props.h"
#include "spectator/Spectator.h"
#include "table/HandCycle.h"
#include "ui/TableWindow.h"
#include "video/Video.h"

#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// One list of the calls every recorder below hears, in order, one line per
// call ("DealToSeat 2 4 17 18 19 20", "SetReadyMark 1 1", ...), bounded as
// BoundedRecord.h says.
struct CallLog {
    // Each recorded line in call order; count, with and last search it by prefix, and a test may
    // also read or clear it directly.
    QStringList calls;
    // Runs after each recorded call: tests act "during" a display step.
    std::function<void(const QString&)> onRecord;

    // The line is appended before onRecord runs, so the hook already finds it in calls; a recorder
    // call made from inside the hook adds its own line before this add returns.
    void add(const QString& line)
    {
        AppendBounded(calls, line);
        if (onRecord)
            onRecord(line);
    }
    int count(const QString& prefix) const;
    QStringList with(const QString& prefix) const;
    // The latest line with that prefix; empty for none.
    QString last(const QString& prefix) const;
};

// Logs each window call and keeps only the state the window's queries need, so a query answers
// what earlier calls set.
class RecordingTableWindow final : public TableWindow {
public:
    // Keeps a reference only: the CallLog must outlive the recorder.
    explicit RecordingTableWindow(CallLog& log) : m_log(log) {}

    // What MainWindowState reports; RestoreMainWindow sets Normal, and tests set any other state
    // directly.
    WindowState windowState = WindowState::Normal;
    // Indexed by position 0..3; set by SetReadyMark, cleared by ClearSeatDisplay, read by
    // ReadyMarkShown.
    std::array<bool, 4> readyMarks {};
    // The nid text of the last SetSeatLabels per position, emptied by ClearSeatDisplay and read by
    // NidCaption.
    std::array<QString, 4> nid {};
    // Set by ShowWealth and read by WealthCaption; HideWealth only logs and leaves it.
    QString wealthCaption;
    // Read by ShufflePanelActive; only CloseShufflePanel and the test change it.
    bool shuffleActive = false;
    // The entries of Sysmsg(0..1).
    std::array<QStringList, 2> sysmsg;

    WindowState MainWindowState() const override { return windowState; }
    void RestoreMainWindow() override;
    void FocusMainWindow() override { m_log.add(QStringLiteral("FocusMainWindow")); }
    void MinimizeMain() override { m_log.add(QStringLiteral("MinimizeMain")); }
    void UnloadMainWindow() override { m_log.add(QStringLiteral("UnloadMainWindow")); }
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
    void DisableStartButtons() override { m_log.add(QStringLiteral("DisableStartButtons")); }
    void ShowContinueButton() override { m_log.add(QStringLiteral("ShowContinueButton")); }
    void ResetReadyButton() override { m_log.add(QStringLiteral("ResetReadyButton")); }
    void ShowReadyCountdown(int seconds) override;
    void ShowTurnCountdown(int seconds) override;
    void PlaceCountdown() override { m_log.add(QStringLiteral("PlaceCountdown")); }
    // Logs each second shown, e.g. "ShowCountdownSecond 5", so a test can read the countdown's
    // sequence back with with("ShowCountdownSecond").
    void ShowCountdownSecond(int seconds) override { m_log.add(QStringLiteral("ShowCountdownSecond %1").arg(seconds)); }
    void HideCountdown() override { m_log.add(QStringLiteral("HideCountdown")); }
    void PressBossKey() override { m_log.add(QStringLiteral("PressBossKey")); }
    void ShowDiceDouble(int die0, int die1) override;
    void HideDiceDouble() override { m_log.add(QStringLiteral("HideDiceDouble")); }
    void SetDiceDoublingLabel(bool shown) override;
    void ShowWealthRuleLabels() override { m_log.add(QStringLiteral("ShowWealthRuleLabels")); }
    QString WealthCaption() const override { return wealthCaption; }
    void ShowWealth(const QString& caption) override;
    void HideWealth() override { m_log.add(QStringLiteral("HideWealth")); }
    void ShowWealthMinimum(const QString& caption, int fontSize) override;
    void PlaceWealthLabel(bool wide) override;
    void ShowDealerMarks() override { m_log.add(QStringLiteral("ShowDealerMarks")); }
    void ShowHostAndZhuang() override { m_log.add(QStringLiteral("ShowHostAndZhuang")); }
    // The caption is appended after a space rather than substituted, so an empty one logs as
    // "SetZhuangCaption ".
    void SetZhuangCaption(const QString& caption) override { m_log.add(QStringLiteral("SetZhuangCaption ") + caption); }
    void ClearSysmsg(int line) override;
    void AddSysmsg(int line, const QString& text) override;
    // line & 1 folds the line as ClearSysmsg and AddSysmsg do; SysmsgEntry gives entry 0, or an
    // empty string when that list is empty.
    bool SysmsgHasEntry(int line) const override { return !sysmsg.at(line & 1).isEmpty(); }
    QString SysmsgEntry(int line) const override { return sysmsg.at(line & 1).value(0); }
    void NavigateAdPanel(const QString& url) override { m_log.add(QStringLiteral("NavigateAdPanel ") + url); }
    void PlaceShufflePanel() override { m_log.add(QStringLiteral("PlaceShufflePanel")); }
    void OpenShufflePanel(const QString& text, const QString& url) override;
    bool ShufflePanelActive() const override { return shuffleActive; }
    void CloseShufflePanel() override;
    void HideShuffleWeb() override { m_log.add(QStringLiteral("HideShuffleWeb")); }
    void ResetTableWindow() override { m_log.add(QStringLiteral("ResetTableWindow")); }
    // The flag logs as 0 or 1.
    void SetExitWarning(bool shown) override { m_log.add(QStringLiteral("SetExitWarning %1").arg(shown)); }
    void RemoveExitDialogBackground() override { m_log.add(QStringLiteral("RemoveExitDialogBackground")); }
    void UnloadExitDialog() override { m_log.add(QStringLiteral("UnloadExitDialog")); }
    void SetLeaveNoticeText(const QString& text) override { m_log.add(QStringLiteral("SetLeaveNoticeText ") + text); }
    void ShowLeaveNotice() override { m_log.add(QStringLiteral("ShowLeaveNotice")); }
    void UnloadLeaveNotice() override { m_log.add(QStringLiteral("UnloadLeaveNotice")); }

private:
    // One log shared by reference, so lines from all recorders interleave in call order.
    CallLog& m_log;
};

// Not final, and its log is protected, so a test can derive from it, add behaviour and still log
// through the shared CallLog.
class RecordingHandCycle : public HandCycle {
public:
    explicit RecordingHandCycle(CallLog& log) : m_log(log) {}

    // Tile layouts laid, bounded like the log.
    std::vector<TileLayout> tiles;

    void ClearHandView() override { m_log.add(QStringLiteral("ClearHandView")); }
    void ClearTable() override { m_log.add(QStringLiteral("ClearTable")); }
    void ResetSeatData() override { m_log.add(QStringLiteral("ResetSeatData")); }
    void ClearForNextHand() override { m_log.add(QStringLiteral("ClearForNextHand")); }
    void BuildWall() override { m_log.add(QStringLiteral("BuildWall")); }
    // Leaves the dice as the display shows them: a 0 becomes 1.
    void RollDice(int dealerPosition, TileValues& values) override;
    void DrawSeatWind(int ownSeatIndex) override { m_log.add(QStringLiteral("DrawSeatWind %1").arg(ownSeatIndex)); }
    void ShowZhiNan() override { m_log.add(QStringLiteral("ShowZhiNan")); }
    void DealToSeat(std::uint8_t seat, int count, const TileValues& tiles) override;
    void ShowDiscard(std::uint8_t seat, std::int16_t tile, std::int16_t img) override;
    void RevealHand(std::uint8_t seat, const TileValues& tiles) override;
    void BlinkStep() override { m_log.add(QStringLiteral("BlinkStep")); }

protected:
    CallLog& m_log;
};

class RecordingClaims final : public Claims {
public:
    explicit RecordingClaims(CallLog& log) : m_log(log) {}

    // Image index that ShowAction writes back into the extra value.
    std::int16_t actionExtraOut = 0;

    void ResetClaimButtons() override { m_log.add(QStringLiteral("ResetClaimButtons")); }
    void ResetMousePointer() override { m_log.add(QStringLiteral("ResetMousePointer")); }
    void OfferClaimButton(int op) override { m_log.add(QStringLiteral("OfferClaimButton %1").arg(op)); }
    void ShowClaimButtons() override { m_log.add(QStringLiteral("ShowClaimButtons")); }
    void ShowReadyHandMark(int position) override { m_log.add(QStringLiteral("ShowReadyHandMark %1").arg(position)); }
    void ShowAction(std::int16_t action, std::uint8_t seat, const ClaimTiles& tiles, std::int16_t& extra) override;
    // Every pass of the main tick calls it; counted, not logged.
    void BubbleTick() override { ++bubbleTicks; }
    // Starts at 0 and only BubbleTick raises it, so the log's count() never sees these calls.
    int bubbleTicks = 0;
    void AutoPlay() override { m_log.add(QStringLiteral("AutoPlay")); }
    void AutoDiscard() override { m_log.add(QStringLiteral("AutoDiscard")); }
    void AnswerReadyHand() override { m_log.add(QStringLiteral("AnswerReadyHand")); }
    void OwnDiscardPlayed(std::int16_t tile) override { m_log.add(QStringLiteral("OwnDiscardPlayed %1").arg(tile)); }
    void AnNiu_Click(int index) override { m_log.add(QStringLiteral("AnNiu_Click %1").arg(index)); }

private:
    CallLog& m_log;
};

class RecordingResults final : public Results {
public:
    explicit RecordingResults(CallLog& log) : m_log(log) {}

    void ShowGangNotice(int position, std::int16_t kind, const ClaimTiles& tiles) override;
    void ShowHuNotice() override { m_log.add(QStringLiteral("ShowHuNotice")); }
    void BuildSettleLog() override { m_log.add(QStringLiteral("BuildSettleLog")); }
    void ShowRoundScore() override { m_log.add(QStringLiteral("ShowRoundScore")); }
    void ShowHuangZhuang() override { m_log.add(QStringLiteral("ShowHuangZhuang")); }
    void HideXiaYu() override { m_log.add(QStringLiteral("HideXiaYu")); }
    void ClearScoreList(int list) override { m_log.add(QStringLiteral("ClearScoreList %1").arg(list)); }
    void ShowScorePortrait(int position, int faceIndex) override;
    void SetScoreName(int position, const QString& name) override;
    void SetScorePortraitTag(int position, int faceIndex) override;
    void SetScoreColumn(int position, int faceIndex, const QString& nickName) override;
    void SetHeroColumn(int position, int faceIndex, const QString& nickName) override;
    void ShowScoreBoard() override { m_log.add(QStringLiteral("ShowScoreBoard")); }
    void CentreScoreBoard() override { m_log.add(QStringLiteral("CentreScoreBoard")); }
    void ShowBoards() override { m_log.add(QStringLiteral("ShowBoards")); }
    // The colour logs as a signed decimal, the same text the boards' recorder writes.
    void SetScoreNameColour(int position, std::int32_t colour) override
    {
        m_log.add(QStringLiteral("SetScoreNameColour %1 %2").arg(position).arg(colour));
    }
    void ResetResults() override { m_log.add(QStringLiteral("ResetResults")); }

private:
    CallLog& m_log;
};

// The claim display's boards, logged as the results log the same calls.
class RecordingTableBoards final : public TableBoards {
public:
    explicit RecordingTableBoards(CallLog& log) : m_log(log) {}

    // Both calls mirror RecordingResults' lines word for word.
    void ShowGangNotice(int position, std::int16_t kind, const ClaimTiles& tiles) override;
    void SetScoreNameColour(int position, std::int32_t colour) override
    {
        m_log.add(QStringLiteral("SetScoreNameColour %1 %2").arg(position).arg(colour));
    }

private:
    CallLog& m_log;
};

class RecordingSpectator final : public Spectator {
public:
    explicit RecordingSpectator(CallLog& log) : m_log(log) {}

    void SideFaPai(std::uint8_t seat, int count, const TileValues& tiles) override;
    void SideDaPai(std::uint8_t seat, std::int16_t tile, std::int16_t img) override;
    void SideShowAction(std::int16_t action, std::uint8_t seat, const ClaimTiles& tiles) override;
    // Sorts as the spectator view does: suit bits descending, then rank ascending.
    void SortPai(std::span<std::int16_t> codes) override;
    // The image value is taken by reference but only logged: it comes back unchanged.
    void SideShowIndicator(std::int16_t& img) override { m_log.add(QStringLiteral("SideShowIndicator %1").arg(img)); }
    void SideShowDiscards() override { m_log.add(QStringLiteral("SideShowDiscards")); }
    // The tiles of each restored seat laid, by position.
    std::array<std::vector<RestoredTile>, 4> restoredSeats {};

    // "LayRestoredSeat <position> <count>"; the tiles go to restoredSeats.
    void LayRestoredSeat(int position, std::span<const RestoredTile> tiles) override;
    // Logs the starting seat number it was given and keeps no state, unlike LayRestoredSeat.
    void ShowRestoredWall(int seatsFrom) override
    {
        m_log.add(QStringLiteral("ShowRestoredWall %1").arg(seatsFrom));
    }

private:
    CallLog& m_log;
};

class RecordingVideo final : public Video {
public:
    explicit RecordingVideo(CallLog& log) : m_log(log) {}

    // Returned by each StartCapture call; 0 by default, where NullVideo returns -1.
    std::int16_t startCaptureResult = 0;
    std::array<QString, 4> channelUsers {};  // 1..3

    void SetRelay(const QString& server, std::int32_t port, std::int16_t users) override;
    void LogoutServer() override { m_log.add(QStringLiteral("LogoutServer")); }
    void StopCapture() override { m_log.add(QStringLiteral("StopCapture")); }
    void CloseCapture() override { m_log.add(QStringLiteral("CloseCapture")); }
    std::int16_t StartCapture() override;
    void LoginServer(const QString& account) override { m_log.add(QStringLiteral("LoginServer ") + account); }
    void OpenLocalVideo() override { m_log.add(QStringLiteral("OpenLocalVideo")); }
    void SwitchLocalVideo() override { m_log.add(QStringLiteral("SwitchLocalVideo")); }
    void LoginVideoServer() override { m_log.add(QStringLiteral("LoginVideoServer")); }
    void ConnectVideoPeers() override { m_log.add(QStringLiteral("ConnectVideoPeers")); }
    void QuitVideo() override { m_log.add(QStringLiteral("QuitVideo")); }
    void StopVideoForLeave() override { m_log.add(QStringLiteral("StopVideoForLeave")); }
    void ClearSeatVideo(int position) override { m_log.add(QStringLiteral("ClearSeatVideo %1").arg(position)); }
    void ResetRemoteVideo(int position) override { m_log.add(QStringLiteral("ResetRemoteVideo %1").arg(position)); }
    void HideRemoteView(int position) override { m_log.add(QStringLiteral("HideRemoteView %1").arg(position)); }
    void ClosePlayerVideo(int position) override { m_log.add(QStringLiteral("ClosePlayerVideo %1").arg(position)); }
    QString VideoChannelUser(int channel) const override;
    void DisconnectVideoUser(int channel) override;
    void UnloadVisibleVideoWindows() override { m_log.add(QStringLiteral("UnloadVisibleVideoWindows")); }
    void HideVideoWindows() override { m_log.add(QStringLiteral("HideVideoWindows")); }
    void HideTiplbl() override { m_log.add(QStringLiteral("HideTiplbl")); }

private:
    CallLog& m_log;
};

class RecordingProps final : public Props {
public:
    explicit RecordingProps(CallLog& log) : m_log(log) {}

    // What SetUserinfo returns; true by default, where NullProps answers false.
    bool setUserinfoResult = true;
    // GetScoreInfo's answer, and whether the plug-in has a box round to play.
    int scoreInfoAnswer = PROP_SCORE_READY;
    bool boxRound = false;
    // The code SetKeyDown hands back; the key is left alone when empty.
    std::optional<std::int16_t> keyAfterSetKeyDown;
    // Returned by ShowKwVideo whatever position, flag or reserved value is passed.
    bool overlayShown = true;

    void InitGameDll() override { m_log.add(QStringLiteral("InitGameDll")); }
    void ExitGameDll(std::int16_t code) override { m_log.add(QStringLiteral("ExitGameDll %1").arg(code)); }
    void ReleasePlugin() override { m_log.add(QStringLiteral("ReleasePlugin")); }
    bool SetUserinfo(const QString& nickName, const QString& account, std::uint8_t seat, int position, bool credit,
        std::uint8_t sex, const QString& nameTag, const QString& face) override;
    void ClearUser(int position) override { m_log.add(QStringLiteral("ClearUser %1").arg(position)); }
    void Ainit(const QString& fileName) override { m_log.add(QStringLiteral("Ainit ") + fileName); }
    void UpdataMyProp(bool value) override { m_log.add(QStringLiteral("UpdataMyProp %1").arg(value)); }
    void ResetPropShow() override { m_log.add(QStringLiteral("ResetPropShow")); }
    void InitShowEnd() override { m_log.add(QStringLiteral("InitShowEnd")); }
    void ErasePropResults() override { m_log.add(QStringLiteral("ErasePropResults")); }
    // Logs only the element at index 3 of the frame and leaves the frame unchanged.
    void PropRecMsg(Frame& frame) override { m_log.add(QStringLiteral("PropRecMsg %1").arg(frame[3])); }
    void PropLinkState(bool up) override { m_log.add(QStringLiteral("PropLinkState %1").arg(up)); }
    void PumpItems() override { m_log.add(QStringLiteral("PumpItems")); }
    void BaoCountdownStep() override { m_log.add(QStringLiteral("BaoCountdownStep")); }
    int GetScoreInfo() override;
    bool PlayBaoXiang() override;
    void InitShowNext(bool firstDeal) override { m_log.add(QStringLiteral("InitShowNext %1").arg(firstDeal)); }
    void FixBuffPos() override { m_log.add(QStringLiteral("FixBuffPos")); }
    void SetKeyDown(std::int16_t& keyCode) override;
    void setbankstate(int state) override { m_log.add(QStringLiteral("setbankstate %1").arg(state)); }
    bool ShowKwVideo(int position, bool show, int reserved) override;
    void rec_state(int kind, bool value, int position) override;
    void RecStateVideo(bool portraitShown, int position) override;

private:
    CallLog& m_log;
};

class RecordingChat final : public Chat {
public:
    explicit RecordingChat(CallLog& log) : m_log(log) {}

    // The two quick-phrase lists: index 0 answers list 1 and index 1 answers list 2.
    std::array<QStringList, 2> phrases {};
    // Words FiltWords removes.
    QStringList filtered;

    QString QuickPhrase(int list, int index) const override;
    QString FiltWords(const QString& text) const override;
    // Logs only; no history is kept, so ClearChatHistory has nothing to clear beyond its own line.
    void AddChatHistory(const QString& line, int columns) override;
    void ClearChatHistory() override { m_log.add(QStringLiteral("ClearChatHistory")); }
    void ShowSpeechBubble(int position, const QString& phrase, int peakAlpha, int fadeInStep, int fadeOutStep,
        int holdTicks) override;
    void HideSpeechBubbles() override { m_log.add(QStringLiteral("HideSpeechBubbles")); }
    void StopSpeechBubbles() override { m_log.add(QStringLiteral("StopSpeechBubbles")); }
    void UnloadSpeechBubbles() override { m_log.add(QStringLiteral("UnloadSpeechBubbles")); }

    void SendChatLine() override { m_log.add(QStringLiteral("SendChatLine")); }
    void ToggleChatHistory() override { m_log.add(QStringLiteral("ToggleChatHistory")); }

private:
    CallLog& m_log;
};

class RecordingSound final : public SoundPlayer {
public:
    explicit RecordingSound(CallLog& log) : m_log(log) {}

    // Returned by VoiceDir; a test replaces it to check paths built from it.
    QString voiceDir = QStringLiteral("/voices/");

    void InitSoundFiles() override { m_log.add(QStringLiteral("InitSoundFiles")); }
    void InitDSound() override { m_log.add(QStringLiteral("InitDSound")); }
    void PlayWav(const QString& path, bool loop) override;
    void StopWav() override { m_log.add(QStringLiteral("StopWav")); }
    void SetWavVolume(int volume) override { m_log.add(QStringLiteral("SetWavVolume %1").arg(volume)); }
    void PlaySeatWav(const QString& path, int position) override;
    // Builds the name from the number alone, e.g. 3 gives "sound3.wav", so a test can tell which
    // numbered sound a play call used.
    QString soundFile(int n) const override { return QStringLiteral("sound%1.wav").arg(n); }
    QString VoiceDir() const override { return voiceDir; }

private:
    CallLog& m_log;
};

// Every display subsystem recorded into one log, as the session's bundle.
struct Recorders {
    // Declared first so it is constructed before the recorders that bind references to it: members
    // initialise in declaration order.
    CallLog log;
    RecordingTableWindow window {log};
    RecordingHandCycle hand {log};
    RecordingClaims claims {log};
    RecordingResults results {log};
    RecordingSpectator spectator {log};
    RecordingVideo video {log};
    RecordingProps props {log};
    RecordingChat chat {log};
    RecordingSound sound {log};

    // Passes the recorders held here, so each subsystem the session calls writes into this
    // object's log.
    Subsystems subsystems() { return Subsystems {window, hand, claims, results, spectator, video, props, chat, sound}; }
    // A hand cycle of the test's own in place of the recorder.
    Subsystems subsystems(HandCycle& otherHand)
    {
        // Only the hand cycle is swapped; every other subsystem still records, and the test's hand
        // cycle writes into this log only if it is built on it, e.g. a class derived from
        // RecordingHandCycle given log.
        return Subsystems {window, otherHand, claims, results, spectator, video, props, chat, sound};
    }
};
