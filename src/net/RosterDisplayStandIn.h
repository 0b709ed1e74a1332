/*
 * A RosterDisplay whose effects are text lines and plain fields. A test presets the public fields
 * that the queries read, drives the code under test, then inspects calls in order. The void
 * overrides defined inline only record a line built from their name and arguments; the others have
 * their bodies elsewhere. onRecord lets a test act at the moment a line is recorded, for example
 * to change a field before the next call arrives.
 */
#pragma once

#include "net/BoundedRecord.h"
#include "net/RosterDisplay.h"

#include <QStringList>

#include <functional>

#include <array>

// Stands in for the table window, boards, video, chat windows and plug-in
// until they are wired: every call is recorded as one line ("ShowReadyMark 2",
// ...) in order, and the queries answer from the fields below, which the calls
// keep up to date where they change them. The record is bounded
// (BoundedRecord.h).
class RosterDisplayStandIn : public RosterDisplay {
public:
    // Lines in the order the calls were made, each a method name followed by its arguments, as in
    // "ShowCountdown 5" for ShowCountdown(5).
    QStringList calls;
    // Returned as is by MainWindowState.
    WindowState windowState = WindowState::Normal;
    // Indexed by seat position 0..3; ReadyMarkShown reads it with at(), so a position outside that
    // range throws std::out_of_range instead of reading past the array.
    std::array<bool, 4> readyMarks {};
    // Read by NidCaption at the same positions, also through at().
    std::array<QString, 4> nid {};
    bool shuffleActive = false;
    std::array<QStringList, 2> phrases {};
    std::array<QString, 4> channelUsers {};  // 1..3
    bool setUserinfoResult = true;
    // Returned by VoiceDir; the default ends in a slash.
    QString voiceDir = QStringLiteral("/voices/");
    // Words FiltWords removes.
    QStringList filtered;

    // Runs after each recorded call.
    std::function<void(const QString&)> onRecord;

    int count(const QString& prefix) const;
    // Every recording override goes through here, so calls and onRecord see the same lines in the
    // same order.
    void record(const QString& line)
    {
        // The line is stored before the hook runs, so a hook that reads calls already finds it
        // there.
        AppendBounded(calls, line);
        // onRecord is empty unless a test sets it; calling an empty std::function would throw
        // std::bad_function_call.
        if (onRecord)
            onRecord(line);
    }

    WindowState MainWindowState() const override { return windowState; }
    void RestoreMainWindow() override;
    void FocusMainWindow() override { record(QStringLiteral("FocusMainWindow")); }
    void ClearHandView() override { record(QStringLiteral("ClearHandView")); }
    void DrawSeatWind(int ownSeatIndex) override { record(QStringLiteral("DrawSeatWind %1").arg(ownSeatIndex)); }
    void ShowZhiNan() override { record(QStringLiteral("ShowZhiNan")); }
    void ShowReadyMark(int position) override;
    void HideReadyMark(int position) override;
    bool ReadyMarkShown(int position) const override { return readyMarks.at(static_cast<size_t>(position)); }
    void ShowPortrait(int position, int faceIndex) override;
    void ClearPortrait(int position) override { record(QStringLiteral("ClearPortrait %1").arg(position)); }
    void SetPortraitShown(int position, bool shown) override;
    void SetSeatLabels(int position, const QString& nid, const QString& cash, const QString& level) override;
    QString NidCaption(int position) const override { return nid.at(static_cast<size_t>(position)); }
    void SetScorePortraitTag(int position, int faceIndex) override;
    void SetScoreColumn(int position, int faceIndex, const QString& nickName) override;
    void SetHeroColumn(int position, int faceIndex, const QString& nickName) override;
    void ShowBoards() override { record(QStringLiteral("ShowBoards")); }
    void ShowContinuePicture() override { record(QStringLiteral("ShowContinuePicture")); }
    void ShowCountdown(int seconds) override { record(QStringLiteral("ShowCountdown %1").arg(seconds)); }
    void SetDiceDoublingLabel(bool shown) override { record(QStringLiteral("SetDiceDoublingLabel %1").arg(shown)); }
    void ShowWealthRuleLabels() override { record(QStringLiteral("ShowWealthRuleLabels")); }
    // The caption is appended rather than passed to arg(), so text containing a placeholder such
    // as %1 is recorded exactly as given.
    void SetWealthCaption(const QString& text) override { record(QStringLiteral("SetWealthCaption ") + text); }
    void PlaceWealthLabel(int fontSize, int left, int top) override;
    void SetWealthShown(bool shown) override { record(QStringLiteral("SetWealthShown %1").arg(shown)); }
    bool ShufflePanelActive() const override { return shuffleActive; }
    void CloseShufflePanel() override;
    void HideShuffleAd() override { record(QStringLiteral("HideShuffleAd")); }
    void OpenLocalVideo() override { record(QStringLiteral("OpenLocalVideo")); }
    void ResetRemoteVideo(int position) override { record(QStringLiteral("ResetRemoteVideo %1").arg(position)); }
    void HideRemoteView(int position) override { record(QStringLiteral("HideRemoteView %1").arg(position)); }
    void ClosePlayerVideo(int position) override { record(QStringLiteral("ClosePlayerVideo %1").arg(position)); }
    // at() throws std::out_of_range for a channel outside 0..3.
    QString VideoChannelUser(int channel) const override { return channelUsers.at(static_cast<size_t>(channel)); }
    void DisconnectVideoUser(int channel) override;
    void InitGameDll() override { record(QStringLiteral("InitGameDll")); }
    bool SetUserinfo(const QString& nickName, const QString& account, std::uint8_t seat, int position, bool credit,
        std::uint8_t sex, const QString& nameTag, const QString& face) override;
    void ClearUser(int position) override { record(QStringLiteral("ClearUser %1").arg(position)); }
    void RecStateVideo(bool portraitShown, int position) override;
    // As with SetWealthCaption, the file name is appended verbatim after the space.
    void Ainit(const QString& fileName) override { record(QStringLiteral("Ainit ") + fileName); }
    void UpdataMyProp(bool value) override { record(QStringLiteral("UpdataMyProp %1").arg(value)); }
    QString QuickPhrase(int list, int index) const override;
    QString FiltWords(const QString& text) const override;
    void ShowSpeechBubble(int position, const QString& phrase, int peakAlpha, int fadeInStep, int fadeOutStep,
        int holdTicks) override;
    void AddChatHistory(const QString& line, int columns) override;
    void PlaySeatWav(const QString& path, int position) override;
    QString VoiceDir() const override { return voiceDir; }
    void SetExitWarning(bool shown) override { record(QStringLiteral("SetExitWarning %1").arg(shown)); }
    void RemoveExitDialogBackground() override { record(QStringLiteral("RemoveExitDialogBackground")); }
    void UnloadExitDialog() override { record(QStringLiteral("UnloadExitDialog")); }
    void UnloadLeaveNotice() override { record(QStringLiteral("UnloadLeaveNotice")); }
};
