/*
 * Records each HandDisplay call, in order, as a text line in calls, and can run a hook after each
 * line. The display's queries are answered from public fields that callers set or read directly.
 * Only SetReadyMark, ClearSeatDisplay, RestoreMainWindow and LayTile write those fields, and
 * ShowAction writes back its extra value; every other call only records. Call lines go through
 * AppendBounded, and tile layouts are capped by dropping the oldest.
 */
#pragma once

#include "net/BoundedRecord.h"
#include "net/HandDisplay.h"

#include <QStringList>

#include <functional>
#include <vector>

// Stands in for the display subsystems and the window's controls until they
// are wired: every call is recorded as one line ("DealToSeat 2 4 17 18 19 20",
// ...) in order. The queries answer from the public fields; tile layouts are
// also kept, both bounded (BoundedRecord.h).
class HandDisplayStandIn : public HandDisplay {
public:
    // Recorded lines in call order. AppendBounded decides what is kept once the bound is reached.
    QStringList calls;
    // Every layout passed to LayTile, in order, capped at kMaxRecordedLines by dropping the
    // oldest.
    std::vector<TileLayout> tiles;
    // Indexed by position 0 to 3. Set by SetReadyMark, cleared by ClearSeatDisplay and read by
    // ReadyMarkShown.
    std::array<bool, 4> readyMarks {};
    // Nicknames returned by NidCaption. Nothing in the class fills them; ClearSeatDisplay only
    // empties one.
    std::array<QString, 4> nid {};
    // Returned unchanged by WealthCaption. ShowWealth records its caption but does not store it
    // here.
    QString wealthCaption;
    // Read by MainMinimized and MainNormal. RestoreMainWindow puts both back to these defaults.
    bool mainMinimized = false;
    bool mainNormal = true;
    // Image index that ShowAction writes back into the extra value.
    std::int16_t actionExtraOut = 0;

    // Both count and with match by prefix. A call name that begins another one, such as ShowWealth
    // and ShowWealthMinimum, needs a trailing space in the prefix to be told apart.
    int count(const QString& prefix) const;
    QStringList with(const QString& prefix) const;
    // Runs after each recorded call: tests act "during" a display step.
    std::function<void(const QString&)> onRecord;

    // Every recorded call passes through here. The line is appended before the hook runs, so
    // onRecord can find it in calls. Calls that keep state record before writing their fields,
    // except LayTile, so the hook sees the state from before the call.
    void record(const QString& line)
    {
        AppendBounded(calls, line);
        if (onRecord)
            onRecord(line);
    }

