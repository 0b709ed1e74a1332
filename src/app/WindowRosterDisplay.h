/*
 * Splits the RosterDisplay interface between the table window controls and a rest display: calls
 * with inline bodies here forward unchanged to the rest display, and declared calls go to the
 * window through the source file. The table state reference is kept for the compass call, which
 * may write a default seat into it. All three references are set once in the constructor and never
 * reseated.
 */
#pragma once

#include "net/RosterDisplay.h"

// Forward declarations suffice since only references are stored.
class TableWindowControls;
struct TableState;

// The roster commands' display on the table window: the main window, the
// compass, the seat controls (ready marks, portraits, name, coin and level
// labels), the continue button, the countdown, the table labels, the
// seat-shuffle panel and the two leave dialogs. Whatever belongs to a
// subsystem that is not built yet (the seat-wind draw and hand view, the
// boards, video, the props plug-in, chat and voices) goes to `rest`; the
// window's part to the table window.
class WindowRosterDisplay final : public RosterDisplay {
public:
    // None of the three is owned; each must outlive this display.
    WindowRosterDisplay(TableState& table, TableWindowControls& window, RosterDisplay& rest);

    // Returns the roster's own enum, translated from the window's in the source.
    WindowState MainWindowState() const override;
    void RestoreMainWindow() override;
    void FocusMainWindow() override;
    // Hand view and seat-wind draw stay with the rest display.
    void ClearHandView() override { m_rest.ClearHandView(); }
    void DrawSeatWind(int ownSeatIndex) override { m_rest.DrawSeatWind(ownSeatIndex); }
    // Not a plain forward: it may set custom[0].Seat before showing the compass.
    void ShowZhiNan() override;
    void ShowReadyMark(int position) override;
    void HideReadyMark(int position) override;
    bool ReadyMarkShown(int position) const override;
    void ShowPortrait(int position, int faceIndex) override;
    void ClearPortrait(int position) override;
    void SetPortraitShown(int position, bool shown) override;
    void SetSeatLabels(int position, const QString& nid, const QString& cash, const QString& level) override;
    QString NidCaption(int position) const override;
    void SetScorePortraitTag(int position, int faceIndex) override { m_rest.SetScorePortraitTag(position, faceIndex); }
    void SetScoreColumn(int position, int faceIndex, const QString& nickName) override
    {
        m_rest.SetScoreColumn(position, faceIndex, nickName);
    }
    void SetHeroColumn(int position, int faceIndex, const QString& nickName) override
    {
        m_rest.SetHeroColumn(position, faceIndex, nickName);
    }
    // The boards go to the rest display, while the continue, countdown and wealth calls after it
    // are the window's.
    void ShowBoards() override { m_rest.ShowBoards(); }
    void ShowContinuePicture() override;
    void ShowCountdown(int seconds) override;
    void SetDiceDoublingLabel(bool shown) override;
    void ShowWealthRuleLabels() override;
    void SetWealthCaption(const QString& text) override;
    void PlaceWealthLabel(int fontSize, int left, int top) override;
    void SetWealthShown(bool shown) override;
    bool ShufflePanelActive() const override;
    void CloseShufflePanel() override;
    void HideShuffleAd() override;
    void OpenLocalVideo() override { m_rest.OpenLocalVideo(); }
    void ResetRemoteVideo(int position) override { m_rest.ResetRemoteVideo(position); }
    void HideRemoteView(int position) override { m_rest.HideRemoteView(position); }
    void ClosePlayerVideo(int position) override { m_rest.ClosePlayerVideo(position); }
    // Queries on the rest side return its answer unchanged, as QuickPhrase and FiltWords do below.
    QString VideoChannelUser(int channel) const override { return m_rest.VideoChannelUser(channel); }
    void DisconnectVideoUser(int channel) override { m_rest.DisconnectVideoUser(channel); }
    void InitGameDll() override { m_rest.InitGameDll(); }
    // The boolean result is the rest display's own; nothing here adds to it.
    bool SetUserinfo(const QString& nickName, const QString& account, std::uint8_t seat, int position, bool credit,
        std::uint8_t sex, const QString& nameTag, const QString& face) override
    {
        return m_rest.SetUserinfo(nickName, account, seat, position, credit, sex, nameTag, face);
    }
    void ClearUser(int position) override { m_rest.ClearUser(position); }
    void RecStateVideo(bool portraitShown, int position) override { m_rest.RecStateVideo(portraitShown, position); }
    void Ainit(const QString& fileName) override { m_rest.Ainit(fileName); }
    void UpdataMyProp(bool value) override { m_rest.UpdataMyProp(value); }
    QString QuickPhrase(int list, int index) const override { return m_rest.QuickPhrase(list, index); }
    QString FiltWords(const QString& text) const override { return m_rest.FiltWords(text); }
    // The fade and hold values pass through unchanged; their units and ranges are the rest
    // display's.
    void ShowSpeechBubble(int position, const QString& phrase, int peakAlpha, int fadeInStep, int fadeOutStep,
        int holdTicks) override
    {
        m_rest.ShowSpeechBubble(position, phrase, peakAlpha, fadeInStep, fadeOutStep, holdTicks);
    }
    void AddChatHistory(const QString& line, int columns) override { m_rest.AddChatHistory(line, columns); }
    void PlaySeatWav(const QString& path, int position) override { m_rest.PlaySeatWav(path, position); }
    QString VoiceDir() const override { return m_rest.VoiceDir(); }
    // The leave dialog calls from here on are the window's.
    void SetExitWarning(bool shown) override;
    void RemoveExitDialogBackground() override;
    void UnloadExitDialog() override;
    void UnloadLeaveNotice() override;

private:
    // Written by ShowZhiNan when custom[0].Seat is 0.
    TableState& m_table;
    TableWindowControls& m_window;
    RosterDisplay& m_rest;
};
