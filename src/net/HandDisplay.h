#pragma once

#include "common/TileValues.h"
#include "table/HandCycle.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>

// What the hand commands call in the display subsystems (hand cycle, claims,
// results, spectator, video, props) and the table window's controls they
// change. The commands decide what happens; these show it.
class HandDisplay {
public:
    virtual ~HandDisplay() = default;

    // Hand cycle and tile display.
    virtual void ClearHandView() = 0;
    virtual void ClearTable() = 0;
    virtual void ResetSeatData() = 0;
    virtual void BuildWall() = 0;
    virtual void RollDice(int dealerPosition, TileValues& values) = 0;
    virtual void DealToSeat(std::uint8_t seat, int count, const TileValues& tiles) = 0;
    virtual void ShowDiscard(std::uint8_t seat, std::int16_t tile, std::int16_t img) = 0;

    // Claims.
    virtual void ShowAction(std::int16_t action, std::uint8_t seat, const ClaimTiles& tiles, std::int16_t& extra) = 0;

    // Results.
    virtual void ShowHuNotice() = 0;
    virtual void BuildSettleLog() = 0;
    virtual void ShowRoundScore() = 0;

    // Spectator view.
    virtual void SideFaPai(std::uint8_t seat, int count, const TileValues& tiles) = 0;
    virtual void SideDaPai(std::uint8_t seat, std::int16_t tile, std::int16_t img) = 0;
    virtual void SideShowAction(std::int16_t action, std::uint8_t seat, const ClaimTiles& tiles) = 0;
    virtual void SortPai(std::span<std::int16_t> codes) = 0;
    virtual void SideShowIndicator(std::int16_t& img) = 0;
    virtual void SideShowDiscards() = 0;

    // Video.
    virtual void OpenLocalVideo() = 0;
    virtual void LoginVideoServer() = 0;
    virtual void ConnectVideoPeers() = 0;
    virtual void QuitVideo() = 0;
    // The video panels, counters, remote window and last frame of one position.
    virtual void ClearSeatVideo(int position) = 0;

    // Props plug-in; called only while it is loaded.
    virtual void ResetPropShow() = 0;
    virtual void ClearUser(int position) = 0;
    virtual void InitShowEnd() = 0;
    // Erases the plug-in's result tables.
    virtual void ErasePropResults() = 0;

    // Sound effects (entries of the sound table).
    virtual void PlayWav(int sound) = 0;
    virtual void SetWavVolume(int volume) = 0;

    // Ready marks OK(position) and the nickname labels Nid(position).
    virtual void SetReadyMark(int position, bool shown) = 0;
    virtual bool ReadyMarkShown(int position) const = 0;
    virtual QString NidCaption(int position) const = 0;
    // AnNiu(2) shows the continue picture.
    virtual void ShowContinueButton() = 0;
    // The leave dialog frmExit is unloaded when it is visible.
    virtual void UnloadExitDialog() = 0;

    // Hand start displays.
    virtual void ShowDiceDouble(int die0, int die1) = 0;
    virtual void HideDiceDouble() = 0;
    virtual QString WealthCaption() const = 0;
    virtual void ShowWealth(const QString& caption) = 0;
    virtual void HideWealth() = 0;
    virtual void ShowWealthMinimum(const QString& caption, int fontSize) = 0;
    // Compass, dealer picture and dealer label (in front).
    virtual void ShowDealerMarks() = 0;
    virtual void SetZhuangCaption(const QString& caption) = 0;
    // Dealer picture and dealer label (in front), without the compass.
    virtual void ShowHostAndZhuang() = 0;
    // AnNiu(0..2) disabled, each with its start picture.
    virtual void DisableStartButtons() = 0;

    // Claim buttons Operation(0..4) and the turn countdown.
    virtual void ResetClaimButtons() = 0;
    virtual void ResetMousePointer() = 0;
    virtual void OfferClaimButton(int op) = 0;
    virtual void ShowClaimButtons() = 0;
    virtual void ShowTurnCountdown(int seconds) = 0;
    virtual void ShowReadyHandMark(int position) = 0;

    // Results and boards.
    virtual void SetLevelTitle(int position, const QString& title) = 0;
    virtual void ClearScoreList(int list) = 0;
    virtual void ShowScorePortrait(int position, int faceIndex) = 0;
    virtual void SetScoreName(int position, const QString& name) = 0;
    virtual void ShowScoreBoard() = 0;
    virtual void CentreScoreBoard() = 0;
    virtual void HideXiaYu() = 0;
    // Number shows the seconds in green; Number and Time_Img shown in front.
    virtual void ShowReadyCountdown(int seconds) = 0;

    // Main window.
    virtual bool MainMinimized() const = 0;
    virtual bool MainNormal() const = 0;
    // Normal state and the focus.
    virtual void RestoreMainWindow() = 0;
    virtual void UnloadMainWindow() = 0;

    // Round over: countdown and seat-shuffle panel.
    virtual void PlaceCountdown() = 0;
    virtual void PlaceShufflePanel() = 0;
    virtual void OpenShufflePanel(const QString& text, const QString& url) = 0;
    // ImgShuffle and LblShuffle; WebBrowser2.
    virtual void HideShufflePanel() = 0;
    virtual void HideShuffleWeb() = 0;

    // A position emptied: ready mark, portrait, nickname, coins and level.
    virtual void ClearSeatDisplay(int position) = 0;

    // Tile images of the restore.
    virtual void LayTile(const TileLayout& tile) = 0;
    // Paints a tile picture on an image in its place and shows it.
    virtual void ShowTileImage(int img, int picture) = 0;
    virtual void SetTileZOrder(int img, TileZ z) = 0;
};