    void ClearHandView() override { record(QStringLiteral("ClearHandView")); }
    void ClearTable() override { record(QStringLiteral("ClearTable")); }
    void ResetSeatData() override { record(QStringLiteral("ResetSeatData")); }
    void BuildWall() override { record(QStringLiteral("BuildWall")); }
    void RollDice(int dealerPosition, TileValues& values) override;
    void DealToSeat(std::uint8_t seat, int count, const TileValues& tiles) override;
    void ShowDiscard(std::uint8_t seat, std::int16_t tile, std::int16_t img) override;
    void ShowAction(std::int16_t action, std::uint8_t seat, const ClaimTiles& tiles, std::int16_t& extra) override;
    void ShowHuNotice() override { record(QStringLiteral("ShowHuNotice")); }
    void BuildSettleLog() override { record(QStringLiteral("BuildSettleLog")); }
    void ShowRoundScore() override { record(QStringLiteral("ShowRoundScore")); }
    void SideFaPai(std::uint8_t seat, int count, const TileValues& tiles) override;
    void SideDaPai(std::uint8_t seat, std::int16_t tile, std::int16_t img) override;
    void SideShowAction(std::int16_t action, std::uint8_t seat, const ClaimTiles& tiles) override;
    // Sorts as the spectator view does: suit bits descending, then rank ascending.
    void SortPai(std::span<std::int16_t> codes) override;
    // Takes img by reference but leaves it unchanged, unlike the extra value of ShowAction.
    void SideShowIndicator(std::int16_t& img) override { record(QStringLiteral("SideShowIndicator %1").arg(img)); }
    void SideShowDiscards() override { record(QStringLiteral("SideShowDiscards")); }
    void OpenLocalVideo() override { record(QStringLiteral("OpenLocalVideo")); }
    void LoginVideoServer() override { record(QStringLiteral("LoginVideoServer")); }
    void ConnectVideoPeers() override { record(QStringLiteral("ConnectVideoPeers")); }
    void QuitVideo() override { record(QStringLiteral("QuitVideo")); }
    void ClearSeatVideo(int position) override { record(QStringLiteral("ClearSeatVideo %1").arg(position)); }
    void ResetPropShow() override { record(QStringLiteral("ResetPropShow")); }
    void ClearUser(int position) override { record(QStringLiteral("ClearUser %1").arg(position)); }
    void InitShowEnd() override { record(QStringLiteral("InitShowEnd")); }
    void ErasePropResults() override { record(QStringLiteral("ErasePropResults")); }
    void PlayWav(int sound) override { record(QStringLiteral("PlayWav %1").arg(sound)); }
    void SetWavVolume(int volume) override { record(QStringLiteral("SetWavVolume %1").arg(volume)); }
    void SetReadyMark(int position, bool shown) override;
    // Queries add no line, so count and with only see calls that act.
    bool ReadyMarkShown(int position) const override;
    QString NidCaption(int position) const override;
    void ShowContinueButton() override { record(QStringLiteral("ShowContinueButton")); }
    void UnloadExitDialog() override { record(QStringLiteral("UnloadExitDialog")); }
    void ShowDiceDouble(int die0, int die1) override;
    void HideDiceDouble() override { record(QStringLiteral("HideDiceDouble")); }
    QString WealthCaption() const override { return wealthCaption; }
    void ShowWealth(const QString& caption) override;
    void HideWealth() override { record(QStringLiteral("HideWealth")); }
    void ShowWealthMinimum(const QString& caption, int fontSize) override;
    void ShowDealerMarks() override { record(QStringLiteral("ShowDealerMarks")); }
    void SetZhuangCaption(const QString& caption) override { record(QStringLiteral("SetZhuangCaption ") + caption); }
    void ShowHostAndZhuang() override { record(QStringLiteral("ShowHostAndZhuang")); }
    void DisableStartButtons() override { record(QStringLiteral("DisableStartButtons")); }
    void ResetClaimButtons() override { record(QStringLiteral("ResetClaimButtons")); }
    void ResetMousePointer() override { record(QStringLiteral("ResetMousePointer")); }
    void OfferClaimButton(int op) override { record(QStringLiteral("OfferClaimButton %1").arg(op)); }
    void ShowClaimButtons() override { record(QStringLiteral("ShowClaimButtons")); }
    void ShowTurnCountdown(int seconds) override { record(QStringLiteral("ShowTurnCountdown %1").arg(seconds)); }
    void ShowReadyHandMark(int position) override { record(QStringLiteral("ShowReadyHandMark %1").arg(position)); }
    void SetLevelTitle(int position, const QString& title) override;
    void ClearScoreList(int list) override { record(QStringLiteral("ClearScoreList %1").arg(list)); }
    void ShowScorePortrait(int position, int faceIndex) override;
    void SetScoreName(int position, const QString& name) override;
    void ShowScoreBoard() override { record(QStringLiteral("ShowScoreBoard")); }
    void CentreScoreBoard() override { record(QStringLiteral("CentreScoreBoard")); }
    void HideXiaYu() override { record(QStringLiteral("HideXiaYu")); }
    void ShowReadyCountdown(int seconds) override { record(QStringLiteral("ShowReadyCountdown %1").arg(seconds)); }
    bool MainMinimized() const override { return mainMinimized; }
    bool MainNormal() const override { return mainNormal; }
    void RestoreMainWindow() override;
    void UnloadMainWindow() override { record(QStringLiteral("UnloadMainWindow")); }
    void PlaceCountdown() override { record(QStringLiteral("PlaceCountdown")); }
    void PlaceShufflePanel() override { record(QStringLiteral("PlaceShufflePanel")); }
    void OpenShufflePanel(const QString& text, const QString& url) override;
    void HideShufflePanel() override { record(QStringLiteral("HideShufflePanel")); }
    void HideShuffleWeb() override { record(QStringLiteral("HideShuffleWeb")); }
    void ClearSeatDisplay(int position) override;
    void LayTile(const TileLayout& tile) override;
    void ShowTileImage(int img, int picture) override;
    void SetTileZOrder(int img, TileZ z) override;
};
