/*
 * Splits the HandDisplay interface between two targets: the table window controls receive the
 * calls declared here and defined in the source, and every call defined inline goes unchanged to
 * the rest display. Both are held by reference and set once in the constructor, so where a call's
 * body lives fixes which target serves it. Moving a call from the rest display to the window means
 * replacing its inline body with a declaration and a forwarding definition to the controls.
 */
#pragma once

#include "net/HandDisplay.h"

// A forward declaration is enough because the header only holds a reference to the controls.
class TableWindowControls;

// The hand commands' display on the table window: ready marks, nickname,
// coin and level labels, the continue and start buttons, the dice and wealth
// labels, the dealer marks, the claim buttons, the countdowns, the kong and
// hu notice, the seat-shuffle panel, the main window and the leave dialog.
// Whatever belongs to a subsystem that is not built yet (the tile display
// and hand cycle, claims, results and boards, spectator view, video, the
// props plug-in, sound effects) goes to `rest`; the window's part to the
// table window.
class WindowHandDisplay final : public HandDisplay {
public:
    // Neither reference is owned; both objects must live as long as this display.
    WindowHandDisplay(TableWindowControls& window, HandDisplay& rest);

    void ClearHandView() override { m_rest.ClearHandView(); }
    void ClearTable() override { m_rest.ClearTable(); }
    void ResetSeatData() override { m_rest.ResetSeatData(); }
    void BuildWall() override { m_rest.BuildWall(); }
    // The values are passed by non-const reference, so whatever the rest display writes into them
    // reaches the caller.
    void RollDice(int dealerPosition, TileValues& values) override { m_rest.RollDice(dealerPosition, values); }
    void DealToSeat(std::uint8_t seat, int count, const TileValues& tiles) override
    {
        m_rest.DealToSeat(seat, count, tiles);
    }
    void ShowDiscard(std::uint8_t seat, std::int16_t tile, std::int16_t img) override
    {
        m_rest.ShowDiscard(seat, tile, img);
    }
    // The rest display's write to extra goes back to the caller through the reference.
    void ShowAction(std::int16_t action, std::uint8_t seat, const ClaimTiles& tiles, std::int16_t& extra) override
    {
        m_rest.ShowAction(action, seat, tiles, extra);
    }
    void ShowHuNotice() override { m_rest.ShowHuNotice(); }
    void BuildSettleLog() override { m_rest.BuildSettleLog(); }
    void ShowRoundScore() override { m_rest.ShowRoundScore(); }
    void SideFaPai(std::uint8_t seat, int count, const TileValues& tiles) override
    {
        m_rest.SideFaPai(seat, count, tiles);
    }
    void SideDaPai(std::uint8_t seat, std::int16_t tile, std::int16_t img) override
    {
        m_rest.SideDaPai(seat, tile, img);
    }
    void SideShowAction(std::int16_t action, std::uint8_t seat, const ClaimTiles& tiles) override
    {
        m_rest.SideShowAction(action, seat, tiles);
    }
    // The span lets the rest display sort the caller's codes in place.
    void SortPai(std::span<std::int16_t> codes) override { m_rest.SortPai(codes); }
    // img is passed by reference as well, so any change the rest display makes comes back to the
    // caller.
    void SideShowIndicator(std::int16_t& img) override { m_rest.SideShowIndicator(img); }
    void SideShowDiscards() override { m_rest.SideShowDiscards(); }
    void OpenLocalVideo() override { m_rest.OpenLocalVideo(); }
    void LoginVideoServer() override { m_rest.LoginVideoServer(); }
    void ConnectVideoPeers() override { m_rest.ConnectVideoPeers(); }
    void QuitVideo() override { m_rest.QuitVideo(); }
    void ClearSeatVideo(int position) override { m_rest.ClearSeatVideo(position); }
    void ResetPropShow() override { m_rest.ResetPropShow(); }
    void ClearUser(int position) override { m_rest.ClearUser(position); }
    void InitShowEnd() override { m_rest.InitShowEnd(); }
    void ErasePropResults() override { m_rest.ErasePropResults(); }
    void PlayWav(int sound) override { m_rest.PlayWav(sound); }
    void SetWavVolume(int volume) override { m_rest.SetWavVolume(volume); }

    // From here the declared calls are the window's; their bodies forward to the table window
    // controls.
    void SetReadyMark(int position, bool shown) override;
    bool ReadyMarkShown(int position) const override;
    QString NidCaption(int position) const override;
    void ShowContinueButton() override;
    void UnloadExitDialog() override;

    void ShowDiceDouble(int die0, int die1) override;
    void HideDiceDouble() override;
    QString WealthCaption() const override;
    void ShowWealth(const QString& caption) override;
    void HideWealth() override;
    void ShowWealthMinimum(const QString& caption, int fontSize) override;
    void ShowDealerMarks() override;
    void SetZhuangCaption(const QString& caption) override;
    void ShowHostAndZhuang() override;
    void DisableStartButtons() override;

    void ResetClaimButtons() override;
    void ResetMousePointer() override;
    void OfferClaimButton(int op) override;
    void ShowClaimButtons() override;
    void ShowTurnCountdown(int seconds) override;
    // Unlike its neighbours, the ready-hand mark goes to the rest display, not the window.
    void ShowReadyHandMark(int position) override { m_rest.ShowReadyHandMark(position); }

    void SetLevelTitle(int position, const QString& title) override;
    void ClearScoreList(int list) override { m_rest.ClearScoreList(list); }
    void ShowScorePortrait(int position, int faceIndex) override { m_rest.ShowScorePortrait(position, faceIndex); }
    void SetScoreName(int position, const QString& name) override { m_rest.SetScoreName(position, name); }
    void ShowScoreBoard() override { m_rest.ShowScoreBoard(); }
    void CentreScoreBoard() override { m_rest.CentreScoreBoard(); }
    void HideXiaYu() override;
    void ShowReadyCountdown(int seconds) override;

    // Both are answered from the window's state; a maximized window makes both false.
    bool MainMinimized() const override;
    bool MainNormal() const override;
    void RestoreMainWindow() override;
    void UnloadMainWindow() override;

    void PlaceCountdown() override;
    void PlaceShufflePanel() override;
    void OpenShufflePanel(const QString& text, const QString& url) override;
    void HideShufflePanel() override;
    void HideShuffleWeb() override;

    void ClearSeatDisplay(int position) override;

    void LayTile(const TileLayout& tile) override { m_rest.LayTile(tile); }
    void ShowTileImage(int img, int picture) override { m_rest.ShowTileImage(img, picture); }
    void SetTileZOrder(int img, TileZ z) override { m_rest.SetTileZOrder(img, z); }

private:
    // Target of every call defined in the source file.
    TableWindowControls& m_window;
    // Target of every call defined inline in this header.
    HandDisplay& m_rest;
};
